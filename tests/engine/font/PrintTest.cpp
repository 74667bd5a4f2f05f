// The print overlay over the recording render doubles: the buffer's lines, the queue, layout and trimming with the
// font the overlay really uses, the idle frame and writers on several threads.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/engine/Scene.hpp"
#include "engine/font/CPrint.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Print.hpp"
#include "engine/font/PutText.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "FontDrawSupport.hpp"

namespace vlk
{
	namespace
	{
		using Lines = std::vector<std::string>;

		class PrintOverlay : public ::testing::Test
		{
		protected:
			test::FontDrawEngine engine;

			// Initialised after the engine member above it, which must exist before its Print
			// component can be looked up.
			CPrint& print = static_cast<CPrint&>(*VELKOR_ENGINE(Print));

			void SetUp() override
			{
				// Runs before each test body. A failed assertion here skips the body, and clearing
				// the logs keeps whatever init() drew out of the counts.
				print.init();
				ASSERT_FALSE(print.getFont().isEmpty());
				renderer2D().clearLogs();
			}

			[[nodiscard]] test::LoggingRenderer2D& renderer2D() const { return engine.renderer2D(); }

			static void SetScene(const Point size)
			{
				static_cast<test::FakeRenderer&>(*VELKOR_ENGINE(Renderer)).sceneSize = size;
			}

			[[nodiscard]] Lines lines() const
			{
				Lines result;
				for (const auto& line : print.getLines())
				{
					result.push_back(line.toUTF8());
				}
				return result;
			}

			[[nodiscard]] int32 lineHeight() const { return print.getFont().height(); }

			/// Glyph quads drawn in the colour, as the last frame drew them.
			[[nodiscard]] std::vector<FloatRect> glyphs(const Float4& color) const
			{
				std::vector<FloatRect> result;
				for (const auto& rect : renderer2D().texturedRects)
				{
					// Colour is what tells the quads apart: the text is white, while its shadow
					// and the composition are black. Only the first corner is compared.
					if (rect.colors[0] == color)
					{
						result.push_back(rect.rect);
					}
				}
				return result;
			}

			[[nodiscard]] std::vector<FloatRect> whiteGlyphs() const { return glyphs(Float4{ 1, 1, 1, 1 }); }

			[[nodiscard]] static float Top(const std::vector<FloatRect>& rects)
			{
				// With no rects the result stays at this value, far below any scene used here.
				float top = 1e9f;
				for (const auto& r : rects)
				{
					top = std::min(top, r.top);
				}
				return top;
			}

			/// The rows of a line wrapped at the overlay's width, by the font's advances.
			[[nodiscard]] std::size_t rowsOf(const String& text, const double wrapWidth) const
			{
				std::size_t rows = 1;
				double sum = 0;
				for (const double a : DrawableText{ print.getFont(), text }.getXAdvances())
				{
					sum += a;
					// The glyph that crosses the limit opens the next row and its advance starts
					// the new sum. With advances of 80 and a width of 180 the sums run 80, 160,
					// 240, so the third glyph begins row two at 80. A sum of exactly 180 still
					// fits.
					if (sum > wrapWidth)
					{
						++rows;
						sum = a;
					}
				}
				return rows;
			}
		};

		struct WriteCase
		{
			const char* name;
			// A plain function pointer, so the lambdas can capture nothing and write through the
			// global functions.
			void (*steps)();
			Lines expected;
		};
	}

	TEST_F(PrintOverlay, WritesBuildLines)
	{
		// The last expected entry is the open line, which is empty after a line feed. Text already
		// in the open line joins the first piece of a later write: "x" followed by "ab\ncd" gives
		// "xab" and "cd".
		const WriteCase cases[] = {
			{ "write, write, writeln",
				[] {
					Print::Write(U"a");
					Print::Write(U"b");
					Print::WriteLine(U"c");
				},
				{ "abc", "" } },
			{ "line feed inside writeln",
				[] {
					Print::Write(U"x");
					Print::WriteLine(U"ab\ncd");
				},
				{ "xab", "cd", "" } },
			{ "stream statement", [] { Print << 12 << U" apples " << U'&' << 3; }, { "12 apples &3", "" } },
			{ "two statements",
				[] {
					// A stream statement ends its line when the statement ends, so these two do
					// not join as two Write calls would.
					Print << U"one";
					Print << U"two";
				},
				{ "one", "two", "" } },
			{ "empty write changes nothing", [] { Print::Write(U""); }, { "" } },
			{ "empty writeln ends the open line",
				[] {
					Print::Write(U"open");
					Print::WriteLine(U"");
				},
				{ "open", "" } },
			{ "trailing line feed", [] { Print::Write(U"a\n"); }, { "a", "" } },
			{ "clear",
				[] {
					Print::WriteLine(U"gone");
					ClearPrint();
				},
				{ "" } },
		};
		for (const auto& c : cases)
		{
			// The buffer is shared by all the cases, so each one starts from a cleared one.
			ClearPrint();
			c.steps();
			EXPECT_EQ(lines(), c.expected) << c.name;
		}
	}

