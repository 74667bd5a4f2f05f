// velkor: internal
#pragma once
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/IVelkorGUI.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class DrawableText;
	class Image;
	class Texture;

	/// The simple GUI component: owns the GUI font, the icon fonts it falls back to and the colour wheel.
	class CGUI : public IVelkorGUI
	{
	public:
		CGUI();

		/// The kept labels go first (they hold the GUI font), then the wheel, the icon fonts and the GUI font.
		~CGUI() override;

		void init() override;

		[[nodiscard]] const Font& getFont() const override;

		[[nodiscard]] const Texture& getColorPickerTexture() override;

		/// The icon fonts the GUI font falls back to, in the order added.
		[[nodiscard]] const Array<Font>& getIconFonts() const noexcept { return m_iconFonts; }

		/// The text shaped in the GUI font, as DrawableText shapes it. A label that its font shapes alone is kept
		/// (keyed by font and text; the font's fallbacks cannot change such a shape), so widgets that show the
		/// same labels every frame shape them once.
		[[nodiscard]] std::shared_ptr<const DrawableText> shapedLabel(const String& text);

		/// The text's glyphs in the GUI font without fallback and without ligatures, as the font component's
		/// cached-glyph queries shape it; kept by font and text (no fallback takes part).
		[[nodiscard]] std::shared_ptr<const Array<ShapedGlyph>> unligatedGlyphs(const String& text);

		/// How many shapes are kept now.
		[[nodiscard]] std::size_t shapedLabelCount() const noexcept;

	private:
		struct ShapedLabels;

		std::unique_ptr<ShapedLabels> m_labels;

		/// The null font until init.
		Font m_font{ detail::AssetIDTag{}, 0 };

		Array<Font> m_iconFonts;

		std::unique_ptr<Texture> m_colorPickerTexture;
	};

	namespace detail
	{
		/// The 49 x 49 wheel: hue around the centre (0 straight up, clockwise), saturation outwards, full value.
		[[nodiscard]] Image MakeColorWheelImage();
	}
}
