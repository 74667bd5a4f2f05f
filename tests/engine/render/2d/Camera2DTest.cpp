/*
 * Tests the 2D camera in three stages: its parameter sets, the values and matrices it computes
 * without input, and its behaviour over simulated frames. The frame tests write mouse, keyboard
 * and cursor state into the engine double, call the camera's update, and read back its current and
 * target values or the shapes recorded by the renderer. Input has to be set before the update that
 * should see it.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "engine/input/Cursor.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;

namespace
{
	const Vec2 SceneSize{ 800, 600 };

	class Cameras : public ::testing::Test
	{
	protected:
		// GoogleTest builds a new fixture for each test, so input and recorded shapes don't carry
		// over from one test to the next.
		test::RenderTestEngine engine;

		/// One frame: the input of this frame, then the camera's update.
		void frame(Camera2D& camera, const double dt = 1.0 / 60)
		{
			camera.update(dt, SceneSize);
			// One-frame events are dropped after the update, or the next frame would see them
			// again. The keyboard's held keys stay until a test replaces them.
			engine.mouse().quiet();
			engine.keyboard().wentDown.clear();
			engine.keyboard().wentUp.clear();
		}

		void pressRight()
		{
			// Sets the press event and the held state together, so that a drag can start in the
			// next frame and last through later ones.
			engine.mouse().wentDown = { 1 };
			engine.mouse().held = { 1 };
		}

		void releaseRight()
		{
			engine.mouse().wentUp = { 1 };
			engine.mouse().held.clear();
		}
	};
}

TEST(Camera2DParameterSets, DefaultsAndMake)
{
	const Camera2DParameters d;
	EXPECT_EQ(d.minScale, 1.0 / 128);
	EXPECT_EQ(d.maxScale, 128.0);
	EXPECT_EQ(d.scaleSmoothTime, 0.2);
	EXPECT_EQ(d.positionSmoothTime, 0.2);
	EXPECT_EQ(d.wheelScaleFactor, 1.125);
	EXPECT_EQ(d.grabSpeedFactor, 4.0);
	EXPECT_EQ(d.controlScaleFactor, 2.0);
	EXPECT_EQ(d.controlSpeedFactor, 400.0);
	// This asks whether a function is assigned to each control; none of them is called, so no key
	// has to be down.
	EXPECT_TRUE(d.moveUpControl && d.moveLeftControl && d.moveDownControl && d.moveRightControl && d.zoomInControl &&
		d.zoomOutControl);

	const Camera2DParameters none = Camera2DParameters::Make(CameraControl::None_);
	// Each control has its own way of being off: a wheel factor of 1 leaves the scale unchanged, a
	// grab factor of 0 gives no movement, and the key controls are empty functions.
	EXPECT_EQ(none.wheelScaleFactor, 1.0);
	EXPECT_EQ(none.grabSpeedFactor, 0.0);
	EXPECT_FALSE(none.moveUpControl || none.moveLeftControl || none.moveDownControl || none.moveRightControl ||
		none.zoomInControl || none.zoomOutControl);
	EXPECT_EQ(none.controlSpeedFactor, 400.0);

	const Camera2DParameters keys = Camera2DParameters::KeyboardOnly();
	EXPECT_TRUE(keys.moveUpControl && keys.zoomOutControl);
	EXPECT_EQ(keys.wheelScaleFactor, 1.0);
	const Camera2DParameters mouse = Camera2DParameters::MouseOnly();
	EXPECT_FALSE(mouse.moveUpControl || mouse.zoomInControl);
	EXPECT_EQ(mouse.wheelScaleFactor, 1.125);
	EXPECT_EQ(mouse.grabSpeedFactor, 4.0);
	EXPECT_TRUE(Camera2DParameters::Make(CameraControl::WASDKeys).moveRightControl);
	EXPECT_FALSE(Camera2DParameters::Make(CameraControl::WASDKeys).zoomInControl);
}

TEST(Camera2DParameterSets, CopyingCopiesTheFunctions)
{
	int calls = 0;
	Camera2DParameters p = Camera2DParameters::NoControl();
	// The lambda holds a reference to the local counter, so a call through the copy is counted
	// here too.
	p.zoomInControl = [&calls] {
		++calls;
		return true;
	};
	p.maxScale = 4;
	const Camera2DParameters copy = p;
	EXPECT_EQ(copy.maxScale, 4);
	EXPECT_TRUE(copy.zoomInControl());
	EXPECT_EQ(calls, 1);
}

TEST(Camera2DValues, MatrixAndRegion)
{
	const Camera2D camera{ Vec2{ 100, 50 }, 2.0, CameraControl::None_ };
	// The translation is half the size minus scale times centre: 400 - 2 * 100 = 200 and 300 - 2 *
	// 50 = 200. The region is the size divided by the scale, 400 by 300, around (100, 50).
	EXPECT_EQ(camera.getMat3x2(Point{ 800, 600 }), Mat3x2(2, 0, 0, 2, 200, 200));
	EXPECT_EQ(camera.getRegion(Point{ 800, 600 }), RectF(-100, -100, 400, 300));
	const Mat3x2 m = camera.getMat3x2(Point{ 800, 600 });
	// Applying the matrix to the camera's centre must give the middle of the screen.
	EXPECT_EQ(Float2(100 * m._11 + m._31, 50 * m._22 + m._32), Float2(400, 300));

	// The translation is formed in double and rounded once.
	const Camera2D far{ Vec2{ 1e7 + 0.3, 0 }, 3.0, CameraControl::None_ };
	// 400.5 - 30000000.9 is -29999600.4, stored as -29999600 because floats of this size are 2
	// apart.
	EXPECT_EQ(far.getMat3x2(Point{ 801, 0 })._31, static_cast<float>(400.5 - 3.0 * (1e7 + 0.3)));
}

TEST(Camera2DValues, SettersAndJump)
{
	Camera2D camera{ Vec2{ 1, 2 }, 3.0 };
	EXPECT_EQ(camera.getTargetCenter(), Vec2(1, 2));
	EXPECT_EQ(camera.getTargetScale(), 3.0);
	// These setters change only the current values and leave the targets alone, whereas jumpTo
	// below changes both.
	camera.setCenter(Vec2{ 5, 5 });
	camera.setScale(4);
	EXPECT_EQ(camera.getTargetCenter(), Vec2(1, 2));
	EXPECT_EQ(camera.getTargetScale(), 3.0);
	camera.jumpTo(Vec2{ 9, 8 }, 0.5);
	EXPECT_EQ(camera.getCenter(), Vec2(9, 8));
	EXPECT_EQ(camera.getTargetCenter(), Vec2(9, 8));
	EXPECT_EQ(camera.getScale(), 0.5);
	EXPECT_EQ(camera.getTargetScale(), 0.5);
}

TEST_F(Cameras, OneWheelStepDownAndSixtyUp)
{
	Camera2D camera{ Vec2{ 0, 0 }, 1.0 };
	engine.mouse().wheelY = 1;
	frame(camera);
	EXPECT_NEAR(camera.getTargetScale(), 0.888889, 1e-6);
	EXPECT_TRUE(camera.isZoomAnchored());
	// From 0.889 the target would pass 128 at the 43rd step, so the remaining steps check that it
	// stays exactly on the limit.
	for (int i = 0; i < 60; ++i)
	{
		engine.mouse().wheelY = -1;
		frame(camera);
	}
	EXPECT_EQ(camera.getTargetScale(), 128.0);
}

// std::clamp has undefined behaviour when the lower bound exceeds the upper one, so the order of
// the two comparisons matters here.
TEST_F(Cameras, WheelZoomClampsTheUpperBoundFirstWhenTheBoundsAreCrossed)
{
	// minScale 4 above maxScale 2: a scale above the upper bound gives it, every other scale the lower one.
	struct Case
	{
		double start;
		double wheel;
		double expected;
	};
	const Case cases[] = {
		{ 3.0, 1, 2.0 }, // 3 / 1.125 lies above maxScale
		{ 1.0, -1, 4.0 }, // 1.125 lies below minScale
		{ 2.0, -1, 2.0 }, // 2.25 above maxScale again
	};
	for (const Case& c : cases)
	{
		Camera2DParameters p;
		p.minScale = 4.0;
		p.maxScale = 2.0;
		// The start scale must not be clamped on construction: if 3.0 were cut to 2.0 first, 2 /
		// 1.125 = 1.78 would end at 4 instead of 2.
		Camera2D camera{ Vec2{ 0, 0 }, c.start, p };
		engine.mouse().wheelY = c.wheel;
		frame(camera);
		EXPECT_EQ(camera.getTargetScale(), c.expected) << "start " << c.start << ", wheel " << c.wheel;
	}
}

TEST_F(Cameras, WithoutWheelControlTheWheelIsIgnoredAndTheDragMovesNothing)
{
	Camera2D camera{ Vec2{ 10, 10 }, 1.0, CameraControl::None_ };
	engine.mouse().wheelY = 1;
	engine.cursor().setRaw(Vec2{ 100, 100 });
	pressRight();
	frame(camera);
	EXPECT_EQ(camera.getTargetScale(), 1.0);
	EXPECT_TRUE(camera.isGrabbing());
	// The cursor is now 200 px from the press point, but a grab factor of 0 turns that into no
	// movement.
	engine.cursor().setRaw(Vec2{ 300, 100 });
	frame(camera);
	EXPECT_EQ(camera.getTargetCenter(), Vec2(10, 10));
	camera.draw();
	EXPECT_EQ(engine.renderer2D().circleFrames.size(), 1u) << "the drag is still drawn";
}

TEST_F(Cameras, DiagonalKeysMoveAtTheControlSpeed)
{
	Camera2D camera{ Vec2{ 0, 0 }, 2.0 };
	engine.keyboard().held = { KeyW.code(), KeyD.code() };
	const double dt = 0.05;
	camera.update(dt, SceneSize);
	// The keys cover 0.05 * 400 / 2 = 10 world units in total, about 7.07 on each axis, so a
	// diagonal is no faster than a straight move. Up is negative y.
	const double step = (dt * 400 / 2.0) / std::sqrt(2.0);
	EXPECT_NEAR(camera.getTargetCenter().x, step, 1e-12);
	EXPECT_NEAR(camera.getTargetCenter().y, -step, 1e-12);
}

TEST_F(Cameras, ZoomKeysAreBoundedByTheLimits)
{
	Camera2D camera{ Vec2{ 0, 0 }, 100.0 };
	engine.keyboard().held = { KeyUp.code() };
	camera.update(0.5, SceneSize);
	EXPECT_EQ(camera.getTargetScale(), 128.0);
	engine.keyboard().held = { KeyDown.code() };
	camera.update(0.5, SceneSize);
	// The division starts from the clamped 128. The divisor matches 1 + (2.0 - 1) * 0.5 for the
	// half second, not the power 2^0.5, about 1.414.
	EXPECT_NEAR(camera.getTargetScale(), 128.0 / 1.5, 1e-12);
}

TEST_F(Cameras, ZeroTimeStepDoesNotSnap)
{
	Camera2D camera{ Vec2{ 0, 0 }, 1.0 };
	camera.setTargetCenter(Vec2{ 50, 0 });
	camera.setTargetScale(2.0);
	camera.update(0.0, SceneSize);
	EXPECT_EQ(camera.getCenter(), Vec2(0, 0));
	EXPECT_EQ(camera.getScale(), 1.0);
	camera.update(1.0 / 60, SceneSize);
	// These comparisons would also fail if the zero step had left a NaN behind, since every
	// ordered comparison with NaN is false.
	EXPECT_GT(camera.getCenter().x, 0.0);
	EXPECT_LT(camera.getCenter().x, 50.0);
	EXPECT_GT(camera.getScale(), 1.0);
}

TEST_F(Cameras, MotionEndsExactlyOnTheTarget)
{
	Camera2D camera{ Vec2{ 0, 0 }, 1.0 };
	camera.setTargetCenter(Vec2{ 50, -20 });
	camera.setTargetScale(3.0);
	// About 33 seconds of frames against a smooth time of 0.2. The exact comparisons need the
	// camera to land on its target, not just come ever closer.
	for (int i = 0; i < 2000; ++i)
	{
		camera.update(1.0 / 60, SceneSize);
	}
	EXPECT_EQ(camera.getCenter(), Vec2(50, -20));
	EXPECT_EQ(camera.getScale(), 3.0);
}

TEST_F(Cameras, WheelZoomKeepsTheWorldPointUnderTheCursor)
{
	Camera2D camera{ Vec2{ 120, -40 }, 1.5 };
	engine.cursor().setRaw(Vec2{ 600, 150 });
	const auto worldUnderCursor = [&] {
		// Inverts the camera transform with the current scale and centre: at the start, (200,
		// -150) / 1.5 + (120, -40) is about (253.3, -140).
		return (Vec2{ 600, 150 } - SceneSize * 0.5) / camera.getScale() + camera.getCenter();
	};
	// Must be taken before the wheel frame, because the lambda reads the camera's live state.
	const Vec2 anchor = worldUnderCursor();
	engine.mouse().wheelY = -1;
	frame(camera);
	for (int i = 0; i < 30; ++i)
	{
		const Vec2 world = worldUnderCursor();
		EXPECT_NEAR(world.x, anchor.x, 1e-9) << i;
		EXPECT_NEAR(world.y, anchor.y, 1e-9) << i;
		frame(camera);
	}
	EXPECT_GT(camera.getScale(), 1.5);
	// During an anchored zoom the centre is moved to hold the anchor, and the target goes with it,
	// so no separate pull towards an older target remains.
	EXPECT_EQ(camera.getTargetCenter(), camera.getCenter());

	// A key press ends the anchor.
	engine.keyboard().held = { KeyA.code() };
	frame(camera);
	EXPECT_FALSE(camera.isZoomAnchored());
}

TEST_F(Cameras, DragIsAVelocityReadInScreenSpace)
{
	Camera2D camera{ Vec2{ 0, 0 }, 2.0 };
	engine.cursor().setRaw(Vec2{ 100, 100 });
	// A camera transform outside must not change the positions the drag reads.
	const Transformer2D outer{ camera.getMat3x2(Point{ 800, 600 }), TransformCursor::Yes,
		Transformer2D::Target::PushCamera };
	pressRight();
	frame(camera, 0.1);
	EXPECT_TRUE(camera.isGrabbing());
	engine.cursor().setRaw(Vec2{ 140, 70 });
	frame(camera, 0.1);
	// The offset from the press point acts as a speed: 40 px / scale 2 * 0.1 s * grab factor 4 = 8
	// units for this frame. The press frame had no offset and added nothing.
	EXPECT_NEAR(camera.getTargetCenter().x, 40 / 2.0 * 0.1 * 4.0, 1e-12);
	EXPECT_NEAR(camera.getTargetCenter().y, -30 / 2.0 * 0.1 * 4.0, 1e-12);
	releaseRight();
	// The cursor hasn't moved since the last frame, yet the same offset adds another 8 units,
	// making 16.
	frame(camera, 0.1);
	EXPECT_FALSE(camera.isGrabbing());
	EXPECT_NEAR(camera.getTargetCenter().x, 2 * 40 / 2.0 * 0.1 * 4.0, 1e-12) << "the release frame still moves";
}

TEST_F(Cameras, DrawShowsTheRingAndTheKiteInScreenSpace)
{
	Camera2D camera{ Vec2{ 0, 0 }, 1.0 };
	camera.draw();
	EXPECT_TRUE(engine.renderer2D().circleFrames.empty()) << "not grabbing";

	engine.cursor().setRaw(Vec2{ 100, 100 });
	pressRight();
	frame(camera);
	// Both transforms are there to be ignored: the shapes must be recorded with the identity, and
	// the two transforms must be in force again after drawing.
	const Transformer2D outer{ Mat3x2::Scale(3), TransformCursor::Yes, Transformer2D::Target::PushCamera };
	const Transformer2D local{ Mat3x2::Translate(7, 7), TransformCursor::Yes };

	// 20 px: the ring only.
	engine.cursor().setRaw(Vec2{ 120, 100 });
	camera.draw(ColorF{ 1, 0, 0, 1 });
	ASSERT_EQ(engine.renderer2D().circleFrames.size(), 1u);
	const auto& ring = engine.renderer2D().circleFrames[0];
	EXPECT_EQ(ring.center, Float2(100, 100));
	EXPECT_EQ(ring.rInner, 8.0f);
	EXPECT_EQ(ring.thickness, 6.0f);
	EXPECT_EQ(ring.color, Float4(1, 0, 0, 1));
	EXPECT_EQ(ring.transform, Mat3x2::Identity());
	EXPECT_TRUE(engine.renderer2D().quads.empty());

	// 24 px to the right: the kite from just outside the ring to the cursor.
	engine.cursor().setRaw(Vec2{ 124, 100 });
	camera.draw();
	ASSERT_EQ(engine.renderer2D().quads.size(), 1u);
	const auto& kite = engine.renderer2D().quads[0];
	EXPECT_EQ(kite.quad.p0, Float2(114.4f, 110));
	// The kite's wide end at 114.4 lies just beyond the ring's outer radius of 8 + 6 = 14, and its
	// tip is the cursor itself.
	EXPECT_EQ(kite.quad.p1, Float2(121.6f, 100));
	EXPECT_EQ(kite.quad.p2, Float2(114.4f, 90));
	EXPECT_EQ(kite.quad.p3, Float2(124, 100));
	EXPECT_EQ(kite.transform, Mat3x2::Identity());

	// The outer transforms are back.
	EXPECT_EQ(Graphics2D::GetCameraTransform(), Mat3x2::Scale(3));
	EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Translate(7, 7));
}

TEST_F(Cameras, CreateTransformerPushesTheCameraWithTheCursor)
{
	// createTransformer takes no size, so the scene size has to come from the renderer.
	engine.renderer().sceneSize = Point{ 800, 600 };
	const Camera2D camera{ Vec2{ 100, 50 }, 2.0 };
	engine.cursor().setRaw(Vec2{ 400, 300 });
	{
		// The transformer needs a name to live until the end of the block; leaving the block
		// restores the camera transform and the cursor mapping. Inside, the cursor at (400, 300)
		// maps to (400 - 200) / 2 = 100 and (300 - 200) / 2 = 50.
		const Transformer2D t = camera.createTransformer();
		EXPECT_EQ(Graphics2D::GetCameraTransform(), Mat3x2(2, 0, 0, 2, 200, 200));
		EXPECT_EQ(Cursor::PosF(), Vec2(100, 50));
	}
	EXPECT_EQ(Graphics2D::GetCameraTransform(), Mat3x2::Identity());
	EXPECT_EQ(Cursor::PosF(), Vec2(400, 300));
}
