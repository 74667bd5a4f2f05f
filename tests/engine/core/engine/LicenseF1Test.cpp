// F1 pressed on a real window (XTest under a private X server) writes the licence page and opens it.
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include "../../../support/TempFolder.hpp"
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

using namespace vlk;

namespace
{
	class LicenseF1 : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			test::SharedXvfb();
			test::WriteFile(
				m_temp / "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + (m_temp / "launches") + "\"\n");
			std::filesystem::permissions(m_temp / "bin/xdg-open", std::filesystem::perms::owner_all);
		}

		// Checks that the child ended normally and saw the expected number of F1 presses. Without
		// that check, a test that expects no page would also pass when the key never arrived.
		test::ChildRun press(const int presses, const bool interactive, const bool disable = false)
		{
			test::ChildOptions options;
			options.environment = {
				{ "PATH", (m_temp / "bin") + ":/usr/bin:/bin" },
				{ "XDG_CACHE_HOME", m_temp / "cache" },
				{ "LIBGL_ALWAYS_SOFTWARE", "1" },
				{ "LICENSE_F1_PRESSES", std::to_string(presses) },
				{ "LICENSE_F1_DISABLE", disable ? "1" : "0" },
				{ "VELKOR_NONINTERACTIVE", interactive ? std::nullopt : std::optional<std::string>{ "1" } },
			};
			const test::ChildRun run = test::RunChild({ VELKOR_LICENSE_F1 }, options);
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("F1 seen " + std::to_string(presses)), std::string::npos) << run.describe();
			return run;
		}

		/// The launches recorded so far, after giving the background launch a moment.
		std::string launches(const std::size_t expected)
		{
			const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{ 5 };
			std::string text;
			do
			{
				text = test::ReadFile(m_temp / "launches");
				// Line ends are counted rather than text, so a record that is still being written
				// does not end the wait early.
				if (std::count(text.begin(), text.end(), '\n') >= static_cast<std::ptrdiff_t>(expected) && expected > 0)
				{
					break;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds{ 20 });
			} while (std::chrono::steady_clock::now() < deadline && expected > 0);
			// With nothing expected, the loop above reads once and stops. The fixed pause then
			// gives an unwanted launch time to show up before the file is read again.
			if (expected == 0)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 200 });
				text = test::ReadFile(m_temp / "launches");
			}
			return text;
		}

		[[nodiscard]] std::string page() const { return m_temp / "cache/VelkorApps/core_license_f1/Licenses.html"; }

		test::TempFolder m_temp;
	};

	TEST_F(LicenseF1, OpensThePageInAnInteractiveRun)
	{
		(void)press(1, true);
		EXPECT_TRUE(std::filesystem::is_regular_file(page()));
		EXPECT_EQ(launches(1), "file://" + page() + "\n");
	}

	TEST_F(LicenseF1, WritesThePageButOpensNothingWhenNonInteractive)
	{
		(void)press(1, false);
		EXPECT_TRUE(std::filesystem::is_regular_file(page()));
		EXPECT_EQ(launches(0), "");
	}

	TEST_F(LicenseF1, DoesNothingWithTheTriggerOff)
	{
		(void)press(1, true, true);
		EXPECT_FALSE(std::filesystem::exists(page()));
		EXPECT_EQ(launches(0), "");
	}

	TEST_F(LicenseF1, TwoPressesRewriteThePageAndOpenItTwice)
	{
		(void)press(1, false);
		const auto size = std::filesystem::file_size(page());
		(void)press(2, true);
		// An equal size shows that the page was written anew: appending to the page left by the
		// first run would have made it larger.
		EXPECT_EQ(std::filesystem::file_size(page()), size);
		// The launch file is shared by both runs of this test. The first run was non-interactive
		// and added nothing, so both lines come from the second.
		EXPECT_EQ(launches(2), "file://" + page() + "\nfile://" + page() + "\n");
	}
}
