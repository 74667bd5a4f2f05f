/*
 * Measures elapsed ticks of the processor's time-stamp counter and reports them as text.
 */
#include "engine/core/RDTSCClock.hpp"
#include <x86intrin.h>
#include "engine/core/ClockReport.hpp"
#include "engine/text/Format.hpp"

namespace vlk
{
	RDTSCClock::RDTSCClock() noexcept
		: m_start{ __rdtsc() }
	{}

	uint64 RDTSCClock::cycles() const noexcept
	{
		// __rdtsc does not wait for earlier instructions to finish, so very short measurements are
		// approximate. On processors with a constant-rate counter, the ticks can differ from core
		// clock cycles.
		return __rdtsc() - m_start;
	}

	void RDTSCClock::log() const
	{
		detail::LogClockText(detail::ClockText(cycles(), U"cycles"));
	}

	void RDTSCClock::console() const
	{
		detail::ConsoleClockText(detail::ClockText(cycles(), U"cycles"));
	}

	void RDTSCClock::print() const
	{
		detail::PrintClockText(detail::ClockText(cycles(), U"cycles"));
	}

	void FormatValueInto(FormatBuffer& buffer, const RDTSCClock& value)
	{
		FormatValueInto(buffer, value.cycles());
		buffer.text.append(U"cycles");
	}
}
