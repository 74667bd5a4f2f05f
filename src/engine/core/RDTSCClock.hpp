#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	struct FormatBuffer;

	/// CPU time-stamp counter cycles since construction, for the finest measurements; its text form is
	/// "56cycles". The counter is per core and its rate is the processor's, not a wall-clock unit.
	class RDTSCClock
	{
	public:
		RDTSCClock() noexcept;

		[[nodiscard]] uint64 cycles() const noexcept;

		/// "56cycles" as one line of the engine log at the application level.
		void log() const;

		/// "56cycles" and a line end on standard output.
		void console() const;

		/// "56cycles" as one line on the print overlay.
		void print() const;

	private:
		uint64 m_start = 0;
	};

	/// The elapsed count, then "cycles": "56cycles".
	void FormatValueInto(FormatBuffer& buffer, const RDTSCClock& value);
}
