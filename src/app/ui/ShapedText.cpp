/*
 * Keeps one shaped text and shapes it again only when get() receives another font id or string.
 * Copies start empty and shape on their first get(), while moves hand the shaped text over.
 */
#include "app/ui/ShapedText.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"

namespace Tarnwick
{
	ShapedText::ShapedText() = default;

	ShapedText::ShapedText(const ShapedText&)
		: ShapedText{}
	{}

	ShapedText& ShapedText::operator=(const ShapedText& other)
	{
		if (this != &other)
		{
			m_text.reset();
		}
		return *this;
	}

	ShapedText::ShapedText(ShapedText&&) noexcept = default;

	ShapedText& ShapedText::operator=(ShapedText&&) noexcept = default;

	ShapedText::~ShapedText() = default;

	const vlk::DrawableText& ShapedText::get(const vlk::Font& font, const vlk::String& text)
	{
		if (!m_text || (m_text->font.id() != font.id()) || (m_text->text != text))
		{
			// Replacing the text ends any reference an earlier get() returned.
			m_text = std::make_unique<vlk::DrawableText>(font(text));
			++m_shapes;
		}
		return *m_text;
	}
}
