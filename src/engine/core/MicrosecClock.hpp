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

	private:
		uint64 m_start = Time::GetMicrosec();
	};

	/// The elapsed count, then "us": "12us".
	void FormatValueInto(FormatBuffer& buffer, const MicrosecClock& value);
}
