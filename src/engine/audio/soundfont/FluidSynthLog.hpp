// velkor: internal
#pragma once

namespace vlk::detail
{
	/// Sends FluidSynth's messages of every level to the engine log at Trace instead of stderr. FluidSynth keeps
	/// this setting process-wide; calling it again changes nothing.
	void RouteFluidSynthLog();
}
