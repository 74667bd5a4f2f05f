// velkor: internal
#pragma once
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/IVelkorGUI.hpp"

namespace vlk
{
	class Image;
	class Texture;

	/// The simple GUI component: owns the GUI font, the icon fonts it falls back to and the colour wheel.
	class CGUI : public IVelkorGUI
	{
	public:
		CGUI();

		/// The wheel goes first, then the icon fonts, then the GUI font.
		~CGUI() override;

		void init() override;

		[[nodiscard]] const Font& getFont() const override;

		[[nodiscard]] const Texture& getColorPickerTexture() override;

		/// The icon fonts the GUI font falls back to, in the order added.
		[[nodiscard]] const Array<Font>& getIconFonts() const noexcept { return m_iconFonts; }

	private:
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
