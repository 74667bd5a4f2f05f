// Unicode conversion throughput over 4 MiB of mixed text (ASCII, Japanese, emoji) against glibc's iconv.
#include <iconv.h>
#include <string>
#include "BenchRatio.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	const std::string& MixedUTF8()
	{
		// The piece is 63 bytes for 39 characters: 28 of one byte, nine of three and two of four.
		// The loop stops before a piece would pass 4 MiB, so the text is 66,576 whole pieces,
		// 4,194,288 bytes, and never ends inside a sequence.
		static const std::string text = [] {
			const std::string piece = "The drone climbs to 12 m. "
									  "\xE3\x83\x89\xE3\x83\xAD\xE3\x83\xBC\xE3\x83\xB3\xE3\x81\x8C\xE4\xB8\x8A\xE6\x98"
									  "\x87\xE3\x81\x99\xE3\x82\x8B \xF0\x9F\x9A\x81\xF0\x9F\x98\x80\n";
			std::string result;
			result.reserve(4u << 20);
			while (result.size() + piece.size() <= (4u << 20))
			{
				result += piece;
			}
			return result;
		}();
		return text;
	}

	const vlk::String& MixedUTF32()
	{
		static const vlk::String text = vlk::TextCodec::DecodeUTF8(MixedUTF8());
		return text;
	}

	/// Converts `bytes` with an open iconv descriptor into `output` (sized generously by the caller).
	void IconvInto(iconv_t cd, const void* data, std::size_t bytes, std::string& output)
	{
		char* in = const_cast<char*>(static_cast<const char*>(data));
		char* out = output.data();
		std::size_t outLeft = output.size();
		// With null buffers iconv only puts the descriptor back in its initial state, so that one
		// iteration leaves nothing behind for the next.
		iconv(cd, nullptr, nullptr, nullptr, nullptr);
		// iconv moves the pointers and lowers the counts it is given; these are locals and
		// by-value parameters, so the caller's buffer and size stay whole for the next pass.
		iconv(cd, &in, &bytes, &out, &outLeft);
		benchmark::DoNotOptimize(out);
	}

	// The descriptor and the output buffer are made once, outside the timing, so an iteration pays
	// for conversion alone.
	void Iconv(benchmark::State& state, const char* to, const char* from, const void* data, std::size_t bytes,
		std::size_t outputBytes)
	{
		const iconv_t cd = iconv_open(to, from);
		std::string output(outputBytes, '\0');
		for (auto _ : state)
		{
			IconvInto(cd, data, bytes, output);
		}
		iconv_close(cd);
		state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
	}

	void DecodeUTF8_Velkor(benchmark::State& state)
	{
		const std::string& input = MixedUTF8();
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(vlk::TextCodec::DecodeUTF8(input));
		}
		state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
	}

	void DecodeUTF8_iconv(benchmark::State& state)
	{
		const std::string& input = MixedUTF8();
		// One input byte gives at most one code point, so four output bytes per input byte suffice
		// even for pure ASCII. The explicit LE name keeps iconv from putting a byte-order mark in
		// front.
		Iconv(state, "UTF-32LE", "UTF-8", input.data(), input.size(), input.size() * 4);
	}

	void EncodeUTF8_Velkor(benchmark::State& state)
	{
		const vlk::String& input = MixedUTF32();
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(vlk::TextCodec::EncodeUTF8(input));
		}
		// Both sides of a pair count input bytes, here four per code point, so their rates can be
		// compared.
		state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size() * 4));
	}

	void EncodeUTF8_iconv(benchmark::State& state)
	{
		const vlk::String& input = MixedUTF32();
		Iconv(state, "UTF-8", "UTF-32LE", input.data(), input.size() * 4, input.size() * 4);
	}

	void ToUTF16_Velkor(benchmark::State& state)
	{
		const vlk::String& input = MixedUTF32();
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(vlk::TextCodec::ToUTF16(input));
		}
		state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size() * 4));
	}

	void ToUTF16_iconv(benchmark::State& state)
	{
		const vlk::String& input = MixedUTF32();
		// A code point takes at most a surrogate pair in UTF-16, four bytes, so the output never
		// outgrows the input.
		Iconv(state, "UTF-16LE", "UTF-32LE", input.data(), input.size() * 4, input.size() * 4);
	}
}

BENCHMARK(DecodeUTF8_Velkor)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeUTF8_iconv)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeUTF8_Velkor)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeUTF8_iconv)->Unit(benchmark::kMillisecond);
BENCHMARK(ToUTF16_Velkor)->Unit(benchmark::kMillisecond);
BENCHMARK(ToUTF16_iconv)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{
			{ "DecodeUTF8_Velkor", "DecodeUTF8_iconv" },
			{ "EncodeUTF8_Velkor", "EncodeUTF8_iconv" },
			{ "ToUTF16_Velkor", "ToUTF16_iconv" },
		});
}
