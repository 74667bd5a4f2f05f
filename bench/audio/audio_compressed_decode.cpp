// Compressed files decoded whole from memory: 60 s of 44.1 kHz stereo noise as MP3 (lame), FLAC, AAC (M4A), Ogg
// Vorbis and Opus, made by Debian's encoders in a temporary folder. Each engine decode against the bare library loop
// over the same bytes into a preallocated float buffer: avformat/avcodec/swr over a memory AVIO, ov_read over
// memory callbacks, op_read_float_stereo over op_open_memory.
//   taskset -c 12,13 ./audio_compressed_decode --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>
#include <opusfile.h>
#include <vorbis/vorbisfile.h>
#include "BenchRatio.hpp"
#include "engine/audio/CAudioCodec.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/OggDecoders.hpp"
#include "engine/fs/MemoryViewReader.hpp"
// Times decoding five in-memory audio files to PCM, engine decoder against bare library loop. The
// files are encoded once on first use and kept as byte strings, so encoding and disk reads stay
// out of the timed loops. Each benchmark looks its bytes up by extension, decodes them whole per
// iteration and reports the frame count as a counter, which shows whether both sides of a pair did
// the same work. The reference loops share one output buffer and a memory cursor whose callbacks
// serve both FFmpeg and vorbisfile. main has to see the files made before it starts the
// benchmarks.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace
{
	using namespace vlk;

	// Counted at 48 kHz because opusfile decodes at that rate whatever the input was: 60 s are
	// 2,880,000 frames, against 2,646,000 at 44.1 kHz.
	constexpr std::size_t Frames = (60 * 48000);

	/// Room for every format's frames at up to 48 kHz, and a packet more.
	std::vector<float>& Output()
	{
		// Two floats per frame, so 5,856,000 floats. The vector is zeroed on the first call, which
		// the reference benchmarks make before their timed loops.
		static std::vector<float> buffer((Frames + 48000) * 2);
		return buffer;
	}

	bool Run(const std::string& command)
	{
		return (std::system(command.c_str()) == 0);
	}

	std::string ReadFile(const std::string& path)
	{
		std::ifstream in{ path, std::ios::binary };
		return { std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
	}

	/// The five files, made once.
	const std::map<std::string, std::string>& Files()
	{
		// A function-local static, so the encoders run once per process. The map stays empty if
		// the folder or one of the commands fails.
		static const std::map<std::string, std::string> files = [] {
			std::map<std::string, std::string> made;
			// A writable array, not a pointer to a literal, because mkdtemp replaces the X
			// characters in place.
			char folder[] = "/tmp/velkor-audio-decode-XXXXXX";
			if (!::mkdtemp(folder))
			{
				return made;
			}
			const std::string dir = folder;
			const std::string wav = dir + "/noise.wav";
			// The noise has to come first since each encoder reads the WAVE file, and the chain
			// stops at the first failing command. With -R, sox repeats the same random numbers on
			// each run.
			const bool ok = Run("sox -R -n -r 44100 -c 2 -b 16 " + wav + " synth 60 whitenoise vol 0.5") &&
				Run("lame --silent -b 192 " + wav + " " + dir + "/x.mp3") &&
				Run("flac -s -f -o " + dir + "/x.flac " + wav) &&
				Run("ffmpeg -nostdin -v error -y -i " + wav + " -c:a aac -b:a 192k " + dir + "/x.m4a") &&
				Run("oggenc -Q -o " + dir + "/x.ogg " + wav) && Run("opusenc --quiet " + wav + " " + dir + "/x.opus");
			if (ok)
			{
				for (const char* ext : { "mp3", "flac", "m4a", "ogg", "opus" })
				{
					made[ext] = ReadFile(dir + "/x." + ext);
				}
			}
			// Runs after a failure too; by now the encoded files are held in memory.
			Run("rm -rf " + dir);
			return made;
		}();
		return files;
	}

	const std::string& File(const char* ext)
	{
		// at() throws std::out_of_range for a missing key, so main checks for an empty map before
		// a benchmark can get here.
		return Files().at(ext);
	}

	// ---- The engine's decodes -------------------------------------------------------------------------------------

	void FFmpegOurs(benchmark::State& state, const char* ext)
	{
		const std::string& bytes = File(ext);
		std::size_t frames = 0;
		for (auto _ : state)
		{
			MemoryViewReader reader{ bytes.data(), int64(bytes.size()) };
			// The Wave is built and destroyed inside the iteration, so its cost counts towards the
			// engine's time, while the reference writes to a buffer that already exists.
			const Wave wave = CAudioCodec{}.decode(reader, AudioFormat::Unspecified);
			frames = wave.size();
			benchmark::DoNotOptimize(wave.data());
		}
		state.counters["frames"] = double(frames);
	}

	void VorbisOurs(benchmark::State& state)
	{
		const std::string& bytes = File("ogg");
		std::size_t frames = 0;
		for (auto _ : state)
		{
			MemoryViewReader reader{ bytes.data(), int64(bytes.size()) };
			const Wave wave = OggVorbisDecoder{}.decode(reader, U"");
			frames = wave.size();
			benchmark::DoNotOptimize(wave.data());
		}
		state.counters["frames"] = double(frames);
	}

	void OpusOurs(benchmark::State& state)
	{
		const std::string& bytes = File("opus");
		std::size_t frames = 0;
		for (auto _ : state)
		{
			MemoryViewReader reader{ bytes.data(), int64(bytes.size()) };
			// Qualified because the Opus headers declare a global OpusDecoder, which would make
			// the bare name ambiguous.
			const Wave wave = vlk::OpusDecoder{}.decode(reader, U"");
			frames = wave.size();
			benchmark::DoNotOptimize(wave.data());
		}
		state.counters["frames"] = double(frames);
	}

	// ---- The bare library loops -----------------------------------------------------------------------------------

	struct Memory
	{
		// Borrowed, not owned: the string must outlive the decoder that reads through this cursor.
		const std::string* bytes;
		std::size_t pos;
	};

	int MemoryRead(void* opaque, uint8_t* buffer, const int size)
	{
		auto& m = *static_cast<Memory*>(opaque);
		// Needs pos to be at most the size, or the unsigned subtraction would wrap. Reads advance
		// by no more than what is left and MemorySeek clamps, which keeps it so.
		const std::size_t n = std::min<std::size_t>(std::size_t(size), m.bytes->size() - m.pos);
		if (n == 0)
		{
			return AVERROR_EOF;
		}
		std::memcpy(buffer, m.bytes->data() + m.pos, n);
		m.pos += n;
		return int(n);
	}

	int64_t MemorySeek(void* opaque, const int64_t offset, const int whence)
	{
		auto& m = *static_cast<Memory*>(opaque);
		const int64_t size = int64_t(m.bytes->size());
		int64_t target = offset;
		// AVSEEK_FORCE is a flag that may be combined with whence, so it is masked off before the
		// comparison. SEEK_SET takes the default branch, with the offset as the target.
		switch (whence & ~AVSEEK_FORCE)
		{
		case AVSEEK_SIZE:
			// FFmpeg asks for the size this way; the position must not move.
			return size;
		case SEEK_CUR:
			target += int64_t(m.pos);
			break;
		case SEEK_END:
			target += size;
			break;
		default:
			break;
		}
		// With 1000 bytes and pos at 200, SEEK_CUR by 900 gives 1100 and lands on 1000, the end.
		m.pos = std::size_t(std::clamp<int64_t>(target, 0, size));
		return int64_t(m.pos);
	}

	/// avformat, avcodec and swr straight into the preallocated buffer, as a program with no engine would write it.
	std::size_t FFmpegLoop(const std::string& bytes, float* out, const std::size_t capacity)
	{
		Memory memory{ &bytes, 0 };
		auto* ioBuffer = static_cast<unsigned char*>(av_malloc(32 * 1024));
		AVIOContext* io = avio_alloc_context(ioBuffer, 32 * 1024, 0, &memory, MemoryRead, nullptr, MemorySeek);
		AVFormatContext* format = avformat_alloc_context();
		format->pb = io;
		// Tells avformat_close_input to leave pb alone; the AVIO context is freed at the end of
		// this function instead.
		format->flags |= AVFMT_FLAG_CUSTOM_IO;
		std::size_t frames = 0;
		// On failure avformat_open_input frees the context itself, so only the AVIO part is left
		// to release.
		if (avformat_open_input(&format, nullptr, nullptr, nullptr) == 0)
		{
			avformat_find_stream_info(format, nullptr);
			const AVCodec* decoder = nullptr;
			const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
			AVCodecContext* codec = avcodec_alloc_context3(decoder);
			avcodec_parameters_to_context(codec, format->streams[index]->codecpar);
			// Must be set before avcodec_open2 to take effect; it keeps the decoding on one
			// thread.
			codec->thread_count = 1;
			avcodec_open2(codec, decoder, nullptr);
			SwrContext* swr = nullptr;
			AVChannelLayout stereo{};
			av_channel_layout_default(&stereo, 2);
			// Input and output rates are equal, so swr changes only the sample format and channel
			// layout, to interleaved float stereo.
			swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, codec->sample_rate, &codec->ch_layout,
				codec->sample_fmt, codec->sample_rate, 0, nullptr);
			swr_init(swr);
			AVPacket* packet = av_packet_alloc();
			AVFrame* frame = av_frame_alloc();
			// One packet can yield several frames or none, so this drains the decoder until it
			// asks for more input or ends. It appends at frame offset frames, which is float
			// offset frames * 2.
			const auto receive = [&] {
				while (avcodec_receive_frame(codec, frame) == 0)
				{
					uint8_t* planes[1] = { reinterpret_cast<uint8_t*>(out + (frames * 2)) };
					const int got = swr_convert(swr, planes, int(capacity - frames),
						const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
					// A negative error code counts as no frames; added directly, it would wrap the
					// unsigned total.
					frames += std::size_t(std::max(got, 0));
					av_frame_unref(frame);
				}
			};
			while (av_read_frame(format, packet) >= 0)
			{
				if (packet->stream_index == index)
				{
					avcodec_send_packet(codec, packet);
					receive();
				}
				av_packet_unref(packet);
			}
			// A null packet switches the decoder to draining, which releases the frames it still
			// holds back.
			avcodec_send_packet(codec, nullptr);
			receive();
			uint8_t* planes[1] = { reinterpret_cast<uint8_t*>(out + (frames * 2)) };
			// Null input flushes what swr may have buffered.
			frames += std::size_t(std::max(swr_convert(swr, planes, int(capacity - frames), nullptr, 0), 0));
			av_frame_free(&frame);
			av_packet_free(&packet);
			swr_free(&swr);
			avcodec_free_context(&codec);
			avformat_close_input(&format);
		}
		// Freed through the context, not ioBuffer, because avformat may have replaced the buffer
		// meanwhile.
		av_freep(&io->buffer);
		avio_context_free(&io);
		return frames;
	}

	void FFmpegReference(benchmark::State& state, const char* ext)
	{
		const std::string& bytes = File(ext);
		std::vector<float>& out = Output();
		std::size_t frames = 0;
		for (auto _ : state)
		{
			// Capacity is in frames, hence half the number of floats.
			frames = FFmpegLoop(bytes, out.data(), out.size() / 2);
			benchmark::DoNotOptimize(out.data());
		}
		state.counters["frames"] = double(frames);
	}

	std::size_t OvRead(void* buffer, const std::size_t size, const std::size_t count, void* source)
	{
		auto& m = *static_cast<Memory*>(source);
		const std::size_t n = std::min(size * count, m.bytes->size() - m.pos);
		std::memcpy(buffer, m.bytes->data() + m.pos, n);
		m.pos += n;
		// A byte count, which equals fread's item count as vorbisfile reads with an item size of
		// 1. Zero means the end here, where FFmpeg's callback needs AVERROR_EOF.
		return n;
	}

	int OvSeek(void* source, const ogg_int64_t offset, const int whence)
	{
		// vorbisfile expects fseek's convention, 0 or -1, not the new position.
		return (MemorySeek(source, offset, whence) >= 0) ? 0 : -1;
	}

	long OvTell(void* source)
	{
		return long(static_cast<Memory*>(source)->pos);
	}

	void VorbisReference(benchmark::State& state)
	{
		const std::string& bytes = File("ogg");
		std::vector<float>& out = Output();
		std::size_t frames = 0;
		for (auto _ : state)
		{
			Memory memory{ &bytes, 0 };
			OggVorbis_File file;
			// No close callback, as the cursor lives on the stack and owns nothing.
			ov_open_callbacks(&memory, &file, nullptr, 0, ov_callbacks{ OvRead, OvSeek, nullptr, OvTell });
			char pcm[4096];
			std::size_t samples = 0;
			int link = 0;
			// Asks for little-endian, 2-byte, signed samples. The result is in bytes: a full 4096
			// is 2048 samples, or 1024 stereo frames. Zero is the end; a negative error code stops
			// the loop as well.
			for (long got; (got = ov_read(&file, pcm, sizeof(pcm), 0, 2, 1, &link)) > 0;)
			{
				int16_t values[sizeof(pcm) / 2];
				std::memcpy(values, pcm, std::size_t(got));
				for (long i = 0; i < (got / 2); ++i)
				{
					// Scales to [-1, 1): -32768 becomes -1.0 and 16384 becomes 0.5.
					out[samples++] = (values[i] / 32768.0f);
				}
			}
			ov_clear(&file);
			frames = (samples / 2);
			benchmark::DoNotOptimize(out.data());
		}
		state.counters["frames"] = double(frames);
	}

	void OpusReference(benchmark::State& state)
	{
		const std::string& bytes = File("opus");
		std::vector<float>& out = Output();
		std::size_t frames = 0;
		for (auto _ : state)
		{
			OggOpusFile* file =
				op_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr);
			frames = 0;
			// The size passed is in floats, the result in frames per channel. The cap of 1 << 20
			// keeps the size well within int, and the remaining room keeps the writes inside the
			// buffer.
			for (int got; (got = op_read_float_stereo(file, out.data() + (frames * 2),
							   int(std::min<std::size_t>(out.size() - (frames * 2), 1 << 20)))) > 0;)
			{
				frames += std::size_t(got);
			}
			op_free(file);
			benchmark::DoNotOptimize(out.data());
		}
		state.counters["frames"] = double(frames);
	}
}

