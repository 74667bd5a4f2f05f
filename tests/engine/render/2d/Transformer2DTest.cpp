/*
 * Checks that a guard object sets a renderer matrix, and on request the cursor's, when constructed
 * and puts the earlier one back when destroyed. The inner scopes in the tests matter, since
 * closing a brace is what triggers the restore, in reverse order of construction. Push targets
 * combine with the current matrix, while Set targets replace it. Results are read from the
 * renderer state, the fake cursor, the recorded commands and an event log that shows the order of
 * the calls.
 */
#include <gtest/gtest.h>
#include "engine/input/Cursor.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;
using Target = Transformer2D::Target;
using Events = std::vector<std::string>;

namespace
{
	// Owns a test engine that is new for each test, so matrices changed in one test do not carry
	// over.
	class Transformers : public ::testing::Test
	{
	protected:
		test::RenderTestEngine engine;

		/// Where the renderer's local × camera puts a point.
		static Float2 Drawn(const Float2 p)
		{
			// Points are row vectors, so the left factor acts first: local, then camera. Swapping
			// the factors would scale the camera's translation by the local matrix.
			const Mat3x2 m = Graphics2D::GetLocalTransform() * Graphics2D::GetCameraTransform();
			return { (p.x * m._11 + p.y * m._21 + m._31), (p.x * m._12 + p.y * m._22 + m._32) };
		}

		/// Transform commands recorded so far (the 46 of the start excluded).
		size_t transformCommands() const
		{
			auto& rec = const_cast<Renderer2DCommandRecorder&>(engine.recorder());
			// Pending state has to be flushed before counting. Flushing changes the recorder,
			// which is why this const method casts the const away.
			rec.flush();
			size_t n = 0;
			for (size_t i = 46; i < rec.getCommands().size(); ++i)
			{
				n += (rec.getCommands()[i].type == Renderer2DCommandType::Transform);
			}
			return n;
		}
	};
}

TEST_F(Transformers, NestedPushesApplyTheInnerFirst)
{
	{
		const Transformer2D outer{ Mat3x2::Translate(0, 5) };
		const Transformer2D inner{ Mat3x2::Translate(10, 0) };
		EXPECT_EQ(Drawn({ 0, 0 }), Float2(10, 5));
	}
	EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Identity());

	{
		// The inner move is applied first and then doubled: 0 + 10 = 10, times 2 = 20. The other
		// order would give 10, so this pair shows the order where two translations cannot.
		const Transformer2D scale{ Mat3x2::Scale(2) };
		const Transformer2D move{ Mat3x2::Translate(10, 0) };
		EXPECT_EQ(Drawn({ 0, 0 }), Float2(20, 0));
		EXPECT_FLOAT_EQ(Graphics2D::GetMaxScaling(), 2.0f);
	}
	EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Identity());
}

TEST_F(Transformers, SetCameraInsideACameraGuardDrawsInScreenSpace)
{
	{
		const Transformer2D camera{ Mat3x2::Translate(100, 50), Target::PushCamera };
		const Transformer2D local{ Mat3x2::Scale(3), Target::PushLocal };
		// Local scaling gives (3, 3), and the camera then adds (100, 50).
		EXPECT_EQ(Drawn({ 1, 1 }), Float2(103, 53));
		{
			const Transformer2D screen{ Mat3x2::Identity(), Target::SetCamera };
			EXPECT_EQ(Graphics2D::GetCameraTransform(), Mat3x2::Identity());
			EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Scale(3)) << "a camera guard leaves the local matrix";
		}
		EXPECT_EQ(Graphics2D::GetCameraTransform(), Mat3x2::Translate(100, 50));
	}
	EXPECT_EQ(Graphics2D::GetCameraTransform(), Mat3x2::Identity());
}

TEST_F(Transformers, WithoutCursorTransformTheCursorIsNotTouched)
{
	{
		const Transformer2D t{ Mat3x2::Translate(4, 4), TransformCursor::No, Target::SetLocal };
		const Transformer2D c{ Mat3x2::Scale(2), Target::PushCamera };
	}
	EXPECT_TRUE(engine.cursor().calls.empty());
	// Two calls come from setting the matrices and two from restoring them. The camera guard was
	// made last and so is restored first.
	EXPECT_EQ(
		test::TransformEvents(), (Events{ "renderer local", "renderer camera", "renderer camera", "renderer local" }));
}

