// velkor: internal
#pragma once

namespace vlk::detail
{
	/// Sends FluidSynth's messages of every level to the engine log at Trace instead of stderr. FluidSynth keeps
	/// this setting process-wide; called before each first use of FluidSynth (which opens the library), it acts
	/// once.
	void RouteFluidSynthLog();
}