BENCHMARK_CAPTURE(FFmpegOurs, mp3, "mp3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FFmpegReference, mp3, "mp3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FFmpegOurs, flac, "flac")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FFmpegReference, flac, "flac")->Unit(benchmark::kMillisecond);
// The case is named aac but the file's key is its extension, m4a. The ratio pairs in main use the
// case name.
BENCHMARK_CAPTURE(FFmpegOurs, aac, "m4a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FFmpegReference, aac, "m4a")->Unit(benchmark::kMillisecond);
BENCHMARK(VorbisOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(VorbisReference)->Unit(benchmark::kMillisecond);
BENCHMARK(OpusOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(OpusReference)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	// This first call also does the encoding, before a benchmark is timed.
	if (Files().empty())
	{
		std::fprintf(stderr, "audio_compressed_decode: sox, lame, flac, ffmpeg, oggenc or opusenc failed\n");
		return 1;
	}
	// Time ratios, ours / reference: at most 1.05 is at least 0.95x the reference's speed.
	return bench::Run(argc, argv,
		{ { "FFmpegOurs/mp3", "FFmpegReference/mp3" }, { "FFmpegOurs/flac", "FFmpegReference/flac" },
			{ "FFmpegOurs/aac", "FFmpegReference/aac" }, { "VorbisOurs", "VorbisReference" },
			{ "OpusOurs", "OpusReference" } });
}
