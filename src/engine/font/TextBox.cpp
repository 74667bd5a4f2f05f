// SimpleGUI's text box. The game keeps the TextEditState; each call edits it from this frame's typed text, paste
// and keys, then draws the box, the text, an input method's composition and the caret. The text is drawn glyph by
// glyph from the font's cached glyphs, shaped without ligatures, so that each character keeps a glyph of its own
// and the caret and the composition can stand at any character's pen position.
#include "engine/font/TextBox.hpp"
#include <algorithm>
#include <cmath>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/font/CGUI.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/IVelkorFont.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/font/detail/SimpleGUIStyle.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/InputGroup.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/TextInput.hpp"
#include "engine/render/2d/ScopedCustomShader2D.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/window/Clipboard.hpp"

namespace vlk
{
	namespace
	{
		namespace Style = detail::SimpleGUIStyle;

		constexpr ColorF BoxDisabled{ 0.9, 0.9, 0.9, 1.0 };
		constexpr ColorF FrameDisabled{ 0.67, 0.67, 0.67, 1.0 };
		constexpr ColorF FrameInactive{ 0.5, 0.5, 0.5, 1.0 };
		constexpr ColorF FrameActive{ 0.35, 0.7, 1.0, 1.0 };
		constexpr ColorF Glow{ 0.35, 0.7, 1.0, 0.75 };
		constexpr ColorF CompositionBackground{ 0.8, 0.8, 0.8, 1.0 };
		constexpr ColorF TargetUnderline{ 0.11, 0.11, 0.11, 1.0 };
		constexpr ColorF Caret{ 0.0, 0.0, 0.0, 1.0 };

		/// Key repeat: after 0.33 s held, one step per 60 ms, at most one per frame.
		[[nodiscard]] bool KeyStep(const Input& key, const Stopwatch& lastStep)
		{
			if (key.down())
			{
				return true;
			}
			return (key.pressedDuration() > Duration{ 0.33 }) && (lastStep.us64() > 60000);
		}

		[[nodiscard]] bool ShortlyAfterKeyMove(const Stopwatch& stopwatch)
		{
			return stopwatch.isRunning() && (stopwatch.us64() < 500000);
		}

		/// The caret index for a click dx pixels right of the text's start: before the first character whose
		/// middle lies at or right of the click.
		[[nodiscard]] std::size_t CaretAt(const String& text, const double dx)
		{
			const Array<double> advances = DrawableText{ SimpleGUI::GetFont(), text }.getXAdvances();
			double sum = 0.0;
			std::size_t passed = 0;
			for (const double a : advances)
			{
				if (sum + a / 2.0 >= dx)
				{
					break;
				}
				sum += a;
				++passed;
			}
			return passed;
		}

		/// The glyph's placement. A bitmap font's cached glyph comes without its image box (the face knows it only
		/// once rendered), so that box is read from the rendered bitmap.
		[[nodiscard]] GlyphMetrics Placement(const Font& font, const CachedGlyph& glyph)
		{
			const GlyphMetrics& m = glyph.metrics;
			const bool boxMissing = (m.width == 0) && (m.height == 0) && (glyph.region.size.x > 0);
			if (!boxMissing || (font.method() != FontMethod::Bitmap))
			{
				return m;
			}
			GlyphMetrics placed = m;
			const GlyphBitmap bitmap = font.getGlyphBitmapByIndex(m.glyphIndex);
			placed.left = bitmap.left;
			placed.top = bitmap.top;
			placed.width = bitmap.width;
			placed.height = bitmap.height;
			return placed;
		}

		/// What `font.getCachedGlyphs(text, false)` gives, from the glyphs the GUI component keeps for the text when
		/// the font is its font: the box shows the same few texts frame after frame.
		[[nodiscard]] Array<CachedGlyph> GlyphsOf(const Font& font, const String& text)
		{
			CGUI* gui = dynamic_cast<CGUI*>(VELKOR_ENGINE(GUI));
			if (!gui || (gui->getFont() != font))
			{
				return font.getCachedGlyphs(text, false);
			}
			const std::shared_ptr<const Array<ShapedGlyph>> clusters = gui->unligatedGlyphs(text);
			IVelkorFont& fonts = *VELKOR_ENGINE(Font);
			Array<CachedGlyph> glyphs;
			glyphs.reserve(clusters->size());
			for (const ShapedGlyph& cluster : *clusters)
			{
				CachedGlyph& glyph = glyphs.emplace_back(fonts.getCachedGlyphByIndex(font.id(), cluster.glyphIndex));
				glyph.codePoint = (cluster.pos < text.size()) ? text[cluster.pos] : char32{ 0 };
			}
			return glyphs;
		}

