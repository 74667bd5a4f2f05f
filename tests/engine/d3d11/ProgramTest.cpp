// Whole engine programs on the Direct3D 11 components, each a child process under this executable's X server: the
// start-up in two stages with its log and the window's pixels, F12's saved capture, a window another client destroys,
// and a swap chain that cannot be made.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <utility>
#include "support/TempFolder.hpp"
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk::test
{
	namespace
	{
		// Runs the child program once and returns its exit code and output. The scenario travels
		// in an environment variable, not as an argument.
		[[nodiscard]] ChildRun RunProgram(const std::string& scenario, const std::string& workingDirectory = {},
			const std::chrono::seconds timeout = std::chrono::seconds(90))
		{
			// Called for its effect alone: the X server has to be up before the child starts and
			// opens its window.
			SharedXvfb();
			ChildOptions options;
			// These settings make Mesa render in software with llvmpipe on two threads, so the
			// pixels do not depend on the machine's graphics card.
			options.environment = {
				{ "VELKOR_TEST_SCENARIO", scenario },
				{ "LIBGL_ALWAYS_SOFTWARE", "1" },
				{ "GALLIUM_DRIVER", "llvmpipe" },
				{ "LP_NUM_THREADS", "2" },
			};
			options.timeout = timeout;
			options.workingDirectory = workingDirectory;
			return RunChild({ VELKOR_D3D11_PROGRAM_CHILD }, options);
		}

		// An exit code of 0 alone would not show that the child reached its end, so its closing
		// line is required too, and neither output may carry a failure mark. The checks are not
		// fatal: the caller goes on after a failed one.
		void ExpectPassed(const ChildRun& run)
		{
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
			EXPECT_EQ(run.out.find("FAIL:"), std::string::npos) << run.describe();
			EXPECT_EQ(run.err.find("❌"), std::string::npos) << run.describe();
		}
	}

	TEST(D3D11Program, StartsInTwoStagesAndShowsTheScene)
	{
		const ChildRun run = RunProgram("startup");
		ExpectPassed(run);
		EXPECT_NE(run.out.find("renderer D3D11 kind 3"), std::string::npos) << run.describe();
		// The device's lines in their order.
		std::size_t at = 0;
		for (const std::string& line : { std::string{ "Adapter not found. Fallback to WARP" },
				 std::string{ "[D3D_DRIVER_TYPE_WARP] supports D3D_FEATURE_LEVEL_11_0" },
				 std::string{ "D3D11 device created. Driver type: WARP (D3D_FEATURE_LEVEL_11_0)" },
				 std::string{ "Velkor engine has initialized" } })
		{
			// Each search starts where the previous line was found, so a line that appears only
			// before its predecessor counts as missing.
			const std::size_t found = run.err.find(line, at);
			ASSERT_NE(found, std::string::npos) << line << "\n" << run.describe();
			at = found;
		}
		EXPECT_EQ(run.err.find("HLSL compiler"), std::string::npos) << "no compiler is looked for at start-up";
	}

	TEST(D3D11Program, FiveThousandFramesUnderInputStayClean)
	{
		// 5000 frames within the default 90 seconds would need about 56 frames a second; 300
		// seconds need only about 17.
		const ChildRun run = RunProgram("soak", {}, std::chrono::seconds(300));
		ExpectPassed(run);
		// The space after the number keeps a longer one, such as 50001, from matching.
		EXPECT_NE(run.out.find("frames 5000 "), std::string::npos) << run.describe();
		EXPECT_EQ(run.err.find("[fail]"), std::string::npos) << run.describe();
		EXPECT_EQ(run.err.find("X Error"), std::string::npos) << run.describe();
		EXPECT_EQ(run.err.find("OpenGL Error"), std::string::npos) << run.describe();
	}

	TEST(D3D11Program, F12SavesTheCapturedFrame)
	{
		// Declared first so that the folder object outlives both child runs, the second of which
		// opens the saved picture.
		const TempFolder folder;
		const ChildRun run = RunProgram("capture-key", folder.path());
		ExpectPassed(run);
		const std::size_t at = run.out.find("screenshot ");
		// Going on without a match would let the position wrap round when 11 is added, and a
		// meaningless piece of the output would be taken as the path.
		ASSERT_NE(at, std::string::npos) << run.describe();
		// The mark is 11 characters long and the path runs to the end of its line. With
		// "screenshot a.png" at position 0 the line ends at 16, and 16 - 11 gives the 5 characters
		// of "a.png".
		const std::string path = run.out.substr(at + 11, run.out.find('\n', at) - (at + 11));
		EXPECT_EQ(std::filesystem::path(path).extension(), ".png");
		// The extension says nothing about the contents, so pngcheck has to accept the file
		// itself.
		EXPECT_EQ(RunChild({ "pngcheck", path }).exitCode, 0);
	}

	TEST(D3D11Program, AWindowDestroyedByAnotherClientEndsTheFrameLoop)
	{
		// The scenario, and the one fault line: the X error the guard meets, or its own line when a second X
		// connection of the program has taken the process's error handler.
		const std::pair<std::string, std::string> cases[] = {
			{ "window-destroyed", "❌ X error `" },
			{ "window-destroyed-in-background", "❌ X error `" },
			{ "window-destroyed-in-process", "❌ The window was destroyed by another X client: the window is closed" },
		};
		for (const auto& [scenario, fault] : cases)
		{
			SCOPED_TRACE(scenario);
			const ChildRun run = RunProgram(scenario);
			// ExpectPassed() does not fit here, as it refuses every ❌ and these runs must print
			// one.
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
			EXPECT_EQ(run.out.find("FAIL:"), std::string::npos) << run.describe();
			const std::size_t at = run.err.find(fault);
			ASSERT_NE(at, std::string::npos) << run.describe();
			// The second search starts one byte into the first mark. The mark takes several bytes
			// in UTF-8 and none of its later bytes can begin another, so only a second mark can
			// match.
			EXPECT_EQ(run.err.find("❌", run.err.find("❌") + 1), std::string::npos) << "one fault line\n"
																					   << run.describe();
			// Searched from the fault line on, so the engine's orderly end must come after the
			// fault.
			EXPECT_NE(run.err.find("✅ Velkor engine has terminated", at), std::string::npos) << run.describe();
			EXPECT_EQ(run.err.find("[fail]"), std::string::npos) << run.describe();
		}
	}

	TEST(D3D11Program, ASwapChainThatCannotBeMadeEndsTheStartWithTheRenderersLine)
	{
		const ChildRun run = RunProgram("fail-swap-chain");
		// Unlike the other scenarios, this one must fail; the next check ties the failure to the
		// renderer's second stage and not to some other cause.
		EXPECT_NE(run.exitCode, 0) << run.describe();
		EXPECT_NE(run.err.find("VELKOR_ENGINE(Renderer)->init2(): failed"), std::string::npos) << run.describe();
		EXPECT_EQ(run.err.find("IDXGIFactory2::CreateSwapChainForHwnd() failed"), std::string::npos)
			<< "the inner error is not shown\n"
			<< run.describe();
		EXPECT_EQ(run.out.find("CHILD DONE"), std::string::npos) << "Main never ran";
	}
}
