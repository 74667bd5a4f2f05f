#pragma once
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// An emoji, as its code points.
	struct Emoji
	{
		/// The size of emoji images.
		static constexpr Point ImageSize{ 136, 128 };

		String codePoints;

		Emoji() = default;

		explicit Emoji(const String& emoji)
			: codePoints{ emoji }
		{}
	};
}