	TEST_F(PrintOverlay, IdleFrameRecordsNothingEvenWithAComposition)
	{
		print.setEditingText(U"kai");
		// Taken after the composition is set, so that a difference can only come from draw().
		const std::size_t before = engine.renderer2D().getCommandRecorder().getCommands().size();
		print.draw();
		EXPECT_EQ(engine.renderer2D().getCommandRecorder().getCommands().size(), before);
		EXPECT_TRUE(renderer2D().texturedRects.empty());
		EXPECT_TRUE(renderer2D().quads.empty());

		// With a queued text, the composition shows in black at (1, 1).
		PutText(U"x", Arg::topLeft{ Vec2{ 400, 300 } });
		print.draw();
		std::size_t composed = 0;
		for (const auto& r : glyphs(Float4{ 0, 0, 0, 1 }))
		{
			// The queued text's shadow lies at x = 400.85.
			composed += (r.left < 100.0f) ? 1 : 0;
		}
		// One quad for each letter of "kai".
		EXPECT_EQ(composed, 3u);
		print.setEditingText(U"");
	}

	TEST_F(PrintOverlay, QueuedTextShowsForOneFrameUnderTheTransforms)
	{
		SetScene(Point{ 800, 600 });
		{
			// The shift ends with this block, before draw() runs, so the transform has to be
			// applied when the text is queued: (10, 20) moved by (100, 50) gives (110, 70).
			const Transformer2D shift{ Mat3x2::Translate(100, 50) };
			PutText(U"H", Arg::topLeft{ Vec2{ 10, 20 } });
		}
		print.draw();
		const auto first = whiteGlyphs();
		ASSERT_EQ(first.size(), 1u);
		const RectF region = DrawableText{ print.getFont(), U"H" }.region(Vec2{ 110, 70 });
		EXPECT_GE(first[0].left, region.x - 0.5);
		EXPECT_GE(first[0].top, region.y - 0.5);
		EXPECT_LE(first[0].right, region.x + region.w + 0.5);
		EXPECT_EQ(lines(), (Lines{ "" }));

		renderer2D().clearLogs();
		// The first draw() used up the queue, so a second one without new text has nothing to
		// show.
		print.draw();
		EXPECT_TRUE(renderer2D().texturedRects.empty());

		// Centred: the box's centre is the point.
		PutText(U"H", 400, 300);
		print.draw();
		const auto centred = whiteGlyphs();
		ASSERT_EQ(centred.size(), 1u);
		// The quad follows the glyph's ink, not the text box with its side bearings, hence the
		// loose tolerance.
		EXPECT_NEAR((centred[0].left + centred[0].right) / 2, 400, 3);
	}

	TEST_F(PrintOverlay, OverflowDropsOldLinesAndStartsHalfALineUp)
	{
		const int32 h = lineHeight();
		ASSERT_GT(h, 0);
		SetScene(Point{ 800, 20 + h * 3 });
		// "7" is also the first line left after the overflow below, so both tops are measured on
		// the same digit.
		Print << U"7";
		print.draw();
		const float normalTop = Top(whiteGlyphs());
		EXPECT_FALSE(print.isOverflowed());

		ClearPrint();
		for (int i = 0; i < 10; ++i)
		{
			Print << i;
		}
		renderer2D().clearLogs();
		print.draw();
		// Four rows fit: the last three lines and the open line.
		EXPECT_EQ(lines(), (Lines{ "7", "8", "9", "" }));
		EXPECT_TRUE(print.isOverflowed());
		// The shift uses integer division: a line height of 25 would move the text up by 10 + 12 =
		// 22 pixels.
		EXPECT_NEAR(Top(whiteGlyphs()), normalTop - (10 + h / 2), 0.01);

		// It stays up until cleared.
		Print << U"10";
		renderer2D().clearLogs();
		print.draw();
		EXPECT_TRUE(print.isOverflowed());
		ClearPrint();
		EXPECT_FALSE(print.isOverflowed());
		Print << U"7";
		renderer2D().clearLogs();
		print.draw();
		EXPECT_NEAR(Top(whiteGlyphs()), normalTop, 0.01);
	}

