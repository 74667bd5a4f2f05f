// velkor: internal
#pragma once
#include <memory>
#include "engine/audio/mixer/MixerSource.hpp"

namespace vlk
{
	class IAudioSampleStream;
}

namespace vlk::detail
{
	class DynamicAudioSource;

	/// One voice's reading of a dynamic sound: the program's stream answers every read in full until it has ended.
	/// An exception from the program ends the voice with one Fail line, instead of leaving the device thread.
	class DynamicAudioInstance final : public IMixerStream
	{
	public:
		explicit DynamicAudioInstance(const DynamicAudioSource& source) noexcept
			: m_source{ &source }
		{}

		std::size_t getAudio(float* left, float* right, std::size_t frames) override;

		[[nodiscard]] bool hasEnded() const override;

		void rewind() override;

	private:
		const DynamicAudioSource* m_source;

		bool m_failed = false;

		/// The voice ends, and the first failure is logged.
		void fail(const char* what) noexcept;
	};

	/// A sound whose samples a program supplies while it plays, at the given rate. Its length is the most the mixer
	/// counts (2^32 - 1 frames, 27 hours at 44.1 kHz), so only the stream ends it.
	class DynamicAudioSource final : public MixerStreamSource
	{
	public:
		static constexpr uint64 Frames = 0xFFFF'FFFFull;

		DynamicAudioSource(std::shared_ptr<IAudioSampleStream> stream, uint32 sampleRate);

		~DynamicAudioSource() override;

		[[nodiscard]] std::unique_ptr<IMixerStream> open() const override;

		[[nodiscard]] uint64 frames() const noexcept override { return Frames; }

		[[nodiscard]] IAudioSampleStream& stream() const noexcept { return *m_stream; }

	private:
		std::shared_ptr<IAudioSampleStream> m_stream;
	};
}
