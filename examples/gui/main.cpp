// Every simple-GUI widget in one 800 x 600 window: a headline, buttons, check boxes, radio buttons in both layouts,
// labelled and plain sliders, a vertical slider, a text box with a value box beside it, and a colour picker whose
// colour fills a swatch. Each widget's value is printed when it changes. A Font Awesome icon sits in a button label.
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

	template <class Value>
	void Report(const char* what, const Value& value)
	{
		std::cout << what << ": " << value << std::endl;
	}
}

void Main()
{
	Scene::SetBackground(ColorF{ 0.8, 0.9, 1.0 });
	const Font& font = SimpleGUI::GetFont();
	std::cout << "GUI font: " << font.familyName().toUTF8() << ", " << font.fontSize() << " px" << std::endl;

	bool sound = true;
	bool vsync = false;
	std::size_t quality = 1;
	std::size_t mode = 0;
	double speed = 2.5;
	double plain = 0.5;
	double height = 0.25;
	TextEditState name{ U"Hovrix" };
	HSV color{ 200, 0.6, 0.9 };
	const Array<String> qualities{ U"Low", U"Medium", U"High" };
	const Array<String> modes{ U"Free", U"Course", U"Exam" };

	bool ok = !font.isEmpty();
	for (int frame = 0; System::Update(); ++frame)
	{
		SimpleGUI::Headline(U"Simple GUI 設定", Vec2{ 20, 16 });
		if (SimpleGUI::Button(U"\uF015 Home", Vec2{ 20, 70 }))
		{
			Report("Home button", "pushed");
		}
		if (SimpleGUI::Button(U"Disabled", Vec2{ 160, 70 }, 120.0, false))
		{
			Report("Disabled button", "pushed");
		}
		if (SimpleGUI::CheckBox(sound, U"Sound", Vec2{ 20, 120 }))
		{
			Report("Sound", sound);
		}
		if (SimpleGUI::CheckBox(vsync, U"VSync", Vec2{ 160, 120 }, 140.0))
		{
			Report("VSync", vsync);
		}
		if (SimpleGUI::RadioButtons(quality, qualities, Vec2{ 20, 170 }))
		{
			Report("Quality", qualities[quality].toUTF8());
		}
		if (SimpleGUI::HorizontalRadioButtons(mode, modes, Vec2{ 160, 170 }, 100.0))
		{
			Report("Mode", modes[mode].toUTF8());
		}
		if (SimpleGUI::Slider(U"Speed", speed, 0.0, 10.0, Vec2{ 160, 220 }, 80, 200))
		{
			Report("Speed", speed);
		}
		if (SimpleGUI::Slider(plain, Vec2{ 160, 270 }))
		{
			Report("Plain slider", plain);
		}
		if (SimpleGUI::VerticalSlider(height, Vec2{ 520, 70 }, 200.0))
		{
			Report("Height", height);
		}
		if (SimpleGUI::TextBox(name, Vec2{ 20, 330 }, 200.0, 12))
		{
			Report("Name", name.text.toUTF8());
		}
		if (name.enterKey)
		{
			Report("Name entered", name.text.toUTF8());
		}
		// The menus' value box: a fresh state from the value every frame, six characters at most.
		TextEditState value{ Format(speed) };
		SimpleGUI::TextBox(value, Vec2{ 380, 220 }, 80.0, 6);
		if (SimpleGUI::ColorPicker(color, Vec2{ 20, 390 }))
		{
			std::cout << "Colour: h " << color.h << ", s " << color.s << ", v " << color.v << std::endl;
		}
		RectF{ 200, 400, 60, 60 }.draw(color);

		if (frame == 0)
		{
			ok = ok && (SimpleGUI::ButtonRegion(U"Disabled", Vec2{ 160, 70 }, 120.0).w == 120.0) &&
				(SimpleGUI::TextBoxRegion(Vec2{ 20, 330 }, 10).w == 40.0);
			std::cout << (ok ? "Every widget was drawn" : "A widget is missing") << std::endl;
		}
		if (NonInteractive() && (frame == 5))
		{
			System::Exit();
		}
	}
}
