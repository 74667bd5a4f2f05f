// INI::load of a 5 MB file against TextReader::readLine over the same file (aim: 3x), and INI::save with its
// read-back against TextWriter::writeln of the same lines (aim: 3x).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/fs/TextReader.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/text/INI.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	// Times loading and saving an INI document against plain line reading and writing of the same
	// content. Fixture generates one file of sections with 40 keys each, and keeps its lines
	// without line ends for the writer benchmark. The four benchmarks share it through Data, which
	// builds it on first use. Its destructor removes the directory with both files at program
	// exit.
	struct Fixture
	{
		std::filesystem::path dir;
		vlk::String source;
		vlk::String target;
		std::vector<vlk::String> lines;

		Fixture()
		{
			dir = std::filesystem::temp_directory_path() / "velkor-bench-ini";
			std::filesystem::create_directories(dir);
			source = vlk::TextCodec::DecodeUTF8((dir / "big.ini").string());
			target = vlk::TextCodec::DecodeUTF8((dir / "out.ini").string());

			std::string text;
			// The size is checked only between sections, so the text ends a little above 5,000,000
			// bytes, always with a complete section.
			for (int s = 0; text.size() < 5'000'000; ++s)
			{
				const std::string header = "[section " + std::to_string(s) + "]";
				text += header + "\r\n";
				lines.push_back(vlk::TextCodec::DecodeUTF8(header));
				for (int k = 0; k < 40; ++k)
				{
					const std::string line = "key" + std::to_string(k) + " = value of key " + std::to_string(k) +
						" in section " + std::to_string(s);
					text += line + "\r\n";
					lines.push_back(vlk::TextCodec::DecodeUTF8(line));
				}
				text += "\r\n";
				// Stands for the blank line after each section, which keeps lines in step with the
				// text.
				lines.emplace_back();
			}
			// Binary mode keeps each "\r\n" as written; text mode on Windows would add another
			// carriage return.
			std::FILE* file = std::fopen((dir / "big.ini").string().c_str(), "wb");
			std::fwrite(text.data(), 1, text.size(), file);
			std::fclose(file);
		}

		~Fixture()
		{
			// The error_code form reports failure without throwing, as a destructor must not
			// throw.
			std::error_code ec;
			std::filesystem::remove_all(dir, ec);
		}
	};

	Fixture& Data()
	{
		static Fixture fixture;
		return fixture;
	}

	void BM_INILoad(benchmark::State& state)
	{
		for (auto _ : state)
		{
			auto ini = std::make_unique<vlk::INI>();
			benchmark::DoNotOptimize(ini->load(Data().source));
			// Freeing the document is not part of loading it.
			state.PauseTiming();
			// Held by pointer so that it can be destroyed here, while the clock is stopped.
			ini.reset();
			state.ResumeTiming();
		}
	}

	void BM_TextReaderReadLine(benchmark::State& state)
	{
		for (auto _ : state)
		{
			vlk::TextReader reader;
			reader.open(Data().source);
			vlk::String line;
			std::size_t count = 0;
			while (reader.readLine(line))
			{
				++count;
			}
			benchmark::DoNotOptimize(count);
		}
	}

	void BM_INISave(benchmark::State& state)
	{
		vlk::INI ini;
		// Loaded once before the loop, so only the saving is timed.
		ini.load(Data().source);
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(ini.save(Data().target));
		}
	}

	void BM_TextWriterWriteln(benchmark::State& state)
	{
		for (auto _ : state)
		{
			vlk::TextWriter writer;
			writer.open(Data().target);
			for (const vlk::String& line : Data().lines)
			{
				writer.writeln(line);
			}
			// Closing is part of the timed work, so output still pending at that point counts as
			// well.
			benchmark::DoNotOptimize(writer.close());
		}
	}
}

BENCHMARK(BM_INILoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextReaderReadLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_INISave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextWriterWriteln)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
