/*
 * Checks that unpacking a zstd file yields either the complete output or no new output at all.
 * Compress and Sample make the input in memory, each test writes it to a temporary folder, and the
 * function under test turns it into an output file. The results are judged by the return value,
 * the content and a listing of the folder, which would show a leftover temporary file. Damaged
 * input, missing paths and a file size limit provoke the failures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <zstd.h>

#include "engine/audio/DecompressZstdFile.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		namespace fs = std::filesystem;

		[[nodiscard]] std::string Compress(const std::string& bytes)
		{
			ZSTD_CCtx* context = ZSTD_createCCtx();
			// The checksum makes damage detectable: without it, a flipped bit could decode to
			// wrong content without an error.
			ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
			// The bound covers the worst case, so the frame can't run out of room; the real size
			// is cut to below.
			std::string frame(ZSTD_compressBound(bytes.size()), '\0');
			const size_t size = ZSTD_compress2(context, frame.data(), frame.size(), bytes.data(), bytes.size());
			ZSTD_freeCCtx(context);
			EXPECT_FALSE(ZSTD_isError(size));
			frame.resize(size);
			return frame;
		}

		// Several times zstd's streaming output buffer, and compressible, so one input chunk fills it repeatedly.
		[[nodiscard]] std::string Sample(const unsigned seed, const std::size_t size)
		{
			std::mt19937 random{ seed };
			std::string text;
			while (text.size() < size)
			{
				text += "line " + std::to_string(random() % 1000) + " of the sample\n";
			}
			// The last line usually overshoots, so the text is cut to the exact size.
			text.resize(size);
			return text;
		}

		[[nodiscard]] String Path(const std::string& path)
		{
			return TextCodec::DecodeUTF8(path);
		}

		[[nodiscard]] std::vector<std::string> FilesIn(const std::string& folder)
		{
			std::vector<std::string> names;
			std::error_code error;
			// With the error code a missing folder gives an empty list instead of an exception,
			// which the failure cases use.
			for (const auto& entry : fs::recursive_directory_iterator(folder, error))
			{
				names.push_back(fs::relative(entry.path(), folder).string());
			}
			// Directory order is unspecified, so the names are sorted before they are compared
			// with a fixed list.
			std::sort(names.begin(), names.end());
			return names;
		}
	}

	TEST(DecompressZstdFile, DecodesOrFailsWithoutLeavingAFile)
	{
		const std::string first = Sample(1, 700000);
		const std::string second = Sample(2, 300000);
		const std::string frame = Compress(first);
		std::string flipped = frame;
		// Flips a single bit in the middle of the frame, so the byte is certain to differ.
		flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
		std::mt19937 random{ 9 };
		std::string noise(5000, '\0');
		for (char& byte : noise)
		{
			byte = char(random());
		}

		struct Case
		{
			const char* name;
			std::string input;
			bool result;
			std::string output;
		};
		// Concatenated frames must decode to their joined content, and an empty input is a success
		// with an empty file. Cutting only the last byte damages nothing but the checksum, so all
		// the content has been decoded by the time the failure shows.
		const std::vector<Case> cases{
			{ "one frame", frame, true, first },
			{ "two concatenated frames", frame + Compress(second), true, first + second },
			{ "an empty input", "", true, "" },
			{ "a frame cut at half", frame.substr(0, frame.size() / 2), false, "" },
			{ "a frame without its last byte", frame.substr(0, frame.size() - 1), false, "" },
			{ "a flipped byte", flipped, false, "" },
			{ "random bytes", noise, false, "" },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			TempFolder folder;
			WriteFile(folder / "input.zst", c.input);
			// Neither "out" nor "deeper" exists yet, so the call has to create both.
			const std::string out = folder / "out/deeper/output.bin";
			EXPECT_EQ(detail::DecompressZstdFile(Path(folder / "input.zst"), Path(out)), c.result);
			if (c.result)
			{
				ASSERT_TRUE(fs::is_regular_file(out));
				// Compared inside EXPECT_TRUE, so a mismatch doesn't print hundreds of thousands
				// of bytes.
				EXPECT_TRUE(ReadFile(out) == c.output);
				EXPECT_EQ(FilesIn(folder.path()),
					(std::vector<std::string>{ "input.zst", "out", "out/deeper", "out/deeper/output.bin" }));
			}
			else
			{
				EXPECT_FALSE(fs::exists(out));
				// The folders may have been created before the failure; what counts is that
				// nothing is left in them.
				EXPECT_EQ(FilesIn(folder / "out/deeper"), std::vector<std::string>{});
			}
		}
	}

	TEST(DecompressZstdFile, DecodesAnEmbeddedResource)
	{
		TempFolder folder;
		const std::string out = folder / "dejavu.ttf";
		// The input path names an embedded resource instead of a file on disk; the output must
		// equal the source it was packed from.
		ASSERT_TRUE(detail::DecompressZstdFile(U"/audiotest/dejavu.ttf.zst", Path(out)));
		EXPECT_TRUE(ReadFile(out) == ReadFile(VELKOR_AUDIO_ZSTD_SOURCE));
	}

	TEST(DecompressZstdFile, ReplacesAnOldFileOnlyWhenItSucceeds)
	{
		TempFolder folder;
		const std::string out = folder / "output.bin";
		WriteFile(out, "old");
		WriteFile(folder / "bad.zst", "not zstd");
		// The old file must survive a failed run, so it can't be opened for overwriting before the
		// input has proved good.
		EXPECT_FALSE(detail::DecompressZstdFile(Path(folder / "bad.zst"), Path(out)));
		EXPECT_EQ(ReadFile(out), "old");
		WriteFile(folder / "good.zst", Compress("new"));
		EXPECT_TRUE(detail::DecompressZstdFile(Path(folder / "good.zst"), Path(out)));
		EXPECT_EQ(ReadFile(out), "new");
	}

	TEST(DecompressZstdFile, MissingInputAndUnwritableOutputFail)
	{
		TempFolder folder;
		WriteFile(folder / "input.zst", Compress("content"));
		WriteFile(folder / "file", "a file where a folder should be");
		EXPECT_FALSE(detail::DecompressZstdFile(Path(folder / "missing.zst"), Path(folder / "out.bin")));
		EXPECT_FALSE(fs::exists(folder / "out.bin"));
		// "file" is a regular file, so no folder of that name can be created for the output.
		EXPECT_FALSE(detail::DecompressZstdFile(Path(folder / "input.zst"), Path(folder / "file/out.bin")));
		EXPECT_FALSE(detail::DecompressZstdFile(U"/audiotest/missing.zst", Path(folder / "out.bin")));
		EXPECT_FALSE(detail::DecompressZstdFile(Path(folder / "input.zst"), U""));
		// Only the two files written by the test itself remain after all four failures.
		EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{ "file", "input.zst" }));
	}

	TEST(DecompressZstdFile, AFullDiskFailsAndLeavesNoTemporary)
	{
		TempFolder folder;
		WriteFile(folder / "input.zst", Compress(Sample(3, 1000000)));
		const std::string out = folder / "out/output.bin";
		// The output of 1000000 bytes exceeds the limit of 65536, so writing fails partway. The
		// limit applies to a child process only, and the lambda returns true when the call fails
		// as expected.
		EXPECT_TRUE(InChildWithFileSizeLimit(
			65536, [&] { return !detail::DecompressZstdFile(Path(folder / "input.zst"), Path(out)); }));
		EXPECT_FALSE(fs::exists(out));
		EXPECT_EQ(FilesIn(folder / "out"), std::vector<std::string>{});
	}
}
