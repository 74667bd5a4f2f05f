/*
 * Checks the files built into the program: lookup by path, the bytes it returns, the table behind
 * it and the test for top folders. Lookups take a path with a leading '/' and ignore ASCII letter
 * case, while the table holds upper-case names without that '/'. The content test compares against
 * the source files on disk, so those must still be in place at run time.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "engine/fs/EmbeddedFileTable.hpp"
#include "engine/fs/EmbeddedFiles.hpp"

using namespace vlk;

namespace
{
	std::vector<unsigned char> ReadDiskFile(const std::string& path)
	{
		std::ifstream in(path, std::ios::binary);
		// A non-fatal check, since gtest's ASSERT macros need a function that returns void; a file
		// that cannot be opened yields an empty vector.
		EXPECT_TRUE(in.good()) << path;
		return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
	}

	std::vector<unsigned char> Bytes(std::span<const uint8> span)
	{
		return { span.begin(), span.end() };
	}
}

TEST(EmbeddedFiles, MixedCaseLookupsGiveTheSourceBytes)
{
	struct Case
	{
		std::u32string_view path;
		std::string source;
	};
	const std::string dir = VELKOR_FS_RESOURCES_DIR;
	const Case cases[] = {
		{ U"/fstest/abc.txt", dir + "/fstest/abc.txt" },
		{ U"/FSTEST/ABC.TXT", dir + "/fstest/abc.txt" },
		{ U"/fsTest/Abc", dir + "/fstest/abc" },
		{ U"/fstest/mixed.case.bin", dir + "/fstest/Mixed.Case.BIN" },
		{ U"/FSTEST/Sub/Deep.Txt", dir + "/fstest/sub/deep.txt" },
		{ U"/fstest/random.bin", VELKOR_FS_RANDOM_FILE },
	};
	for (const Case& c : cases)
	{
		const auto found = detail::FindEmbeddedFile(c.path);
		ASSERT_TRUE(found.has_value()) << c.source;
		EXPECT_EQ(Bytes(*found), ReadDiskFile(c.source)) << c.source;
	}
	EXPECT_EQ(detail::FindEmbeddedFile(U"/fstest/random.bin")->size(), 1048576u);
}

TEST(EmbeddedFiles, MissingNamesAndNonResourcePathsFindNothing)
{
	// Near misses: a missing or doubled '/', one letter short or over, folders in place of files,
	// and U+00E1, which is not folded to 'a'.
	for (std::u32string_view path :
		{ U"", U"/", U"fstest/abc.txt", U"//fstest/abc.txt", U"/fstest/abc.tx", U"/fstest/abc.txtx", U"/fstest/",
			U"/fstest", U"/fstest/sub", U"/fstest/\u00e1bc.txt", U"/fstest/abc.txt/" })
	{
		EXPECT_FALSE(detail::FindEmbeddedFile(path).has_value()) << std::string(path.begin(), path.end());
	}
}

TEST(EmbeddedFiles, EmptyFileIsFoundWithSizeZero)
{
	const auto found = detail::FindEmbeddedFile(U"/fstest/EMPTY.bin");
	// An empty file is told from a missing one by has_value(), not by the size.
	ASSERT_TRUE(found.has_value());
	EXPECT_EQ(found->size(), 0u);
}

TEST(EmbeddedFiles, BytesAreReadInPlace)
{
	const auto a = detail::FindEmbeddedFile(U"/fstest/abc.txt");
	const auto b = detail::FindEmbeddedFile(U"/FSTEST/ABC.TXT");
	ASSERT_TRUE(a && b);
	// Equal pointers mean that both spellings lead to the same stored bytes and no copy is made.
	EXPECT_EQ(a->data(), b->data());
	EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a->data()) % 16, 0u);
}

TEST(EmbeddedFiles, TableIsSortedByNameBytesWithPrefixesFirst)
{
	const auto table = detail::EmbeddedFileTable();
	std::vector<std::string> names;
	for (const auto& entry : table)
	{
		names.emplace_back(entry.name);
	}
	// Every table carries the engine's minimal font.
	const std::vector<std::string> expected = { "ENGINE/FONT/MIN/VELKOR-MIN.WOFF", "FSTEST/ABC", "FSTEST/ABC.TXT",
		"FSTEST/EMPTY.BIN", "FSTEST/MIXED.CASE.BIN", "FSTEST/RANDOM.BIN", "FSTEST/SUB/DEEP.TXT" };
	EXPECT_EQ(names, expected);
}

TEST(EmbeddedFiles, TopFolders)
{
	EXPECT_TRUE(detail::IsEmbeddedTopFolder(U"fstest"));
	EXPECT_TRUE(detail::IsEmbeddedTopFolder(U"FsTest"));
	// Only a bare first-level name counts: "sub" is a real folder but lies inside fstest.
	for (std::u32string_view name : { U"", U"fstes", U"fstestx", U"fstest/", U"fstest/sub", U"sub", U"other" })
	{
		EXPECT_FALSE(detail::IsEmbeddedTopFolder(name)) << std::string(name.begin(), name.end());
	}
}
