// velkor: internal
#pragma once

namespace vlk::detail
{
	/// Sends FluidSynth's messages of every level to the engine log at Trace instead of stderr, a repeated one a
	/// few times and then counted (LibraryLog). FluidSynth keeps this setting process-wide; called before each
	/// first use of FluidSynth (which opens the library), it acts once.
	void RouteFluidSynthLog();

	/// Writes the counts of FluidSynth's messages held back so far; each render calls it at its end.
	void FlushFluidSynthLog();
}
