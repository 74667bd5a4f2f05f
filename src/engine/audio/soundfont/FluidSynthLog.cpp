/*
 * Passes FluidSynth's messages to one shared LibraryLog, created by whichever comes first, a
 * message to write or a flush.
 */
#include "engine/audio/soundfont/FluidSynthLog.hpp"
#include <fluidsynth.h>
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/log/LibraryLog.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] LibraryLog& FluidSynthLog()
		{
			// Never destroyed: FluidSynth may still log while static objects go.
			static LibraryLog* const log = new LibraryLog{ U"FluidSynth: " };
			return *log;
		}

		void WriteFluidSynthLine(int, const char* message, void*)
		{
			// Checked before the decode, so a message costs no conversion while the engine log is
			// inactive.
			if (message && IsEngineLogActive())
			{
				FluidSynthLog().write(LogSeverity::Trace, TextCodec::DecodeUTF8(message));
			}
		}
	}

	void FlushFluidSynthLog()
	{
		FluidSynthLog().flush();
	}

	void RouteFluidSynthLog()
	{
		// Once, whichever render thread comes first.
		[[maybe_unused]] static const bool routed = [] {
			// LAST_LOG_LEVEL is one past the last real level, so the loop stops before it.
			for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
			{
				fluid_set_log_function(level, &WriteFluidSynthLine, nullptr);
			}
			return true;
		}();
	}
}
