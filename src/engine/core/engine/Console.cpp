/*
 * Turns text into bytes of the system code page and sends them to standard output through one
 * shared helper, which opens the console first if an engine exists.
 */
#include "engine/core/engine/Console.hpp"
#include <cstdio>
#include <string>
#include "engine/core/component/IVelkorConsole.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::Console
{
	namespace
	{
		void Write(std::string bytes, const bool endLine)
		{
			// Without an engine the open step is skipped and the bytes still go to standard
			// output.
			if (const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire))
			{
				engine->get<IVelkorConsole>()->open();
			}
			if (endLine)
			{
				// Appended before the write so that text and line end leave in the same call.
				bytes.push_back('\n');
			}
			// One call per write: the stream's own lock keeps lines from other threads whole.
			std::fwrite(bytes.data(), 1, bytes.size(), stdout);
			if (endLine)
			{
				std::fflush(stdout);
			}
		}
	}

	void write(const String& text)
	{
		Write(TextCodec::ToANSI(text), false);
	}

	void writeln(const String& text)
	{
		Write(TextCodec::ToANSI(text), true);
	}
}
