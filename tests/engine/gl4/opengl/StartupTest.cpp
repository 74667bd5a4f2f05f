/*
 * Tests the OpenGL renderer's startup log and state, and how its present call is paced when
 * vertical sync is on. The tests share the engine that GLTestEngine::Get() returns, so the sync
 * setting carries over from one to the next: the call-counting test expects it to be on at its
 * start, while the two pacing tests switch it on for themselves and off at their end. Timing is
 * checked first from outside, over many presents, and then from inside, by recorder functions that
 * append to one static list of finish and swap calls.
 */
#include <gtest/gtest.h>
#include <GL/glew.h>
#include <chrono>
#include <string>
#include <vector>
#include "engine/core/engine/EngineLog.hpp"
#include "engine/render/gl4/CRenderer2D_GL4.hpp"
#include "engine/render/gl4/CRenderer_GL4.hpp"
#include "engine/render/gl4/CShader_GL4.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "engine/render/gl4/GL4BackBuffer.hpp"
#include "gl4/GLCallCounter.hpp"
#include "gl4/GLTestEngine.hpp"
#include "support/LogCapture.hpp"

namespace vlk
{
	// Runs first in its own process: the engine starts inside it.
	TEST(GLStartup, ContextStatesAndComponentsComeUp)
	{
		// Has to exist before Get() is called, because the log lines checked below are written
		// while the engine starts.
		test::LogCapture log;
		auto& gl = test::GLTestEngine::Get();
		EXPECT_EQ(ToRendererKind(gl.renderer().rendererKind()), RendererKind::OpenGL);
		EXPECT_EQ(gl.renderer().getName(), U"OpenGL");
		EXPECT_TRUE(gl.renderer().context().exists());
		EXPECT_EQ(gl.renderer().sceneBufferSize(), (Point{ 800, 600 }));
		EXPECT_TRUE(gl.renderer().getBackBuffer()->hasSceneTarget());
		EXPECT_EQ(gl.texture().getTextureCount(), 2u) << "the null texture and the box-shadow texture";
		EXPECT_NE(gl.shader().pipeline(), 0u);
		EXPECT_EQ(gl.renderer2D().getStat().drawCalls, 0u) << "the first frame has begun";

		// The driver's eight lines, in order, at the info level.
		const char32* prefixes[] = { U"renderer: llvmpipe", U"vendor: ", U"version: ", U"glslVersion: ",
			U"GL_MAJOR_VERSION: ", U"GL_MINOR_VERSION: ", U"GL_MAX_UNIFORM_BLOCK_SIZE: ",
			U"GL_MAX_UNIFORM_BUFFER_BINDINGS: " };
		// Kept in one local vector because the checks below compare iterators from several
		// searches, which is valid only within the same container.
		std::vector<test::LogCapture::Line> lines = log.lines();
		auto it = lines.begin();
		for (const char32* prefix : prefixes)
		{
			// Each search resumes just after the previous match, so a line that comes too early is
			// not found and the order is enforced. Other lines may lie between the matches.
			it = std::find_if(it, lines.end(), [&](const auto& line) { return line.text.starts_with(prefix); });
			ASSERT_NE(it, lines.end()) << String{ prefix }.toUTF8();
			EXPECT_EQ(it->severity, LogSeverity::Info);
			++it;
		}
		EXPECT_TRUE(log.contains(LogSeverity::Info, U"GL_MAJOR_VERSION: 4"));

		const auto vsLine = std::find_if(lines.begin(), lines.end(),
			[](const auto& l) { return l.text == U"📦 Loading vertex shaders for CRenderer2D_GL4:"; });
		const auto psLine = std::find_if(lines.begin(), lines.end(),
			[](const auto& l) { return l.text == U"📦 Loading pixel shaders for CRenderer2D_GL4:"; });
		ASSERT_NE(vsLine, lines.end());
		ASSERT_NE(psLine, lines.end());
		EXPECT_LT(vsLine, psLine);
		// Here it points one past the last driver line, so the strict comparison also demands at
		// least one line between that line and the shader message.
		EXPECT_GT(vsLine, it) << "after the context";
		for (const auto& line : lines)
		{
			EXPECT_FALSE(line.text.starts_with(U"❌")) << line.text.toUTF8();
			EXPECT_FALSE(line.text.starts_with(U"OpenGL Error")) << line.text.toUTF8();
		}
	}

