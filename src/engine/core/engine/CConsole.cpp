/*
 * Lends the process's standard streams to the console: open stores the pointers, while close and
 * the destructor flush the output and drop them.
 */
#include "engine/core/engine/CConsole.hpp"

namespace vlk
{
	CConsole::~CConsole()
	{
		forgetStreams();
	}

	void CConsole::open()
	{
		if (m_opened.load(std::memory_order_acquire))
		{
			return;
		}
		m_output = stdout;
		m_input = stdin;
		m_error = stderr;
		// Set last, with release order, so a thread that sees the flag set by an acquire load also
		// sees the stream pointers.
		m_opened.store(true, std::memory_order_release);
	}

	void CConsole::close()
	{
		// The flag stays set: a console closed once is not opened again.
		if (m_opened.load(std::memory_order_acquire))
		{
			forgetStreams();
		}
	}

	void CConsole::cancelSelection()
	{}

	void CConsole::restoreCodePage()
	{}

	void CConsole::setUTF8CodePage()
	{}

	void CConsole::forgetStreams() noexcept
	{
		// Null before the first open and after a close, so a repeated call flushes nothing.
		if (m_output)
		{
			std::fflush(m_output);
		}
		m_error = nullptr;
		m_input = nullptr;
		m_output = nullptr;
	}
}
