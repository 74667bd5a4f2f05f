#pragma once
#include <algorithm>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The frames a decoder reserves before it decodes: the file's own count and a little more (an encoder's delay
	/// can carry a decode a packet or two past it, and growing a whole wave by one packet copies all of it), but
	/// never more than 16 frames per input byte and 64 Ki frames, so that a count read from a header cannot make a
	/// small input reserve much. Past the reservation the wave grows with what is decoded.
	[[nodiscard]] constexpr uint64 InitialReserveFrames(const uint64 announced, const uint64 inputBytes) noexcept
	{
		const uint64 plausible = ((inputBytes > (UINT64_MAX / 32)) ? UINT64_MAX : ((inputBytes * 16) + 65536));
		const uint64 padded = ((announced > (UINT64_MAX / 2)) ? announced : (announced + (announced / 64) + 4096));
		return std::min(padded, plausible);
	}
}
