// The simple GUI component: at init it makes the GUI font (MSDF where the font component serves it, else bitmap)
// with the icon fonts as its fallbacks, and it keeps what SimpleGUI's widgets and the text box ask for every frame:
// shaped labels and unligated glyph runs, keyed by font and text, and the colour picker's wheel texture. The widgets
// run on the thread that draws, so the label sets take no lock. A failed init is logged and start-up goes on.
#include "engine/font/CGUI.hpp"
#include <cmath>
#include <algorithm>
#include <exception>
#include <numbers>
#include <unordered_map>
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/font/DrawableText.hpp"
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

	struct CGUI::ShapedLabels
	{
		/// Immediate-mode labels come and go (a value shown as text changes every frame): past this many a set is
		/// dropped whole and shaped again as asked. Longer texts are shaped on every call.
		static constexpr std::size_t Capacity = 512;

		static constexpr std::size_t LongestKept = 256;

		template <class Shape>
		struct Kept
		{
			FontID fontID = 0;

			std::shared_ptr<const Shape> shape;
		};

		std::unordered_map<String, Kept<DrawableText>> labels;

		std::unordered_map<String, Kept<Array<ShapedGlyph>>> glyphs;

		template <class Shape, class Make>
		[[nodiscard]] static std::shared_ptr<const Shape> Find(
			std::unordered_map<String, Kept<Shape>>& kept, const FontID fontID, const String& text, Make&& make)
		{
			if (const auto it = kept.find(text); it != kept.end())
			{
				if (it->second.fontID == fontID)
				{
					return it->second.shape;
				}
				kept.erase(it);
			}
			bool keep = (text.size() <= LongestKept);
			std::shared_ptr<const Shape> shape = make(keep);
			if (keep)
			{
				if (kept.size() >= Capacity)
				{
					kept.clear();
				}
				kept.emplace(text, Kept<Shape>{ fontID, shape });
			}
			return shape;
		}
	};

	namespace
	{
		/// Shaped by the font itself, without any fallback glyph or missing-glyph box: then the fallback list,
		/// whatever becomes of it, takes no part in the shape.
		[[nodiscard]] bool ShapedByItsOwnFace(const DrawableText& text)
		{
			return std::all_of(text.clusters.begin(), text.clusters.end(),
				[](const ShapedGlyph& glyph) { return (glyph.fontIndex == 0) && (glyph.glyphIndex != 0); });
		}
	}

	CGUI::CGUI()
		: m_labels{ std::make_unique<ShapedLabels>() }
	{}

	CGUI::~CGUI()
	{
		// The kept labels hold the GUI font.
		m_labels.reset();
		m_colorPickerTexture.reset();
		m_iconFonts.clear();
		m_font = Font{ detail::AssetIDTag{}, 0 };
	}

	void CGUI::init()
	{
		try
		{
			m_labels->labels.clear();
			m_labels->glyphs.clear();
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

	std::shared_ptr<const DrawableText> CGUI::shapedLabel(const String& text)
	{
		return ShapedLabels::Find(m_labels->labels, m_font.id(), text, [&](bool& keep) {
			auto shaped = std::make_shared<const DrawableText>(m_font, text);
			keep = keep && ShapedByItsOwnFace(*shaped);
			return shaped;
		});
	}

	std::shared_ptr<const Array<ShapedGlyph>> CGUI::unligatedGlyphs(const String& text)
	{
		return ShapedLabels::Find(m_labels->glyphs, m_font.id(), text, [&](bool&) {
			return std::make_shared<const Array<ShapedGlyph>>(
				VELKOR_ENGINE(Font)->shapeText(m_font.id(), text, false, false));
		});
	}

	std::size_t CGUI::shapedLabelCount() const noexcept
	{
		return m_labels->labels.size() + m_labels->glyphs.size();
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
