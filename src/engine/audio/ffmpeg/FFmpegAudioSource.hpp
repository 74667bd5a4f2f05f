// velkor: internal
#pragma once
#include <memory>
#include "engine/audio/WaveSample.hpp"
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	class IReader;
}

namespace vlk::detail
{
	/// How opening a compressed audio input ended.
	enum class FFmpegOpenResult : uint8
	{
		Opened,
		/// The container could not be opened or probed.
		OpenFailed,
		/// No audio stream, no decoder for it, or no conversion to stereo float.
		ConfigureFailed,
	};

	/// How one decoding step ended.
	enum class FFmpegStep : uint8
	{
		Frames,
		/// End of the data, or the stream changed its rate or channel layout.
		End,
		Error,
	};

	/// The best audio stream of an MP3, M4A, WMA or FLAC input, decoded by FFmpeg into stereo float frames at the
	/// source's rate. It reads the reader on the calling thread only; the reader must outlive it. One per decode,
	/// so decodes on several threads never share a context.
	class FFmpegAudioSource
	{
	public:
		FFmpegAudioSource();
		~FFmpegAudioSource();
		FFmpegAudioSource(const FFmpegAudioSource&) = delete;
		FFmpegAudioSource& operator=(const FFmpegAudioSource&) = delete;

		[[nodiscard]] FFmpegOpenResult open(IReader& reader);

		[[nodiscard]] uint32 sampleRate() const noexcept;

		/// The container's frame count (STREAMINFO, a Xing/LAME header or FFmpeg's estimate); 0 when unknown.
		[[nodiscard]] uint64 lengthFrames() const noexcept;

		/// MP3's exact count, from every packet's duration less the encoder delay and padding they carry, without
		/// decoding; 0 for other codecs. Reads the input to its end: for a source used for nothing else.
		[[nodiscard]] uint64 countMP3Frames();

		/// Appends the frames of the next packet or packets to `out`.
		[[nodiscard]] FFmpegStep decodeMore(Array<WaveSample>& out);

		/// Positions the source so that the next frame appended is `frame` (counted from the stream's first frame).
		[[nodiscard]] bool seek(uint64 frame);

	private:
		struct State;
		std::unique_ptr<State> m_state;
	};
}
