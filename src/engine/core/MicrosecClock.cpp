/*
 * Sends the elapsed microseconds with their unit to the log, standard output, the print overlay or
 * a format buffer; each call reads the clock anew, so successive reports can differ.
 */
#include "engine/core/MicrosecClock.hpp"
#include "engine/core/ClockReport.hpp"
#include "engine/text/Format.hpp"

namespace vlk
{
	void MicrosecClock::log() const
	{
		detail::LogClockText(detail::ClockText(us(), U"us"));
	}

	void MicrosecClock::console() const
	{
		detail::ConsoleClockText(detail::ClockText(us(), U"us"));
	}

	void MicrosecClock::print() const
	{
		detail::PrintClockText(detail::ClockText(us(), U"us"));
	}

	void FormatValueInto(FormatBuffer& buffer, const MicrosecClock& value)
	{
		FormatValueInto(buffer, value.us());
		buffer.text.append(U"us");
	}
}
