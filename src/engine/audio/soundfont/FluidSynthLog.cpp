#include "engine/audio/soundfont/FluidSynthLog.hpp"
#include <fluidsynth.h>
#include "engine/core/log/EngineLog.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		void WriteFluidSynthLine(int, const char* message, void*)
		{
			if (message)
			{
				WriteEngineLog(LogSeverity::Trace, U"FluidSynth: " + TextCodec::DecodeUTF8(message));
			}
		}
	}

	void RouteFluidSynthLog()
	{
		// Once, whichever render thread comes first.
		[[maybe_unused]] static const bool routed = [] {
			for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
			{
				fluid_set_log_function(level, &WriteFluidSynthLine, nullptr);
			}
			return true;
		}();
	}
}
