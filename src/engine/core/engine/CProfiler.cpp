/*
 * Counts frames over windows of at least a second and gathers per-frame statistics from the other
 * components. init starts the first window; endFrame then counts each frame, publishes the count
 * when a window closes and refreshes the statistics. The getters and the title text only read what
 * endFrame left, so the frame rate stays the same between window ends.
 */
#include "engine/core/engine/CProfiler.hpp"
#include <fmt/xchar.h>
#include <algorithm>
#include <limits>
#include "engine/audio/IVelkorAudio.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/IVelkorFont.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/2d/Renderer2DStat.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"
#include "engine/window/IVelkorWindow.hpp"

namespace vlk
{
	CProfiler::CProfiler() noexcept
		: m_clock{ &Time::GetMillisec }
	{}

	void CProfiler::init()
	{
		m_windowStart = m_clock();
	}

	void CProfiler::endFrame()
	{
		const uint64 now = m_clock();
		// A window opened at 5000 ms still counts a frame at 5999 and is closed by one at 6000.
		// The count is not scaled to the window's real length: 30 frames before a close at 1500 ms
		// give 30, not 20.
		if ((now - m_windowStart) > 999)
		{
			// The frame that closes a window is the first of the next one.
			m_fps = m_frameCounter;
			m_windowStart = now;
			m_frameCounter = 1;
		}
		else
		{
			++m_frameCounter;
		}

		const Renderer2DStat& stat2D = VELKOR_ENGINE(Renderer2D)->getStat();
		m_stat.drawCalls = stat2D.drawCalls;
		m_stat.triangleCount = stat2D.triangleCount;
		m_stat.textureCount = static_cast<uint32>(VELKOR_ENGINE(Texture)->getTextureCount());
		m_stat.fontCount = static_cast<uint32>(VELKOR_ENGINE(Font)->getFontCount());
		IVelkorAudio* audio = VELKOR_ENGINE(Audio);
		// Caps a count at the largest uint32 instead of letting the cast wrap it to a small
		// number.
		const auto narrow = [](const std::size_t count) {
			return static_cast<uint32>(std::min<std::size_t>(count, std::numeric_limits<uint32>::max()));
		};
		m_stat.audioCount = narrow(audio->getAudioCount());
		m_stat.activeVoiceCount = narrow(audio->getActiveVoiceCount());
	}

	void CProfiler::beginPresent()
	{}

	int32 CProfiler::getFPS() const
	{
		return m_fps;
	}

	String CProfiler::getTitleText() const
	{
		const IVelkorRenderer* renderer = VELKOR_ENGINE(Renderer);
		const WindowState& state = VELKOR_ENGINE(Window)->getState();
		const Point scene = renderer->sceneBufferSize();
		const std::u32string_view name = renderer->getName();
		return String{ fmt::format(U"{} | {} FPS | F {}x{} | V {}x{} | S {}x{}", name, m_fps, state.frameBufferSize.x,
			state.frameBufferSize.y, state.virtualSize.x, state.virtualSize.y, scene.x, scene.y) };
	}

	const detail::ProfilerStat& CProfiler::getStat() const
	{
		return m_stat;
	}

	void CProfiler::setClockFunction(const ClockFunction clock) noexcept
	{
		// Null restores the default clock. The window start keeps the old clock's reading, so call
		// init after a change to begin a window on the new one.
		m_clock = clock ? clock : &Time::GetMillisec;
	}
}