	TEST_F(PrintOverlay, LongLinesWrapAndStay)
	{
		const int32 h = lineHeight();
		SetScene(Point{ 200, 20 + h });
		// The scene's width of 200 less a margin of 10 on each side.
		const double wrap = 180;
		const String longLine(60, U'W');
		const std::size_t rows = rowsOf(longLine, wrap);
		// The line must need more rows than the scene can show, or nothing would overflow.
		ASSERT_GT(rows, 2u);

		// One open line taller than the screen: it stays, wrapped, and marks the overflow.
		Print::Write(longLine);
		print.draw();
		EXPECT_EQ(lines(), (Lines{ longLine.toUTF8() }));
		EXPECT_TRUE(print.isOverflowed());
		const auto drawn = whiteGlyphs();
		ASSERT_EQ(drawn.size(), 60u);
		std::set<float> tops;
		for (const auto& r : drawn)
		{
			EXPECT_LE(r.right, 10 + wrap + 0.5);
			tops.insert(r.top);
		}
		// Equal letters in one row share the same top, so the number of distinct tops is the
		// number of rows.
		EXPECT_EQ(tops.size(), rows);

		// The open line alone overflowing drops every line before it; writing goes on in it.
		ClearPrint();
		Print << U"a";
		Print << U"b";
		Print::Write(longLine);
		print.draw();
		EXPECT_EQ(lines(), (Lines{ longLine.toUTF8() }));
		// Trimming must leave the long line open, or this would start a new one.
		Print::Write(U"!");
		EXPECT_EQ(lines(), (Lines{ longLine.toUTF8() + "!" }));
	}

	TEST_F(PrintOverlay, TinySceneKeepsTwoRows)
	{
		// (0, 0) is the headless scene.
		for (const Point scene : { Point{ 800, 30 }, Point{ 0, 0 } })
		{
			SCOPED_TRACE(scene.x);
			// Lines and the overflow mark would otherwise carry over from the previous scene.
			ClearPrint();
			SetScene(scene);
			Print << U"1";
			Print << U"2";
			Print << U"3";
			print.draw();
			EXPECT_EQ(lines(), (Lines{ "3", "" }));
			EXPECT_TRUE(print.isOverflowed());
		}
	}

	TEST_F(PrintOverlay, ConcurrentWritersLoseAndTearNothing)
	{
		constexpr int Threads = 4, PerThread = 1000, Frames = 200;
		// High enough for all 4000 lines with ten to spare, so a missing line means a lost write
		// and not a trimmed one.
		SetScene(Point{ 800, 20 + lineHeight() * (Threads * PerThread + 10) });
		std::vector<std::thread> writers;
		for (int t = 0; t < Threads; ++t)
		{
			// The number is copied because the loop goes on changing its own while the thread
			// runs.
			writers.emplace_back([t] {
				for (int i = 0; i < PerThread; ++i)
				{
					// Odd numbers go out as a stream of four pieces and even ones as a single
					// call. Both must arrive as whole lines such as "t1 5".
					if (i % 2)
					{
						Print << U"t" << t << U" " << i;
					}
					else
					{
						Print::WriteLine(U"t" + ToString(t) + U" " + ToString(i));
					}
				}
			});
		}
		// These frames run while the threads write, so reading and trimming the buffer compete
		// with the writes. The recorded output is thrown away each time to keep it from piling up.
		for (int frame = 0; frame < Frames; ++frame)
		{
			print.draw();
			renderer2D().clearLogs();
			renderer2D().flush();
			renderer2D().frames.clear();
		}
		for (auto& w : writers)
		{
			w.join();
		}
		// Drawn after the joins, so this frame sees the complete buffer.
		print.draw();
		EXPECT_FALSE(print.isOverflowed());

		const Array<String> all = print.getLines();
		ASSERT_EQ(all.size(), std::size_t(Threads * PerThread + 1));
		std::vector<int> next(Threads, 0);
		// Stops before the last entry, the open line, which holds no number to parse.
		for (std::size_t k = 0; k + 1 < all.size(); ++k)
		{
			const std::string text = all[k].toUTF8();
			int t = -1, i = -1, end = 0;
			// %n stores how many characters were read and is not counted in the result, hence 2.
			// Text from another writer stuck to the end makes that number smaller than the line's
			// length.
			ASSERT_EQ(std::sscanf(text.c_str(), "t%d %d%n", &t, &i, &end), 2) << text;
			ASSERT_EQ(std::size_t(end), text.size()) << "torn: " << text;
			ASSERT_TRUE(0 <= t && t < Threads) << text;
			// Threads may interleave freely, but each one's own lines must keep their order. After
			// "t1 0", "t3 0", "t1 1" the next numbers expected are 0, 2, 0, 1.
			EXPECT_EQ(i, next[t]) << "thread " << t << " out of order: " << text;
			next[t] = i + 1;
		}
		EXPECT_EQ(next, std::vector<int>(Threads, PerThread));
		EXPECT_EQ(all.back(), U"");
	}
}
