/*
 * Drives the cursor component as the main thread and the frame loop would, and reads the results
 * back through the static Cursor calls. The fixture puts a CCursor and a letterboxing renderer
 * into the engine; a position given to pointerAt is read after the next update, in client, scene
 * and screen coordinates. Transforms act without an update, while style requests pass through
 * update and then applyCursor. The last test runs the engine without these replacements.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include "InputTestSupport.hpp"
#include "engine/image/Image.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/IVelkorMouse.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/window/CCursor.hpp"

using namespace vlk;

namespace
{
	/// The scene drawn at half size, 100 pixels from the window's left edge.
	class LetterboxRenderer : public CRenderer_Null
	{
	public:
		[[nodiscard]] LetterboxComposition getLetterboxComposition() const override
		{
			// Client = scene * 0.5 + (100, 0), so the tests expect scene = (client - (100, 0)) *
			// 2.
			return LetterboxComposition{ 0.5f, RectF{ 100.0, 0.0, 400.0, 300.0 }, Rect{ 100, 0, 400, 300 } };
		}
	};

	[[nodiscard]] VelkorEngine::FactoryTable CursorTable()
	{
		VelkorEngine::FactoryTable table = test::InputEngine::Table();
		table[IVelkorRenderer::EngineSlot] = []() -> IVelkorComponent* {
			return static_cast<IVelkorRenderer*>(new LetterboxRenderer);
		};
		table[IVelkorCursor::EngineSlot] = []() -> IVelkorComponent* {
			return static_cast<IVelkorCursor*>(new CCursor);
		};
		return table;
	}

	class CursorFixture : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The clock goes in before init, because init writes a history record that the history
			// test ages with this clock.
			cursor().setClock(&m_clock);
			cursor().init();
		}

		[[nodiscard]] CCursor& cursor() const { return static_cast<CCursor&>(*m_engine.engine().get<IVelkorCursor>()); }

		/// The main thread saw the pointer at a client position of a window whose client area starts at (40, 30).
		void pointerAt(const Point client) const { cursor().setPointer(Point{ 40, 30 } + client, Point{ 40, 30 }); }

		// Declared before the engine, so that it is destroyed after the cursor that was given its
		// address.
		test::SteppedClock m_clock;
		test::InputEngine m_engine{ CursorTable() };
	};
}

TEST_F(CursorFixture, PositionsInClientSceneAndScreenCoordinates)
{
	// Scene: (300 - 100) * 2 = 400 and 200 * 2 = 400. Screen: 40 + 300 = 340 and 30 + 200 = 230.
	pointerAt(Point{ 300, 200 });
	cursor().update();
	EXPECT_EQ(Cursor::PosRaw(), (Point{ 300, 200 }));
	EXPECT_EQ(Cursor::PosF(), (Vec2{ 400.0, 400.0 }));
	EXPECT_EQ(Cursor::Pos(), (Point{ 400, 400 }));
	EXPECT_EQ(Cursor::ScreenPos(), (Point{ 340, 230 }));

	// One client pixel is two scene units, so the move of (1, -10) becomes (2, -20) in the scene
	// and stays (1, -10) on the screen.
	pointerAt(Point{ 301, 190 });
	cursor().update();
	EXPECT_EQ(Cursor::PreviousPosRaw(), (Point{ 300, 200 }));
	EXPECT_EQ(Cursor::DeltaRaw(), (Point{ 1, -10 }));
	EXPECT_EQ(Cursor::PosF(), (Vec2{ 402.0, 380.0 }));
	EXPECT_EQ(Cursor::DeltaF(), (Vec2{ 2.0, -20.0 }));
	EXPECT_EQ(Cursor::Delta(), (Point{ 2, -20 }));
	EXPECT_EQ(Cursor::ScreenPreviousPos(), (Point{ 340, 230 }));
	EXPECT_EQ(Cursor::ScreenDelta(), (Point{ 1, -10 }));

	// Left of the scene: negative scene positions truncate toward zero.
	pointerAt(Point{ 99, 1 });
	cursor().update();
	EXPECT_EQ(Cursor::PosF(), (Vec2{ -2.0, 2.0 }));
	pointerAt(Point{ 100, 1 });
	cursor().update();
	// Moves the local origin half a unit right, so 0 reads as -0.5; truncation gives 0 where
	// rounding down would give -1.
	cursor().setLocalTransform(Mat3x2::Translate(0.5f, 0.0f));
	EXPECT_EQ(Cursor::PosF(), (Vec2{ -0.5, 2.0 }));
	EXPECT_EQ(Cursor::Pos(), (Point{ 0, 2 }));
}

TEST_F(CursorFixture, TransformsChangeThePositionsAtOnce)
{
	pointerAt(Point{ 300, 200 });
	cursor().update();
	pointerAt(Point{ 310, 200 });
	cursor().update();

	Cursor::SetCameraTransform(Mat3x2::Translate(-50.0f, 10.0f));
	EXPECT_EQ(Cursor::GetCameraTransform(), Mat3x2::Translate(-50.0f, 10.0f));
	// The camera's move is undone: 420 + 50 = 470 and 400 - 10 = 390. The previous position is
	// mapped anew as well, so the delta keeps its 20.
	EXPECT_EQ(Cursor::PosF(), (Vec2{ 470.0, 390.0 }));
	EXPECT_EQ(Cursor::PreviousPosF(), (Vec2{ 450.0, 390.0 }));
	EXPECT_EQ(Cursor::DeltaF(), (Vec2{ 20.0, 0.0 }));

	// local × camera × screen: the local scale applies before the camera's move.
	Cursor::SetLocalTransform(Mat3x2::Scale(2.0));
	// 470 / 2 = 235 and 390 / 2 = 195; the other order would give 420 / 2 + 50 = 260 for x.
	EXPECT_EQ(Cursor::PosF(), (Vec2{ 235.0, 195.0 }));
	Cursor::SetLocalTransform(Mat3x2::Identity());
	Cursor::SetCameraTransform(Mat3x2::Identity());
	EXPECT_EQ(Cursor::PosF(), (Vec2{ 420.0, 400.0 }));
	EXPECT_EQ(Cursor::GetScreenTransform(), (Mat3x2{ 0.5f, 0.0f, 0.0f, 0.5f, 100.0f, 0.0f }));
}

TEST_F(CursorFixture, TransformWithoutAnInverseKeepsTheLastMapping)
{
	pointerAt(Point{ 300, 200 });
	cursor().update();
	// A scale of 0 cannot be inverted, so the position stays at the 400 of the mapping before it.
	Cursor::SetLocalTransform(Mat3x2::Scale(0.0));
	EXPECT_EQ(Cursor::PosF(), (Vec2{ 400.0, 400.0 }));
	EXPECT_TRUE(std::isfinite(Cursor::PosF().x));
}

TEST_F(CursorFixture, OnClientRectIsHalfOpen)
{
	m_engine.window().state.frameBufferSize = Point{ 640, 480 };
	const std::pair<Point, bool> cases[] = {
		{ { 0, 0 }, true },
		{ { 639, 479 }, true },
		{ { 640, 10 }, false },
		{ { 10, 480 }, false },
		{ { -1, 10 }, false },
	};
	for (const auto& [client, inside] : cases)
	{
		pointerAt(client);
		cursor().update();
		EXPECT_EQ(Cursor::OnClientRect(), inside) << client.x << ", " << client.y;
	}
}

TEST_F(CursorFixture, StyleRequestLastsOneFrame)
{
	// update settles the frame's style and applyCursor hands it on; 0 is what the default style
	// reads as here.
	cursor().update();
	cursor().applyCursor();
	EXPECT_EQ(cursor().appliedByMainThread(), 0);

	Cursor::RequestStyle(CursorStyle::Hand);
	Cursor::RequestStyle(CursorStyle::Hidden);
	cursor().update();
	cursor().applyCursor();
	EXPECT_EQ(cursor().appliedByMainThread(), static_cast<int32>(CursorStyle::Hidden)) << "the last request wins";

	cursor().update();
	cursor().applyCursor();
	EXPECT_EQ(cursor().appliedByMainThread(), 0) << "back to the default";

	// The new default takes over once the frame's request has fallen back to it.
	Cursor::SetDefaultStyle(CursorStyle::Cross);
	cursor().update();
	cursor().update();
	cursor().applyCursor();
	EXPECT_EQ(cursor().appliedByMainThread(), static_cast<int32>(CursorStyle::Cross));
	Cursor::RequestStyle(static_cast<CursorStyle>(11));
	Cursor::RequestStyle(U"not registered");
	cursor().update();
	cursor().applyCursor();
	EXPECT_EQ(cursor().appliedByMainThread(), static_cast<int32>(CursorStyle::Cross))
		<< "unknown requests change nothing";
}

TEST_F(CursorFixture, CustomCursorsRefuseBadImages)
{
	EXPECT_FALSE(Cursor::RegisterCustomCursorStyle(U"empty", Image{}, Point{ 0, 0 }));
	const Image image{ 4, 3, Color{ 255, 0, 0, 255 } };
	// The hotspot must lie inside the 4x3 image, x in 0-3 and y in 0-2; these three miss it by one
	// pixel.
	EXPECT_FALSE(Cursor::RegisterCustomCursorStyle(U"outside", image, Point{ 4, 0 }));
	EXPECT_FALSE(Cursor::RegisterCustomCursorStyle(U"outside", image, Point{ 0, 3 }));
	EXPECT_FALSE(Cursor::RegisterCustomCursorStyle(U"outside", image, Point{ -1, 0 }));
	// Without a video driver SDL makes no cursor at all.
	EXPECT_FALSE(Cursor::RegisterCustomCursorStyle(U"red", image, Point{ 1, 1 }));
}

TEST_F(CursorFixture, HistoryKeepsOneSecondAndAlwaysTheLastMove)
{
	const Array<CursorMove> start = cursor().getHistory();
	ASSERT_EQ(start.size(), 2u) << "the construction record and the one of init";

	cursor().onMouseMove(Point{ 1, 1 });
	// The repeat at the same position adds no record.
	cursor().onMouseMove(Point{ 1, 1 });
	m_clock.advanceMicrosec(500000);
	cursor().onMouseMove(Point{ 2, 2 });
	cursor().update();
	// The construction record is old; init's, (1, 1) once and (2, 2) stay.
	EXPECT_EQ(cursor().getHistory().size(), 3u);

	m_clock.advanceMicrosec(499999);
	cursor().update();
	EXPECT_EQ(cursor().getHistory().size(), 3u) << "exactly a second is not older than a second";
	// Init's record and (1, 1) are now 1000000 microseconds old and go together; (2, 2) is half
	// that age.
	m_clock.advanceMicrosec(1);
	cursor().update();
	ASSERT_EQ(cursor().getHistory().size(), 1u);
	// Far past the window, yet the last move remains, so the latest position can still be read.
	m_clock.advanceMicrosec(5000000);
	cursor().update();
	const Array<CursorMove> last = cursor().getHistory();
	ASSERT_EQ(last.size(), 1u);
	EXPECT_EQ(last.front().client, (Point{ 2, 2 }));
}

TEST_F(CursorFixture, PrimaryTouchTakesThePlaceOfThePointer)
{
	pointerAt(Point{ 300, 200 });
	// Touches arrive in screen coordinates: (140, 30) less the client origin (40, 30) is (100, 0),
	// the scene's corner.
	const TouchRecord touch{ 1, Point{ 140, 30 }, false };
	m_engine.engine().get<IVelkorMouse>()->onTouchInput(std::span<const TouchRecord>{ &touch, 1 });
	cursor().update();
	EXPECT_EQ(Cursor::PosRaw(), (Point{ 100, 0 }));
	EXPECT_EQ(Cursor::PosF(), (Vec2{ 0.0, 0.0 }));
}

TEST(CursorNull, ReadsZeroAndIdentity)
{
	// The shared table alone, without CCursor: the camera setter can be called but has no effect.
	test::InputEngine engine;
	EXPECT_EQ(Cursor::PosF(), (Vec2{ 0.0, 0.0 }));
	EXPECT_EQ(Cursor::GetLocalTransform(), Mat3x2::Identity());
	Cursor::SetCameraTransform(Mat3x2::Translate(5.0f, 5.0f));
	EXPECT_EQ(Cursor::GetCameraTransform(), Mat3x2::Identity());
	EXPECT_FALSE(Cursor::IsClippedToWindow());
}
