// A second executable: it carries a table of its own and must see nothing of test_fs's files.
#include <gtest/gtest.h>
#include "engine/fs/EmbeddedFiles.hpp"

using namespace vlk;

TEST(OtherEmbeddedTable, SeesOnlyItsOwnFiles)
{
	EXPECT_TRUE(detail::FindEmbeddedFile(U"/other/own.txt").has_value());
	EXPECT_TRUE(detail::IsEmbeddedTopFolder(U"other"));
	EXPECT_FALSE(detail::FindEmbeddedFile(U"/fstest/abc.txt").has_value());
	EXPECT_FALSE(detail::IsEmbeddedTopFolder(U"fstest"));
}
