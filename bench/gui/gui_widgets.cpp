// A menu page of 30 widgets (headlines, buttons, check boxes, radio rows, labelled sliders and value boxes) drawn
// every frame. Reported: the first frame's widget calls with the GUI font cold, and the CPU time per warm frame of
// the 30 calls against the same labels from pre-built DrawableTexts plus the same shapes. Frames alternate between
// the two, so both see the same machine load. VELKOR_BENCH_FRAMES: the number of frames of each (default 600).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "engine/Velkor.hpp"
#include "engine/render/IVelkorRenderer.hpp"

using namespace vlk;

namespace
{
	using Clock = std::chrono::steady_clock;

	// The values behind the widgets. They outlive the frames, and Reference::draw reads the
	// sliders from the same object, so both versions show the same positions.
	struct Page
	{
		bool checks[6] = { true, false, true, false, true, false };
		std::size_t radios[4] = { 0, 1, 2, 0 };
		double sliders[8] = { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8 };
		const Array<String> options{ U"Low", U"Mid", U"High" };

		// Shared with Reference so that both sides draw identical strings: Label(U"Button ", 3)
		// gives "Button 3".
		static String Label(const char32* stem, const int i) { return String{ stem } + Format(i); }

		// Makes 30 widget calls: 2 headlines, 6 buttons, 6 check boxes, 4 radio rows, 8 sliders
		// and 4 value boxes. A changed count also has to be carried over to Reference and to the
		// printed text.
		void widgets()
		{
			SimpleGUI::Headline(U"機体設定 Settings", Vec2{ 10, 5 });
			SimpleGUI::Headline(U"Sound 音", Vec2{ 410, 5 });
			for (int i = 0; i < 6; ++i)
			{
				SimpleGUI::Button(Label(U"Button ", i), Vec2{ 10 + 130.0 * i, 50 });
				SimpleGUI::CheckBox(checks[i], Label(U"Check ", i), Vec2{ 10 + 130.0 * i, 90 });
			}
			for (int i = 0; i < 4; ++i)
			{
				SimpleGUI::HorizontalRadioButtons(
					radios[i], options, Vec2{ 10 + 200.0 * (i % 2), 130 + 40.0 * (i / 2) });
			}
			for (int i = 0; i < 8; ++i)
			{
				SimpleGUI::Slider(Label(U"Slider ", i), sliders[i], 0, 1, Vec2{ 10, 210 + 40.0 * i }, 100, 200);
			}
			for (int i = 0; i < 4; ++i)
			{
				// Rebuilt from the slider value on every call, so no editing state carries over
				// between frames. Its formatting is part of the widget time; Reference::draw
				// formats the same values in its own loop.
				TextEditState value{ Format(sliders[i]) };
				SimpleGUI::TextBox(value, Vec2{ 330, 210 + 40.0 * i }, 80, 6);
			}
		}
	};

	/// The same labels as pre-built texts, and the same shapes, drawn without the widgets.
	struct Reference
	{
		struct Item
		{
			DrawableText text;
			Vec2 pos;
		};
		std::vector<Item> items;

		// Lays out 34 texts with the GUI font, which warms that font. It must therefore run only
		// after the cold frame has been measured.
		Reference()
		{
			const Font& font = SimpleGUI::GetFont();
			items.push_back({ font(U"機体設定 Settings"), Vec2{ 20, 12 } });
			items.push_back({ font(U"Sound 音"), Vec2{ 420, 12 } });
			for (int i = 0; i < 6; ++i)
			{
				items.push_back({ font(Page::Label(U"Button ", i)), Vec2{ 30 + 130.0 * i, 55 } });
				items.push_back({ font(Page::Label(U"Check ", i)), Vec2{ 50 + 130.0 * i, 95 } });
			}
			for (int i = 0; i < 4; ++i)
			{
				for (int k = 0; k < 3; ++k)
				{
					items.push_back({ font(String{ k == 0 ? U"Low" : (k == 1 ? U"Mid" : U"High") }),
						Vec2{ 45 + 200.0 * (i % 2) + 60.0 * k, 135 + 40.0 * (i / 2) } });
				}
			}
			for (int i = 0; i < 8; ++i)
			{
				items.push_back({ font(Page::Label(U"Slider ", i)), Vec2{ 18, 215 + 40.0 * i } });
			}
		}

