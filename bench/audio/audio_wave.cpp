// WAVE decoding from memory against libsndfile's sf_readf_float over a virtual I/O on the same bytes into a
// preallocated buffer (60 s of 44.1 kHz stereo, 16-bit, then 24-bit), the decode's peak memory, and deinterleave
// against a plain out-of-place planar copy, with the cycle-following steps for the record.
//   audio_wave [--benchmark_repetitions=20]
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>
#include <sndfile.h>
#include "BenchRatio.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/WAVEDecoder.hpp"
#include "engine/audio/codec/WAVEEncoder.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "support/DeinterleaveSteps.hpp"

namespace
{
	using namespace vlk;

	// Times decoding a generated 60-second stereo WAVE from memory through two decoders, and three
	// ways of splitting interleaved stereo into planes. MakeFile builds the bytes, File hands both
	// decoders the same ones, and Sweep keeps one decoded 16-bit wave for the deinterleave runs.
	// The replaced operator new and delete keep g_live and g_peak current for the whole program.
	// DecodeOurs zeroes both before one extra untimed decode, so its reported peak counts from
	// zero at that point.
	constexpr std::size_t Frames = (60 * 44100);

	// Live bytes through operator new, and their peak, while counting.
	std::atomic<std::size_t> g_live{ 0 };
	std::atomic<std::size_t> g_peak{ 0 };

	/// 60 s of a stereo sweep as a WAVE file of the given bit depth.
	[[nodiscard]] std::vector<uint8> MakeFile(const int bits)
	{
		const int bytes = (bits / 8);
		// The header takes 44 bytes: 12 for RIFF/WAVE, 24 for the fmt chunk and 8 for the data
		// chunk's head. At 16 bits the samples add 2,646,000 * 2 * 2 = 10,584,000 bytes.
		std::vector<uint8> file(44 + Frames * 2 * bytes);
		// Writes the low n bytes of v in little-endian order, as WAVE needs on any host; 44100
		// (0xAC44) becomes 44 AC 00 00.
		auto put = [&](const std::size_t at, const uint32 v, const int n) {
			for (int i = 0; i < n; ++i)
			{
				file[at + i] = static_cast<uint8>(v >> (8 * i));
			}
		};
		std::memcpy(file.data(), "RIFF", 4);
		// The RIFF size leaves out its own 8-byte chunk head, hence 10,584,036 for the
		// 10,584,044-byte file.
		put(4, static_cast<uint32>(file.size() - 8), 4);
		std::memcpy(file.data() + 8, "WAVEfmt ", 8);
		put(16, 16, 4);
		put(20, 1, 2);
		put(22, 2, 2);
		put(24, 44100, 4);
		put(28, 44100 * 2 * bytes, 4);
		put(32, 2 * bytes, 2);
		put(34, bits, 2);
		std::memcpy(file.data() + 36, "data", 4);
		put(40, static_cast<uint32>(Frames * 2 * bytes), 4);
		// A fixed seed gives the same samples on each run. The lowest bit of this generator merely
		// alternates, so the samples are taken from bit 8 upwards.
		uint32 state = 12345;
		for (std::size_t i = 0; i < Frames * 2; ++i)
		{
			state = state * 1664525u + 1013904223u;
			put(44 + i * bytes, (state >> 8), bytes);
		}
		return file;
	}

	const std::vector<uint8>& File(const int bits)
	{
		// The first call builds both files, whichever depth it asks for; later calls only pick
		// one.
		static const std::vector<uint8> file16 = MakeFile(16);
		static const std::vector<uint8> file24 = MakeFile(24);
		return (bits == 16) ? file16 : file24;
	}

	struct VirtualFile
	{
		const std::vector<uint8>* bytes;
		sf_count_t pos;
	};

	sf_count_t Length(void* user)
	{
		return static_cast<sf_count_t>(static_cast<VirtualFile*>(user)->bytes->size());
	}

	sf_count_t Seek(const sf_count_t offset, const int whence, void* user)
	{
		auto* file = static_cast<VirtualFile*>(user);
		// Any whence other than SEEK_SET and SEEK_CUR counts from the end of the bytes.
		const sf_count_t base = ((whence == SEEK_SET) ? 0 : (whence == SEEK_CUR) ? file->pos : Length(user));
		file->pos = base + offset;
		return file->pos;
	}

	sf_count_t Read(void* dst, const sf_count_t count, void* user)
	{
		auto* file = static_cast<VirtualFile*>(user);
		// Cuts the request to what is left: 100 bytes asked for with 10 remaining gives 10, and a
		// position at or past the end gives 0.
		const sf_count_t n = std::max<sf_count_t>(0, std::min(count, Length(user) - file->pos));
		std::memcpy(dst, file->bytes->data() + file->pos, static_cast<std::size_t>(n));
		file->pos += n;
		return n;
	}

	sf_count_t Write(const void*, sf_count_t, void*)
	{
		// The file is opened with SFM_READ only, so this just fills the write slot of
		// SF_VIRTUAL_IO.
		return 0;
	}

	sf_count_t Tell(void* user)
	{
		return static_cast<VirtualFile*>(user)->pos;
	}

