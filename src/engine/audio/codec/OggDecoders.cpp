// The Ogg Vorbis and Ogg Opus decoders that the audio decoder component registers: whole files, through vorbisfile
// over the reader by callbacks and through opusfile over a copy in memory. The file is outside input: the frame total
// it declares never sizes an allocation by itself (`InitialReserveFrames`) and only bounds what is kept (frames past
// it are dropped, a short decode is padded only so far, `OggKeptLength`), and the reader callbacks clamp every seek.
#include "engine/audio/codec/OggDecoders.hpp"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <opusfile.h>
#include <vorbis/vorbisfile.h>
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/OggReaderCallbacks.hpp"
#include "engine/audio/detail/DecodeReserve.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IReader.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] bool StartsOgg(const uint8 (&header)[IAudioDecoder::HeaderSize]) noexcept
		{
			return (std::memcmp(header, "Ogg", 3) == 0);
		}

		[[nodiscard]] bool MentionsOpus(const uint8 (&header)[IAudioDecoder::HeaderSize]) noexcept
		{
			constexpr uint8 opus[] = { 'O', 'p', 'u', 's' };
			return (std::search(std::begin(header), std::end(header), std::begin(opus), std::end(opus)) !=
				std::end(header));
		}

		constexpr uint32 OpusRate = 48000;

		/// Closes the vorbisfile state however the decode ends.
		struct VorbisFile
		{
			OggVorbis_File file{};
			bool open = false;

			~VorbisFile()
			{
				if (open)
				{
					ov_clear(&file);
				}
			}
		};

		struct OpusFile
		{
			OggOpusFile* file = nullptr;

			~OpusFile()
			{
				if (file)
				{
					op_free(file);
				}
			}
		};

		/// How many of `count` more frames fit below the total; those past it are dropped.
		[[nodiscard]] std::size_t Room(const Array<WaveSample>& frames, const std::size_t count, const uint64 total)
		{
			return std::size_t(std::min<uint64>(count, (frames.size() < total) ? (total - frames.size()) : 0));
		}

		[[nodiscard]] Wave Finish(Array<WaveSample>&& frames, const uint64 total, const uint32 rate,
			const uint64 bytesRead = 0, const uint64 bytesTotal = 0)
		{
			frames.resize(static_cast<std::size_t>(detail::OggKeptLength(frames.size(), total, rate, bytesRead, bytesTotal)),
				WaveSample{});
			return Wave{ std::move(frames), rate };
		}
	}

	namespace detail
	{
		std::size_t OggReaderRead(void* buffer, const std::size_t size, const std::size_t count, void* source)
		{
			auto& reader = *static_cast<IReader*>(source);
			if ((size == 0) || (count == 0))
			{
				return 0;
			}
			const int64 left = std::max<int64>(0, (reader.size() - reader.getPos()));
			const uint64 asked = ((count > (UINT64_MAX / size)) ? UINT64_MAX : (uint64(size) * count));
			const int64 bytes = int64(std::min<uint64>(asked, uint64(left)));
			const int64 got = reader.read(buffer, bytes);
			return std::size_t(std::max<int64>(0, got));
		}

		int OggReaderSeek(void* source, const int64 offset, const int origin)
		{
			auto& reader = *static_cast<IReader*>(source);
			const int64 size = reader.size();
			int64 base = 0;
			switch (origin)
			{
			case SEEK_SET:
				break;
			case SEEK_CUR:
				base = reader.getPos();
				break;
			case SEEK_END:
				base = size;
				break;
			default:
				return -1;
			}
			int64 target = 0;
			if (__builtin_add_overflow(base, offset, &target))
			{
				target = ((offset < 0) ? -1 : (size + 1));
			}
			if (target < 0)
			{
				reader.setPos(0);
				return -1;
			}
			if (target > size)
			{
				reader.setPos(size);
				return -1;
			}
			return (reader.setPos(target) ? 0 : -1);
		}

		long OggReaderTell(void* source)
		{
			return static_cast<long>(static_cast<IReader*>(source)->getPos());
		}

		uint64 OggKeptLength(const uint64 decoded, const uint64 total, const uint32 sampleRate, const uint64 bytesRead,
			const uint64 bytesTotal) noexcept
		{
			if (decoded >= total)
			{
				return total;
			}
			double spread = double(decoded);
			if ((0 < bytesRead) && (bytesRead < bytesTotal))
			{
				spread *= (double(bytesTotal) / double(bytesRead));
			}
			// In double, then saturated: the product of a forged total's neighbours may pass 64 bits.
			const double bound = ((spread * 2.0) + sampleRate);
			const uint64 kept = ((bound >= 1.8e19) ? UINT64_MAX : uint64(bound));
			return std::min(total, std::max(decoded, kept));
		}
	}

	StringView OggVorbisDecoder::name() const
	{
		return U"OggVorbis";
	}

	bool OggVorbisDecoder::matchesSignature(const uint8 (&header)[HeaderSize]) const
	{
		return (StartsOgg(header) && !MentionsOpus(header));
	}

	const Array<String>& OggVorbisDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ U"ogg" };
		return extensions;
	}

	AudioFormat OggVorbisDecoder::format() const noexcept
	{
		return AudioFormat::OggVorbis;
	}

	Wave OggVorbisDecoder::decode(IReader& reader, StringView) const
	{
		if (!reader.isOpen())
		{
			return {};
		}
		const ov_callbacks callbacks{ detail::OggReaderRead, detail::OggReaderSeek, nullptr, detail::OggReaderTell };
		VorbisFile vorbis;
		if (ov_open_callbacks(&reader, &vorbis.file, nullptr, 0, callbacks) != 0)
		{
			return {};
		}
		vorbis.open = true;
		const vorbis_info* info = ov_info(&vorbis.file, -1);
		const ogg_int64_t total = ov_pcm_total(&vorbis.file, -1);
		if (!info || (total <= 0) || ((info->channels != 1) && (info->channels != 2)))
		{
			return {};
		}
		const uint32 rate = ((info->rate > 0) ? uint32(std::min<long>(info->rate, 0x7FFFFFFF)) : Wave::DefaultSampleRate);

		Array<WaveSample> frames;
		frames.reserve(std::size_t(detail::InitialReserveFrames(uint64(total), uint64(std::max<int64>(0, reader.size())))));
		int16 values[2048];
		for (;;)
		{
			int link = 0;
			const long got = ov_read(&vorbis.file, reinterpret_cast<char*>(values), sizeof(values), 0, 2, 1, &link);
			if (got == 0)
			{
				break;
			}
			if (got < 0)
			{
				return {};
			}
			// A chained link may carry another channel count; only mono and stereo are read.
			const vorbis_info* linkInfo = ov_info(&vorbis.file, link);
			if (!linkInfo || ((linkInfo->channels != 1) && (linkInfo->channels != 2)))
			{
				return {};
			}
			const std::size_t channels = std::size_t(linkInfo->channels);
			const std::size_t n = Room(frames, (std::size_t(got) / 2) / channels, uint64(total));
			const std::size_t at = frames.size();
			frames.resize(at + n);
			WaveSample* out = (frames.data() + at);
			if (channels == 1)
			{
				for (std::size_t i = 0; i < n; ++i)
				{
					out[i] = WaveSample{ values[i] / 32768.0f };
				}
			}
			else
			{
				for (std::size_t i = 0; i < n; ++i)
				{
					out[i] = WaveSample{ (values[2 * i] / 32768.0f), (values[(2 * i) + 1] / 32768.0f) };
				}
			}
		}
		return Finish(std::move(frames), uint64(total), rate);
	}

	StringView OpusDecoder::name() const
	{
		return U"Opus";
	}

	bool OpusDecoder::matchesSignature(const uint8 (&header)[HeaderSize]) const
	{
		return (StartsOgg(header) && MentionsOpus(header));
	}

	const Array<String>& OpusDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ U"opus" };
		return extensions;
	}

	AudioFormat OpusDecoder::format() const noexcept
	{
		return AudioFormat::Opus;
	}

	Wave OpusDecoder::decode(IReader& reader, StringView) const
	{
		if (!reader.isOpen())
		{
			return {};
		}
		// opusfile reads from memory: the copy is the reader's size, never a size read from the file.
		const ByteBuffer bytes{ reader };
		OpusFile opus;
		opus.file = op_open_memory(bytes.data(), bytes.size(), nullptr);
		if (!opus.file)
		{
			return {};
		}
		const OpusHead* head = op_head(opus.file, 0);
		const ogg_int64_t total = op_pcm_total(opus.file, -1);
		if (!head || (total <= 0) || ((head->channel_count != 1) && (head->channel_count != 2)))
		{
			return {};
		}

		Array<WaveSample> frames;
		frames.reserve(std::size_t(detail::InitialReserveFrames(uint64(total), bytes.size())));
		// Stereo output whatever each link holds: mono is duplicated exactly.
		float buffer[16384];
		uint64 stoppedAt = 0;
		for (;;)
		{
			const int got = op_read_float_stereo(opus.file, buffer, int(std::size(buffer)));
			if (got < 0)
			{
				// A read error keeps what was decoded; the rest stays silent.
				stoppedAt = uint64(std::max<opus_int64>(0, op_raw_tell(opus.file)));
				break;
			}
			if (got == 0)
			{
				break;
			}
			const auto* decoded = reinterpret_cast<const WaveSample*>(buffer);
			frames.insert(frames.end(), decoded, decoded + Room(frames, std::size_t(got), uint64(total)));
		}
		return Finish(std::move(frames), uint64(total), OpusRate, stoppedAt, bytes.size());
	}
}
