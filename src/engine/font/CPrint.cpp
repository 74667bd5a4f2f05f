// The print overlay behind Print and PutText, drawn once a frame by the system's update after the add-ons and
// before the renderer flushes. Writers on any thread append under one mutex; the draw holds it while it lays the
// lines out and draws them in the MSDF print shader (white with a black shadow in one pass) or, without that font,
// a bitmap font drawn twice. A frame in which nothing was written returns at once, without the lock.
#include "engine/font/CPrint.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/Optional.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/ScopedCustomShader2D.hpp"
#include "engine/render/2d/ScopedRenderStates2D.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/ShaderGroup.hpp"

namespace vlk
{
	struct PrintFonts
	{
		Font font;

		/// The emoji fallback, or the null font.
		Font emojiFont;

		/// The print pixel shader: white text with a black drop shadow from one distance-field sample pair.
		PixelShader shader;

		/// The font is the bitmap stand-in and nobody has been told yet.
		bool fallbackUnreported = false;
	};

	namespace
	{
		constexpr int32 PrintFontSize = 18;

		constexpr double AreaHeight = 65536.0;

		const ColorF White{ 1.0, 1.0, 1.0, 1.0 };

		const ColorF Black{ 0.0, 0.0, 0.0, 1.0 };

		[[nodiscard]] PixelShader LoadPrintShader()
		{
			const Array<ConstantBufferBinding> bindings{ { U"PSConstants2D", 0 } };
			const ShaderGroup group = ShaderGroup{ HLSL{ Resource(U"engine/shader/d3d11/msdfprint.ps") },
				GLSL{ Resource(U"engine/shader/glsl/msdfprint.frag"), bindings } } |
				ESSL{ Resource(U"engine/shader/essl/msdfprint.frag"), bindings } |
				WGSL{ Resource(U"engine/shader/wgsl/msdfprint.frag.wgsl"), bindings } | MSL{ U"PS_Shape" };
			// The active renderer's language, as the font component loads its shaders.
			return group.toPixelShader(detail::RendererKindTag{ ToRendererKind(System::GetRendererType()) });
		}

		/// The print font of the method, falling back to a bitmap font of the same size when the method is not
		/// available, so that the overlay always shows something.
		[[nodiscard]] Font MakeFont(const Typeface typeface)
		{
			Font font{ FontMethod::MSDF, PrintFontSize, typeface, FontStyle::Default };
			if (font.isEmpty())
			{
				font = Font{ FontMethod::Bitmap, PrintFontSize, typeface, FontStyle::Default };
			}
			return font;
		}

		/// The anchor's point of the text's box placed at pos; unknown codes draw nothing.
		void DrawAnchored(
			const DrawableText& text, const TextStyle& style, const Vec2& pos, const int32 anchor, const ColorF& color)
		{
			switch (anchor)
			{
			case 0:
				text.drawAt(style, pos, color);
				break;
			case 1:
				text.draw(style, pos, color);
				break;
			case 2:
				text.draw(style, Arg::topCenter{ pos }, color);
				break;
			case 3:
				text.draw(style, Arg::topRight{ pos }, color);
				break;
			case 4:
				text.draw(style, Arg::rightCenter{ pos }, color);
				break;
			case 5:
				text.draw(style, Arg::bottomRight{ pos }, color);
				break;
			case 6:
				text.draw(style, Arg::bottomCenter{ pos }, color);
				break;
			case 7:
				text.draw(style, Arg::bottomLeft{ pos }, color);
				break;
			case 8:
				text.draw(style, Arg::leftCenter{ pos }, color);
				break;
			default:
				break;
			}
		}

		/// The rows the text takes when it wraps at the width glyph by glyph, as drawing into a rectangle does.
		[[nodiscard]] std::size_t CountRows(const DrawableText& text, const double wrapWidth)
		{
			std::size_t rows = 1;
			double sum = 0.0;
			for (const double advance : text.getXAdvances())
			{
				if (sum + advance > wrapWidth)
				{
					++rows;
					sum = advance;
				}
				else
				{
					sum += advance;
				}
			}
			return rows;
		}

		[[nodiscard]] int32 LineHeight(const Font& font)
		{
			// A null font has no height; one pixel keeps the row arithmetic finite.
			return std::max(1, font.height());
		}

		[[nodiscard]] int32 WrapWidth()
		{
			return std::max(40, Scene::Width() - 20);
		}

		/// Marks the drawing thread for the draw's duration.
		class DrawingMark
		{
		public:
			explicit DrawingMark(std::atomic<std::thread::id>& mark)
				: m_mark{ mark }
			{
				m_mark.store(std::this_thread::get_id(), std::memory_order_relaxed);
			}

