/*
 * Feeds ReportOpenGLErrors() from a scripted glGetError and checks the lines it logs and the
 * number of codes it reads. A global countdown drives the script, so each test sets it before the
 * report.
 */
#include <gtest/gtest.h>
#include "engine/core/engine/EngineLog.hpp"
#include "gl4/GLCallCounter.hpp"
#include "support/LogCapture.hpp"

namespace vlk
{
	namespace
	{
		// A glGetError that has `Queued` codes to give: 0x500, 0x501, ... then GL_NO_ERROR.
		int g_remaining = 0;

		uint32 QueuedErrors()
		{
			if (g_remaining <= 0)
			{
				return 0;
			}
			// The decrement comes after the read: 40 left gives 0x500, 39 left gives 0x501, and
			// the 31st call, with 10 left, gives 0x51e. The 40 has to match the count the test
			// starts with.
			return 0x500u + static_cast<uint32>(40 - g_remaining--);
		}

		[[nodiscard]] int ErrorLines(const test::LogCapture& log)
		{
			int n = 0;
			for (const auto& line : log.lines())
			{
				// The comparison adds 0 or 1. The prefix keeps the "interrupted" line out of the
				// count.
				n += ((line.severity == LogSeverity::Error) && line.text.starts_with(U"OpenGL Error: 0x"));
			}
			return n;
		}
	}

	TEST(GLErrorReport, StopsAfterThirtyOneCodes)
	{
		test::GLCallCounter gl;
		gl.forward(&detail::GLFunctions::GetError, &QueuedErrors);
		test::LogCapture log;
		g_remaining = 40;

		detail::ReportOpenGLErrors();

		EXPECT_EQ(ErrorLines(log), 31);
		EXPECT_EQ(gl.count(detail::GLEntry::GetError), 31u) << "the codes not yet read stay queued";
		EXPECT_TRUE(log.contains(LogSeverity::Error, U"OpenGL Error: 0x500"));
		EXPECT_TRUE(log.contains(LogSeverity::Error, U"OpenGL Error: 0x51e")) << "lower-case hexadecimal";
		ASSERT_FALSE(log.lines().empty());
		EXPECT_EQ(log.lines().back().text, U"OpenGL error report interrupted.");
		EXPECT_EQ(log.lines().back().severity, LogSeverity::Error);

		// The next report reads on from where the first stopped.
		log.clear();
		// Zeroes the counts but keeps the forward, so the second report still reads from the
		// script.
		gl.reset();
		detail::ReportOpenGLErrors();
		EXPECT_EQ(ErrorLines(log), 9);
		// Nine codes were left of 40 after 31; the tenth read returns 0 and ends the report.
		EXPECT_EQ(gl.count(detail::GLEntry::GetError), 10u);
		EXPECT_FALSE(log.contains(LogSeverity::Error, U"OpenGL error report interrupted."));
	}

	TEST(GLErrorReport, NoErrorLogsNothing)
	{
		test::GLCallCounter gl;
		gl.forward(&detail::GLFunctions::GetError, &QueuedErrors);
		test::LogCapture log;
		g_remaining = 0;
		detail::ReportOpenGLErrors();
		EXPECT_TRUE(log.lines().empty());
		EXPECT_EQ(gl.count(detail::GLEntry::GetError), 1u);
	}
}
