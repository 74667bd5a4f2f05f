#include <gtest/gtest.h>
#include <string>
#include <fcntl.h>
#include <unistd.h>
#include "engine/core/engine/CConsole.hpp"
#include "engine/core/engine/Console.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/text/String.hpp"

using namespace vlk;

namespace
{
	/// Standard output into a pipe while the object lives; reads what reached the pipe without flushing the stream.
	class StdoutPipe
	{
	public:
		StdoutPipe()
		{
			std::fflush(stdout);
			EXPECT_EQ(::pipe(m_fds), 0);
			::fcntl(m_fds[0], F_SETFL, O_NONBLOCK);
			m_saved = ::dup(STDOUT_FILENO);
			::dup2(m_fds[1], STDOUT_FILENO);
		}

		~StdoutPipe()
		{
			std::fflush(stdout);
			::dup2(m_saved, STDOUT_FILENO);
			::close(m_saved);
			::close(m_fds[0]);
			::close(m_fds[1]);
		}

		StdoutPipe(const StdoutPipe&) = delete;
		StdoutPipe& operator=(const StdoutPipe&) = delete;

		[[nodiscard]] std::string available() const
		{
			std::string text;
			char buffer[256];
			for (ssize_t n; (n = ::read(m_fds[0], buffer, sizeof(buffer))) > 0;)
			{
				text.append(buffer, static_cast<std::size_t>(n));
			}
			return text;
		}

	private:
		int m_fds[2] = { -1, -1 };

		int m_saved = -1;
	};
}

TEST(ConsoleOutput, OpensTheConsoleAndWritesWholeFlushedLines)
{
	VelkorEngine engine{ detail::MakeFactoryTable(1) };
	const auto& console = dynamic_cast<const CConsole&>(*engine.get<IVelkorConsole>());
	ASSERT_FALSE(console.isOpened());
	std::string seen;
	{
		StdoutPipe pipe;
		Console::write(String{ U"速度 " });
		EXPECT_TRUE(console.isOpened());
		seen = pipe.available();
		Console::writeln(String{ U"12ms" });
		// The line form flushes: all of it is there without the stream being flushed by anyone else.
		seen += pipe.available();
		Console::writeln(String{ U"a\xD800" });
		seen += pipe.available();
	}
	EXPECT_EQ(seen, "速度 12ms\na\xEF\xBF\xBD\n");
}
