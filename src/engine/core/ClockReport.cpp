/*
 * Builds the text of a clock reading and sends finished text to the engine log, standard output or
 * the print overlay.
 */
#include "engine/core/ClockReport.hpp"
#include <iostream>
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/font/IVelkorPrint.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	String ClockText(const uint64 count, const StringView unit)
	{
		String text = ToString(count);
		text.append(unit);
		return text;
	}

	void LogClockText(const StringView text)
	{
		WriteEngineLog(LogSeverity::App, text);
	}

	void ConsoleClockText(const StringView text)
	{
		std::cout << TextCodec::EncodeUTF8(text) << '\n' << std::flush;
	}

	void PrintClockText(const StringView text)
	{
		// Without an engine the line is dropped, because the Print component is reached through
		// it.
		if (EngineAvailable())
		{
			VELKOR_ENGINE(Print)->writeln(String{ text });
		}
	}
}
