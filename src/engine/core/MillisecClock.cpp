/*
 * Reports the milliseconds since construction, with their unit, through the log, standard output,
 * the print overlay or a format buffer; reporting neither stops nor restarts the count.
 */
#include "engine/core/MillisecClock.hpp"
#include "engine/core/ClockReport.hpp"
#include "engine/text/Format.hpp"

namespace vlk
{
	void MillisecClock::log() const
	{
		detail::LogClockText(detail::ClockText(ms(), U"ms"));
	}

	void MillisecClock::console() const
	{
		detail::ConsoleClockText(detail::ClockText(ms(), U"ms"));
	}

	void MillisecClock::print() const
	{
		detail::PrintClockText(detail::ClockText(ms(), U"ms"));
	}

	void FormatValueInto(FormatBuffer& buffer, const MillisecClock& value)
	{
		FormatValueInto(buffer, value.ms());
		buffer.text.append(U"ms");
	}
}
