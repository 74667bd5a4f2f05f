// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/image/Color.hpp"

namespace vlk
{
	class Image;
}

namespace vlk::detail
{
	/// The forms of Image::paint: the integer arithmetic, and the two vector forms.
	enum class PaintForm : uint8
	{
		Integer,
		SSSE3,
		SSE41,
	};

	/// The form paint uses on this processor: SSE4.1, else SSSE3, else the integer one.
	[[nodiscard]] PaintForm SelectPaintForm() noexcept;

	/// paint with a given form (the vector forms must only be asked for where the processor has them).
	void PaintWithForm(PaintForm form, const Image& src, Image& dst, int64 x, int64 y, Color color) noexcept;
}