		void draw(const Page& page) const
		{
			const ColorF white{ 1.0 }, grey{ 0.67 }, blue{ 0.35, 0.7, 1.0 };
			RectF{ 10, 5, 160, 40 }.draw(white);
			RectF{ 410, 5, 120, 40 }.draw(white);
			for (int i = 0; i < 6; ++i)
			{
				const RoundRect button{ 10 + 130.0 * i, 50, 120, 36, 4.8 };
				button.draw(white);
				button.drawFrame(1, 0, grey);
				RectF{ 10 + 130.0 * i, 90, 120, 36 }.draw(white);
				RoundRect{ 18 + 130.0 * i, 96, 24, 24, 3.2 }.draw(grey);
				// Inset by 1.25 on each side (24 - 2 * 1.25 = 21.5), which leaves a grey border of
				// the box beneath.
				RoundRect{ 19.25 + 130.0 * i, 97.25, 21.5, 21.5, 3.2 }.draw(white);
			}
			for (int i = 0; i < 4; ++i)
			{
				const Vec2 pos{ 10 + 200.0 * (i % 2), 130 + 40.0 * (i / 2) };
				RectF{ pos, 180, 36 }.draw(white);
				for (int k = 0; k < 3; ++k)
				{
					Circle{ pos.x + 17.5 + 60.0 * k, pos.y + 18, 9.5 }.drawFrame(2, 0.5, grey);
				}
				Circle{ pos.x + 17.5, pos.y + 18, 4.5 }.draw(blue);
			}
			for (int i = 0; i < 8; ++i)
			{
				const double y = 210 + 40.0 * i;
				RectF{ 10, y, 300, 36 }.draw(white);
				RoundRect{ 118, y + 15, 184, 6, 2 }.draw(grey);
				RoundRect{ 118, y + 15, 184 * page.sliders[i], 6, 2 }.draw(blue);
				// The handle is 16 wide, so it travels 184 - 16 = 168. At value 1 it spans 286 to
				// 302, ending exactly where the track does.
				const RoundRect handle{ 118 + 168 * page.sliders[i], y + 6, 16, 24, 4.2 };
				handle.draw(white);
				handle.drawFrame(1, 0, grey);
			}
			// Drawn after the shapes, which would otherwise cover the labels.
			for (const Item& item : items)
			{
				item.text.draw(item.pos, ColorF{ 0.11 });
			}
			const Font& font = SimpleGUI::GetFont();
			for (int i = 0; i < 4; ++i)
			{
				const RectF box{ 330, 210 + 40.0 * i, 80, 36 };
				box.draw(white);
				box.drawFrame(2, 0, grey);
				// Built each frame instead of in the constructor, because the text depends on the
				// page's current values. The cut at 6 characters uses the same number that is
				// passed to TextBox.
				font(Format(page.sliders[i]).substr(0, 6)).draw(Vec2{ 338, 215 + 40.0 * i }, ColorF{ 0.11 });
			}
		}
	};

	// The warm frames' calls, out of line so that callgrind can collect them alone (--toggle-collect).
	[[gnu::noinline]] void WarmWidgets(Page& page)
	{
		page.widgets();
	}

	[[gnu::noinline]] void WarmReference(const Reference& reference, const Page& page)
	{
		reference.draw(page);
	}

	// Takes a copy because it sorts. An even count gives the upper of the two middle values, so 1,
	// 2, 3, 4 yields 3; an empty list gives 0.
	[[nodiscard]] double Median(std::vector<double> values)
	{
		std::sort(values.begin(), values.end());
		return values.empty() ? 0.0 : values[values.size() / 2];
	}
}

void Main()
{
	const char* given = std::getenv("VELKOR_BENCH_FRAMES");
	// atoi returns 0 for text that is not a number, and max raises that to one frame.
	const int frames = given ? std::max(1, std::atoi(given)) : 600;
	if (IVelkorRenderer* renderer = detail::g_engine.load(std::memory_order_acquire)->get<IVelkorRenderer>())
	{
		renderer->SetVSyncEnabled(false);
	}
	Page page;
	// Nothing before this may use the GUI font, or the first frame would no longer be cold.
	const auto cold = Clock::now();
	page.widgets();
	const double coldMs = std::chrono::duration<double, std::milli>(Clock::now() - cold).count();
	System::Update();

	const Reference reference;
	std::vector<double> ours, theirs;
	// Even frames draw the widgets and odd frames the reference. Update() runs before the clock
	// starts, so its work is not timed. It returns false when the program is to end, which can
	// leave fewer samples than asked for; the output prints the actual counts.
	for (int frame = 0; (frame < 2 * frames) && System::Update(); ++frame)
	{
		const auto start = Clock::now();
		if ((frame % 2) == 0)
		{
			WarmWidgets(page);
		}
		else
		{
			WarmReference(reference, page);
		}
		const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
		((frame % 2) == 0 ? ours : theirs).push_back(us);
	}
	const double a = Median(ours), b = Median(theirs);
	std::printf("first frame, GUI font cold: %.2f ms\n", coldMs);
	std::printf("warm page, 30 widget calls: %.1f us per frame (median of %zu)\n", a, ours.size());
	std::printf("reference, pre-built texts and shapes: %.1f us per frame (median of %zu)\n", b, theirs.size());
	// With no reference samples b is 0, and the ratio is printed as 0 instead of dividing by it.
	std::printf("ratio widgets / reference = %.2f (aim: at most 2)\n", (b > 0) ? a / b : 0.0);
}
