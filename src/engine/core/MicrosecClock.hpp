#pragma once
#include "engine/core/Time.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	struct FormatBuffer;

	/// Microseconds since construction, for quick measurements; its text form is "34us".
	class MicrosecClock
	{
	public:
		[[nodiscard]] uint64 us() const noexcept { return Time::GetMicrosec() - m_start; }

		/// "34us" as one line of the engine log at the application level.
		void log() const;

		/// "34us" and a line end on standard output.
		void console() const;

		/// "34us" as one line on the print overlay.
		void print() const;

	private:
		uint64 m_start = Time::GetMicrosec();
	};

	/// The elapsed count, then "us": "34us".
	void FormatValueInto(FormatBuffer& buffer, const MicrosecClock& value);
}
