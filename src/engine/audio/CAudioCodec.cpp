#include "engine/audio/CAudioCodec.hpp"
#include "engine/audio/Wave.hpp"

namespace vlk
{
	Wave CAudioCodec::decode(IReader&, AudioFormat) const
	{
		return {};
	}
}
