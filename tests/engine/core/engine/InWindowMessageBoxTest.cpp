// The message box a full-screen window draws itself: its panel and colours read from outside, the text kept inside
// its area, OK by a click and by a window close; and a non-interactive run that never waits.
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include "../../../support/TempFolder.hpp"
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk
{
	namespace
	{
		/// The child's "name values..." lines by name.
		using Report = std::map<std::string, std::string>;

		class InWindowMessageBox : public ::testing::Test
		{
		protected:
			void SetUp() override { test::SharedXvfb(); }

			// Runs one scenario in a child process; the scenario name travels in
			// VELKOR_TEST_SCENARIO. An interactive run passes no value for VELKOR_NONINTERACTIVE,
			// a non-interactive one passes "1".
			test::ChildRun run(const std::string& scenario, const bool interactive)
			{
				test::ChildOptions options;
				options.environment = {
					{ "XDG_CACHE_HOME", m_temp / "cache" },
					{ "LIBGL_ALWAYS_SOFTWARE", "1" },
					{ "SDL_AUDIODRIVER", "dummy" },
					{ "VELKOR_TEST_SCENARIO", scenario },
					{ "VELKOR_NONINTERACTIVE", interactive ? std::nullopt : std::optional<std::string>{ "1" } },
				};
				return test::RunChild({ VELKOR_MESSAGE_BOX }, options);
			}

			// Splits each line at its first space, so "centre 245 245 245" is stored as "centre"
			// with the value "245 245 245". A line without a space is dropped, and a repeated name
			// keeps its last value.
			[[nodiscard]] static Report Parse(const std::string& out)
			{
				Report report;
				std::istringstream lines{ out };
				std::string line;
				while (std::getline(lines, line))
				{
					const auto space = line.find(' ');
					if (space != std::string::npos)
					{
						report[line.substr(0, space)] = line.substr(space + 1);
					}
				}
				return report;
			}

			[[nodiscard]] static bool Near(const std::string& rgb, const int r, const int g, const int b)
			{
				// A component that cannot be read for lack of text stays at -1, which is more than
				// 1 away from the values the tests pass in (28 and up), so a short value does not
				// match.
				int cr = -1, cg = -1, cb = -1;
				std::istringstream{ rgb } >> cr >> cg >> cb;
				return (std::abs(cr - r) <= 1) && (std::abs(cg - g) <= 1) && (std::abs(cb - b) <= 1);
			}

			test::TempFolder m_temp;
		};
	}

	TEST_F(InWindowMessageBox, ClickOnOKReturnsOKAndDrawsThePanel)
	{
		const test::ChildRun child = run("click", true);
		ASSERT_EQ(child.exitCode, 0) << child.describe();
		const Report report = Parse(child.out);
		// The colon belongs to the name because the key runs up to the first space. This check
		// comes before the lookups below, since at() throws when the child stopped early and a
		// name is missing.
		ASSERT_EQ(report.count("FAIL:"), 0u) << child.describe();
		EXPECT_EQ(report.at("fullscreen"), "true") << child.describe();
		// The box's window only: the system box never opened.
		EXPECT_EQ(report.at("windows"), "1") << child.describe();
		EXPECT_TRUE(Near(report.at("centre"), 245, 245, 245)) << report.at("centre");
		EXPECT_TRUE(Near(report.at("corner"), 28, 28, 28)) << report.at("corner");
		EXPECT_TRUE(Near(report.at("hovered"), 255, 255, 255)) << report.at("hovered");
		EXPECT_EQ(report.at("result"), "0") << child.describe();
		EXPECT_EQ(report.at("restored"), "true");
		EXPECT_EQ(report.at("update"), "true");
		// The bracketed line is what the non-interactive path writes to standard error, so an
		// interactive run must not leave it there.
		EXPECT_EQ(child.err.find("[message box]"), std::string::npos) << child.err;
	}

	TEST_F(InWindowMessageBox, WindowCloseReturnsOKAndEndsTheLoop)
	{
		const test::ChildRun child = run("close", true);
		ASSERT_EQ(child.exitCode, 0) << child.describe();
		const Report report = Parse(child.out);
		ASSERT_EQ(report.count("FAIL:"), 0u) << child.describe();
		// An over-long text has ink in its area and none below it or to its right.
		EXPECT_LT(std::stoi(report.at("in_text")), 128) << child.describe();
		// 244 is the panel's 245 less the tolerance of 1 that Near allows: a darker pixel here
		// would mean that text ran out of its area.
		EXPECT_GE(std::stoi(report.at("below_text")), 244) << child.describe();
		EXPECT_GE(std::stoi(report.at("right_of_text")), 244) << child.describe();
		EXPECT_EQ(report.at("result"), "0") << child.describe();
		EXPECT_EQ(report.at("restored"), "true");
		// Closing the window still answers the box with result 0, but the next update reports the
		// end of the loop, whereas a click leaves it at true.
		EXPECT_EQ(report.at("update"), "false") << child.describe();
	}

	TEST_F(InWindowMessageBox, NonInteractiveRunWritesTheLineAndReturnsAtOnce)
	{
		const test::ChildRun child = run("quiet", false);
		ASSERT_EQ(child.exitCode, 0) << child.describe();
		const Report report = Parse(child.out);
		EXPECT_EQ(report.at("fullscreen"), "true") << child.describe();
		EXPECT_EQ(report.at("result"), "0");
		// The title and the text are joined by a colon and a space on one line, so the message is
		// still readable in a log when no box is drawn.
		EXPECT_NE(child.err.find("[message box] Box title: Hi\n"), std::string::npos) << child.err;
		EXPECT_EQ(report.at("update"), "true");
	}
}
