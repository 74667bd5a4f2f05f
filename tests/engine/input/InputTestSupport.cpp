/*
 * Gathers engine log lines in one process-wide list under a mutex and builds the engine the input
 * tests run on. A capture empties the list before it installs its observer, so it starts with no
 * lines of an earlier test.
 */
#include "InputTestSupport.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::test
{
	namespace
	{
		std::mutex g_logMutex;

		std::vector<std::string> g_lines;

		void Observe(LogSeverity, const StringView text)
		{
			std::lock_guard lock{ g_logMutex };
			g_lines.push_back(TextCodec::EncodeUTF8(text));
		}
	}

	LogCapture::LogCapture()
	{
		static_cast<void>(take());
		detail::SetEngineLogObserver(&Observe);
	}

	LogCapture::~LogCapture()
	{
		detail::SetEngineLogObserver(nullptr);
	}

	std::vector<std::string> LogCapture::take()
	{
		std::lock_guard lock{ g_logMutex };
		return std::exchange(g_lines, {});
	}

	std::vector<std::string> LogCapture::takeContaining(const std::string& text)
	{
		std::vector<std::string> result;
		// Lines without the text are dropped as well: take() has already emptied the list.
		for (std::string& line : take())
		{
			if (line.find(text) != std::string::npos)
			{
				result.push_back(std::move(line));
			}
		}
		return result;
	}

	InputEngine::InputEngine(const VelkorEngine::FactoryTable table)
		: m_engine{ std::make_unique<VelkorEngine>(table) }
	{}

	VelkorEngine::FactoryTable InputEngine::Table()
	{
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
		table[IVelkorWindow::EngineSlot] = []() -> IVelkorComponent* {
			return static_cast<IVelkorWindow*>(new TestWindow);
		};
		return table;
	}

	TestWindow& InputEngine::window() const
	{
		// Needs a table whose window slot makes a TestWindow, as Table() does; for another window
		// type the cast gives null.
		return *dynamic_cast<TestWindow*>(m_engine->get<IVelkorWindow>());
	}
}
