// The text box on the recording doubles: typed input and paste through scripted text-input and clipboard
// components, the keys through the fake keyboard, the blink and the key repeat on a stepped clock.
#include <cmath>
#include "engine/core/FakeClock.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/TextBox.hpp"
#include "engine/font/detail/SimpleGUIStyle.hpp"
#include "engine/input/Keyboard.hpp"
#include "GuiTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		constexpr ColorF Black{ 0.0, 0.0, 0.0, 1.0 };
		constexpr Vec2 BoxPos{ 100, 100 };
		// The box (100, 100, 200, 36): the text starts at x = 108, the row's centre is y = 118.
		constexpr double TextLeft = 108.0;
		constexpr double CenterY = 118.0;

		/// The pen positions of the text's glyphs in the GUI font, from the text's start.
		[[nodiscard]] Array<double> Pens(const String& text)
		{
			// Starts with the text's left edge, so n glyphs give n + 1 positions and a caret index
			// equal to the text's length is still valid: "abc" gives four entries, the last one
			// behind the "c". Ligatures are off, which lets a character index serve as a glyph
			// index.
			Array<double> pens{ TextLeft };
			for (const CachedGlyph& g : SimpleGUI::GetFont().getCachedGlyphs(text, false))
			{
				pens.push_back(pens.back() + g.metrics.xAdvance);
			}
			return pens;
		}

		// Each test follows one pattern: next() begins a frame and steps the clock, the test then
		// sets keys, text input, clipboard or mouse on the doubles, and frame() runs the box once
		// on that input. The TextEditState carries the box's memory from frame to frame.
		class SimpleGUITextBox : public ::testing::Test
		{
		protected:
			GuiTestEngine engine;

			// The states keep a pointer to this clock, so blink and repeat times advance only
			// through next() and never depend on how fast the test runs.
			FakeClock clock;

			/// An active box holding the text with the caret at `cursor`.
			[[nodiscard]] TextEditState activeState(const String& text, const std::size_t cursor)
			{
				// Sets the activation directly instead of clicking, so the tests of keys and text
				// do not depend on the click handling. The cursor is not checked against the
				// length here; one case passes 9 for a text of two characters on purpose.
				TextEditState state{ text, &clock };
				state.cursorPos = cursor;
				state.active = true;
				return state;
			}

			/// One frame: the cursor away from the box unless `at` is given.
			bool frame(TextEditState& state, const Optional<std::size_t>& maxChars = none, const bool enabled = true)
			{
				// Does not begin a frame itself, so next() has to come first. The fixed width of
				// 200 makes the box reach from x = 100 to 300, on which the click positions in the
				// tests rely.
				return SimpleGUI::TextBox(state, BoxPos, 200.0, maxChars, enabled);
			}

			void next(const int64 ms = 16)
			{
				// The mouse is parked far outside the box in each new frame. A test that wants to
				// hover or click must therefore move it after this call, not before.
				engine.nextFrame();
				engine.moveTo(Vec2{ 600, 500 });
				clock.advanceMicrosec(ms * 1000);
			}

			[[nodiscard]] bool caretAt(const double x)
			{
				// Samples the middle of the pixel column that holds x: a pen position of 123.4 is
				// looked up at 123.5. The label glyphs are recorded as textured rectangles, and
				// the tests take black at this point for the caret.
				return SameColor(engine.colorAt(Vec2{ std::trunc(x) + 0.5, CenterY }), Black);
			}

			[[nodiscard]] bool caretShown(const TextEditState& state)
			{
				// The caret is looked up where the state says it belongs, so a caret drawn at
				// another character counts as not shown.
				return caretAt(Pens(state.text)[state.cursorPos]);
			}
		};

		TEST_F(SimpleGUITextBox, TypedInput)
		{
			struct Case
			{
				const char* what;
				const char32* start;
				std::size_t cursor;
				const char32* raw;
				Optional<std::size_t> maxChars;
				const char32* text;
				std::size_t cursorAfter;
				bool changed;
				bool active;
				bool enter;
				bool tab;
			};
			// For "backspace and delete", the caret at 2 in "abcd" first loses the "b" before it,
			// giving "acd" with the caret at 1, then the "c" behind it, giving "ad". For "cut to
			// maxChars", "abcdef" is cut to "abc" and the caret is pulled from 6 to 3. Enter and
			// tab both deactivate the box, but only the enter case changes the text, through the
			// "c" typed before it.
			const Case cases[] = {
				{ "typed at the caret", U"xy", 1, U"ab", none, U"xaby", 3, true, true, false, false },
				{ "backspace and delete", U"abcd", 2, U"\b\x7F", none, U"ad", 1, true, true, false, false },
				{ "enter is not inserted", U"ab", 2, U"c\r", none, U"abc", 3, true, false, true, false },
				{ "tab is not inserted", U"ab", 2, U"\t", none, U"ab", 2, false, false, false, true },
				{ "a caret past the end is pulled back", U"ab", 9, U"c", none, U"abc", 3, true, true, false, false },
				{ "cut to maxChars", U"ab", 2, U"cdef", 3, U"abc", 3, true, true, false, false },
				{ "maxChars 0 empties the text", U"ab", 1, U"", 0, U"", 0, true, true, false, false },
				{ "nothing typed", U"ab", 1, U"", none, U"ab", 1, false, true, false, false },
			};
			for (const Case& c : cases)
			{
				SCOPED_TRACE(c.what);
				next();
				// A new state for each case, since the activation and the enter and tab flags of
				// one case would otherwise leak into the next.
				TextEditState state = activeState(c.start, c.cursor);
				engine.textInput().raw = c.raw;
				EXPECT_EQ(frame(state, c.maxChars), c.changed);
				EXPECT_EQ(state.text, String{ c.text });
				EXPECT_EQ(state.cursorPos, c.cursorAfter);
				// The flag in the state and the return value must agree, so callers can use
				// either.
				EXPECT_EQ(state.textChanged, c.changed);
				EXPECT_EQ(state.active, c.active);
				EXPECT_EQ(state.enterKey, c.enter);
				EXPECT_EQ(state.tabKey, c.tab);
			}
		}

		TEST_F(SimpleGUITextBox, InactiveOrDisabledBoxTakesNoInput)
		{
			for (const bool enabled : { true, false })
			{
				next();
				TextEditState state = activeState(U"abcdef", 2);
				// The first pass has an enabled but inactive box, the second an active but
				// disabled one, so each condition alone has to be enough to block the input.
				state.active = !enabled;
				engine.textInput().raw = U"x\r";
				// Every kind of input is offered at once: typed text with enter, Control + V and
				// Home. If one got through, the text would gain characters, the caret would leave
				// 2 or the clipboard would be read.
				engine.clipboard().text = String{ U"paste" };
				engine.keyboard().held = { KeyControl.code(), KeyV.code() };
				engine.keyboard().wentDown = { KeyV.code(), KeyHome.code() };
				EXPECT_TRUE(frame(state, 4, enabled)) << "the cut applies inactive and disabled too";
				EXPECT_EQ(state.text, U"abcd");
				EXPECT_EQ(state.cursorPos, 2u);
				EXPECT_FALSE(state.enterKey);
				EXPECT_EQ(engine.clipboard().reads, 0);
			}
		}

		TEST_F(SimpleGUITextBox, Paste)
		{
			struct Case
			{
				const char* what;
				Optional<String> clipboard;
				Optional<std::size_t> maxChars;
				const char32* text;
				std::size_t cursor;
				bool changed;
			};
			// The second case pastes eight characters and loses four: U+0001, the line feed,
			// U+001F and U+007F, which leaves a length and caret of 4. Its "b" stands in a literal
			// of its own because it is a hex digit and would otherwise be read as part of the \x9F
			// escape. Text made only of control characters counts as no change.
			const Case cases[] = {
				{ "six characters into a box of three", String{ U"abcdef" }, 3, U"abc", 3, true },
				{ "control characters removed, C1 kept",
					String{ U"a\x01\n\x1F\x7F\x80\x9F"
							U"b" },
					none,
					U"a\x80\x9F"
					U"b",
					4, true },
				{ "only control characters", String{ U"\r\n\t" }, none, U"", 0, false },
				{ "an empty clipboard", String{}, none, U"", 0, false },
				{ "no text on the clipboard", none, none, U"", 0, false },
			};
			for (const Case& c : cases)
			{
				SCOPED_TRACE(c.what);
				next();
				TextEditState state = activeState(U"", 0);
				engine.clipboard().text = c.clipboard;
				// Control only has to be held, while V must also go down in this very frame.
				engine.keyboard().held = { KeyControl.code(), KeyV.code() };
				engine.keyboard().wentDown = { KeyV.code() };
				EXPECT_EQ(frame(state, c.maxChars), c.changed);
				EXPECT_EQ(state.text, String{ c.text });
				EXPECT_EQ(state.cursorPos, c.cursor);
			}
			// V without Control, and Control + V during a composition, paste nothing.
			next();
			// The same empty state is used for both frames below, so the final check on its text
			// covers both attempts.
			TextEditState state = activeState(U"", 0);
			engine.clipboard().text = String{ U"abc" };
			engine.keyboard().held = { KeyV.code() };
			engine.keyboard().wentDown = { KeyV.code() };
			EXPECT_FALSE(frame(state));
			next();
			// A non-empty editing text is what marks a composition in progress; the keys are the
			// same as in the successful pastes above.
			engine.textInput().editing = U"か";
			engine.keyboard().held = { KeyControl.code(), KeyV.code() };
			engine.keyboard().wentDown = { KeyV.code() };
			EXPECT_FALSE(frame(state));
			EXPECT_EQ(state.text, U"");
		}

		TEST_F(SimpleGUITextBox, ClickActivatesAndPlacesTheCaretAtHalfAdvances)
		{
			const String text = U"Wide機i";
			const Array<double> pens = Pens(text);
			struct Case
			{
				const char* what;
				double x;
				std::size_t cursor;
			};
			Array<Case> cases;
			for (std::size_t i = 0; (i + 1) < pens.size(); ++i)
			{
				// The middle itself belongs to the left side. With pens at 108 and 120 the middle
				// is 114: a click there puts the caret before the glyph, one at 114.25 behind it.
				// The full-width character in the text makes the advances differ, so a fixed step
				// per character would fail.
				const double middle = (pens[i] + pens[i + 1]) / 2.0;
				cases.push_back({ "on a middle", middle, i });
				cases.push_back({ "just right of a middle", middle + 0.25, i + 1 });
			}
			// Both extremes still lie inside the box, which spans 100 to 300, but outside the
			// text. The caret then goes to the nearer end of the text.
			cases.push_back({ "right of the text", 290.0, text.size() });
			cases.push_back({ "left of the text", 101.0, 0 });
			for (const Case& c : cases)
			{
				SCOPED_TRACE(::testing::Message() << c.what << " at " << c.x);
				next();
				TextEditState state{ text, &clock };
				engine.moveTo(Vec2{ c.x, CenterY });
				engine.pressLeft();
				frame(state);
				EXPECT_TRUE(state.active);
				EXPECT_EQ(state.cursorPos, c.cursor);
				// The caret must be visible in the click's own frame, without waiting for a blink
				// phase.
				EXPECT_TRUE(caretShown(state));
				EXPECT_EQ(engine.cursor().requests, std::vector<CursorStyle>{ CursorStyle::IBeam });
			}
		}

		TEST_F(SimpleGUITextBox, ClicksThatDeactivateOrChangeNothing)
		{
			// A click outside deactivates; one on a disabled box or off the client area too.
			struct Case
			{
				const char* what;
				Vec2 at;
				bool onClient;
				bool enabled;
			};
			const Case cases[] = {
				{ "outside", { 50, 50 }, true, true },
				{ "disabled", { 150, CenterY }, true, false },
				{ "off the client area", { 150, CenterY }, false, true },
			};
			for (const Case& c : cases)
			{
				SCOPED_TRACE(c.what);
				next();
				TextEditState state = activeState(U"abc", 1);
				engine.moveTo(c.at);
				if (!c.onClient)
				{
					// Only the client position is moved away; the position set by moveTo stays
					// over the box. The case thus fails if the box tests just its own rectangle.
					engine.cursor().client = Point{ 900, 10 };
				}
				engine.pressLeft();
				frame(state, none, c.enabled);
				EXPECT_FALSE(state.active);
				// Losing the activation keeps the caret index, and none of the three cases asks
				// for a cursor style.
				EXPECT_EQ(state.cursorPos, 1u);
				EXPECT_FALSE(caretShown(state));
				EXPECT_TRUE(engine.cursor().requests.empty());
			}

			// During a composition a click neither moves the caret nor changes the activation.
			for (const bool inside : { true, false })
			{
				next();
				TextEditState state = activeState(U"abc", 1);
				engine.textInput().editing = U"きかい";
				// Outside a composition the click at 290 would put the caret at the end, index 3,
				// and the one at (50, 50) would deactivate the box. Both results must stay away
				// while text is being composed.
				engine.moveTo(inside ? Vec2{ 290, CenterY } : Vec2{ 50, 50 });
				engine.pressLeft();
				frame(state);
				EXPECT_TRUE(state.active);
				EXPECT_EQ(state.cursorPos, 1u);
			}
		}

		TEST_F(SimpleGUITextBox, HomeEndAndLeftRepeat)
		{
			// One state runs through the whole test, so each expected caret position builds on the
			// one before it.
			TextEditState state = activeState(U"abcdefghij", 5);
			next();
			engine.keyboard().wentDown = { KeyHome.code() };
			frame(state);
			EXPECT_EQ(state.cursorPos, 0u);
			next();
			// End has to work with Control held as well, so the modifier must not make the box
			// ignore the key.
			engine.keyboard().held = { KeyControl.code(), KeyEnd.code() };
			engine.keyboard().wentDown = { KeyEnd.code() };
			frame(state);
			EXPECT_EQ(state.cursorPos, 10u);

			// Left held: one step on the press, none until 0.33 s, then one every 60 ms, one per frame at most.
			struct Step
			{
				int64 ms;
				bool down;
				std::size_t cursor;
			};
			const Step steps[] = {
				{ 16, true, 9 },
				{ 100, false, 9 },
				{ 200, false, 9 },
				{ 40, false, 8 }, // 0.356 s held
				{ 30, false, 8 }, // 30 ms since the last step
				{ 31, false, 7 }, // 61 ms
				{ 500, false, 6 }, // a long frame still moves one step
				{ 61, false, 5 },
			};
			double held = 0.0;
			for (const Step& s : steps)
			{
				next(s.ms);
				// The press frame adds no held time, so the values run 0, 0.1, 0.3, 0.34, 0.37,
				// 0.401, 0.901 and 0.962 s. The fourth is the first beyond 0.33 s and gives the
				// first repeat. After it, 30 ms are too short, 30 + 31 = 61 ms are enough, and the
				// 500 ms frame is not made up for with extra steps.
				held += s.down ? 0.0 : s.ms / 1000.0;
				engine.keyboard().held = { KeyLeft.code() };
				engine.keyboard().wentDown = s.down ? std::vector<uint8>{ KeyLeft.code() } : std::vector<uint8>{};
				engine.keyboard().heldSeconds[KeyLeft.code()] = held;
				frame(state);
				EXPECT_EQ(state.cursorPos, s.cursor) << "after " << held << " s held";
			}

			// Right at the end and Left at 0 do nothing.
			next();
			// Both keys go down in one frame. Whichever is handled first, the caret ends at 10
			// unless Right can push it past the text; the same holds for Home and Left at 0 below.
			engine.keyboard().wentDown = { KeyEnd.code(), KeyRight.code() };
			frame(state);
			EXPECT_EQ(state.cursorPos, 10u);
			next();
			engine.keyboard().wentDown = { KeyHome.code(), KeyLeft.code() };
			frame(state);
			EXPECT_EQ(state.cursorPos, 0u);
			next();
			engine.keyboard().wentDown = { KeyRight.code() };
			frame(state);
			EXPECT_EQ(state.cursorPos, 1u);
		}

		TEST_F(SimpleGUITextBox, CaretBlinksAndStaysVisibleWhileMoving)
		{
			TextEditState state = activeState(U"abc", 3);
			next();
			engine.textInput().raw = U"d";
			frame(state); // the change restarts the blink
			EXPECT_TRUE(caretShown(state));
			// Added up, the frames fall at 599, 600, 1199 and 1200 ms after the typed character.
			// The caret is thus shown for the first 600 ms of a 1200 ms cycle and hidden for the
			// rest, and the change comes exactly on the boundary.
			const std::pair<int64, bool> blink[] = { { 599, true }, { 1, false }, { 599, false }, { 1, true } };
			for (const auto& [ms, shown] : blink)
			{
				next(ms);
				frame(state);
				EXPECT_EQ(caretShown(state), shown) << state.cursorStopwatch.ms() << " ms";
			}
			// 900 ms into the cycle the caret would be hidden, but a key move shows it for 0.5 s.
			next(300);
			engine.keyboard().wentDown = { KeyLeft.code() };
			frame(state);
			EXPECT_EQ(state.cursorPos, 3u);
			EXPECT_TRUE(caretShown(state));
			next(100);
			frame(state);
			EXPECT_TRUE(caretShown(state));
			next(450);
			frame(state);
			// The steps since the typed character add up to 2050 ms, which is 850 ms into a cycle
			// and so in the hidden half. Had the key move restarted the blink, only 550 ms would
			// have passed and the caret would still be visible.
			EXPECT_FALSE(caretShown(state)) << "0.55 s after the move, 1.85 s into the blink";
			// An inactive box has no caret.
			state.active = false;
			// This brings the time to 2600 ms, 200 ms into a cycle, where an active box would show
			// its caret. Its absence is therefore due to the missing activation and not to the
			// blink.
			next(550);
			frame(state);
			EXPECT_FALSE(caretShown(state));
		}

		TEST_F(SimpleGUITextBox, Frames)
		{
			struct Case
			{
				const char* what;
				bool active;
				bool enabled;
				ColorF frame;
				ColorF inside;
			};
			const Case cases[] = {
				{ "inactive", false, true, { 0.5, 0.5, 0.5, 1 }, { 1, 1, 1, 1 } },
				{ "active", true, true, { 0.35, 0.7, 1, 1 }, { 1, 1, 1, 1 } },
				{ "disabled", false, false, { 0.67, 0.67, 0.67, 1 }, { 0.9, 0.9, 0.9, 1 } },
			};
			for (const Case& c : cases)
			{
				SCOPED_TRACE(c.what);
				next();
				// The text is empty so that no glyph is drawn; the caret of the active case stands
				// at x = 108, clear of all three sample points.
				TextEditState state = activeState(U"", 0);
				state.active = c.active;
				frame(state, none, c.enabled);
				EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 101, CenterY }), c.frame));
				EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 250, 104 }), c.inside));
				// Half a pixel outside the box's left edge. The lookup returns an empty Optional
				// where nothing was painted, which is how the inactive and disabled boxes are
				// expected to look there.
				const Optional<ColorF> glow = engine.colorAt(Vec2{ 99.5, CenterY });
				if (c.active)
				{
					EXPECT_TRUE(SameColor(glow, ColorF{ 0.35, 0.7, 1, 0.75 }));
				}
				else
				{
					EXPECT_FALSE(glow.has_value());
				}
			}
		}

		TEST_F(SimpleGUITextBox, Composition)
		{
			TextEditState state = activeState(U"ab", 1);
			next();
			engine.textInput().editing = U"きかい";
			engine.textInput().editingCursor = { 0, 3 };
			// Without the composition, Left would take the caret from 1 to 0. The keys belong to
			// the input method while it is composing.
			engine.keyboard().wentDown = { KeyLeft.code(), KeyDelete.code() };
			engine.textInput().raw = U"";
			frame(state);
			EXPECT_EQ(state.cursorPos, 1u) << "no caret keys while composing";
			EXPECT_GE(engine.textInput().editingTaken, 1);

			const Font& font = SimpleGUI::GetFont();
			// The composition is drawn at the caret, so its pens start behind the "a" and not at
			// the text's left edge.
			const double caret = Pens(U"ab")[1];
			const Array<double> edit = [&] {
				Array<double> pens{ caret };
				for (const CachedGlyph& g : font.getCachedGlyphs(U"きかい", false))
				{
					pens.push_back(pens.back() + g.metrics.xAdvance);
				}
				return pens;
			}();
			// Three characters must give four positions, since the checks below use edit[1] to
			// edit[3].
			ASSERT_EQ(edit.size(), 4u);
			// The top of the grey area behind the composition. The halving comes before the cast,
			// so with an integer height an odd value loses its half: a height of 29 would give 14.
			const double y0 = CenterY - double(font.height() / 2) - 1.5;
			const ColorF grey{ 0.8, 0.8, 0.8, 1 };
			const ColorF underline{ 0.11, 0.11, 0.11, 1 };
			// The grey area reaches from the caret to the end of the last composed glyph: one
			// pixel inside either end is grey, one pixel beyond the right end is not.
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ caret + 1.0, y0 + 1.0 }), grey));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ edit[3] - 1.0, y0 + 1.0 }), grey));
			EXPECT_FALSE(SameColor(engine.colorAt(Vec2{ edit[3] + 1.0, y0 + 1.0 }), grey));
			// Clear of the caret's column, which is drawn last.
			for (const double x : { caret + 1.5, (caret + edit[3]) / 2.0, edit[3] - 0.5 })
			{
				EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ x, y0 + font.height() - 1.0 }), underline)) << x;
				EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ x, y0 + font.height() - 2.5 }), grey)) << x;
			}
			// The text's two glyphs and the composition's three, all in the label colour.
			const auto& glyphs = engine.renderer2D().texturedRects;
			EXPECT_EQ(glyphs.size(), 5u);

			// Only the target part is underlined.
			next();
			// The pair is a start and a length, so { 1, 1 } marks only the second glyph, between
			// edit[1] and edit[2], while { 0, 3 } above marked all three.
			engine.textInput().editingCursor = { 1, 1 };
			frame(state);
			EXPECT_FALSE(SameColor(engine.colorAt(Vec2{ caret + 1.5, y0 + font.height() - 1.0 }), underline));
			EXPECT_TRUE(
				SameColor(engine.colorAt(Vec2{ (edit[1] + edit[2]) / 2.0, y0 + font.height() - 1.0 }), underline));
			// A range past the glyphs draws no underline.
			next();
			// Start 2 and length 2 would end at glyph 4 of only three. The underline is then
			// dropped altogether instead of being cut to the one glyph that exists.
			engine.textInput().editingCursor = { 2, 2 };
			frame(state);
			EXPECT_FALSE(SameColor(engine.colorAt(Vec2{ edit[2] + 0.5, y0 + font.height() - 1.0 }), underline));
		}

		TEST_F(SimpleGUITextBox, MenuValueBoxShowsItsValueAndNeverStaysActive)
		{
			// The menus make a fresh state from the value every frame and allow six characters.
			for (int f = 0; f < 3; ++f)
			{
				next();
				// The state lives for one pass only, so the activation gained by the click in pass
				// 1 is gone in pass 2.
				TextEditState state{ String{ U"12.345678" }, &clock };
				if (f == 1)
				{
					engine.moveTo(Vec2{ 150, CenterY });
					engine.pressLeft();
					// The typed "9" arrives together with the click, yet the box must still show
					// "12.345": with six characters allowed the longer value is cut in every pass.
					engine.textInput().raw = U"9";
				}
				SimpleGUI::TextBox(state, BoxPos, 80.0, 6);
				EXPECT_EQ(state.text, U"12.345");
				EXPECT_EQ(engine.renderer2D().texturedRects.size(), 6u) << "frame " << f;
				EXPECT_EQ(state.active, f == 1);
				if (f != 1)
				{
					EXPECT_FALSE(SameColor(engine.colorAt(Vec2{ 101, CenterY }), ColorF{ 0.35, 0.7, 1, 1 }));
				}
			}
		}

		// A plain TEST without the fixture, because the region is computed from position and width
		// alone. Widths of 10 and -5 both become 40, and the height is always 36.
		TEST(SimpleGUITextBoxRegion, WidthAtLeast40)
		{
			EXPECT_EQ(SimpleGUI::TextBoxRegion(Vec2{ 3, 4 }, 200), RectF(3, 4, 200, 36));
			EXPECT_EQ(SimpleGUI::TextBoxRegion(Vec2{ 3, 4 }, 10), RectF(3, 4, 40, 36));
			EXPECT_EQ(SimpleGUI::TextBoxRegion(Vec2{ 3, 4 }, -5), RectF(3, 4, 40, 36));
		}
	}
}