		/// Draws the glyphs from the pen on; returns each glyph's pen position and the pen after the last.
		Array<double> DrawGlyphs(
			const Font& font, const Array<CachedGlyph>& glyphs, double pen, const double y0, const ColorF& color)
		{
			Array<double> pens;
			pens.reserve(glyphs.size() + 1);
			for (const CachedGlyph& glyph : glyphs)
			{
				const GlyphMetrics m = Placement(font, glyph);
				pens.push_back(pen);
				glyph.region.draw(pen + m.left - m.buffer, y0 + m.ascender - m.top - m.buffer, color);
				pen += m.xAdvance;
			}
			pens.push_back(pen);
			return pens;
		}
	}

	namespace SimpleGUI
	{
		bool TextBox(TextEditState& state, const Vec2& pos, const double width, const Optional<std::size_t>& maxChars,
			const bool enabled)
		{
			const double w = std::max(40.0, width);
			return TextBoxCentered(state, Vec2{ pos.x + w / 2.0, pos.y + 18.0 }, width, maxChars, enabled);
		}

		// The order is the widget's behaviour: the text is edited first (typed input, paste, the length limit), then a
		// click places the caret in the text as edited, the keys move it, and Tab or Enter ends the editing; the box is
		// drawn last, so that it shows this frame's state. While a composition is open, clicks and caret keys are the
		// input method's.
		bool TextBoxCentered(TextEditState& state, const Vec2& center, const double width,
			const Optional<std::size_t>& maxChars, const bool enabled)
		{
			state.cursorPos = std::min(state.cursorPos, state.text.size());
			state.tabKey = state.enterKey = false;
			const String before = state.text;
			const Font& font = GetFont();
			const int32 fontHeight = font.height();
			const bool editable = state.active && enabled;
			const String editing = editable ? TextInput::GetEditingText() : String{};

			if (editable)
			{
				state.cursorPos =
					TextInput::UpdateText(state.text, state.cursorPos, TextInputMode::AllowBackSpaceDelete);
				if (editing.isEmpty() && InputChord{ KeyControl, KeyV }.down())
				{
					String pasted;
					if (Clipboard::GetText(pasted))
					{
						pasted = detail::RemoveControlCharacters(pasted);
						state.text.insert(state.cursorPos, pasted);
						state.cursorPos += pasted.size();
					}
				}
			}

			if (maxChars && (*maxChars < state.text.size()))
			{
				state.text.resize(*maxChars);
				state.cursorPos = std::min(state.cursorPos, *maxChars);
			}

			state.textChanged = (state.text != before);
			if (state.textChanged)
			{
				state.cursorStopwatch.restart();
			}

			const RectF region = TextBoxRegion(Vec2{ center.x - std::max(40.0, width) / 2.0, center.y - 18.0 }, width);
			const bool overBox = Cursor::OnClientRect() && region.mouseOver();
			if (enabled && overBox)
			{
				Cursor::RequestStyle(CursorStyle::IBeam);
			}

			// A click while a composition is open changes nothing.
			if (MouseL.down() && TextInput::GetEditingText().isEmpty())
			{
				if (enabled && overBox)
				{
					state.active = true;
					state.leftPressStopwatch.reset();
					state.rightPressStopwatch.reset();
					state.cursorStopwatch.restart();
					state.cursorPos = CaretAt(state.text, Cursor::PosF().x - (region.x + 8.0));
				}
				else
				{
					state.active = false;
				}
			}

			if (!state.text.isEmpty() && state.active && enabled && editing.isEmpty())
			{
				if (KeyHome.down())
				{
					state.cursorPos = 0;
					state.cursorStopwatch.restart();
				}
				if (KeyEnd.down())
				{
					state.cursorPos = state.text.size();
					state.cursorStopwatch.restart();
				}
				if ((state.cursorPos > 0) && KeyStep(KeyLeft, state.leftPressStopwatch))
				{
					--state.cursorPos;
					state.leftPressStopwatch.restart();
				}
				if ((state.cursorPos < state.text.size()) && KeyStep(KeyRight, state.rightPressStopwatch))
				{
					++state.cursorPos;
					state.rightPressStopwatch.restart();
				}
			}

			if (state.active && enabled && editing.isEmpty())
			{
				const String raw = TextInput::GetRawInput();
				state.tabKey = raw.includes(U'\t');
				state.enterKey = raw.includes(U'\r');
				if (state.tabKey || state.enterKey)
				{
					state.active = false;
				}
			}

			if (!enabled)
			{
				region.draw(BoxDisabled);
				region.drawFrame(2.0, 0.0, FrameDisabled);
			}
			else if (state.active)
			{
				region.draw(Style::Background);
				region.drawFrame(0.0, 1.5, Glow);
				region.drawFrame(2.5, 0.0, FrameActive);
			}
			else
			{
				region.draw(Style::Background);
				region.drawFrame(2.0, 0.0, FrameInactive);
			}

			const double y0 = center.y - double(fontHeight / 2) - 1.5;
			const double textLeft = region.x + 8.0;
			// Glyphs take the font's pixel shader; the composition's box and underline are plain shapes between them.
			const PixelShader& glyphShader = detail::GetFontPixelShader(font.method(), TextStyle::Type::Default, false);
			double caretX = textLeft;
			{
				const ScopedCustomShader2D shader{ glyphShader };
				const Array<double> pens =
					DrawGlyphs(font, GlyphsOf(font, state.text), textLeft, y0, Style::LabelColor(enabled));
				if (state.active && (1 <= state.cursorPos) && (state.cursorPos < pens.size()))
				{
					caretX = pens[state.cursorPos];
				}
			}

			if (!editing.isEmpty())
			{
				const Array<CachedGlyph> glyphs = GlyphsOf(font, editing);
				double pen = caretX;
				Array<double> editPens;
				for (const CachedGlyph& glyph : glyphs)
				{
					editPens.push_back(pen);
					pen += glyph.metrics.xAdvance;
				}
				editPens.push_back(pen);
				RectF{ caretX, y0, pen - caretX, double(fontHeight) }.draw(CompositionBackground);
				const auto [start, length] = TextInput::GetEditingCursor();
				if ((start >= 0) && (length > 0) && (std::size_t(start) + std::size_t(length) <= glyphs.size()))
				{
					const double xStart = editPens[std::size_t(start)];
					const double xEnd = editPens[std::size_t(start) + std::size_t(length)];
					RectF{ xStart, y0 + fontHeight - 2.0, xEnd - xStart, 2.0 }.draw(TargetUnderline);
				}
				const ScopedCustomShader2D shader{ glyphShader };
				DrawGlyphs(font, glyphs, caretX, y0, Style::Label);
			}

			if (state.active && enabled)
			{
				const int64 t = state.cursorStopwatch.ms64();
				const bool shown = ((t % 1200) < 600) || ShortlyAfterKeyMove(state.leftPressStopwatch) ||
					ShortlyAfterKeyMove(state.rightPressStopwatch);
				if (shown)
				{
					RectF{ std::trunc(caretX), std::trunc(center.y) - 13.0, 1.0, 26.0 }.draw(Caret);
				}
			}
			return state.textChanged;
		}

		RectF TextBoxRegion(const Vec2& pos, const double width)
		{
			return RectF{ pos.x, pos.y, std::max(40.0, width), 36.0 };
		}
	}

	namespace detail
	{
		String RemoveControlCharacters(const String& text)
		{
			String result;
			result.reserve(text.size());
			for (const char32 ch : text)
			{
				if ((ch >= 32) && (ch != 127))
				{
					result.push_back(ch);
				}
			}
			return result;
		}
	}
}
