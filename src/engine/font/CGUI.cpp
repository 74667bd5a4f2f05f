#include "engine/font/CGUI.hpp"
#include <cmath>
#include <algorithm>
#include <exception>
#include <numbers>
#include "engine/core/engine/EngineLog.hpp"
#include "engine/font/Font.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk
{
	namespace
	{
		constexpr int32 GUIFontSize = 20;

		/// MSDF where the font component serves it; otherwise a bitmap font of the same face and size, so the
		/// widgets keep a font to write with.
		[[nodiscard]] Font MakeGUIFont(const Typeface typeface, bool& fellBack)
		{
			Font font{ FontMethod::MSDF, GUIFontSize, typeface, FontStyle::Default };
			if (!font.isEmpty())
			{
				return font;
			}
			fellBack = true;
			return Font{ FontMethod::Bitmap, GUIFontSize, typeface, FontStyle::Default };
		}
	}

	CGUI::CGUI() = default;

	CGUI::~CGUI()
	{
		m_colorPickerTexture.reset();
		m_iconFonts.clear();
		m_font = Font{ detail::AssetIDTag{}, 0 };
	}

	void CGUI::init()
	{
		try
		{
			m_iconFonts.clear();
			m_font = Font{ detail::AssetIDTag{}, 0 };
			bool fellBack = false;
			m_font = MakeGUIFont(Typeface::CJK_Regular_JP, fellBack);
			for (const Typeface icons : { Typeface::Icon_Awesome_Solid, Typeface::Icon_MaterialDesign })
			{
				if (!detail::IsTypefaceAvailable(icons))
				{
					continue;
				}
				Font iconFont = MakeGUIFont(icons, fellBack);
				if (!iconFont.isEmpty())
				{
					m_iconFonts.push_back(std::move(iconFont));
				}
			}
			if (fellBack)
			{
				WriteEngineLog(LogSeverity::Warning, U"SimpleGUI: MSDF fonts are not available, using bitmap fonts");
			}
			for (const Font& iconFont : m_iconFonts)
			{
				m_font.addFallback(iconFont);
			}
		}
		catch (const std::exception&)
		{
			// The widgets then write with whatever font was made; start-up goes on.
			WriteEngineLog(LogSeverity::Error, U"SimpleGUI: the GUI font could not be made");
		}
	}

	const Font& CGUI::getFont() const
	{
		return m_font;
	}

	const Texture& CGUI::getColorPickerTexture()
	{
		if (!m_colorPickerTexture)
		{
			m_colorPickerTexture = std::make_unique<Texture>(detail::MakeColorWheelImage(), TextureDesc::Mipped);
		}
		return *m_colorPickerTexture;
	}

	namespace detail
	{
		Image MakeColorWheelImage()
		{
			constexpr std::size_t Size = 49;
			constexpr double Center = 24.5;
			Image image{ Size, Size };
			for (std::size_t y = 0; y < Size; ++y)
			{
				Color* row = image[y];
				for (std::size_t x = 0; x < Size; ++x)
				{
					const double dx = (x + 0.5 - Center);
					const double dy = (y + 0.5 - Center);
					double angle = std::atan2(dx, -dy);
					if (angle <= -std::numbers::pi)
					{
						angle += 2.0 * std::numbers::pi;
					}
					const double hue = angle * (180.0 / std::numbers::pi);
					const double saturation = std::clamp(std::sqrt(dx * dx + dy * dy) / 24.0, 0.0, 1.0);
					row[x] = HSV{ hue, saturation, 1.0, 1.0 }.toColor();
				}
			}
			return image;
		}
	}
}
