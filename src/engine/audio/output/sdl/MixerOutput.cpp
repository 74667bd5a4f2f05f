// The SDL2 device output, device work only: SDL's audio thread calls `Callback`, which renders the mixer (taking the
// mixer's lock) or gives silence while no mixer is attached. `stop` closes or pauses the device before it clears the
// mixer pointer; SDL returns from either only once no callback runs, so a callback never meets a mixer that is gone.
#include "engine/audio/output/sdl/MixerOutput.hpp"
#include <SDL.h>
#include <cstring>
#include "engine/audio/mixer/Mixer.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		std::atomic<bool> g_leaveToProcessEnd{ false };

		std::atomic<bool> g_leftToProcessEnd{ false };
	}

	std::unique_ptr<SDLMixerOutput> SDLMixerOutput::Open()
	{
		std::unique_ptr<SDLMixerOutput> output{ new SDLMixerOutput };
		if ((SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) && output->openDevice())
		{
			return output;
		}
		WriteEngineLog(LogSeverity::Warning, U"⚠️ No audio device ({0}); using the dummy driver",
			TextCodec::DecodeUTF8(SDL_GetError()));
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		// Named directly: an SDL_AUDIODRIVER variable would beat a hint.
		if (SDL_AudioInit("dummy") == 0)
		{
			output->m_dummyInit = true;
			if (output->openDevice())
			{
				return output;
			}
			SDL_AudioQuit();
		}
		throw EngineError{ U"Failed to initialize audio engine" };
	}

	bool SDLMixerOutput::openDevice()
	{
		SDL_AudioSpec info{};
		// Fails on ALSA: then 48000.
		int rate = 48000;
		if ((SDL_GetDefaultAudioInfo(nullptr, &info, 0) == 0) && (0 < info.freq))
		{
			rate = info.freq;
		}
		SDL_AudioSpec want{};
		want.freq = rate;
		want.format = AUDIO_F32SYS;
		want.channels = 2;
		want.samples = 1024;
		want.callback = &Callback;
		want.userdata = this;
		SDL_AudioSpec have{};
		m_device = SDL_OpenAudioDevice(
			nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
		if (m_device == 0)
		{
			return false;
		}
		m_open = true;
		m_sampleRate = static_cast<uint32>(have.freq);
		m_bufferSize = have.samples;
		const char* driver = SDL_GetCurrentAudioDriver();
		m_name = U"SDL2 (" + TextCodec::DecodeUTF8(driver ? driver : "unknown") + U")";
		return true;
	}

	SDLMixerOutput::~SDLMixerOutput()
	{
		stop();
	}

	void SDLMixerOutput::start(Mixer& mixer)
	{
		m_mixer.store(&mixer, std::memory_order_release);
		SDL_PauseAudioDevice(m_device, 0);
	}

	void SDLMixerOutput::stop()
	{
		if (!m_open)
		{
			return;
		}
		if (g_leaveToProcessEnd.load(std::memory_order_acquire))
		{
			// Waits for a running callback; the device thread calls none again and plays silence until the exit.
			SDL_PauseAudioDevice(m_device, 1);
			m_open = false;
			m_mixer.store(nullptr, std::memory_order_release);
			g_leftToProcessEnd.store(true, std::memory_order_release);
			return;
		}
		// Waits for a running callback.
		SDL_CloseAudioDevice(m_device);
		m_open = false;
		m_mixer.store(nullptr, std::memory_order_release);
		if (m_dummyInit)
		{
			SDL_AudioQuit();
		}
		else
		{
			SDL_QuitSubSystem(SDL_INIT_AUDIO);
		}
	}

	void SDLMixerOutput::LeaveDevicesToProcessEnd() noexcept
	{
		g_leaveToProcessEnd.store(true, std::memory_order_release);
	}

	void SDLMixerOutput::QuitSDL() noexcept
	{
		if (!g_leftToProcessEnd.load(std::memory_order_acquire))
		{
			SDL_Quit();
			return;
		}
		SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_EVERYTHING) & ~SDL_INIT_AUDIO);
	}

	void SDLMixerOutput::Callback(void* user, unsigned char* stream, const int length)
	{
		auto* self = static_cast<SDLMixerOutput*>(user);
		const std::size_t frames = static_cast<std::size_t>(length) / (2 * sizeof(float));
		if (Mixer* mixer = self->m_mixer.load(std::memory_order_acquire))
		{
			mixer->render(reinterpret_cast<float*>(stream), frames);
		}
		else
		{
			std::memset(stream, 0, static_cast<std::size_t>(length));
		}
	}
}
