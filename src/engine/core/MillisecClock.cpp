#include "engine/core/MillisecClock.hpp"
#include "engine/text/Format.hpp"

namespace vlk
{
	void FormatValueInto(FormatBuffer& buffer, const MillisecClock& value)
	{
		FormatValueInto(buffer, value.ms());
		buffer.text.append(U"ms");
	}
}
