// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	namespace detail
	{
		/// Object counts taken at the end of the last frame.
		struct ProfilerStat
		{
			uint32 drawCalls = 0;

			uint32 triangleCount = 0;

			uint32 textureCount = 0;

			uint32 fontCount = 0;

			uint32 audioCount = 0;

			uint32 activeVoiceCount = 0;
		};
	}

	/// Profiler component (engine slot 42).
	class IVelkorProfiler : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Profiler;

		/// Starts the first one-second window.
		virtual void init() = 0;

		/// Counts the frame and refreshes the statistics; once per frame after present.
		virtual void endFrame() = 0;

		/// Called before present; nothing to do yet.
		virtual void beginPresent() = 0;

		/// Frames of the last complete window of at least one second (1 during the first second).
		[[nodiscard]] virtual int32 getFPS() const = 0;

		/// "{renderer} | {fps} FPS | F {w}x{h} | V {w}x{h} | S {w}x{h}" for a window title.
		[[nodiscard]] virtual String getTitleText() const = 0;

		[[nodiscard]] virtual const detail::ProfilerStat& getStat() const = 0;
	};
}
