/*
 * Writes a duration as its count of seconds followed by s.
 */
#include "engine/core/Duration.hpp"
#include "engine/text/Format.hpp"

namespace vlk
{
	void FormatValueInto(FormatBuffer& buffer, const Duration& value)
	{
		FormatValueInto(buffer, value.count());
		buffer.text.push_back(U's');
	}
}
