// Transformer2D and ScopedViewport2D scopes from C++: a function the script calls records the renderer's matrices
// and viewport at each point, so the state inside every scope and after it is seen as the
// engine holds it, also when a script exception ends the scopes.
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/DrawTestSupport.hpp"
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/2d/Graphics2D.hpp"

namespace vlk::test
{
	namespace
	{
		// One snapshot of the renderer's 2D state. Snapshots are only ever appended, so a test
		// finds the one it wants by counting the script's Observe() calls in the order they run.
		struct Seen
		{
			Mat3x2 local;
			Mat3x2 camera;
			Optional<Rect> viewport;
		};

		// Observe is registered as a plain function with no object behind it, so its results go
		// into this shared list. SetUp empties it, which makes index 0 the first call of the
		// running test.
		std::vector<Seen> g_seen;

		void Observe()
		{
			g_seen.push_back(Seen{ Graphics2D::GetLocalTransform(), Graphics2D::GetCameraTransform(),
				Graphics2D::Internal::GetViewport() });
		}

		/// A headless engine whose 2D renderer keeps the matrices and the viewport it is given.
		class ScriptTransformer2DTest : public ::testing::Test
		{
		protected:
			// Runs after m_engine is built and before any script is compiled: a script naming
			// Observe only compiles once the function is registered. AngelScript returns a
			// negative code when a registration fails, hence the check against 0.
			void SetUp() override
			{
				g_seen.clear();
				ASSERT_GE(static_cast<CScript&>(*VELKOR_ENGINE(Script))
							  .getEngine()
							  ->RegisterGlobalFunction(
								  "void Observe()", AngelScript::asFUNCTION(Observe), AngelScript::asCALL_CDECL),
					0);
			}

			// Shuts the script engine down while m_engine still exists, since the fixture's
			// members are destroyed only after TearDown.
			void TearDown() override { static_cast<CScript&>(*VELKOR_ENGINE(Script)).shutdown(); }

			VelkorEngine m_engine{ RecordingRenderer2DTable() };

			// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After
			// a failed compile the messages are reported and the caller still receives the script.
			[[nodiscard]] static Script Compiled(const char32_t* code)
			{
				Script script = Script::CreateFromCode(code);
				EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
				return script;
			}
		};

		// Move and Grow do not commute, so a wrong order shows in the offset: moving and then
		// doubling takes the origin to (20, 40), doubling and then moving takes it to (10, 20).
		const Mat3x2 Move = Mat3x2::Translate(10, 20);
		const Mat3x2 Grow = Mat3x2::Scale(2);

		// The five snapshots are: before any scope, in outer, in inner, back in outer, and after
		// both.
		TEST_F(ScriptTransformer2DTest, NestedPushesComposeInnerFirstAndRestoreInTurn)
		{
			const Script s = Compiled(U"void f() {\n"
									  U"  Observe();\n"
									  U"  { Transformer2D outer(Mat3x2::Scale(2)); Observe();\n"
									  U"    { Transformer2D inner(Mat3x2::Translate(10, 20)); Observe(); }\n"
									  U"    Observe(); }\n"
									  U"  Observe(); }\n");
			ASSERT_TRUE(s.call<void>(U"void f()"));
			ASSERT_EQ(g_seen.size(), 5u);
			EXPECT_EQ(g_seen[0].local, Mat3x2::Identity());
			EXPECT_EQ(g_seen[1].local, Grow);
			EXPECT_EQ(g_seen[2].local, Move * Grow);
			// Confirms that the two orders really differ, so that the check above proves the order
			// and not just the factors.
			EXPECT_NE(g_seen[2].local, Grow * Move);
			EXPECT_EQ(g_seen[3].local, Grow);
			EXPECT_EQ(g_seen[4].local, Mat3x2::Identity());
			for (const Seen& seen : g_seen)
			{
				EXPECT_EQ(seen.camera, Mat3x2::Identity());
			}
		}

