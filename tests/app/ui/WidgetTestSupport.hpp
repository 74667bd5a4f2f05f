#pragma once
// The menu widgets drawn on their own with the flight scene's UI root: each frame moves the clock and the input on,
// then runs only the widget's drawing, so the recorded calls and cursor requests are the widget's.
#include <vector>
#include "UITestSupport.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/input/IVelkorTextInput.hpp"

namespace Tarnwick::test
{
	class Widgets : public UIScene
	{
	protected:
		/// One frame of the widgets alone; a click of the previous frame is over, a held button stays held.
		template <class Draw>
		void widgetFrame(Draw&& draw)
		{
			engine.endFrame();
			engine.clearCalls();
			engine.cursor().styleRequests.clear();
			draw();
			engine.mouse().quiet();
		}

		void pointAt(const double x, const double y) { engine.cursor().setRaw(vlk::Vec2{ x, y }); }

		/// The left button goes down in the next frame and stays held.
		void press()
		{
			engine.mouse().wentDown = { 0 };
			engine.mouse().held = { 0 };
		}

		void release()
		{
			engine.mouse().held.clear();
			engine.mouse().wentUp = { 0 };
		}

		/// Typed text, seen by the widgets in the next frame.
		static void type(const char32_t ch) { VELKOR_ENGINE(TextInput)->pushChar(ch); }

		/// Calls of the frame whose last argument is this colour (fills, frames, shapes).
		[[nodiscard]] int withColour(const vlk::ColorF& colour) const
		{
			int count = 0;
			for (const auto& call : engine.renderer2D().calls)
			{
				const auto& a = call.args;
				const std::size_t n = a.size();
				count += (n >= 4) && (a[n - 4] == float(colour.r)) && (a[n - 3] == float(colour.g)) &&
					(a[n - 2] == float(colour.b)) && (a[n - 1] == float(colour.a));
			}
			return count;
		}

		/// Circles of the frame with this radius.
		[[nodiscard]] int circles(const float radius) const
		{
			int count = 0;
			for (const auto& call : engine.callsOf(CircleSlot))
			{
				count += (call.args[2] == radius);
			}
			return count;
		}
	};
}
