// Bitmap text in one 800 × 600 window: a font made from a built-in typeface, a drawable text drawn at each anchor
// of its box, wrapped into a rectangle and cut with "...", scaled, a line whose kanji come from a fallback font
// and an emoji as a texture. The regions of the first frame are printed.
// The window's close button ends it; with VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	void Show(const char* what, const RectF& r)
	{
		std::cout << what << ": (" << r.x << ", " << r.y << ") " << r.w << " x " << r.h << '\n';
	}
}

void Main()
{
	Scene::SetBackground(ColorF{ 0.12, 0.14, 0.18 });

	const Font font{ 20, Typeface::Mplus_Regular };
	const Font light{ 35, Typeface::Mplus_Light };
	// A Latin font that lacks kanji takes them from the Japanese one.
	const Font latin{ 20, U"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" };
	const bool fallback = !latin.isEmpty() && latin.addFallback(font);
	const Texture sushi{ Emoji{ U"🍣" } };

	const DrawableText anchor = font(U"Anchor 機体");
	const DrawableText story =
		font(U"A long text wraps at the rectangle's right edge, line after line, and when the three lines the "
			 U"rectangle holds run out, the rest is cut and three dots end what is shown.");
	bool ok = !font.isEmpty() && !light.isEmpty();
	for (int frame = 0; System::Update(); ++frame)
	{
		const Vec2 c{ 400, 150 };
		Circle{ c, 3 }.draw(Palette::Orange);
		const RectF regions[] = {
			anchor.draw(Arg::topLeft{ c }, Palette::White),
			anchor.draw(Arg::topCenter{ Vec2{ 400, 40 } }, Palette::Skyblue),
			anchor.draw(Arg::topRight{ c }, Palette::Lightgreen),
			anchor.draw(Arg::rightCenter{ Vec2{ 780, 150 } }, Palette::Gold),
			anchor.draw(Arg::bottomRight{ c }, Palette::Pink),
			anchor.draw(Arg::bottomCenter{ Vec2{ 400, 260 } }, Palette::Violet),
			anchor.draw(Arg::bottomLeft{ c }, Palette::Orange),
			anchor.draw(Arg::leftCenter{ Vec2{ 20, 150 } }, Palette::Cyan),
			anchor.drawAt(Vec2{ 400, 200 }, Palette::White),
		};

		const RectF area{ 20, 300, 360, 3.0 * font.height() };
		area.drawFrame(1, Palette::Gray);
		const bool fits = story.draw(area, Palette::White);

		const RectF scaled = light(U"Scaled 設定").draw(50, Vec2{ 420, 300 }, Palette::Lightyellow);
		const RectF mixed = fallback ? latin(U"DejaVu with 機体設定 from M PLUS").draw(Vec2{ 20, 420 }) : RectF{};
		const RectF emoji = sushi.draw(Vec2{ 620, 420 });

		if (frame == 0)
		{
			const char* names[] = { "topLeft", "topCenter", "topRight", "rightCenter", "bottomRight", "bottomCenter",
				"bottomLeft", "leftCenter", "center" };
			for (std::size_t i = 0; i < std::size(regions); ++i)
			{
				Show(names[i], regions[i]);
				ok = ok && regions[i].w > 0;
			}
			Show("rectangle", area);
			std::cout << "rectangle text fits: " << (fits ? "yes" : "no, cut with dots") << '\n';
			Show("scaled", scaled);
			Show("fallback line", mixed);
			Show("emoji texture", emoji);
			ok = ok && !fits && scaled.h > light.height() && emoji.w == Emoji::ImageSize.x;
			std::cout << (ok ? "Every text was drawn" : "Some text was not drawn") << std::endl;
		}

		if (NonInteractive() && (frame == 5))
		{
			System::Exit();
		}
	}
}
