#include "engine/audio/CSoundFont.hpp"
#include "engine/audio/Wave.hpp"

namespace vlk
{
	// Not ready: every render gives the empty wave and leaves the note lists as they are.

	Wave CSoundFont::render(GMInstrument, uint8, const Duration&, const Duration&, double, uint32) const
	{
		return {};
	}

	Wave CSoundFont::renderMIDI(IReader&, MIDINoteLists&, uint32, const Duration&) const
	{
		return {};
	}

	Wave CSoundFont::renderMIDI(StringView, MIDINoteLists&, uint32, const Duration&) const
	{
		return {};
	}
}