		// The blocks follow one another without nesting, so snapshot i belongs to block i and each
		// starts from the identity. What is tested is which matrix a target changes; composition
		// is left to the nesting test.
		TEST_F(ScriptTransformer2DTest, EachFactoryTargetsWhatItNames)
		{
			const Script s = Compiled(
				U"void f() {\n"
				U"  { Transformer2D t(Mat3x2::Translate(10, 20), Transformer2D::Target::PushLocal); Observe(); }\n"
				U"  { Transformer2D t(Mat3x2::Translate(10, 20), TransformCursor::Yes, Transformer2D::Target::SetCamera);"
				U"    Observe(); }\n"
				U"  { Transformer2D t(Mat3x2::Translate(10, 20), Mat3x2::Scale(2), Transformer2D::Target::PushCamera);"
				U"    Observe(); }\n"
				U"  { Transformer2D t(Mat3x2::Translate(10, 20), false, Transformer2D::Target::SetLocal); Observe(); }\n"
				U"  { Transformer2D t; Observe(); }\n"
				U"  Observe(); }\n");
			ASSERT_TRUE(s.call<void>(U"void f()"));
			ASSERT_EQ(g_seen.size(), 6u);
			// (The cursor's matrices need a window: the window scripts read them through Cursor::PosF.)
			EXPECT_EQ(g_seen[0].local, Move);
			EXPECT_EQ(g_seen[0].camera, Mat3x2::Identity());
			EXPECT_EQ(g_seen[1].camera, Move);
			EXPECT_EQ(g_seen[1].local, Mat3x2::Identity());
			// Of the two matrices passed here, only the first may reach the camera. Scale(2) must
			// show in neither snapshot value.
			EXPECT_EQ(g_seen[2].camera, Move);
			EXPECT_EQ(g_seen[2].local, Mat3x2::Identity());
			EXPECT_EQ(g_seen[3].local, Move);
			// Snapshot 4 is taken inside a default-constructed guard, which changes nothing, and
			// snapshot 5 after all blocks, which shows that every earlier target was restored.
			for (const std::size_t i : { 4u, 5u })
			{
				EXPECT_EQ(g_seen[i].local, Mat3x2::Identity()) << i;
				EXPECT_EQ(g_seen[i].camera, Mat3x2::Identity()) << i;
			}
		}

		TEST_F(ScriptTransformer2DTest, ViewportsSetAndRestoreTheSavedOne)
		{
			const Script s = Compiled(U"void f() {\n"
									  U"  { ScopedViewport2D nothing; Observe(); }\n"
									  U"  { ScopedViewport2D a(1, 2, 3, 4); Observe();\n"
									  U"    { ScopedViewport2D b(Point(5, 6), 7, 8); Observe();\n"
									  U"      { ScopedViewport2D c(none); Observe(); }\n"
									  U"      { Optional<Rect> e; ScopedViewport2D d(e); Observe(); }\n"
									  U"      { Optional<Rect> h = Rect(9, 10, 11, 12); ScopedViewport2D d(h); Observe(); }\n"
									  U"      { ScopedViewport2D d(1, 1, Point(2, 2)); Observe(); }\n"
									  U"      { ScopedViewport2D d(Point(3, 3), Point(4, 4)); Observe(); }\n"
									  U"      Observe(); }\n"
									  U"    Observe(); }\n"
									  U"  Observe(); }\n");
			ASSERT_TRUE(s.call<void>(U"void f()"));
			// In order: the guard without arguments, a, b, the five scopes nested in b, then b, a
			// and no viewport again as the scopes end. Both none and an empty Optional remove b's
			// viewport for their scope instead of keeping it.
			const std::vector<Optional<Rect>> expected = { none, Rect{ 1, 2, 3, 4 }, Rect{ 5, 6, 7, 8 }, none, none,
				Rect{ 9, 10, 11, 12 }, Rect{ 1, 1, 2, 2 }, Rect{ 3, 3, 4, 4 }, Rect{ 5, 6, 7, 8 }, Rect{ 1, 2, 3, 4 },
				none };
			// Stops the test on a wrong count, as the loop below indexes g_seen by the length of
			// expected.
			ASSERT_EQ(g_seen.size(), expected.size());
			for (std::size_t i = 0; i < expected.size(); ++i)
			{
				EXPECT_EQ(g_seen[i].viewport, expected[i]) << i;
			}
		}

		TEST_F(ScriptTransformer2DTest, AnInactiveViewportGuardLeavesASetViewport)
		{
			// With a viewport set beforehand, a guard that does nothing can be told from one that
			// sets or restores none.
			Graphics2D::Internal::SetViewport(Rect{ 20, 30, 40, 50 });
			const Script s = Compiled(U"void f() { { ScopedViewport2D nothing; } Observe(); }\n");
			ASSERT_TRUE(s.call<void>(U"void f()"));
			ASSERT_EQ(g_seen.size(), 1u);
			EXPECT_EQ(g_seen[0].viewport, (Rect{ 20, 30, 40, 50 }));
			Graphics2D::Internal::SetViewport(none);
		}