	void DecodeOurs(benchmark::State& state, const int bits)
	{
		const std::vector<uint8>& file = File(bits);
		for (auto _ : state)
		{
			MemoryViewReader reader{ file.data(), static_cast<int64>(file.size()) };
			Wave wave = WAVEDecoder{}.decode(reader, U"");
			benchmark::DoNotOptimize(wave.data());
		}
		// Zeroed after the timed loop, so the file bytes and earlier allocations stay out of the
		// peak. The block below ends the wave's life before the counters are reported.
		g_live = 0;
		g_peak = 0;
		{
			MemoryViewReader reader{ file.data(), static_cast<int64>(file.size()) };
			const Wave wave = WAVEDecoder{}.decode(reader, U"");
			state.counters["frames"] = static_cast<double>(wave.size());
		}
		state.counters["peak_MiB"] = static_cast<double>(g_peak.load()) / (1 << 20);
		state.counters["wave_MiB"] = static_cast<double>(Frames * sizeof(WaveSample)) / (1 << 20);
	}

	void DecodeSndfile(benchmark::State& state, const int bits)
	{
		const std::vector<uint8>& file = File(bits);
		// Allocated once outside the loop, so the reference pays for no output buffer.
		std::vector<float> frames(Frames * 2);
		SF_VIRTUAL_IO io{ Length, Seek, Read, Write, Tell };
		for (auto _ : state)
		{
			// A fresh user starts at position 0, and info must be zeroed before opening for
			// reading. Both are inside the loop, so opening and header parsing are timed too.
			VirtualFile user{ &file, 0 };
			SF_INFO info{};
			SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &user);
			if (!sf)
			{
				state.SkipWithError("libsndfile refused the file");
				return;
			}
			benchmark::DoNotOptimize(sf_readf_float(sf, frames.data(), static_cast<sf_count_t>(Frames)));
			sf_close(sf);
		}
	}

	[[nodiscard]] const Wave& Sweep()
	{
		static const Wave wave = [] {
			const std::vector<uint8>& file = File(16);
			MemoryViewReader reader{ file.data(), static_cast<int64>(file.size()) };
			return WAVEDecoder{}.decode(reader, U"");
		}();
		return wave;
	}

	void DeinterleaveOurs(benchmark::State& state)
	{
		// Works on a copy because deinterleave changes the wave in place and Sweep's is shared.
		// Each later pass starts from what the previous one left.
		Wave wave = Sweep();
		for (auto _ : state)
		{
			wave.deinterleave();
			benchmark::DoNotOptimize(wave.data());
		}
	}

	void DeinterleaveCopy(benchmark::State& state)
	{
		const Wave& wave = Sweep();
		const float* in = reinterpret_cast<const float*>(wave.data());
		std::vector<float> out(wave.size() * 2);
		for (auto _ : state)
		{
			const std::size_t n = wave.size();
			for (std::size_t i = 0; i < n; ++i)
			{
				// Left samples fill the first half and right samples the second: L0 R0 L1 R1
				// becomes L0 L1 R0 R1.
				out[i] = in[2 * i];
				out[n + i] = in[2 * i + 1];
			}
			benchmark::DoNotOptimize(out.data());
		}
	}

	void DeinterleaveSteps(benchmark::State& state)
	{
		Wave wave = Sweep();
		for (auto _ : state)
		{
			test::DeinterleaveByCycles(reinterpret_cast<float*>(wave.data()), wave.size());
			benchmark::DoNotOptimize(wave.data());
		}
	}
}

void* operator new(const std::size_t size)
{
	// The extra 16 bytes in front hold the size for operator delete, and keep the returned pointer
	// aligned to 16 whenever malloc's is. Both operators must use the same offset.
	void* p = std::malloc(size + 16);
	if (!p)
	{
		throw std::bad_alloc{};
	}
	*static_cast<std::size_t*>(p) = size;
	const std::size_t live = (g_live += size);
	std::size_t peak = g_peak.load();
	// A failed exchange reloads peak, so the loop ends once this thread has stored its value or
	// another has stored one at least as high.
	while ((live > peak) && !g_peak.compare_exchange_weak(peak, live))
	{}
	return static_cast<char*>(p) + 16;
}

void operator delete(void* p) noexcept
{
	if (p)
	{
		void* block = static_cast<char*>(p) - 16;
		g_live -= *static_cast<std::size_t*>(block);
		std::free(block);
	}
}

void operator delete(void* p, std::size_t) noexcept
{
	operator delete(p);
}

BENCHMARK_CAPTURE(DecodeOurs, wav16, 16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeSndfile, wav16, 16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeOurs, wav24, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeSndfile, wav24, 24)->Unit(benchmark::kMillisecond);
BENCHMARK(DeinterleaveOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(DeinterleaveCopy)->Unit(benchmark::kMillisecond);
// Iterations(3) becomes part of the benchmark's name, which is why main pairs it as
// "DeinterleaveSteps/iterations:3".
BENCHMARK(DeinterleaveSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{ { "DecodeOurs/wav16", "DecodeSndfile/wav16" }, { "DecodeOurs/wav24", "DecodeSndfile/wav24" },
			{ "DeinterleaveOurs", "DeinterleaveCopy" }, { "DeinterleaveSteps/iterations:3", "DeinterleaveCopy" } });
}
