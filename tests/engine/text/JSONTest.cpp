/*
 * Pins down how JSON documents are parsed, edited, formatted, saved and loaded, with the exact
 * bytes of a settings file as the reference. The file tests work in a temporary folder held by the
 * fixture: DefaultSettings builds a document, save writes it, and the bytes read back are compared
 * with Golden, which derives them from SettingsText. The value tests cover typed access and
 * members that refer into a document that changes or dies. Failures are checked both as quiet
 * results (invalid, none, false) and as exceptions.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/core/Error.hpp"
#include "engine/text/JSON.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../support/TempFolder.hpp"

using namespace vlk;
using namespace std::string_literals;

namespace
{
	String S(const std::string& utf8)
	{
		return TextCodec::DecodeUTF8(utf8);
	}

	// Keys stand in sorted order, with LF line ends and no byte order mark. Golden builds on this
	// text, so an edit here also changes the 179 bytes asserted below.
	const std::string SettingsText = "{\n"
									 "  \"Body SE Volume\": 0.7,\n"
									 "  \"DroneControll Mode\": \"Mode1\",\n"
									 "  \"Language\": \"English\",\n"
									 "  \"Screen Size\": \"Size800x600\",\n"
									 "  \"System SE Volume\": 0.7,\n"
									 "  \"Wind SE Volume\": 0.7\n"
									 "}";

	// Turns SettingsText into the bytes save must write: a UTF-8 mark first, then a CR before each
	// LF. The 169 bytes of text gain 3 for the mark and 7 for the line ends, which gives 179.
	std::string Golden()
	{
		std::string golden = "\xEF\xBB\xBF";
		for (const char ch : SettingsText)
		{
			if (ch == '\n')
			{
				golden.push_back('\r');
			}
			golden.push_back(ch);
		}
		return golden;
	}

	// The application's defaults, assigned out of key order.
	JSON DefaultSettings()
	{
		JSON json;
		json[U"Language"] = U"English";
		json[U"Wind SE Volume"] = 0.7;
		json[U"Body SE Volume"] = 0.7;
		json[U"Screen Size"] = U"Size800x600";
		json[U"System SE Volume"] = 0.7;
		json[U"DroneControll Mode"] = U"Mode1";
		return json;
	}

	class JSONFiles : public ::testing::Test
	{
	protected:
		String path(const std::string& name) const { return S(temp / name); }
		// Lists the folder so that tests can prove save leaves no extra file behind, whether it
		// succeeds or fails.
		std::vector<std::string> entries() const
		{
			std::vector<std::string> names;
			for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
			{
				names.push_back(entry.path().filename().string());
			}
			// directory_iterator gives no fixed order, so the names are sorted before they are
			// compared with a literal list.
			std::sort(names.begin(), names.end());
			return names;
		}

		test::TempFolder temp;
	};
}

TEST_F(JSONFiles, SettingsFileHasTheGoldenBytes)
{
	// Guards the expectation itself: a slip in SettingsText or Golden fails here before save is
	// judged against it.
	ASSERT_EQ(Golden().size(), 179u);
	ASSERT_TRUE(DefaultSettings().save(path("config.json")));
	EXPECT_EQ(test::ReadFile(temp / "config.json"), Golden());
	EXPECT_EQ(entries(), std::vector<std::string>{ "config.json" });

	// Load then save gives the same bytes, also from LF line ends without a mark.
	test::WriteFile(temp / "lf.json", SettingsText);
	const JSON loaded = JSON::Load(path("lf.json"));
	ASSERT_TRUE(loaded.isValid());
	EXPECT_EQ(loaded[U"Language"].getOpt<String>(), U"English");
	EXPECT_EQ(loaded[U"Wind SE Volume"].getOpt<double>(), 0.7);
	ASSERT_TRUE(loaded.save(path("lf.json")));
	EXPECT_EQ(test::ReadFile(temp / "lf.json"), Golden());
	ASSERT_TRUE(JSON::Load(path("config.json")).save(path("config.json")));
	EXPECT_EQ(test::ReadFile(temp / "config.json"), Golden());

	// An independent parser must accept the file too. The utf-8-sig codec drops the leading mark,
	// which json.load would otherwise stumble over.
	const auto python = test::RunProgram({ "python3", "-c",
		"import json, sys\nd = json.load(open(sys.argv[1], encoding='utf-8-sig'))\nprint(d['Screen Size'], d['Body SE "
		"Volume'])",
		temp / "config.json" });
	EXPECT_EQ(python.exitCode, 0);
	EXPECT_EQ(python.output, "Size800x600 0.7\n");
}

TEST_F(JSONFiles, SaveKeepsPermissionsAndWritesThroughLinks)
{
	test::WriteFile(temp / "kept.json", "{}");
	ASSERT_EQ(::chmod((temp / "kept.json").c_str(), 0640), 0);
	ASSERT_TRUE(DefaultSettings().save(path("kept.json")));
	struct stat status;
	ASSERT_EQ(::stat((temp / "kept.json").c_str(), &status), 0);
	// The mask drops the file type bits of st_mode and keeps the permission, set-id and sticky
	// bits.
	EXPECT_EQ(status.st_mode & 07777, 0640u);

	// The link target is relative, so it resolves against the folder that holds the link, not the
	// working directory.
	std::filesystem::create_symlink("kept.json", temp / "link.json");
	JSON json;
	json[U"a"] = 1.0;
	ASSERT_TRUE(json.save(path("link.json")));
	// Replacing the link with a regular file would also make the save succeed, so both the link
	// and the bytes behind it are checked.
	EXPECT_TRUE(std::filesystem::is_symlink(temp / "link.json"));
	EXPECT_EQ(test::ReadFile(temp / "kept.json"), "\xEF\xBB\xBF{\r\n  \"a\": 1.0\r\n}");
	EXPECT_FALSE(json.save(path("")));
	EXPECT_FALSE(json.save(U""));
	EXPECT_FALSE(json.save(U"/"));
}

TEST_F(JSONFiles, MissingFileIsNeutralEverywhere)
{
	const JSON missing = JSON::Load(path("missing.json"));
	EXPECT_FALSE(missing.isValid());
	EXPECT_FALSE(missing[U"a"].isValid());
	EXPECT_EQ(missing.getOpt<double>(), none);
	EXPECT_EQ(missing.getOpt<String>(), none);
	EXPECT_FALSE(missing.hasElement(U"a"));
	EXPECT_EQ(missing.format(), U"");
	EXPECT_FALSE(missing.save(path("out.json")));
	EXPECT_FALSE(std::filesystem::exists(temp / "out.json"));
	// Without const, operator[] picks its mutable overload, which must not create a member in an
	// invalid document either.
	JSON mutableMissing = JSON::Load(path("missing.json"));
	EXPECT_FALSE(mutableMissing[U"a"].isValid());
	try
	{
		(void)JSON::Load(path("missing.json"), true);
		ADD_FAILURE() << "no exception";
	}
	catch (const Error& error)
	{
		EXPECT_EQ(error.what(), U"JSON::load(): failed to open `" + path("missing.json") + U"`");
	}
}

TEST(JSONValues, KindsAndAccess)
{
	const JSON parsed = JSON::Parse(
		U"{\"int\": 3, \"text\": \"3\", \"neg\": -2, \"big\": 18446744073709551615, \"obj\": {\"x\": null}}");
	ASSERT_TRUE(parsed.isValid());
	EXPECT_EQ(parsed[U"int"].getOpt<double>(), 3.0);
	EXPECT_EQ(parsed[U"neg"].getOpt<double>(), -2.0);
	// A double cannot hold 2^64 - 1; the literal and the parsed number both round to 2^64, so they
	// compare equal.
	EXPECT_EQ(parsed[U"big"].getOpt<double>(), 18446744073709551615.0);
	EXPECT_EQ(parsed[U"text"].getOpt<double>(), none);
	EXPECT_EQ(parsed[U"text"].getOpt<String>(), U"3");
	EXPECT_EQ(parsed[U"int"].getOpt<String>(), none);
	EXPECT_TRUE(parsed.hasElement(U"obj"));
	EXPECT_TRUE(parsed[U"obj"].hasElement(U"x"));
	EXPECT_FALSE(parsed[U"int"].hasElement(U"x"));
	EXPECT_TRUE(parsed[U"obj"][U"x"].isValid());
	try
	{
		(void)parsed[U"nope"];
		ADD_FAILURE() << "no exception";
	}
	catch (const Error& error)
	{
		EXPECT_EQ(error.what(), U"JSON::operator [](StringView) const: Key `nope` not found");
	}
	// The const name selects the const operator[], which reports a lookup on a number as the
	// engine's Error.
	const JSON number = parsed[U"int"];
	EXPECT_THROW((void)number[U"x"], Error);
	// A temporary member is mutable: nlohmann's own type error.
	EXPECT_THROW((void)parsed[U"int"][U"x"], std::exception);

	JSON fresh;
	fresh[U"a"] = 1.0;
	EXPECT_EQ(fresh.format(), U"{\n  \"a\": 1.0\n}");
	// JSON has no notation for NaN or infinity, so both are written as null. The output also shows
	// the keys sorted, not in the order of assignment.
	fresh[U"n"] = std::nan("");
	fresh[U"i"] = INFINITY;
	fresh[U"s"] = U"\u65e5\u672c";
	EXPECT_EQ(
		fresh.format(U'\t', 1), U"{\n\t\"a\": 1.0,\n\t\"i\": null,\n\t\"n\": null,\n\t\"s\": \"\u65e5\u672c\"\n}");
	EXPECT_EQ(Format(fresh[U"a"]), U"1.0");
	EXPECT_EQ(Format(fresh), fresh.format());
	EXPECT_THROW(fresh[U"a"][U"b"] = 2.0, std::exception);

	JSON moved = std::move(fresh);
	EXPECT_TRUE(moved.hasElement(U"a"));
	// A moved-from document stays usable: it is valid and holds null, unlike the invalid result of
	// a failed load.
	EXPECT_TRUE(fresh.isValid());
	EXPECT_EQ(fresh.format(), U"null");
}

TEST(JSONValues, MembersOutlivingTheirValuesReadAsInvalid)
{
	JSON member;
	JSON removedKey;
	JSON parentNumber;
	{
		// The block ends the document's life while the three members declared outside still refer
		// into it.
		JSON document = JSON::Parse(U"{\"a\": {\"b\": 1}, \"c\": {\"d\": 2}, \"e\": 5}");
		// Assigning a JSON member makes the variable refer to that place in the document, while
		// assigning a number, as further down, writes through to it.
		member = document[U"a"][U"b"];
		removedKey = document[U"c"][U"d"];
		parentNumber = document[U"a"][U"b"];
		EXPECT_EQ(member.getOpt<double>(), 1.0);

		EXPECT_TRUE(document[U"c"].remove(U"d"));
		EXPECT_FALSE(document[U"c"].remove(U"d"));
		EXPECT_FALSE(removedKey.isValid());
		EXPECT_EQ(removedKey.getOpt<double>(), none);
		EXPECT_EQ(removedKey.format(), U"");

		// Overwriting the object with a number removes the path a, b, so the member that pointed
		// along it turns invalid.
		document[U"a"] = 7.0;
		EXPECT_FALSE(parentNumber.isValid());
		EXPECT_FALSE(parentNumber.hasElement(U"x"));
		EXPECT_EQ(document[U"a"].getOpt<double>(), 7.0);

		// Writing through a member whose key is gone puts it back.
		removedKey = 4.0;
		EXPECT_TRUE(removedKey.isValid());
		EXPECT_EQ(document[U"c"][U"d"].getOpt<double>(), 4.0);
		member = parentNumber;
	}
	EXPECT_FALSE(member.isValid());
	EXPECT_FALSE(removedKey.isValid());
	EXPECT_EQ(removedKey.getOpt<double>(), none);
	EXPECT_FALSE(removedKey.hasElement(U"x"));
	EXPECT_FALSE(removedKey[U"x"].isValid());
	// With the document destroyed there is nothing to write to: the assignment is ignored and does
	// not revive the member.
	removedKey = 1.0;
	EXPECT_FALSE(removedKey.isValid());
	EXPECT_FALSE(removedKey.save(U"never.json"));
}

TEST_F(JSONFiles, UnencodableStringsAndFailingTargets)
{
	ASSERT_TRUE(DefaultSettings().save(path("config.json")));
	JSON bad = DefaultSettings();
	// A lone surrogate has no UTF-8 form. format throws on it, while save returns false and leaves
	// the old file's bytes alone.
	bad[U"Language"] = String{ char32(0xD800) };
	EXPECT_THROW((void)bad.format(), std::exception);
	EXPECT_FALSE(bad.save(path("config.json")));
	EXPECT_EQ(test::ReadFile(temp / "config.json"), Golden());
	EXPECT_EQ(entries(), std::vector<std::string>{ "config.json" });

	// On Linux every write to /dev/full fails for lack of space. The stat afterwards proves that
	// the device node was not replaced by a regular file.
	EXPECT_FALSE(DefaultSettings().save(U"/dev/full"));
	struct stat status;
	ASSERT_EQ(::stat("/dev/full", &status), 0);
	EXPECT_TRUE(S_ISCHR(status.st_mode));

	// A folder in the way of the target.
	std::filesystem::create_directories(temp / "dir.json");
	EXPECT_FALSE(DefaultSettings().save(path("dir.json")));
}

TEST_F(JSONFiles, FileSizeLimitLeavesTheOldFile)
{
	ASSERT_TRUE(DefaultSettings().save(path("config.json")));
	// The settings need about 180 bytes, so a 64-byte limit stops the write partway. The lambda
	// returns true when save reports that failure.
	EXPECT_TRUE(test::InChildWithFileSizeLimit(64, [&] {
		JSON changed = DefaultSettings();
		changed[U"Language"] = U"Japanese";
		return !changed.save(path("config.json"));
	}));
	EXPECT_EQ(test::ReadFile(temp / "config.json"), Golden());
	EXPECT_EQ(entries(), std::vector<std::string>{ "config.json" });
}

TEST(JSONParsing, MalformedTextGivesAnInvalidDocument)
{
	// Nesting is accepted up to 512 levels and refused from 513 on. The 100000 levels check that
	// very deep input is refused without exhausting the stack.
	const std::string deep = std::string(100000, '[') + std::string(100000, ']');
	const std::string depth512 = std::string(512, '[') + std::string(512, ']');
	const std::string depth513 = std::string(513, '[') + std::string(513, ']');
	struct Case
	{
		std::string text;
		bool valid;
	};
	// The s suffix on the NUL case keeps the whole literal; a std::string made from the plain
	// literal would end at the NUL.
	const Case cases[] = {
		{ "1e400", false },
		{ deep, false },
		{ "[1, 2,]", false },
		{ "{\"a\": 1,}", false },
		{ "", false },
		{ "{\"a\": /* no */ 1}", false },
		{ "{\"a\":\0 1}"s, false },
		{ "[1] x", false },
		{ depth513, false },
		{ depth512, true },
		{ "{\"[\": \"{{{\\\"\"}", true },
		{ "null", true },
		{ "  3.5 ", true },
	};
	for (const Case& c : cases)
	{
		const String text = S(c.text);
		// Only 40 characters go into the message, since the deepest text is 200000 characters
		// long.
		EXPECT_EQ(JSON::Parse(text).isValid(), c.valid) << c.text.substr(0, 40);
		if (!c.valid)
		{
			try
			{
				(void)JSON::Parse(text, true);
				ADD_FAILURE() << "no exception for " << c.text.substr(0, 40);
			}
			catch (const Error& error)
			{
				EXPECT_TRUE(error.what().starts_with(U"JSON::Parse(): ")) << error.what().toUTF8();
			}
		}
	}
	// Text at the depth limit must survive a round trip, so format may not add nesting or recurse
	// less deeply than the parser.
	EXPECT_TRUE(JSON::Parse(JSON::Parse(S(depth512)).format()).isValid());
}

TEST_F(JSONFiles, NulCutsTheLoadedText)
{
	test::WriteFile(temp / "nul.json", "{\"a\": \0 1}"s);
	EXPECT_FALSE(JSON::Load(path("nul.json")).isValid());
	// These bytes are a UTF-16 little-endian mark and the text {}. The zero bytes are halves of
	// code units, so they must not count as NUL characters.
	test::WriteFile(temp / "bom16.json", "\xFF\xFE{\0}\0"s);
	EXPECT_EQ(JSON::Load(path("bom16.json")).format(), U"{}");
}
