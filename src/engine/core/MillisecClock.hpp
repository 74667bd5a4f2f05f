#pragma once
#include "engine/core/Time.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	struct FormatBuffer;

	/// Milliseconds since construction, for quick measurements; its text form is "12ms".
	class MillisecClock
	{
	public:
		[[nodiscard]] uint64 ms() const noexcept { return Time::GetMillisec() - m_start; }

		/// "12ms" as one line of the engine log at the application level.
		void log() const;

		/// "12ms" and a line end on standard output.
		void console() const;

		/// "12ms" as one line on the print overlay.
		void print() const;

	private:
		uint64 m_start = Time::GetMillisec();
	};

	/// The elapsed count, then "ms": "12ms".
	void FormatValueInto(FormatBuffer& buffer, const MillisecClock& value);
}