	TEST(GLStartup, VerticalSyncCallsOnlyOnAChange)
	{
		auto& gl = test::GLTestEngine::Get();
		test::GLCallCounter counter;
		EXPECT_TRUE(gl.renderer().IsVSyncEnabled());
		gl.renderer().SetVSyncEnabled(true);
		EXPECT_EQ(counter.count(detail::GLEntry::SetSwapInterval), 0u);
		gl.renderer().SetVSyncEnabled(false);
		EXPECT_FALSE(gl.renderer().IsVSyncEnabled());
		gl.renderer().SetVSyncEnabled(false);
		gl.renderer().SetVSyncEnabled(true);
		// The four calls after the counter starts ask for on, off, off, on. Starting from on, the
		// count goes 0, 1, 1, 2.
		EXPECT_EQ(counter.count(detail::GLEntry::SetSwapInterval), 2u);
		EXPECT_FALSE(gl.renderer().swapWaits()) << "Xvfb's swap does not wait for a display";
	}

	TEST(GLStartup, PacedPresentsTakeTheirTime)
	{
		auto& gl = test::GLTestEngine::Get();
		gl.renderer().SetVSyncEnabled(true);
		// The open frame ends before the clock starts, so the loop times presents alone.
		gl.endFrame();
		const auto start = std::chrono::steady_clock::now();
		for (int i = 0; i < 60; ++i)
		{
			gl.renderer().present();
		}
		const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		// Sixty presents at 60 Hz span at least 59 full intervals, about 0.983 s. The bound is a
		// little lower, and there is no upper bound because a slow machine may take longer.
		EXPECT_GE(seconds, 0.95);
		EXPECT_TRUE(gl.renderer().present()) << "present reports success";
		gl.renderer().SetVSyncEnabled(false);
	}

	namespace
	{
		/// The finishes and swaps of paced presents, with the time each was called.
		struct PresentCall
		{
			std::string name;

			std::chrono::steady_clock::time_point at;
		};

		// The recorders are installed as plain function pointers and cannot capture anything, so
		// they reach their list through this static.
		std::vector<PresentCall>& PresentCalls()
		{
			static std::vector<PresentCall> calls;
			return calls;
		}

		void RecordFinish()
		{
			PresentCalls().push_back({ "finish", std::chrono::steady_clock::now() });
		}

		void RecordSwap(SDL_Window*)
		{
			PresentCalls().push_back({ "swap", std::chrono::steady_clock::now() });
		}
	}

	TEST(GLStartup, PacedPresentFinishesTheFrameWaitsThenSwaps)
	{
		auto& gl = test::GLTestEngine::Get();
		gl.renderer().SetVSyncEnabled(true);
		gl.endFrame();
		gl.renderer().present();
		// Drops whatever was recorded before, for instance by an earlier repeat of the test, so
		// that the list holds the two presents below and nothing else.
		PresentCalls().clear();
		{
			test::GLCallCounter counter;
			counter.forward(&detail::GLFunctions::Finish, &RecordFinish);
			counter.forward(&detail::GLFunctions::SwapWindow, &RecordSwap);
			gl.renderer().present();
			gl.renderer().present();
		}
		gl.renderer().SetVSyncEnabled(false);

		const std::vector<PresentCall>& calls = PresentCalls();
		// Stops the test on a wrong count, since entries 0 to 3 are indexed below.
		ASSERT_EQ(calls.size(), 4u);
		for (std::size_t i = 0; i < 4; ++i)
		{
			EXPECT_EQ(calls[i].name, ((i % 2) ? "swap" : "finish")) << "call " << i;
		}
		// The wait for the next 60 Hz deadline (about 16.7 ms after the last) lies between the second frame's finish
		// and its swap, not after the first frame's swap. Compared with each other, so that a slow machine's delays
		// on both sides do not decide it.
		const auto milliseconds = [&](const std::size_t from, const std::size_t to) {
			return std::chrono::duration<double, std::milli>(calls[to].at - calls[from].at).count();
		};
		// Entries 1 to 2 run from the first swap to the second finish, and entries 2 to 3 from
		// that finish to its own swap.
		EXPECT_GT(milliseconds(2, 3), milliseconds(1, 2));
		EXPECT_GE(milliseconds(2, 3), 4.0);
	}
}