			DrawingMark(const DrawingMark&) = delete;
			DrawingMark& operator=(const DrawingMark&) = delete;

			~DrawingMark() { m_mark.store(std::thread::id{}, std::memory_order_relaxed); }

		private:
			std::atomic<std::thread::id>& m_mark;
		};
	}

	CPrint::CPrint()
		: m_lines(1)
	{}

	CPrint::~CPrint() = default;

	void CPrint::init()
	{
		try
		{
			auto fonts = std::make_unique<PrintFonts>();
			fonts->font = MakeFont(Typeface::CJK_Regular_JP);
			// Told at the first use, so that a program that never prints sees nothing of it.
			fonts->fallbackUnreported = (fonts->font.method() != FontMethod::MSDF);
			fonts->font.setBufferThickness(2);
			if (detail::IsTypefaceAvailable(Typeface::MonochromeEmoji))
			{
				fonts->emojiFont = MakeFont(Typeface::MonochromeEmoji);
				if (!fonts->emojiFont.isEmpty())
				{
					fonts->font.addFallback(fonts->emojiFont);
				}
			}
			fonts->shader = LoadPrintShader();
			m_fonts = std::move(fonts);
		}
		catch (const std::exception&)
		{
			// The overlay is a debugging aid: without a font it stays silent rather than stopping the engine.
			WriteEngineLog(LogSeverity::Warning, U"CPrint::init(): The print font could not be made");
			m_fonts = std::make_unique<PrintFonts>();
		}
	}

	void CPrint::assertNotDrawing() const
	{
		assert((m_drawingThread.load(std::memory_order_relaxed) != std::this_thread::get_id()) &&
			"the print overlay was written to while it draws; the write would deadlock");
	}

	void CPrint::append(const Array<String>& pieces, const bool endLine)
	{
		assertNotDrawing();
		std::lock_guard lock{ m_mutex };
		for (std::size_t i = 0; i < pieces.size(); ++i)
		{
			if (i == 0)
			{
				m_lines.back().append(pieces[i]);
			}
			else
			{
				m_lines.push_back(pieces[i]);
			}
		}
		if (endLine)
		{
			m_lines.emplace_back();
		}
		m_written.store(true, std::memory_order_release);
	}

	void CPrint::write(const String& text)
	{
		append(text.split(U'\n'), false);
	}

	void CPrint::writeln(const String& text)
	{
		append(text.split(U'\n'), true);
	}

	void CPrint::put(String&& text, const Vec2& pos, const int32 anchor)
	{
		assertNotDrawing();
		const Mat3x2 transform = Graphics2D::GetLocalTransform() * Graphics2D::GetCameraTransform();
		const Vec2 screenPos = transform.transformPoint(pos);
		std::lock_guard lock{ m_mutex };
		m_putTexts.push_back(PutTextItem{ std::move(text), screenPos, anchor });
		m_written.store(true, std::memory_order_release);
	}

	void CPrint::resetLines()
	{
		m_lines.clear();
		m_lines.emplace_back();
		m_lineTexts.clear();
		m_rowCounts.clear();
		m_overflowed = false;
	}

	void CPrint::clear()
	{
		assertNotDrawing();
		std::lock_guard lock{ m_mutex };
		resetLines();
		m_putTexts.clear();
	}

	void CPrint::setFont(const Font& font)
	{
		assertNotDrawing();
		std::lock_guard lock{ m_mutex };
		if (!m_fonts)
		{
			m_fonts = std::make_unique<PrintFonts>();
		}
		m_fonts->font = font;
		m_fonts->fallbackUnreported = false;
		resetLines();
	}

	const Font& CPrint::getFont() const
	{
		static const Font none{ detail::AssetIDTag{}, 0 };
		return m_fonts ? m_fonts->font : none;
	}

	void CPrint::setEditingText(const String& text)
	{
		m_editingText = text;
	}

	Array<String> CPrint::getLines()
	{
		std::lock_guard lock{ m_mutex };
		return m_lines;
	}

	bool CPrint::isOverflowed()
	{
		std::lock_guard lock{ m_mutex };
		return m_overflowed;
	}

