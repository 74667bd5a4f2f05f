#include <gtest/gtest.h>
#include <regex>
#include <set>
#include "engine/text/String.hpp"
#include "engine/text/UUID.hpp"
#include "../../support/TempFolder.hpp"

using namespace vlk;

TEST(UUID, RandomUUIDsAreDistinctVersion4AndRFC4122)
{
	std::set<std::array<uint8, 16>> seen;
	const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
	std::string sample;
	for (int i = 0; i < 100000; ++i)
	{
		const UUID uuid = UUID::Generate();
		ASSERT_TRUE(seen.insert(uuid.bytes()).second);
		EXPECT_EQ(uuid.bytes()[6] >> 4, 4);
		EXPECT_EQ(uuid.bytes()[8] & 0xC0, 0x80);
		if (i < 20)
		{
			const std::string text = uuid.str().toUTF8();
			ASSERT_TRUE(std::regex_match(text, form)) << text;
			sample += text + "\n";
		}
	}
	const auto python = test::RunProgram(
		{ "python3", "-c",
			"import sys, uuid\nfor line in sys.stdin:\n"
			"    u = uuid.UUID(line.strip())\n"
			"    assert str(u) == line.strip() and u.version == 4 and u.variant == uuid.RFC_4122, line\n"
			"print('ok')\n" },
		{}, sample);
	EXPECT_EQ(python.exitCode, 0);
	EXPECT_EQ(python.output, "ok\n");
}

TEST(UUID, TextAndEquality)
{
	std::array<uint8, 16> bytes{};
	for (std::size_t i = 0; i < bytes.size(); ++i)
	{
		bytes[i] = uint8(0x10 * i + i);
	}
	const UUID uuid{ bytes };
	EXPECT_EQ(uuid.str(), U"00112233-4455-6677-8899-aabbccddeeff");
	EXPECT_EQ(uuid, UUID{ bytes });
	EXPECT_NE(uuid, UUID{});
	EXPECT_TRUE(UUID{}.isNil());
	EXPECT_EQ(UUID{}.str(), U"00000000-0000-0000-0000-000000000000");
}
