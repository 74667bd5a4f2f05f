/*
 * Checks the engine's log from the format of a single line to the log of a whole headless program.
 * The logger writes to a file descriptor, so the tests hand it a pipe that a thread drains, or put
 * such a pipe in place of standard error, and compare the text once the write end is closed.
 * Closing comes before joining throughout, because the reader stops only when no write end is left
 * open. The last test runs a program in a child process and checks the start and the end of its
 * log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include "engine/text/TextCodec.hpp"
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"

using namespace vlk;

namespace
{
	/// A pipe whose read end is drained by a thread into a string.
	class PipeCapture
	{
	public:
		PipeCapture()
		{
			if (::pipe(m_fds) != 0)
			{
				throw std::runtime_error{ "pipe" };
			}
			// Reading has to go on while the test writes. A pipe holds a limited amount, and
			// without a reader the 80,000 lines of the thread test would fill it and block the
			// writers.
			m_reader = std::thread{ [this] {
				char buffer[65536];
				for (;;)
				{
					const ssize_t n = ::read(m_fds[0], buffer, sizeof(buffer));
					// Zero means that every copy of the write end is closed; an error also ends
					// the loop.
					if (n <= 0)
					{
						break;
					}
					m_text.append(buffer, static_cast<std::size_t>(n));
				}
			} };
		}

		~PipeCapture()
		{
			// Must come before the join, since the reader would otherwise wait for more input
			// forever. After finish the thread is no longer joinable, and only the read end is
			// left to close.
			closeWriteEnd();
			if (m_reader.joinable())
			{
				m_reader.join();
			}
			::close(m_fds[0]);
		}

		[[nodiscard]] int writeEnd() const noexcept { return m_fds[1]; }

		/// Everything written, once the write end is closed.
		const std::string& finish()
		{
			closeWriteEnd();
			// The reader thread appends to the text without a lock, so the text may be read only
			// after this join. Call finish once: joining a second time throws.
			m_reader.join();
			return m_text;
		}

	private:
		int m_fds[2]{ -1, -1 };
		std::thread m_reader;
		std::string m_text;

		void closeWriteEnd()
		{
			if (m_fds[1] >= 0)
			{
				::close(m_fds[1]);
				// Marks the descriptor as closed, so the destructor after finish does not close a
				// number that may by then belong to another file.
				m_fds[1] = -1;
			}
		}
	};

	/// Standard error sent into a pipe for the lifetime of the object.
	class StderrCapture
	{
	public:
		StderrCapture()
			: m_saved{ ::dup(STDERR_FILENO) }
		{
			::dup2(m_pipe.writeEnd(), STDERR_FILENO);
		}

		// Runs before the pipe member is destroyed. Standard error is a second copy of the write
		// end, and while it stays open the pipe's reader would not end.
		~StderrCapture() { restore(); }

		const std::string& finish()
		{
			// Puts the real standard error back first, which also drops that copy of the write
			// end; only then can the pipe reach its end.
			restore();
			return m_pipe.finish();
		}

	private:
		PipeCapture m_pipe;
		int m_saved;

		void restore()
		{
			if (m_saved >= 0)
			{
				::dup2(m_saved, STDERR_FILENO);
				::close(m_saved);
				m_saved = -1;
			}
		}
	};

	[[nodiscard]] std::vector<std::string> Lines(const std::string& text)
	{
		std::vector<std::string> lines;
		std::istringstream stream{ text };
		for (std::string line; std::getline(stream, line);)
		{
			lines.push_back(line);
		}
		return lines;
	}

	// The label is optional because lines of the App level carry only the milliseconds.
	const std::regex LinePattern{ "^[0-9]+: (\\[(error|fail|warning|info|trace|verbose)\\] +)?.*" };
}

TEST(Logger, LineHasMillisecondsPrefixAndText)
{
	struct Case
	{
		LogSeverity level;
		const char* expected;
	};
	// Labels are padded to the same width, so the text starts in one column: "[error]" gets 3
	// spaces and "[warning]" gets 1, 10 characters each. App has no label and no padding.
	const Case cases[] = {
		{ LogSeverity::Error, "1234: [error]   text\n" },
		{ LogSeverity::Fail, "1234: [fail]    text\n" },
		{ LogSeverity::Warning, "1234: [warning] text\n" },
		{ LogSeverity::App, "1234: text\n" },
		{ LogSeverity::Info, "1234: [info]    text\n" },
		{ LogSeverity::Trace, "1234: [trace]   text\n" },
		{ LogSeverity::Verbose, "1234: [verbose] text\n" },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(detail::FormatLogLine(1234, c.level, U"text"), c.expected);
	}
	EXPECT_EQ(detail::FormatLogLine(0, LogSeverity::Info, U"✅"), "0: [info]    \xE2\x9C\x85\n");
	// An invalid code point is written as U+FFFD.
	const char32 invalid[] = { U'a', char32(0x110000), U'b', 0 };
	// The literal is split after the last escape because the letter b is a hexadecimal digit and
	// would be read as part of it.
	EXPECT_EQ(detail::FormatLogLine(7, LogSeverity::App, invalid),
		"7: a\xEF\xBF\xBD"
		"b\n");
}

TEST(Logger, EightThreadsWriteOnlyWholeLines)
{
	constexpr int Threads = 8;
	constexpr int LinesPerThread = 10000;
	// Declared outside the block, so the logger and the writers are gone before the pipe is closed
	// and read.
	PipeCapture pipe;
	{
		CLogger logger{ pipe.writeEnd() };
		std::vector<std::thread> writers;
		for (int t = 0; t < Threads; ++t)
		{
			writers.emplace_back([&logger, t] {
				// The thread number is written as a single digit, which the pattern below relies
				// on; more than ten threads would need another form.
				const String prefix = String{ U"thread " } + char32(U'0' + t) + U" line ";
				for (int i = 0; i < LinesPerThread; ++i)
				{
					String text = prefix;
					for (const char c : std::to_string(i))
					{
						text.push_back(char32(c));
					}
					text.append(U" ..........................................................");
					logger.write(LogSeverity::Info, text);
				}
			});
		}
		for (auto& writer : writers)
		{
			writer.join();
		}
	}

	const std::vector<std::string> lines = Lines(pipe.finish());
	// 8 threads with 10,000 lines each make 80,000. Two lines run together or one broken apart
	// would change this count or fail the pattern.
	ASSERT_EQ(lines.size(), static_cast<std::size_t>(Threads * LinesPerThread));
	static const std::regex whole{ "^[0-9]+: \\[info\\]    thread ([0-7]) line ([0-9]+) \\.{58}$" };
	std::vector<int> next(Threads, 0);
	for (const std::string& line : lines)
	{
		std::smatch match;
		ASSERT_TRUE(std::regex_match(line, match, whole)) << line;
		const int thread = std::stoi(match[1]);
		// Each thread's lines arrive complete and in its own order.
		ASSERT_EQ(std::stoi(match[2]), next[thread]++) << line;
	}
}

TEST(Logger, LongLineStaysWhole)
{
	PipeCapture pipe;
	// Each character takes 3 bytes in UTF-8, so the line is 900,000 bytes long. That is more than
	// a pipe holds by default on Linux, so the logger has to carry on after the pipe fills up.
	String text(300000, U'あ');
	{
		CLogger logger{ pipe.writeEnd() };
		logger.write(LogSeverity::Warning, text);
	}
	const std::string& written = pipe.finish();
	const std::string expectedTail = TextCodec::EncodeUTF8(text) + "\n";
	ASSERT_GT(written.size(), expectedTail.size());
	EXPECT_TRUE(written.ends_with(expectedTail));
	// Only the first 32 bytes are searched, which covers the prefix and keeps the regular
	// expression away from the long text.
	EXPECT_TRUE(std::regex_search(written.substr(0, 32), std::regex{ "^[0-9]+: \\[warning\\] " }));
}

TEST(Logger, DisabledLoggerWritesNothing)
{
	PipeCapture pipe;
	{
		CLogger logger{ pipe.writeEnd() };
		logger.setEnabled(false);
		// Dropped, not held back: after the logger is enabled again, only the second line arrives.
		logger.write(LogSeverity::Error, U"hidden");
		logger.setEnabled(true);
		logger.write(LogSeverity::Error, U"shown");
	}
	const std::vector<std::string> lines = Lines(pipe.finish());
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_TRUE(lines[0].ends_with("[error]   shown"));
}

TEST(Logger, ClosedPipeIsIgnored)
{
	int fds[2];
	ASSERT_EQ(::pipe(fds), 0);
	::close(fds[0]);
	// A write to a pipe without a reader raises SIGPIPE, which ends the process by default. While
	// it is ignored, the write fails with an error instead, and that is the case under test.
	const auto previous = std::signal(SIGPIPE, SIG_IGN);
	{
		CLogger logger{ fds[1] };
		logger.write(LogSeverity::Info, U"nobody reads this");
		// A descriptor number that is not expected to be open, so the write fails in another way
		// than on the closed pipe.
		CLogger badDescriptor{ 9999 };
		badDescriptor.write(LogSeverity::Info, U"nor this");
	}
	std::signal(SIGPIPE, previous);
	::close(fds[1]);
	// There is nothing to compare: the test passes when both writes return without a crash or an
	// exception.
	SUCCEED();
}

TEST(Logger, NothingIsWrittenWithoutAnEngine)
{
	// Capture starts before the engine exists and ends after it is gone, so lines written too
	// early or too late would be seen.
	StderrCapture capture;
	WriteEngineLog(LogSeverity::Error, U"before");
	{
		VelkorEngine engine{ detail::MakeFactoryTable(1) };
		WriteEngineLog(LogSeverity::Info, U"during");
	}
	WriteEngineLog(LogSeverity::Error, U"after");
	const std::vector<std::string> lines = Lines(capture.finish());
	// The line written while the engine lived, then the engine's own termination lines.
	ASSERT_EQ(lines.size(), 3u);
	// Being first also shows that "before" was dropped and not kept until an engine existed.
	EXPECT_TRUE(lines[0].ends_with("[info]    during"));
	EXPECT_TRUE(lines[1].ends_with("[info]    ✅ Velkor engine has terminated"));
	EXPECT_TRUE(lines[2].find("[info]    ℹ️ ") != std::string::npos);
}

namespace
{
	/// The engine-thread body of a headless program, as a child process runs it.
	void RunHeadlessProgram()
	{
		{
			// No audio device here: SDL's dummy driver, without the ALSA library's complaints.
			::setenv("SDL_AUDIODRIVER", "dummy", 0);
			VelkorEngine engine;
			detail::InitializeEngine();
			// Exit is called in the body of frame 3, and the following Update returns false and
			// ends the loop. That gives the log its line about System::Exit.
			for (int frame = 0; System::Update(); ++frame)
			{
				if (frame == 3)
				{
					System::Exit();
				}
			}
		}
		// exit does not destroy local objects. The engine therefore lives in the inner block, so
		// that its termination lines are written before the process ends.
		std::exit(0);
	}

	[[nodiscard]] bool CheckHeadlessLog(const std::string& err)
	{
		std::vector<std::string> lines = Lines(err);
		// The audio component's start-up lines depend on the machine's device and libraries, the font and
		// SoundFont components' on what the user's cache already holds (on a fresh machine, until another program
		// has filled it, this program finds no SoundFont at all).
		std::erase_if(lines, [](const std::string& line) {
			return (line.find("🎧 Audio backend: ") != std::string::npos) ||
				(line.find("ℹ️ SoundTouch is available") != std::string::npos) ||
				(line.find("fontCacheDirectory: ") != std::string::npos) ||
				(line.find("ℹ️ Engine font `") != std::string::npos) ||
				(line.find("Engine soundfont `") != std::string::npos) ||
				(line.find("SimpleGUI: MSDF fonts are not available") != std::string::npos) ||
				(line.find("CFont_Headless::init(): Failed to create default ") != std::string::npos);
		});
		// Keeps the fixed indexes 0 to 8 and those counted from the end within the list. A log
		// this short is a failure anyway.
		if (lines.size() < 10)
		{
			return false;
		}
		for (const std::string& line : lines)
		{
			if (!std::regex_match(line, LinePattern))
			{
				return false;
			}
		}
		// Skips the bracket and the 4 spaces that pad "[info]", so the position is right for
		// labels of four letters only.
		const auto text = [&lines](const std::size_t i) { return lines[i].substr(lines[i].find(']') + 5); };
		const std::regex dateTime{ "ℹ️ [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}" };
		// The first nine lines and the last three are fixed in their order; lines between them
		// need only match the general pattern, so a component may add its own there.
		return std::regex_match(text(0), dateTime) &&
			(text(1) == "ℹ️ Velkor Engine (0.6.16) Linux Desktop [Release build]") &&
			std::regex_match(text(2), std::regex{ "ℹ️ Linux kernel version: [0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+" }) &&
			std::regex_match(text(3),
				std::regex{ "ℹ️ CPU: .* [0-9]+\\.[0-9]+\\.[0-9]+ \\(CPU packages: [0-9]+, Physical CPUs: [0-9]+, "
							"Logical CPUs: [1-9][0-9]*\\)" }) &&
			std::regex_match(text(4),
				std::regex{ "ℹ️ Memory: \\[Physical Available: [0-9.]+[KMGT]?i?B Total: [0-9.]+[KMGT]?i?B\\] "
							"\\[Virtual: Available: [0-9.]+[KMGT]?i?B Total: 128TiB\\]" }) &&
			(text(5) == "ℹ️ Connected displays: 0") && (text(6) == "⌛ Preparing for setup...") &&
			(text(7).rfind("Default Screenshot directory: \"", 0) == 0) &&
			(text(8) == "✅ Velkor engine has initialized") &&
			(text(lines.size() - 3) == "🚪 System::Update(): System::Exit() has called") &&
			(text(lines.size() - 2) == "✅ Velkor engine has terminated") &&
			std::regex_match(text(lines.size() - 1), dateTime);
	}
}

// GoogleTest runs suites whose names end in DeathTest before the others, so the child is started
// before the tests above have created threads.
TEST(LoggerDeathTest, HeadlessRunLogsStartUpAndTerminationLines)
{
	// The program runs in a child process and has to exit with code 0. Its standard error is
	// handed to CheckHeadlessLog, which accepts or rejects it as a whole.
	EXPECT_EXIT(RunHeadlessProgram(), ::testing::ExitedWithCode(0), ::testing::Truly(CheckHeadlessLog));
}
