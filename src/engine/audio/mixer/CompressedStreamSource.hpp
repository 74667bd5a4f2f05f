// velkor: internal
#pragma once
#include <memory>
#include "engine/audio/AudioFormat.hpp"
#include "engine/audio/mixer/MixerSource.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// An MP3, FLAC or Ogg Vorbis file or embedded resource decoded while it plays. Each voice's stream has its own
	/// decoder; the decode worker keeps about half a second decoded ahead of it, and a read that finds too little
	/// decodes the rest itself, so a stream never returns short before its end.
	class CompressedStreamSource final : public MixerStreamSource
	{
	public:
		/// False when the file does not open as the format.
		bool load(StringView path, AudioFormat format);

		/// Decodes the first block (and for a looping source the loop head) on the calling thread.
		[[nodiscard]] std::unique_ptr<IMixerStream> open() const override;

		[[nodiscard]] uint64 frames() const noexcept override { return m_frames; }

	private:
		String m_path;

		AudioFormat m_format = AudioFormat::Unknown;

		uint64 m_frames = 0;
	};

	/// Reads of compressed streams that found too few frames decoded ahead and decoded for themselves, since start.
	[[nodiscard]] uint64 CompressedStreamUnderruns() noexcept;

	/// Seeks of compressed streams that their kept blocks (the first block, the loop head) could not serve, so that
	/// they decoded on the calling thread, since start.
	[[nodiscard]] uint64 CompressedStreamSeekDecodes() noexcept;
}
