// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// The clocks' reading as text: the count and the unit without a space, "12ms".
	[[nodiscard]] String ClockText(uint64 count, StringView unit);

	/// One line of the engine log at the application level.
	void LogClockText(StringView text);

	/// The text and a line end on standard output.
	void ConsoleClockText(StringView text);

	/// One line on the print overlay.
	void PrintClockText(StringView text);
}
