/*
 * Turns each PutText overload into one queued text on the print component, with anchor 0 for
 * centred and 1 for top-left.
 */
#include "engine/font/PutText.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/font/IVelkorPrint.hpp"

namespace vlk
{
	void PutText(const String& text, const double x, const double y)
	{
		PutText(text, Vec2{ x, y });
	}

	void PutText(const String& text, const Vec2& pos)
	{
		// put takes an rvalue, so the caller's string is copied first.
		VELKOR_ENGINE(Print)->put(String{ text }, pos, 0);
	}

	void PutText(const String& text, const Arg::center pos)
	{
		PutText(text, pos.value);
	}

	void PutText(const String& text, const Arg::topLeft pos)
	{
		VELKOR_ENGINE(Print)->put(String{ text }, pos.value, 1);
	}
}
