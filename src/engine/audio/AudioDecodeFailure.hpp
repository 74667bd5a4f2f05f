#pragma once
#include "engine/text/String.hpp"

namespace vlk
{
	/// What a decoder tells of a decode that gave the empty wave.
	struct AudioDecodeFailure
	{
		/// Empty when the input is not in the decoder's format or is damaged: then no decoder could read it.
		/// Otherwise the input is in that format and something outside it stopped the decode; the text says what,
		/// to follow "was not decoded: " ("the SoundFont `GMGSx.sf2` could not be loaded").
		String cause;
	};
}