TEST_F(Transformers, CursorFollowsAndTheRendererIsRestoredFirst)
{
	engine.cursor().setRaw(Vec2{ 30, 40 });
	{
		const Transformer2D t{ Mat3x2::Translate(10, 20), TransformCursor::Yes };
		EXPECT_EQ(Cursor::PosF(), Vec2(20, 20));
		{
			const Transformer2D camera{ Mat3x2::Scale(2), TransformCursor::Yes, Target::PushCamera };
			// The cursor takes the inverse path, undoing the camera first: (30, 40) / 2 = (15,
			// 20), and then minus (10, 20) gives (5, 0).
			EXPECT_EQ(Cursor::PosF(), Vec2(5, 0));
		}
	}
	EXPECT_EQ(Cursor::PosF(), Vec2(30, 40));
	EXPECT_EQ(test::TransformEvents(),
		(Events{ "renderer local", "cursor local", "renderer camera", "cursor camera", "renderer camera",
			"cursor camera", "renderer local", "cursor local" }));
	EXPECT_EQ(engine.cursor().calls,
		(Events{ "local 1,0,0,1,10,20", "camera 2,0,0,2,0,0", "camera 1,0,0,1,0,0", "local 1,0,0,1,0,0" }));
}

TEST_F(Transformers, ExplicitCursorMatrix)
{
	// Starting from a matrix other than identity shows that the saved value is restored and not
	// merely reset.
	engine.cursor().local = Mat3x2::Translate(1, 1);
	{
		const Transformer2D push{ Mat3x2::Scale(2), Mat3x2::Translate(5, 0) };
		EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Scale(2));
		// The cursor gets its own matrix, not the renderer's scale: (5, 0) pushed onto (1, 1)
		// gives (6, 1).
		EXPECT_EQ(engine.cursor().local, Mat3x2::Translate(6, 1)) << "C × old";
		const Transformer2D set{ Mat3x2::Scale(3), Mat3x2::Translate(7, 7), Target::SetLocal };
		EXPECT_EQ(engine.cursor().local, Mat3x2::Translate(7, 7));
	}
	EXPECT_EQ(engine.cursor().local, Mat3x2::Translate(1, 1));
	EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Identity());
}

TEST_F(Transformers, AnUnchangedMatrixRecordsNothingYetIsRestored)
{
	Graphics2D::Internal::SetLocalTransform(Mat3x2::Translate(3, 3));
	// Draws once so that the translation is already recorded before the count is taken.
	engine.renderer2D().addRect(FloatRect{ 0, 0, 1, 1 }, Float4{ 1, 1, 1, 1 });
	const size_t before = transformCommands();
	{
		const Transformer2D same{ Mat3x2::Translate(3, 3), Target::SetLocal };
		const Transformer2D identity{ Mat3x2::Identity() };
		engine.renderer2D().addRect(FloatRect{ 0, 0, 1, 1 }, Float4{ 1, 1, 1, 1 });
		EXPECT_EQ(transformCommands(), before);
		// Changes the matrix behind the guards' backs. They still have to restore it, although
		// setting it recorded no command.
		Graphics2D::Internal::SetLocalTransform(Mat3x2::Scale(5));
	}
	EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Translate(3, 3));
}

TEST_F(Transformers, AMovedGuardRestoresOnce)
{
	{
		Transformer2D first{ Mat3x2::Translate(1, 0) };
		const Transformer2D second{ std::move(first) };
		EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Translate(1, 0));
		// Makes the restore visible, because the matrix is no longer the one the guard set. The
		// three events are the guard's set, this direct set and one restore. A restore by the
		// moved-from guard as well would add a fourth.
		Graphics2D::Internal::SetLocalTransform(Mat3x2::Translate(9, 9));
	}
	EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Identity());
	EXPECT_EQ(test::TransformEvents(), (Events{ "renderer local", "renderer local", "renderer local" }));
}
