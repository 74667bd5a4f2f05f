// Text file reading and writing and JSON round trips against the plain library calls doing the same work.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>
#include "BenchRatio.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/TextReader.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/text/JSON.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	const std::filesystem::path& Folder()
	{
		static const std::filesystem::path folder = [] {
			auto path = std::filesystem::temp_directory_path() / "velkor-bench-textio";
			std::filesystem::create_directories(path);
			return path;
		}();
		return folder;
	}

	// 50 MB of mixed ASCII and Japanese lines, as UTF-8 and as UTF-16LE with their marks.
	const std::string& MixedUTF8()
	{
		// A line is 39 bytes, so 1,344,328 whole lines fit below 50 MiB and no character is cut at
		// the end.
		static const std::string text = [] {
			const std::string line =
				"Wind 3.5 m/s \xE9\xA2\xA8\xE9\x80\x9F\xE3\x81\x8C\xE4\xB8\x8A\xE3\x81\x8C\xE3\x82\x8B drone\r\n";
			std::string result;
			result.reserve(50u << 20);
			while (result.size() + line.size() <= (50u << 20))
			{
				result += line;
			}
			return result;
		}();
		return text;
	}

	vlk::String PathOf(const char* name)
	{
		return vlk::TextCodec::DecodeUTF8((Folder() / name).string());
	}

	// Leaves a file from an earlier run in place if its length matches. The contents are not
	// compared, so after a change of text that keeps the length the old file has to be deleted by
	// hand.
	void WriteOnce(const char* name, const std::string& bytes)
	{
		const auto path = Folder() / name;
		if (std::filesystem::exists(path) && std::filesystem::file_size(path) == bytes.size())
		{
			return;
		}
		std::ofstream out(path, std::ios::binary);
		out.write(bytes.data(), std::streamsize(bytes.size()));
	}

	// Each reading benchmark calls this before its loop, so any one of them can run alone under a
	// filter. The UTF-8 text is written as it stands, without a mark.
	void PrepareFiles()
	{
		WriteOnce("mixed-utf8.txt", MixedUTF8());
		const std::u16string units = vlk::TextCodec::UTF8ToUTF16(MixedUTF8());
		// The byte-order mark U+FEFF, low byte first like the units that follow.
		std::string le = "\xFF\xFE";
		for (const char16_t unit : units)
		{
			// Splitting by hand keeps the file little-endian on any host: U+98A8 becomes A8 98.
			le.push_back(char(unit & 0xFF));
			le.push_back(char(unit >> 8));
		}
		WriteOnce("mixed-utf16le.txt", le);
	}

	void ReadAll_UTF8_TextReader(benchmark::State& state)
	{
		PrepareFiles();
		for (auto _ : state)
		{
			// The reader is built inside the loop, so opening the file is timed along with reading
			// and decoding, as it is for the ByteBuffer reference.
			vlk::TextReader reader{ PathOf("mixed-utf8.txt") };
			benchmark::DoNotOptimize(reader.readAll());
		}
	}

	void ReadAll_UTF16LE_TextReader(benchmark::State& state)
	{
		PrepareFiles();
		for (auto _ : state)
		{
			vlk::TextReader reader{ PathOf("mixed-utf16le.txt") };
			benchmark::DoNotOptimize(reader.readAll());
		}
	}

	void ReadAll_ByteBufferDecode(benchmark::State& state)
	{
		PrepareFiles();
		for (auto _ : state)
		{
			const vlk::ByteBuffer bytes{ PathOf("mixed-utf8.txt") };
			benchmark::DoNotOptimize(
				vlk::TextCodec::DecodeUTF8({ reinterpret_cast<const char*>(bytes.data()), bytes.size() }));
		}
	}

	constexpr int LineCount = 1000000;

	void Writeln_TextWriter(benchmark::State& state)
	{
		const vlk::String line = U"frame 1234: altitude 12.5 m";
		for (auto _ : state)
		{
			vlk::TextWriter writer{ PathOf("lines-ours.txt"), vlk::TextEncoding::UTF8_NO_BOM };
			for (int i = 0; i < LineCount; ++i)
			{
				writer.writeln(line);
			}
			// Closing belongs to the timed work, as fclose does in the reference: text still
			// buffered has to be written out before the iteration ends.
			writer.close();
		}
	}

	void Writeln_fwrite(benchmark::State& state)
	{
		// The reference carries its own line end: 27 characters and CR LF make 29 bytes, 29 MB for
		// the million lines.
		const std::string line = "frame 1234: altitude 12.5 m\r\n";
		for (auto _ : state)
		{
			std::FILE* file = std::fopen((Folder() / "lines-fwrite.txt").c_str(), "wb");
			for (int i = 0; i < LineCount; ++i)
			{
				std::fwrite(line.data(), 1, line.size(), file);
			}
			std::fclose(file);
		}
	}

	// About 5 MB of settings-like objects.
	const std::string& JSONText()
	{
		static const std::string text = [] {
			nlohmann::json document = nlohmann::json::object();
			// Measuring the size means formatting the whole document, so it is done once per
			// thousand entries. At roughly 100 bytes an entry the loop ends near 50,000 entries;
			// the limit on i is only a backstop.
			for (int i = 0; document.dump().size() < (5u << 20) && i < 1000000; i += 1000)
			{
				for (int j = i; j < i + 1000; ++j)
				{
					// nlohmann reads a braced list of pairs that each start with a string as an
					// object, so every entry becomes an object of four members. The number j makes
					// key, volume and index differ from entry to entry.
					document["entry " + std::to_string(j)] = { { "Body SE Volume", 0.7 + j * 1e-6 },
						{ "Language", "English" }, { "Screen Size", "Size800x600" }, { "Index", j } };
				}
			}
			// The size was checked on the compact form; the indented text returned here is larger.
			return document.dump(2);
		}();
		return text;
	}

	void JSON_ParseFormat_Velkor(benchmark::State& state)
	{
		// Decoding to UTF-32 stays outside the loop, so only parsing and formatting are compared.
		const vlk::String text = vlk::TextCodec::DecodeUTF8(JSONText());
		for (auto _ : state)
		{
			const vlk::JSON json = vlk::JSON::Parse(text);
			benchmark::DoNotOptimize(json.format());
		}
	}

	void JSON_ParseFormat_nlohmann(benchmark::State& state)
	{
		const std::string& text = JSONText();
		for (auto _ : state)
		{
			const nlohmann::json json = nlohmann::json::parse(text);
			benchmark::DoNotOptimize(json.dump(2));
		}
	}
}

BENCHMARK(ReadAll_UTF8_TextReader)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAll_UTF16LE_TextReader)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAll_ByteBufferDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(Writeln_TextWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(Writeln_fwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(JSON_ParseFormat_Velkor)->Unit(benchmark::kMillisecond);
BENCHMARK(JSON_ParseFormat_nlohmann)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{
			{ "ReadAll_UTF8_TextReader", "ReadAll_ByteBufferDecode" },
			{ "ReadAll_UTF16LE_TextReader", "ReadAll_ByteBufferDecode" },
			{ "Writeln_TextWriter", "Writeln_fwrite" },
			{ "JSON_ParseFormat_Velkor", "JSON_ParseFormat_nlohmann" },
		});
}
