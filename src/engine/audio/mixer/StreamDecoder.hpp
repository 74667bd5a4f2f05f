// velkor: internal
#pragma once
#include <memory>
#include "engine/audio/AudioFormat.hpp"
#include "engine/audio/WaveSample.hpp"
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// One reading of a compressed file with its own reader and library state: frames in order from any frame.
	class IStreamDecoder
	{
	public:
		virtual ~IStreamDecoder() = default;

		/// Appends the next frames; false at the end of the data or on an error.
		virtual bool decode(Array<WaveSample>& out) = 0;

		/// Goes to the frame, exactly: the next frame appended is that one. False when the library cannot.
		virtual bool seek(uint64 frame) = 0;

		/// A count better than the header's, found by reading the file through (MP3 packets); 0 when the header's
		/// stands. The decoder is used for nothing else afterwards.
		[[nodiscard]] virtual uint64 scanFrames() { return 0; }
	};

	struct StreamDecoderInfo
	{
		uint32 sampleRate = 0;

		/// The library's count: FLAC's STREAMINFO, MP3's Xing/LAME header or FFmpeg's estimate, ov_pcm_total.
		uint64 frames = 0;
	};

	/// MP3 and FLAC through FFmpeg. Null when the file does not open.
	[[nodiscard]] std::unique_ptr<IStreamDecoder> OpenFFmpegStreamDecoder(StringView path, StreamDecoderInfo& info);

	/// Ogg Vorbis through vorbisfile. Null when the file does not open or is not mono or stereo.
	[[nodiscard]] std::unique_ptr<IStreamDecoder> OpenVorbisStreamDecoder(StringView path, StreamDecoderInfo& info);

	/// The decoder for a streamed format; null for formats that are not streamed.
	[[nodiscard]] std::unique_ptr<IStreamDecoder> OpenStreamDecoder(
		AudioFormat format, StringView path, StreamDecoderInfo& info);
}
