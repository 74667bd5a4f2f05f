#pragma once
#include <memory>
#include "engine/text/String.hpp"

namespace vlk
{
	class DrawableText;
	class Font;
}

namespace Tarnwick
{
	/// A text shaped in a font and kept while neither changes, so a panel that draws the same words every frame
	/// shapes them once. The kept text holds its font, so a font's id cannot be reused while it is compared.
	class ShapedText
	{
	public:
		ShapedText();

		/// A copy starts empty and shapes on its first use.
		ShapedText(const ShapedText&);

		ShapedText& operator=(const ShapedText&);

		ShapedText(ShapedText&&) noexcept;

		ShapedText& operator=(ShapedText&&) noexcept;

		~ShapedText();

		/// The text shaped in the font: the kept one when both are the same as last time.
		const vlk::DrawableText& get(const vlk::Font& font, const vlk::String& text);

		/// How many times the text was shaped (a test's and a benchmark's count).
		[[nodiscard]] std::size_t shapeCount() const noexcept { return m_shapes; }

	private:
		std::unique_ptr<vlk::DrawableText> m_text;
		std::size_t m_shapes = 0;
	};
}
