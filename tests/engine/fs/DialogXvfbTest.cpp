// A file dialog opened by an engine program with a real window under a private X server: the engine thread waits
// in the call while the main thread keeps serving the window.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "../../support/TempFolder.hpp"
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

using namespace vlk;

namespace
{
	/// The number after `label` in the program's output, or -1.
	long long NumberAfter(const std::string& out, const std::string& label)
	{
		const std::size_t at = out.find(label);
		return (at == std::string::npos) ? -1 : std::stoll(out.substr(at + label.size()));
	}
}

TEST(DialogUnderXvfb, MainThreadServesTheWindowWhileTheEngineThreadWaitsAndNoFrameRuns)
{
	test::SharedXvfb();
	test::TempFolder temp;
	const std::string chosen = temp / "pics/chosen.png";
	test::WriteFile(chosen, "x");
	test::WriteFile(
		temp / "bin/zenity", "#!/bin/sh\n: > \"$STUB_DIR/started\"\nsleep 1\nprintf '%s\\n' \"" + chosen + "\"\n");
	std::filesystem::permissions(temp / "bin/zenity", std::filesystem::perms::owner_all);

	test::ChildOptions options;
	options.environment = {
		{ "PATH", (temp / "bin") + ":/usr/bin:/bin" },
		{ "STUB_DIR", temp.path() },
		{ "LIBGL_ALWAYS_SOFTWARE", "1" },
		// The dialog opens only in an interactive run.
		{ "VELKOR_NONINTERACTIVE", std::nullopt },
	};
	const test::ChildRun run = test::RunChild({ VELKOR_FS_DIALOG_XVFB }, options);
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_TRUE(std::filesystem::exists(temp / "started")) << run.describe();
	EXPECT_NE(run.out.find("chosen " + chosen + "\n"), std::string::npos) << run.describe();
	EXPECT_NE(run.out.find("ping answered during the call yes\n"), std::string::npos) << run.describe();
	EXPECT_EQ(NumberAfter(run.out, "frames during the call "), 0) << run.describe();
	EXPECT_EQ(NumberAfter(run.out, "frames after one update "), 1) << run.describe();
	// The main thread sleeps about 1 ms a pass: a second of waiting is hundreds of passes, even on a busy machine
	// far more than ten.
	EXPECT_GT(NumberAfter(run.out, "pump passes during the call "), 10) << run.describe();
}
