#pragma once
#include "engine/audio/output/IMixerOutput.hpp"

namespace vlk::detail
{
	/// No device and no thread: whoever holds the mixer calls `render`.
	class OfflineMixerOutput final : public IMixerOutput
	{
	public:
		explicit OfflineMixerOutput(const uint32 sampleRate) noexcept
			: m_sampleRate{ sampleRate }
		{}

		[[nodiscard]] String name() const override { return String{ U"Offline" }; }

		[[nodiscard]] uint32 sampleRate() const override { return m_sampleRate; }

		[[nodiscard]] uint32 bufferSize() const override { return 0; }

		void stop() override {}

	private:
		uint32 m_sampleRate;
	};
}
