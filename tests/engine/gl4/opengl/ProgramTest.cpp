// Whole engine programs on the OpenGL components, each a child process under this executable's X server: the
// start-up on the engine thread with its log, a long run while the X server sends input, F12's capture, and a
// window another client destroys.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"
#include "support/TempFolder.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] test::ChildRun RunProgram(const std::string& scenario, const std::chrono::milliseconds timeout,
			const std::string& workingDirectory = {})
		{
			test::SharedXvfb();
			test::ChildOptions options;
			options.environment = {
				{ "VELKOR_TEST_SCENARIO", scenario },
				{ "LIBGL_ALWAYS_SOFTWARE", "1" },
				{ "GALLIUM_DRIVER", "llvmpipe" },
				{ "LP_NUM_THREADS", "2" },
			};
			options.timeout = timeout;
			options.workingDirectory = workingDirectory;
			return test::RunChild({ VELKOR_GL_PROGRAM_CHILD }, options);
		}

		void ExpectPassed(const test::ChildRun& run)
		{
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
			EXPECT_EQ(run.out.find("FAIL:"), std::string::npos) << run.describe();
		}

		/// Every line of the log (standard error) that holds `part`.
		[[nodiscard]] std::vector<std::string> LinesWith(const std::string& log, const std::string& part)
		{
			std::vector<std::string> lines;
			std::size_t start = 0;
			while (start < log.size())
			{
				std::size_t end = log.find('\n', start);
				end = ((end == std::string::npos) ? log.size() : end);
				const std::string line = log.substr(start, end - start);
				if (line.find(part) != std::string::npos)
				{
					lines.push_back(line);
				}
				start = end + 1;
			}
			return lines;
		}

		void ExpectNoFaultLines(const test::ChildRun& run)
		{
			EXPECT_TRUE(LinesWith(run.err, "❌").empty()) << run.describe();
			EXPECT_TRUE(LinesWith(run.err, "X Error").empty()) << run.describe();
			EXPECT_TRUE(LinesWith(run.err, "OpenGL Error").empty()) << run.describe();
		}
	}

	TEST(GLProgram, StartsWithTheContextOnTheEngineThread)
	{
		const test::ChildRun run = RunProgram("startup", std::chrono::seconds(60));
		ExpectPassed(run);
		ExpectNoFaultLines(run);
		EXPECT_NE(run.out.find("renderer OpenGL kind 2"), std::string::npos) << run.describe();

		// The driver's eight lines in their order, then the 2D renderer's shader lines.
		const std::vector<std::string> prefixes = { "renderer: llvmpipe",
			"vendor: ", "version: ", "glslVersion: ", "GL_MAJOR_VERSION: 4",
			"GL_MINOR_VERSION: ", "GL_MAX_UNIFORM_BLOCK_SIZE: ", "GL_MAX_UNIFORM_BUFFER_BINDINGS: ",
			"📦 Loading vertex shaders for CRenderer2D_GL4:", "📦 Loading pixel shaders for CRenderer2D_GL4:" };
		std::size_t at = 0;
		for (const std::string& prefix : prefixes)
		{
			const std::size_t found = run.err.find("[info]    " + prefix, at);
			ASSERT_NE(found, std::string::npos) << prefix << "\n" << run.describe();
			at = found;
		}
	}

	TEST(GLProgram, FiveThousandFramesUnderInputStayClean)
	{
		const test::ChildRun run = RunProgram("soak", std::chrono::seconds(300));
		ExpectPassed(run);
		ExpectNoFaultLines(run);
	}

	TEST(GLProgram, AWindowDestroyedByAnotherClientEndsTheFrameLoop)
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
			const test::ChildRun run = RunProgram(scenario, std::chrono::seconds(90));
			ExpectPassed(run);
			const std::vector<std::string> faults = LinesWith(run.err, "❌");
			ASSERT_EQ(faults.size(), 1u) << run.describe();
			EXPECT_NE(faults.front().find(fault), std::string::npos) << run.describe();
			EXPECT_NE(run.err.find("✅ Velkor engine has terminated", run.err.find(fault)), std::string::npos)
				<< run.describe();
			EXPECT_TRUE(LinesWith(run.err, "OpenGL Error").empty()) << run.describe();
		}
	}
}

namespace vlk
{
	TEST(GLProgram, F12SavesTheCapturedFrameAsAValidPNG)
	{
		const test::TempFolder folder;
		const test::ChildRun run = RunProgram("capture-key", std::chrono::seconds(60), folder.path());
		ExpectPassed(run);
		ExpectNoFaultLines(run);

		const std::size_t at = run.out.find("screenshot ");
		ASSERT_NE(at, std::string::npos) << run.describe();
		const std::string path = run.out.substr(at + 11, run.out.find('\n', at) - (at + 11));
		EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(folder.path()) / "Screenshot");
		EXPECT_EQ(std::filesystem::path(path).extension(), ".png");
		const test::ChildRun check = test::RunChild({ "pngcheck", path });
		EXPECT_EQ(check.exitCode, 0) << check.describe();
	}
}
