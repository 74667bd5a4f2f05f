/*
 * Tests INI documents by loading, editing, looking up and saving them. Tests built on INIFiles
 * each get a temporary directory, write input bytes there and compare either the saved bytes or
 * the whole document, flattened by LayoutOf. The others work in memory or on an embedded resource.
 * One test applies random edits to a document and to a plain model in step. Some need iconv,
 * python3, fork or /dev/full, so the suite expects a Linux system with those tools.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/text/INI.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	using namespace vlk;
	namespace fs = std::filesystem;

	class INIFiles : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// mkdtemp replaces the six X characters in place, so the pattern must be a writable
			// string and m_dir is set only afterwards. If it fails, the assertion ends SetUp and
			// GoogleTest skips the test body.
			std::string pattern = (fs::temp_directory_path() / "velkor-ini-XXXXXX").string();
			ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
			m_dir = pattern;
		}

		void TearDown() override
		{
			// The error code keeps remove_all from throwing, so a directory that cannot be removed
			// does not fail the test.
			std::error_code ec;
			fs::remove_all(m_dir, ec);
		}

		[[nodiscard]] std::string path(const std::string& name) const { return (m_dir / name).string(); }

		[[nodiscard]] String wpath(const std::string& name) const { return TextCodec::DecodeUTF8(path(name)); }

		void writeBytes(const std::string& name, const std::string& bytes) const
		{
			// Binary mode keeps line ends and marks as given. The stream closes when the function
			// returns, so the file is complete before a test loads it.
			std::ofstream out{ path(name), std::ios::binary };
			out << bytes;
		}

		// The lines as UTF-8, joined with LF.
		String writeLines(const std::string& name, const std::u32string& text) const
		{
			writeBytes(name, TextCodec::EncodeUTF8(StringView{ text.data(), text.size() }));
			return wpath(name);
		}

		[[nodiscard]] std::string readBytes(const std::string& name) const
		{
			std::ifstream in{ path(name), std::ios::binary };
			return std::string{ std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
		}

		// Lets a test show that a failed save left no additional file behind.
		[[nodiscard]] std::vector<std::string> listDir() const
		{
			std::vector<std::string> names;
			for (const auto& entry : fs::directory_iterator{ m_dir })
			{
				names.push_back(entry.path().filename().string());
			}
			// A directory is listed in no fixed order, so the names are sorted before tests
			// compare them.
			std::sort(names.begin(), names.end());
			return names;
		}

		fs::path m_dir;
	};

	using Layout = std::vector<std::pair<std::u32string, std::vector<std::pair<std::u32string, std::u32string>>>>;

	// Copies the sections and values in document order into standard containers, so one comparison
	// covers names, keys, values and their order. The copies stay valid when the document changes
	// later.
	Layout LayoutOf(const INI& ini)
	{
		Layout layout;
		for (const INI::Section& section : ini.sections())
		{
			auto& [name, values] = layout.emplace_back();
			name = std::u32string{ StringView{ section.name }.view() };
			for (const INI::Value& value : section.values)
			{
				values.emplace_back(std::u32string{ StringView{ value.key }.view() },
					std::u32string{ StringView{ value.value }.view() });
			}
		}
		return layout;
	}

	TEST_F(INIFiles, SavesTheGoldenBytes)
	{
		INI ini;
		ASSERT_TRUE(ini.load(writeLines("in.ini", U"a = 1\n[s]\nb = x = y\n")));
		// Keys before the first header belong to the section with the empty name. Only the first
		// equals sign splits a line, so b keeps "x = y".
		EXPECT_EQ(LayoutOf(ini), (Layout{ { U"", { { U"a", U"1" } } }, { U"s", { { U"b", U"x = y" } } } }));
		EXPECT_EQ(ini.getGlobalValue(U"a"), U"1");
		EXPECT_EQ(ini.getValue(U"s", U"b"), U"x = y");

		ASSERT_TRUE(ini.save(wpath("out.ini")));
		// Saved files start with a UTF-8 byte order mark, end lines with CRLF and put an empty
		// line after each section. The literal is split after the mark because the hex escape
		// would otherwise take in the "a" that follows.
		EXPECT_EQ(readBytes("out.ini"),
			"\xEF\xBB\xBF"
			"a = 1\r\n\r\n[s]\r\nb = x = y\r\n\r\n");

		// The global section goes first wherever it stands, and without a header.
		INI built;
		built.write(U"s", U"b", U"2");
		built.writeGlobal(U"g", U"1");
		ASSERT_TRUE(built.save(wpath("built.ini")));
		EXPECT_EQ(readBytes("built.ini"),
			"\xEF\xBB\xBF"
			"g = 1\r\n\r\n[s]\r\nb = 2\r\n\r\n");
	}

	TEST_F(INIFiles, ReadingRules)
	{
		struct Case
		{
			std::u32string text;
			Layout expected;
		};
		// A ; or # opens a comment only at the start of a line, after blanks; inside a value it is
		// text. Control characters are trimmed like blanks, but U+3000 stays in the key. A header
		// ends at its first closing bracket and the rest of the line is ignored. "[]" names the
		// global section, and the last line needs no line end.
		const Case cases[] = {
			{ U"  ; comment\n\t# also\n[s]\n k = v \n", { { U"s", { { U"k", U"v" } } } } },
			{ U"[s]\nk = v ; x\nh = #y\n", { { U"s", { { U"k", U"v ; x" }, { U"h", U"#y" } } } } },
			{ U"[s] tail\nk=v\n", { { U"s", { { U"k", U"v" } } } } },
			{ U"[ spaced name ]\n", { { U"spaced name", {} } } },
			{ U"\x01k\x7F = \u0085v\u009F\n", { { U"", { { U"k", U"v" } } } } },
			{ U"\u3000k = v\n", { { U"", { { U"\u3000k", U"v" } } } } },
			{ U"k =\n", { { U"", { { U"k", U"" } } } } },
			{ U"k=a=b\n", { { U"", { { U"k", U"a=b" } } } } },
			{ U"[a]\n\n\n[b]\nx = 1", { { U"a", {} }, { U"b", { { U"x", U"1" } } } } },
			{ U"", {} },
			{ U"\n\n ; nothing\n", {} },
			{ U"[]\nk = v\n", { { U"", { { U"k", U"v" } } } } },
			{ U"[s]]\n", { { U"s", {} } } },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
			INI ini;
			ASSERT_TRUE(ini.load(writeLines("r.ini", c.text)));
			EXPECT_EQ(LayoutOf(ini), c.expected);
		}
	}

	TEST_F(INIFiles, MalformedLinesEmptyTheDocument)
	{
		// The rows hold an unclosed header, a repeated section, a repeated key, two empty keys and
		// lines without an equals sign. The last row fails only after a good section, which must
		// not remain either.
		const std::u32string cases[] = {
			U"[s\nk = v\n",
			U"[s]\n[s]\n",
			U"[s]\nk = 1\nk = 2\n",
			U"=x\n",
			U" = x\n",
			U"novalue\n",
			U"[t]\nk = v\nbroken",
		};
		for (const std::u32string& text : cases)
		{
			SCOPED_TRACE(testing::Message() << "case " << (&text - cases));
			INI ini;
			// The document is filled first, so that an empty result shows the failed load also
			// dropped what was there before.
			ini.write(U"before", U"k", U"v");
			ini.writeGlobal(U"g", U"1");
			EXPECT_FALSE(ini.load(writeLines("bad.ini", text)));
			EXPECT_TRUE(ini.isEmpty());
			EXPECT_FALSE(static_cast<bool>(ini));
			EXPECT_FALSE(ini.hasSection(U"before"));
			EXPECT_EQ(ini.getValue(U"before", U"k"), U"");
			EXPECT_TRUE(ini.sections().isEmpty());
		}

		// The same file twice fails at its first header.
		const String twice = writeLines("twice.ini", U"[a]\nk = v\n");
		INI ini{ twice };
		ASSERT_TRUE(ini.hasValue(U"a", U"k"));
		// load adds to the document instead of replacing it, so the section from the first load
		// makes the second [a] a repeat.
		EXPECT_FALSE(ini.load(twice));
		EXPECT_TRUE(ini.isEmpty());

		// The constructor leaves the document empty after a failed load.
		const INI bad{ writeLines("bad2.ini", U"[x]\nnovalue\n") };
		EXPECT_TRUE(bad.isEmpty());
	}

	TEST_F(INIFiles, UnopenableFileKeepsTheDocument)
	{
		INI ini;
		ini.write(U"a", U"k", U"1");
		ini.write(U"b", U"k", U"2");
		EXPECT_FALSE(ini.load(wpath("missing.ini")));
		// An empty name gives the path of the temporary directory itself, so this load and the one
		// of folder.ini both meet a directory. Unlike a malformed file, none of these may change
		// the document.
		EXPECT_FALSE(ini.load(wpath("")));
		fs::create_directory(path("folder.ini"));
		EXPECT_FALSE(ini.load(wpath("folder.ini")));
		EXPECT_EQ(LayoutOf(ini), (Layout{ { U"a", { { U"k", U"1" } } }, { U"b", { { U"k", U"2" } } } }));

		const INI missing{ wpath("missing.ini") };
		EXPECT_TRUE(missing.isEmpty());
	}

	TEST_F(INIFiles, GlobalKeysLoadedIntoANamedDocument)
	{
		const String file = writeLines("g.ini", U"a = 1\nb = 2\n[t]\nc = 3\n");

		// Only named sections so far: the global section is made.
		INI named;
		named.write(U"s", U"x", U"y");
		ASSERT_TRUE(named.load(file));
		// New sections go behind the existing ones: s stays first, the global section appears with
		// its first key, and t follows.
		EXPECT_EQ(LayoutOf(named),
			(Layout{ { U"s", { { U"x", U"y" } } }, { U"", { { U"a", U"1" }, { U"b", U"2" } } },
				{ U"t", { { U"c", U"3" } } } }));
		EXPECT_EQ(named[U"a"], U"1");
		EXPECT_EQ(named[U"t.c"], U"3");

		// Already holding the global key a: a repeated key, so the load fails and empties the document.
		INI holding;
		holding.write(U"s", U"x", U"y");
		holding.writeGlobal(U"a", U"0");
		EXPECT_FALSE(holding.load(file));
		EXPECT_TRUE(holding.isEmpty());
	}

	TEST(INI, EditingAndLookups)
	{
		INI ini;
		EXPECT_TRUE(ini.isEmpty());
		ini.write(U"one", U"k", U"1");
		ini.write(U"two", U"k", U"2");
		ini.write(U"two", U"m", U"22");
		ini.write(U"three", U"k", U"3");
		ini.write(U"two", U"k", U"2b"); // keeps its place
		ini.write(U"two", U"n", U"new"); // lands after the others
		EXPECT_EQ(LayoutOf(ini),
			(Layout{ { U"one", { { U"k", U"1" } } }, { U"two", { { U"k", U"2b" }, { U"m", U"22" }, { U"n", U"new" } } },
				{ U"three", { { U"k", U"3" } } } }));

		ini.removeSection(U"one");
		EXPECT_FALSE(ini.hasSection(U"one"));
		// Removing the first section moves the later ones forward. Lookups and writes by name must
		// follow: "two" and "three" keep their own values, and the write to "three" lands in the
		// section now at index 1.
		EXPECT_EQ(ini.getValue(U"two", U"m"), U"22");
		EXPECT_EQ(ini.getValue(U"three", U"k"), U"3");
		ini.write(U"three", U"z", U"26");
		EXPECT_EQ(ini.sections()[1].values.back().value, U"26");
		ini.removeSection(U"missing");
		EXPECT_EQ(ini.sections().size(), 2u);

		// Missing sections and keys read as empty and create nothing.
		EXPECT_EQ(ini.getValue(U"nope", U"k"), U"");
		EXPECT_EQ(ini.getValue(U"two", U"nope"), U"");
		EXPECT_FALSE(ini.hasValue(U"nope", U"k"));
		EXPECT_FALSE(ini.hasSection(U"nope"));
		EXPECT_EQ(ini.sections().size(), 2u);

		// Adding a section that exists changes nothing, so the count stays at 2.
		ini.addSection(U"two");
		EXPECT_EQ(ini.sections().size(), 2u);
		ini.addSection(U"empty");
		EXPECT_TRUE(ini.hasSection(U"empty"));
		EXPECT_TRUE(ini.sections().back().values.isEmpty());

		ini.clear();
		EXPECT_TRUE(ini.isEmpty());
		EXPECT_FALSE(ini.hasSection(U"two"));
	}

	TEST(INI, SectionAndKeyNames)
	{
		INI ini;
		ini.writeGlobal(U"x", U"global x");
		ini.write(U"a", U"b.c", U"nested");
		ini.write(U"a", U"b", U"plain");
		// An empty key is accepted in memory, although save refuses it.
		ini.write(U"s", U"", U"empty key");
		struct Case
		{
			StringView text;
			StringView expected;
		};
		// The text splits at its first point: "a.b.c" is key b.c in section a, and ".x" is key x
		// in the global section. Text without a point is a global key, so "a" finds nothing. "b.c"
		// looks for a section b, which does not exist, even though a holds a key of that name.
		const Case cases[] = {
			{ U"x", U"global x" },
			{ U".x", U"global x" },
			{ U"a.b.c", U"nested" },
			{ U"a.b", U"plain" },
			{ U"s.", U"empty key" },
			{ U"a", U"" },
			{ U"", U"" },
			{ U".", U"" },
			{ U"b.c", U"" },
		};
		for (const Case& c : cases)
		{
			EXPECT_EQ(ini[c.text], c.expected) << StringView{ c.text }.toUTF8();
		}
		EXPECT_TRUE(ini.hasGlobalValue(U"x"));
		EXPECT_FALSE(ini.hasGlobalValue(U"a"));
		// Comparing addresses shows that both calls return a reference to the same stored value,
		// not a copy.
		EXPECT_EQ(&ini.getValue(U"", U"x"), &ini.getGlobalValue(U"x"));
	}

	TEST(INI, CopiesAreIndependent)
	{
		INI a;
		a.write(U"s", U"k", U"1");
		INI b{ a };
		b.write(U"s", U"k", U"2");
		b.write(U"t", U"k", U"3");
		EXPECT_EQ(a.getValue(U"s", U"k"), U"1");
		EXPECT_FALSE(a.hasSection(U"t"));
		EXPECT_EQ(b.getValue(U"s", U"k"), U"2");

		INI c;
		c = b;
		// Removing from the source after the assignment shows that c owns its data.
		b.removeSection(U"s");
		EXPECT_EQ(c.getValue(U"s", U"k"), U"2");
		EXPECT_FALSE(b.hasSection(U"s"));
		EXPECT_EQ(b.getValue(U"t", U"k"), U"3");

		INI moved{ std::move(c) };
		EXPECT_EQ(moved.getValue(U"t", U"k"), U"3");
		EXPECT_TRUE(c.isEmpty()); // NOLINT(bugprone-use-after-move): a moved-from document is usable and empty
		EXPECT_EQ(c.getValue(U"t", U"k"), U"");
		c.write(U"again", U"k", U"v");
		EXPECT_EQ(c.getValue(U"again", U"k"), U"v");
		// Move assignment replaces the target's content, so the section "again" must be gone.
		c = std::move(moved);
		EXPECT_FALSE(c.hasSection(U"again"));
		EXPECT_EQ(c.getValue(U"s", U"k"), U"2");
	}

	TEST_F(INIFiles, ReadsUTF16FromIconv)
	{
		const std::string utf8 = "[日本]\r\nキー = 値 😀\r\n";
		writeBytes("utf8.ini", utf8);
		// The octal escapes write the bytes FF FE, the UTF-16 little-endian mark. It has to come
		// first and separately because iconv writes no mark for UTF-16LE; its output is then
		// appended. The emoji needs a surrogate pair in this encoding.
		const std::string command = "printf '\\377\\376' > '" + path("utf16.ini") +
			"' && iconv -f UTF-8 -t UTF-16LE '" + path("utf8.ini") + "' >> '" + path("utf16.ini") + "'";
		ASSERT_EQ(std::system(command.c_str()), 0);

		INI ini;
		ASSERT_TRUE(ini.load(wpath("utf16.ini")));
		EXPECT_EQ(ini.getValue(U"日本", U"キー"), U"値 😀");
	}

	// Random edits against a plain model; every lookup and the layout must agree after each step.
	TEST_F(INIFiles, MatchesAReferenceModel)
	{
		using Model = std::vector<std::pair<std::u32string, std::vector<std::pair<std::u32string, std::u32string>>>>;
		// Four names and four keys are few enough for edits to hit existing entries often. The
		// empty name brings the global section into the mix.
		const std::u32string names[] = { U"", U"a", U"b", U"c" };
		const std::u32string keys[] = { U"k", U"l", U"m", U"n" };

		const auto findSection = [](Model& m, const std::u32string& name) {
			return std::find_if(m.begin(), m.end(), [&](const auto& s) { return s.first == name; });
		};
		const auto modelWrite = [&](Model& m, const std::u32string& name, const std::u32string& key,
									const std::u32string& value) {
			auto s = findSection(m, name);
			if (s == m.end())
			{
				m.push_back({ name, {} });
				// push_back may move the elements and invalidate the iterator, so it is taken
				// again from the end.
				s = m.end() - 1;
			}
			auto v = std::find_if(s->second.begin(), s->second.end(), [&](const auto& kv) { return kv.first == key; });
			if (v == s->second.end())
			{
				s->second.push_back({ key, value });
			}
			else
			{
				v->second = value;
			}
		};

		std::mt19937 rng{ 5 };
		std::uniform_int_distribution<int> op{ 0, 99 };
		std::uniform_int_distribution<int> pick{ 0, 3 };
		std::uniform_int_distribution<int> number{ 0, 99 };
		INI ini;
		Model model;
		const String file = wpath("model.ini");

		for (int step = 0; step < 10'000; ++step)
		{
			const std::u32string& name = names[pick(rng)];
			const std::u32string& key = keys[pick(rng)];
			const std::u32string value = U"v" + std::u32string(1, U'0' + static_cast<char32>(number(rng) % 10));
			// The number picks the edit: 50 of 100 write, 15 write a global key, 12 add a section,
			// 19 remove one, 2 clear the document and 2 save and reload it.
			const int o = op(rng);
			if (o < 50)
			{
				ini.write(name, key, value);
				modelWrite(model, name, key, value);
			}
			else if (o < 65)
			{
				ini.writeGlobal(key, value);
				modelWrite(model, U"", key, value);
			}
			else if (o < 77)
			{
				ini.addSection(name);
				if (findSection(model, name) == model.end())
				{
					model.push_back({ name, {} });
				}
			}
			else if (o < 96)
			{
				ini.removeSection(name);
				if (const auto s = findSection(model, name); s != model.end())
				{
					model.erase(s);
				}
			}
			else if (o < 98)
			{
				ini.clear();
				model.clear();
			}
			else
			{
				// Save and reload: the global section moves to the front, an empty one disappears.
				ASSERT_TRUE(ini.save(file));
				INI reloaded;
				ASSERT_TRUE(reloaded.load(file));
				// The loop goes on with the loaded copy, so later edits also run on a document
				// that came from a file.
				ini = reloaded;
				Model reordered;
				if (const auto g = findSection(model, U""); (g != model.end()) && (not g->second.empty()))
				{
					reordered.push_back(*g);
				}
				for (const auto& s : model)
				{
					if (not s.first.empty())
					{
						reordered.push_back(s);
					}
				}
				// The new order is built apart and put in place last, because g and s refer to
				// elements of the model.
				model = reordered;
			}

			// The first disagreement ends the test, since later steps would start from states that
			// already differ.
			ASSERT_EQ(LayoutOf(ini), model) << "step " << step << " op " << o;
			for (const std::u32string& n : names)
			{
				const auto s = findSection(model, n);
				ASSERT_EQ(ini.hasSection(n), s != model.end());
				for (const std::u32string& k : keys)
				{
					std::u32string expected;
					bool has = false;
					if (s != model.end())
					{
						for (const auto& [mk, mv] : s->second)
						{
							if (mk == k)
							{
								expected = mv;
								has = true;
							}
						}
					}
					// An absent key also reads as empty text, so its presence is checked
					// separately from its value.
					ASSERT_EQ(ini.hasValue(n, k), has);
					ASSERT_EQ(ini.getValue(n, k), StringView{ expected });
					if (n.empty())
					{
						// The names and keys contain no points, so the joined text can be split in
						// only one way.
						ASSERT_EQ(ini[k], StringView{ expected });
					}
					else
					{
						ASSERT_EQ(ini[n + U"." + k], StringView{ expected });
					}
				}
			}
		}
	}

	TEST(INI, LoadsAnEmbeddedResource)
	{
		INI ini;
		ASSERT_TRUE(ini.load(U"/initest/sample.ini"));
		EXPECT_EQ(ini.getGlobalValue(U"title"), U"Embedded");
		EXPECT_EQ(ini[U"Section.key"], U"value");
		// The two sections are the global one, which holds title, and Section.
		EXPECT_EQ(ini.sections().size(), 2u);
		// A resource is read-only.
		EXPECT_FALSE(ini.save(U"/initest/sample.ini"));
		EXPECT_FALSE(ini.save(U"/initest/new.ini"));
	}

	TEST_F(INIFiles, SaveFailures)
	{
		INI ini;
		ini.write(U"s", U"k", U"v");
		// /dev/full can be opened, but writes to it fail for lack of space, so this reaches the
		// write error and not the open error. The next check makes sure that save has not put a
		// regular file in place of the device.
		EXPECT_FALSE(ini.save(U"/dev/full"));
		EXPECT_TRUE(fs::is_character_file("/dev/full"));

		writeBytes("file", "x");
		// "file" is a regular file, so no path can lie below it.
		EXPECT_FALSE(ini.save(wpath("file/below.ini")));
		EXPECT_EQ(readBytes("file"), "x");
	}

	TEST_F(INIFiles, SaveRefusesWhatCannotLoadBack)
	{
		const std::string old = "\xEF\xBB\xBF"
								"[keep]\r\nk = old\r\n\r\n";
		struct Case
		{
			std::u32string section;
			std::u32string key;
			std::u32string value;
		};
		// Each row would read back as something else or not at all: "a\nb = c" would become two
		// keys, "a=b" would split early, ";k" would be a comment, "x]y" would end at x and the
		// global key "[s]" would be a header. 0x110000 lies just past the last Unicode code point.
		const Case cases[] = {
			{ U"s", U"k", U"line\nbreak" },
			{ U"s", U"k", U"a\nb = c" },
			{ U"s", U"k", U"a\rb" },
			{ U"s", U"", U"v" },
			{ U"s", U"a=b", U"v" },
			{ U"s", U";k", U"v" },
			{ U"s", U"#k", U"v" },
			{ U"s", U"[k", U"v" },
			{ U"s", U" k", U"v" },
			{ U"x]y", U"k", U"v" },
			{ U" s", U"k", U"v" },
			{ U"", U"[s]", U"v" },
			{ U"s", U"k", std::u32string{ U'a', U'\0', U'b' } },
			{ U"s", U"k", std::u32string{ U'a', char32(0x110000) } },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
			// The file is written anew for each row, so that one row's outcome cannot hide
			// another's.
			writeBytes("keep.ini", old);
			INI ini;
			ini.write(c.section, c.key, c.value);
			EXPECT_FALSE(ini.save(wpath("keep.ini")));
			EXPECT_EQ(readBytes("keep.ini"), old);
			EXPECT_EQ(listDir(), std::vector<std::string>{ "keep.ini" });
		}

		// Outer white space of values may go: that still loads back as the same document.
		INI spaced;
		spaced.write(U"s", U"k", U"  v \t");
		ASSERT_TRUE(spaced.save(wpath("spaced.ini")));
		// getValue returns a reference into the temporary document, which lives until the end of
		// this statement.
		EXPECT_EQ(INI{ wpath("spaced.ini") }.getValue(U"s", U"k"), U"v");
	}

	TEST_F(INIFiles, SaveUnderAFileSizeLimitKeepsTheOldFile)
	{
		const std::string old = "\xEF\xBB\xBF"
								"[old]\r\nk = v\r\n\r\n";
		writeBytes("limited.ini", old);
		const String target = wpath("limited.ini");

		// The size limit applies to a whole process, so a child takes it and the test program can
		// go on writing files.
		const pid_t child = ::fork();
		ASSERT_NE(child, -1);
		// The child has to leave through _exit: returning would run TearDown and delete the
		// directory that the parent still inspects. It exits with 0 when save fails, which is the
		// wanted outcome.
		if (child == 0)
		{
			// By default this signal ends the process. When it is ignored, the write fails with an
			// error instead, and save has to report it.
			std::signal(SIGXFSZ, SIG_IGN);
			const rlimit limit{ 64, 64 };
			::setrlimit(RLIMIT_FSIZE, &limit);
			INI ini;
			// Twenty lines of 36 bytes each go far beyond the limit of 64.
			for (int i = 0; i < 20; ++i)
			{
				ini.write(
					U"big", U"key" + std::u32string(1, U'a' + static_cast<char32>(i)), U"a value that fills the file");
			}
			::_exit(ini.save(target) ? 1 : 0);
		}
		int status = 0;
		ASSERT_EQ(::waitpid(child, &status, 0), child);
		// A child ended by a signal has no exit code, so this must hold before the status is read.
		ASSERT_TRUE(WIFEXITED(status));
		EXPECT_EQ(WEXITSTATUS(status), 0) << "save reported success past the size limit";
		EXPECT_EQ(readBytes("limited.ini"), old);
		EXPECT_EQ(listDir(), std::vector<std::string>{ "limited.ini" });
	}

	// Python's configparser reads what we write (without global keys) into the same document.
	TEST_F(INIFiles, PythonConfigParserReadsOurFiles)
	{
		INI ini;
		ini.write(U"General", U"Name", U"Hovrix");
		// The value holds an equals sign and a semicolon, which both readers must treat as plain
		// text.
		ini.write(U"General", U"Ratio", U"1.5 = x ; y");
		ini.write(U"日本語", U"キー", U"値 😀");
		ini.addSection(U"Empty");
		ini.write(U"Last", U"a", U"1");
		ASSERT_TRUE(ini.save(wpath("py.ini")));

		const std::string script = path("dump.py");
		// The options bring configparser in line with the INI rules: only = separates keys from
		// values, where a colon would count by default; optionxform keeps the case of keys;
		// interpolation is off, so percent signs stay text; and utf-8-sig drops the byte order
		// mark.
		writeBytes("dump.py",
			"import configparser, sys\n"
			"c = configparser.ConfigParser(interpolation=None, delimiters=('=',))\n"
			"c.optionxform = str\n"
			"c.read(sys.argv[1], encoding='utf-8-sig')\n"
			"out = open(sys.argv[2], 'w', encoding='utf-8', newline='\\n')\n"
			"for s in c.sections():\n"
			"    out.write('[' + s + ']\\n')\n"
			"    for k, v in c.items(s):\n"
			"        out.write(k + '\\t' + v + '\\n')\n");
		const std::string command = "python3 '" + script + "' '" + path("py.ini") + "' '" + path("dump.txt") + "'";
		ASSERT_EQ(std::system(command.c_str()), 0);
		// The order of sections must survive, and the empty section shows up as a bare header.
		EXPECT_EQ(readBytes("dump.txt"),
			"[General]\nName\tHovrix\nRatio\t1.5 = x ; y\n[日本語]\nキー\t値 😀\n[Empty]\n[Last]\na\t1\n");
	}
}
