#include "engine/core/MicrosecClock.hpp"
#include "engine/text/Format.hpp"

namespace vlk
{
	void FormatValueInto(FormatBuffer& buffer, const MicrosecClock& value)
	{
		FormatValueInto(buffer, value.us());
		buffer.text.append(U"us");
	}
}
