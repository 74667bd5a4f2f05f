#pragma once
#include <memory>
#include "engine/audio/codec/WAVEReader.hpp"
#include "engine/audio/mixer/MixerSource.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// A WAVE file or embedded resource read while it plays, block by block, never past its data.
	class WAVEStreamSource final : public MixerStreamSource
	{
	public:
		/// False (with the decoder's line) when the header does not read.
		bool load(StringView path);

		[[nodiscard]] std::unique_ptr<IMixerStream> open() const override;

		[[nodiscard]] uint64 frames() const noexcept override { return m_info.frameCount; }

	private:
		String m_path;

		WAVEStreamInfo m_info;
	};
}