	// Keeps the buffer to one screen. The oldest lines past the rows a screen holds go first, counting each line as
	// one row, so that a flood of lines is cut before any of them is shaped; then each line is shaped, its wrapped
	// rows counted, and the oldest lines dropped until the rest fit. The open last line always stays, so that a write
	// goes on where it was; a single line taller than the screen is kept and only marks the overflow.
	void CPrint::layoutLines()
	{
		const Font& font = m_fonts->font;
		const int32 lineHeight = LineHeight(font);
		const std::size_t maxRows = std::size_t(std::max(1, (Scene::Height() - 20) / lineHeight) + 1);

		if (m_lines.size() > maxRows)
		{
			m_lines.erase(m_lines.begin(), m_lines.begin() + std::ptrdiff_t(m_lines.size() - maxRows));
			m_overflowed = true;
		}

		m_rowCounts.resize(m_lines.size());
		m_lineTexts.resize(m_lines.size());

		const double wrapWidth = WrapWidth();
		for (std::size_t i = 0; i < m_lines.size(); ++i)
		{
			m_lineTexts[i] = DrawableText{ font, m_lines[i] };
			m_rowCounts[i] = CountRows(m_lineTexts[i], wrapWidth);
		}

		if (m_lines.size() >= 2)
		{
			std::size_t total = 0;
			for (std::size_t i = m_lines.size(); i-- > 0;)
			{
				total += m_rowCounts[i];
				if (total > maxRows)
				{
					// The open line always stays, so that writing goes on.
					const std::size_t removed = std::min(i + 1, m_lines.size() - 1);
					const auto count = std::ptrdiff_t(removed);
					m_lines.erase(m_lines.begin(), m_lines.begin() + count);
					m_lineTexts.erase(m_lineTexts.begin(), m_lineTexts.begin() + count);
					m_rowCounts.erase(m_rowCounts.begin(), m_rowCounts.begin() + count);
					m_overflowed = true;
					break;
				}
			}
		}
		else if (m_rowCounts.front() > maxRows)
		{
			m_overflowed = true;
		}
	}

	void CPrint::draw()
	{
		if (!m_written.load(std::memory_order_acquire))
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		if ((m_lines.size() == 1) && m_lines.front().isEmpty() && m_putTexts.isEmpty())
		{
			m_written.store(false, std::memory_order_relaxed);
			return;
		}
		if (!m_fonts)
		{
			m_putTexts.clear();
			return;
		}
		const DrawingMark mark{ m_drawingThread };
		if (m_fonts->fallbackUnreported)
		{
			m_fonts->fallbackUnreported = false;
			WriteEngineLog(
				LogSeverity::Warning, U"CPrint: No distance-field print font; the overlay uses a bitmap font");
		}

		layoutLines();

		const Font& font = m_fonts->font;
		const double wrapWidth = WrapWidth();
		const int32 lineHeight = LineHeight(font);
		const double top = m_overflowed ? -double(lineHeight / 2) : 10.0;

		{
			const ScopedRenderStates2D states{ BlendState::AlphaBlend, RasterizerState::SolidCullNone,
				SamplerState::ClampLinear };

			// The print shader reads three channels: only a multi-channel field carries its text and shadow.
			const bool printShader = (font.method() == FontMethod::MSDF) && !m_fonts->shader.isEmpty();
			if (printShader)
			{
				const ScopedCustomShader2D shader{ m_fonts->shader };
				const TextStyle style = TextStyle::CustomShader();
				for (const auto& item : m_putTexts)
				{
					DrawAnchored(DrawableText{ font, item.text }, style, item.pos, item.anchor, White);
				}
				double y = top;
				for (std::size_t i = 0; i < m_lines.size(); ++i)
				{
					if (!m_lines[i].isEmpty())
					{
						m_lineTexts[i].draw(style, RectF{ 10.0, y, wrapWidth, AreaHeight }, White);
					}
					y += double(lineHeight) * double(m_rowCounts[i]);
				}
			}
			else
			{
				const TextStyle style = TextStyle::Default();
				const Vec2 shadow{ 0.85, 0.85 };
				for (const auto& item : m_putTexts)
				{
					const DrawableText text{ font, item.text };
					DrawAnchored(text, style, item.pos + shadow, item.anchor, Black);
					DrawAnchored(text, style, item.pos, item.anchor, White);
				}
				double y = top;
				for (std::size_t i = 0; i < m_lines.size(); ++i)
				{
					if (!m_lines[i].isEmpty())
					{
						m_lineTexts[i].draw(RectF{ 10.0 + shadow.x, y + shadow.y, wrapWidth, AreaHeight }, Black);
						m_lineTexts[i].draw(RectF{ 10.0, y, wrapWidth, AreaHeight }, White);
					}
					y += double(lineHeight) * double(m_rowCounts[i]);
				}
			}

			if (!m_editingText.isEmpty())
			{
				const DrawableText editing{ font, m_editingText };
				editing.region(1.0, 1.0).draw(White);
				editing.draw(1.0, 1.0, Black);
			}
		}
		m_putTexts.clear();
	}
}
