#pragma once
#include <atomic>
#include <memory>
#include "engine/audio/output/IMixerOutput.hpp"

namespace vlk::detail
{
	class Mixer;

	/// The SDL2 audio device: 2 float channels at the device's rate; its thread renders the mixer under the mixer
	/// lock. With no usable device it falls back to SDL's dummy driver, which still calls back in real time.
	class SDLMixerOutput final : public IMixerOutput
	{
	public:
		/// Opens the device paused. Throws EngineError "Failed to initialize audio engine" when even the dummy
		/// driver fails.
		[[nodiscard]] static std::unique_ptr<SDLMixerOutput> Open();

		~SDLMixerOutput() override;

		/// Starts pulling frames from the mixer.
		void start(Mixer& mixer);

		[[nodiscard]] String name() const override { return m_name; }

		[[nodiscard]] uint32 sampleRate() const override { return m_sampleRate; }

		[[nodiscard]] uint32 bufferSize() const override { return m_bufferSize; }

		void stop() override;

		/// For the engine's own process entry, once the process is ending: from then on `stop` only silences the
		/// device and leaves it to the process's exit. A close waits for SDL's device thread, which sleeps through
		/// two buffers' drain first (43 ms at 1024 frames and 48 kHz).
		static void LeaveDevicesToProcessEnd() noexcept;

		/// SDL_Quit; after a device was left to the process's end, every part of SDL but audio, whose quit would
		/// close it.
		static void QuitSDL() noexcept;

	private:
		SDLMixerOutput() = default;

		uint32 m_device = 0;

		bool m_dummyInit = false;

		bool m_open = false;

		String m_name;

		uint32 m_sampleRate = 48000;

		uint32 m_bufferSize = 0;

		std::atomic<Mixer*> m_mixer{ nullptr };

		bool openDevice();

		static void Callback(void* user, unsigned char* stream, int length);
	};
}
