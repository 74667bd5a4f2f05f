#pragma once
#include "engine/core/Anchor.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	// A text shown on the print overlay for this frame only, at a position under the current 2D transforms; to
	// stay visible it is put again every frame.

	/// Centred on (x, y).
	void PutText(const String& text, double x, double y);

	/// Centred on pos.
	void PutText(const String& text, const Vec2& pos);

	void PutText(const String& text, Arg::center pos);

	/// The text's top-left corner at pos.
	void PutText(const String& text, Arg::topLeft pos);
}
