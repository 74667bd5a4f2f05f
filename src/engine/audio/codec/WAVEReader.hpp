#pragma once
#include <cstddef>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class IReader;
	struct WaveSample;

	/// How a WAVE file stores one sample.
	enum class WAVESampleType : uint8
	{
		/// Unsigned 8-bit: u / 127.5 - 1.
		UInt8,

		/// Signed 16-bit: s / 32768.
		Int16,

		/// Signed 24-bit, low byte first; the lowest 8 bits are dropped: trunc(v / 256) / 32768.
		Int24,

		/// IEEE float, taken as it is.
		Float32,
	};

	/// What the header walk of a RIFF/WAVE file found: the sample format and where the frames lie.
	struct WAVEStreamInfo
	{
		WAVESampleType sampleType = WAVESampleType::Int16;

		/// 1 or 2.
		uint16 channels = 0;

		/// Never 0.
		uint32 sampleRate = 0;

		/// Bytes of one frame of all channels.
		uint32 frameSize = 0;

		/// Absolute reader position of the first sample byte.
		int64 dataOffset = 0;

		/// The data chunk's own size field.
		uint64 announcedBytes = 0;

		/// Bytes the reader holds from dataOffset on.
		uint64 presentBytes = 0;

		/// The frames of the wave. The announced size is believed up to twice the bytes present (frames the file
		/// lacks stay silent); beyond that only the whole frames present count.
		uint64 frameCount = 0;

		/// Whether frameCount was cut down to the frames present.
		bool boundedToPresent = false;
	};

	namespace detail
	{
		/// Frames converted at a time; readers of WAVE data hold one buffer of this many frames.
		inline constexpr std::size_t WAVEBlockFrames = 16384;

		/// Walks the chunks of a RIFF/WAVE file from the reader's position: "fmt " then "data", passing over every
		/// other chunk wherever it stands, and judges the format before anything is allocated. False with the
		/// reason in `failure` when the file cannot be read as WAVE.
		[[nodiscard]] bool ReadWAVEHeader(IReader& reader, WAVEStreamInfo& info, String& failure);

		/// Converts `frames` whole frames of file bytes into stereo frames; mono frames get the value in both
		/// channels.
		void ConvertWAVEFrames(
			const WAVEStreamInfo& info, const uint8* bytes, std::size_t frames, WaveSample* out) noexcept;
	}
}
