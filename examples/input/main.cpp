// Shows what the input devices report: every key, mouse button, gamepad and controller button as it goes down
// and up, with its name and how long it was held; the wheel; the cursor where a button goes down; gamepad axes
// as they move. The cursor is a hand while the left button is held in the window. Control + V and the screenshot
// keys (Print Screen, F12) show the input groups. Escape or the window's close button ends it; with
// VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames. It needs a display for its window.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
		std::fflush(stdout);
	}

	/// One line when the input goes down or up in this frame.
	void Report(const Input& input)
	{
		if (input.down())
		{
			Show(Fmt(U"{} down", input.name()));
		}
		else if (input.up())
		{
			Show(Fmt(U"{} up after {:.3f} s", input.name(), input.pressedDuration().count()));
		}
	}

	/// The axes of one pad when one of them moved by a tenth or more since they were last printed.
	void ReportAxes(const std::size_t player, const Array<double>& axes, Array<double>& printed)
	{
		bool moved = (axes.size() != printed.size());
		for (std::size_t i = 0; !moved && (i < axes.size()); ++i)
		{
			moved = (std::abs(axes[i] - printed[i]) >= 0.1);
		}
		if (!moved)
		{
			return;
		}
		printed = axes;
		String line = Fmt(U"Gamepad({}) axes", player);
		for (const double axis : axes)
		{
			line += Fmt(U" {:+.2f}", axis);
		}
		Show(line);
	}
}

void Main()
{
	const InputChord paste{ KeyControl, KeyV };
	const InputGroup screenshot{ Array<Input>{ KeyPrintScreen, KeyF12 } };
	std::array<Array<double>, 16> printedAxes;

	Show(U"Press keys, buttons and pads; Escape ends.");
	for (int frame = 0; System::Update(); ++frame)
	{
		for (const Input& input : Keyboard::GetAllInputs())
		{
			Report(input);
		}
		for (const Input& input : Mouse::GetAllInputs())
		{
			Report(input);
			if (input.down())
			{
				Show(Fmt(U"  at scene ({}, {}), client ({}, {})", Cursor::PosF().x, Cursor::PosF().y,
					Cursor::PosRaw().x, Cursor::PosRaw().y));
			}
		}
		if ((Mouse::Wheel() != 0.0) || (Mouse::WheelH() != 0.0))
		{
			Show(Fmt(U"wheel {:+.2f} (horizontal {:+.2f})", Mouse::Wheel(), Mouse::WheelH()));
		}
		if (paste.down())
		{
			Show(U"Control + V");
		}
		if (screenshot.down())
		{
			Show(U"a screenshot key");
		}
		if (MouseL.pressed() && Cursor::OnClientRect())
		{
			Cursor::RequestStyle(CursorStyle::Hand);
		}

		for (std::size_t player = 0; player < printedAxes.size(); ++player)
		{
			const Gamepad_impl& pad = Gamepad::GetState(player);
			if (!pad.isConnected())
			{
				printedAxes[player].clear();
				continue;
			}
			for (const Input& button : pad.buttons)
			{
				Report(button);
			}
			ReportAxes(player, pad.axes, printedAxes[player]);
		}

		for (std::size_t player = 0; player < 4; ++player)
		{
			const XInput_impl& controller = XInput(player);
			if (!controller.isConnected())
			{
				continue;
			}
			for (const Input& button : { controller.buttonUp, controller.buttonDown, controller.buttonLeft,
					 controller.buttonRight, controller.buttonStart, controller.buttonBack, controller.buttonLThumb,
					 controller.buttonRThumb, controller.buttonLB, controller.buttonRB, controller.buttonA,
					 controller.buttonB, controller.buttonX, controller.buttonY })
			{
				Report(button);
			}
			if (const Optional<int32> direction = controller.leftThumbD8(); direction && controller.buttonA.down())
			{
				Show(Fmt(U"  left stick toward direction {} (0 up, clockwise)", *direction));
			}
		}

		if (NonInteractive() && (frame == 3))
		{
			System::Exit();
		}
	}
	Show(Fmt(U"Ended after {} frames.", Scene::FrameCount()));
}
