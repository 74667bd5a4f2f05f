#pragma once
#include <cstddef>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// Where the mixer's frames go: a device whose thread pulls them, or nowhere (offline rendering).
	class IMixerOutput
	{
	public:
		virtual ~IMixerOutput() = default;

		/// The back end as opened, e.g. "SDL2 (pulseaudio)" or "Offline".
		[[nodiscard]] virtual String name() const = 0;

		[[nodiscard]] virtual uint32 sampleRate() const = 0;

		[[nodiscard]] virtual uint32 bufferSize() const = 0;

		/// Stops pulling frames; returns once no render is running.
		virtual void stop() = 0;
	};
}