		TEST_F(ScriptTransformer2DTest, AnUncaughtScriptExceptionStillEndsEveryScope)
		{
			// The divisor arrives as an argument, so the division fails at run time, after all
			// three guards are active, and not while compiling.
			const Script s = Compiled(U"int f(int zero) {\n"
									  U"  Transformer2D t(Mat3x2::Translate(10, 20), TransformCursor::Yes);\n"
									  U"  Transformer2D c(Mat3x2::Scale(2), Transformer2D::Target::PushCamera);\n"
									  U"  ScopedViewport2D v(1, 2, 3, 4);\n"
									  U"  Observe();\n"
									  U"  return 1 / zero; }\n");
			const ScriptResult<int32> result = s.call<int32>(U"int f(int)", 0);
			ASSERT_FALSE(result);
			EXPECT_FALSE(result.exception().isEmpty());
			ASSERT_EQ(g_seen.size(), 1u);
			EXPECT_EQ(g_seen[0].local, Move);
			EXPECT_EQ(g_seen[0].camera, Grow);
			// Read straight from the renderer, since the script cannot observe anything after the
			// exception. The scopes must have ended by the time call returns.
			EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Identity());
			EXPECT_EQ(Graphics2D::GetCameraTransform(), Mat3x2::Identity());
			EXPECT_EQ(Graphics2D::Internal::GetViewport(), none);
		}

		// Guards are shared on assignment, and the push is undone when the last variable holding
		// it lets go. The repeated a = b assigns a guard that a already holds, which must not
		// release it.
		TEST_F(ScriptTransformer2DTest, AnAssignedGuardLastsWithItsLastUser)
		{
			const Script s =
				Compiled(U"void f(const Mat3x2&in m) {\n"
						 U"  Transformer2D a;\n"
						 U"  { Transformer2D b(m, Transformer2D::Target::PushLocal); a = b; a = b; Observe(); }\n"
						 U"  Observe();\n"
						 U"  { Transformer2D c = a; Transformer2D d; c = d; Observe(); a = d; Observe(); }\n"
						 U"  Observe(); }\n");
			ASSERT_TRUE(s.call<void>(U"void f(const Mat3x2&in)", Move));
			ASSERT_EQ(g_seen.size(), 5u);
			EXPECT_EQ(g_seen[0].local, Move);
			// b has ended; a still holds its guard, and so does c until a lets go.
			EXPECT_EQ(g_seen[1].local, Move);
			// c has just been given the inactive guard of d, so a alone keeps the push alive here.
			EXPECT_EQ(g_seen[2].local, Move);
			// a = d drops the last user, so the matrix is restored at the assignment, although a,
			// c and d are all still in scope.
			EXPECT_EQ(g_seen[3].local, Mat3x2::Identity());
			EXPECT_EQ(g_seen[4].local, Mat3x2::Identity());
			EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Identity());
		}

		TEST_F(ScriptTransformer2DTest, TheCameraTransformerPushesTheCameraMatrixOntoTheCurrentOne)
		{
			const Script s = Compiled(U"void f(const Mat3x2&in outer) {\n"
									  U"  Transformer2D o(outer, Transformer2D::Target::PushCamera);\n"
									  U"  Camera2D camera(Vec2(100, 50), 2.0, CameraControl::None_);\n"
									  U"  { auto t = camera.createTransformer(); Observe(); }\n"
									  U"  Observe(); }\n");
			ASSERT_TRUE(s.call<void>(U"void f(const Mat3x2&in)", Move));
			ASSERT_EQ(g_seen.size(), 2u);
			const Point size = Graphics2D::GetRenderTargetSize();
			const Mat3x2 camera = Camera2D{ Vec2{ 100, 50 }, 2.0, CameraControl::None_ }.getMat3x2();
			// The offset is half the target size minus the centre times the scale. For an 800 by
			// 600 target that is 400 - 200 = 200 and 300 - 100 = 200, so the centre (100, 50)
			// lands on (400, 300), the middle.
			EXPECT_EQ(camera,
				(Mat3x2{ 2, 0, 0, 2, static_cast<float>(size.x * 0.5 - 200), static_cast<float>(size.y * 0.5 - 100) }));
			// The camera's matrix is the left factor, as the inner push is in the nesting test, so
			// the outer camera matrix still applies on top of it.
			EXPECT_EQ(g_seen[0].camera, camera * Move);
			EXPECT_EQ(g_seen[0].local, Mat3x2::Identity());
			EXPECT_EQ(g_seen[1].camera, Move);
		}
	}
}
