/*
 * Checks the engine's path handling, queries, copying, removal and folder lookups against three
 * kinds of input: plain path text, files embedded in the test program, and real files in a
 * temporary folder. The fixture builds the same small tree afresh for each test that uses it, so
 * those tests may change or delete its files. Expected results come from fixed tables or from
 * outside the engine, such as std::filesystem, the stat program and Python. Two tests change state
 * of the whole process, the current folder and XDG_DATA_HOME, and restore it for the tests that
 * follow.
 */
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
#include <fcntl.h>
#include "engine/fs/FileSystem.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../support/TempFolder.hpp"
#include "FsStrings.hpp"

using namespace vlk;
namespace fs = std::filesystem;

namespace
{
	using vlk::test::S;

	std::string U8(StringView text)
	{
		return text.toUTF8();
	}

	// A known tree: a.txt (3 bytes), sub/b.bin (5), sub/deeper/c (7), empty/, link -> a.txt, loop -> loop.
	class FileSystemTree : public ::testing::Test
	{
	protected:
		// GoogleTest runs this before each test of the fixture. No folder is made before the first
		// write, so the setup relies on WriteFile making the missing parents. The text of "link"
		// is relative to the folder the link is in, so it leads to tree/a.txt. "loop" names
		// itself, so following it can never end; it sits outside "tree" so that walks and copies
		// of the tree don't meet it.
		void SetUp() override
		{
			test::WriteFile(temp / "tree/a.txt", "abc");
			test::WriteFile(temp / "tree/sub/b.bin", "12345");
			test::WriteFile(temp / "tree/sub/deeper/c", "1234567");
			fs::create_directories(temp / "tree/empty");
			fs::create_symlink("a.txt", temp / "tree/link");
			fs::create_symlink("loop", temp / "loop");
			test::WriteFile(temp / "plain", "x");
		}

		// Gives the engine's string type for a name below the temporary folder; calls to
		// std::filesystem and the test helpers use `temp / name` directly.
		String path(const std::string& name) const { return S(temp / name); }

		// Each test gets its own fixture object and so its own folder.
		test::TempFolder temp;
	};
}

TEST(FileSystemNames, PureFunctionsFollowTheTable)
{
	struct Case
	{
		StringView path;
		StringView fileName;
		StringView baseName;
		StringView extension;
	};
	const Case cases[] = {
		{ U"", U"", U"", U"" },
		{ U"archive.tar.gz", U"archive.tar.gz", U"archive.tar", U"gz" },
		{ U"dir/PHOTO.JPG", U"PHOTO.JPG", U"PHOTO", U"jpg" },
		{ U"dir\\file.txt", U"file.txt", U"file", U"txt" },
		{ U"dir/", U"", U"", U"" },
		{ U"noslash", U"noslash", U"noslash", U"" },
		{ U".gitignore", U".gitignore", U".gitignore", U"" },
		{ U"a/.profile", U".profile", U".profile", U"profile" },
		{ U"name.", U"name.", U"name.", U"" },
		{ U"dir.d/file", U"file", U"file", U"" },
		{ U"../x.txt", U"x.txt", U"x", U"txt" },
		{ U"/abs/path/Mixed.TaR", U"Mixed.TaR", U"Mixed", U"tar" },
		{ U"a.b/c.D\u00c4", U"c.D\u00c4", U"c", U"d\u00c4" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(U8(c.path));
		EXPECT_EQ(FileSystem::FileName(c.path), c.fileName);
		EXPECT_EQ(FileSystem::BaseName(c.path), c.baseName);
		EXPECT_EQ(FileSystem::Extension(c.path), c.extension);
	}
	// A leading slash is added where it is missing and not doubled where it is there.
	EXPECT_EQ(Resource(U""), U"/");
	EXPECT_EQ(Resource(U"engine/x.png"), U"/engine/x.png");
	EXPECT_EQ(Resource(U"/already"), U"/already");
}

TEST(FileSystemResources, IsResourcePathNeedsAnEmbeddedTopFolder)
{
	struct Case
	{
		StringView path;
		bool expected;
	};
	// The first folder of the path is compared whole and without regard to case: "/FSTEST"
	// matches, while the longer "/fstestx" and the shorter "/fstes" do not. A second leading slash
	// makes that first folder empty, and a path without a leading slash is not a resource path.
	// "/" alone counts as the resource root.
	const Case cases[] = {
		{ U"/", true },
		{ U"/fstest/x", true },
		{ U"/FSTEST", true },
		{ U"/FsTest/", true },
		{ U"/fstestx/y", false },
		{ U"//fstest/x", false },
		{ U"/var/x", false },
		{ U"fstest/x", false },
		{ U"", false },
		{ U"/fstes", false },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(FileSystem::IsResourcePath(c.path), c.expected) << U8(c.path);
	}
}

// Embedded resources are files without folders: "/fstest/sub/deep.txt" exists, but "/fstest/sub"
// is neither a resource nor a directory, and neither is "/".
TEST(FileSystemResources, QueriesOnEmbeddedFiles)
{
	EXPECT_TRUE(FileSystem::Exists(U"/FsTest/ABC.txt"));
	EXPECT_TRUE(FileSystem::IsFile(U"/fstest/abc.txt"));
	EXPECT_TRUE(FileSystem::IsResource(U"/fstest/sub/DEEP.TXT"));
	EXPECT_FALSE(FileSystem::IsResource(U"/fstest/sub"));
	EXPECT_FALSE(FileSystem::IsResource(U"/"));
	EXPECT_FALSE(FileSystem::Exists(U"/fstest/missing"));
	EXPECT_FALSE(FileSystem::IsDirectory(U"/fstest/sub"));
	EXPECT_FALSE(FileSystem::IsDirectory(U"/"));
	EXPECT_FALSE(FileSystem::IsEmptyDirectory(U"/"));
	EXPECT_EQ(FileSystem::FileSize(U"/fstest/abc.txt"), 4);
	EXPECT_EQ(FileSystem::Size(U"/fstest/random.bin"), 1048576);
	EXPECT_EQ(FileSystem::FileSize(U"/fstest/missing"), 0);
	EXPECT_EQ(FileSystem::FullPath(U"/fstest/abc.txt"), U"/fstest/abc.txt");
	EXPECT_EQ(FileSystem::ParentPath(U"/fstest/abc.txt"), U"");
	// The starting text shows whether the out parameter is written: a resource path clears it,
	// while an empty path returns before touching it.
	String base = U"kept";
	EXPECT_EQ(FileSystem::ParentPath(U"/fstest/abc.txt", 0, base), U"");
	EXPECT_EQ(base, U"");
	base = U"kept";
	EXPECT_EQ(FileSystem::ParentPath(U"", 0, base), U"");
	EXPECT_EQ(base, U"kept");
	// Resource paths are read-only and have no place on the disk, so changing into them, making
	// folders there and relating them to disk paths in either direction are refused.
	EXPECT_FALSE(FileSystem::ChangeCurrentDirectory(U"/fstest/sub"));
	EXPECT_FALSE(FileSystem::CreateDirectories(U"/fstest/new"));
	EXPECT_EQ(FileSystem::RelativePath(U"/fstest/abc.txt", U"/tmp"), U"");
	EXPECT_EQ(FileSystem::RelativePath(U"/tmp", U"/fstest"), U"");
	EXPECT_EQ(FileSystem::VolumePath(U"/fstest/abc.txt"), U"");
	EXPECT_FALSE(FileSystem::Copy(U"/fstest/abc.txt", U"/tmp/never-written"));
	EXPECT_FALSE(fs::exists("/tmp/never-written"));

	// The list holds upper-cased names in sorted order. The comparison is exact, so embedding
	// another file in the test program means adding it here at its sorted place.
	const Array<String>& names = detail::FileSystemPaths::Get().resourceFilePaths;
	const Array<String> expected = { U"/ENGINE/FONT/MIN/VELKOR-MIN.WOFF", U"/FSTEST/ABC", U"/FSTEST/ABC.TXT",
		U"/FSTEST/EMPTY.BIN", U"/FSTEST/MIXED.CASE.BIN", U"/FSTEST/RANDOM.BIN", U"/FSTEST/SUB/DEEP.TXT" };
	EXPECT_EQ(names, expected);
}

TEST_F(FileSystemTree, StatusAndSizeQueries)
{
	EXPECT_TRUE(FileSystem::Exists(path("tree/a.txt")));
	EXPECT_TRUE(FileSystem::Exists(path("tree/empty")));
	EXPECT_FALSE(FileSystem::Exists(path("tree/missing")));
	EXPECT_FALSE(FileSystem::Exists(U""));
	EXPECT_TRUE(FileSystem::IsFile(path("tree/link")));
	EXPECT_FALSE(FileSystem::IsFile(path("tree/sub")));
	EXPECT_TRUE(FileSystem::IsDirectory(path("tree/sub")));
	EXPECT_TRUE(FileSystem::IsDirectory(path("tree/sub/")));
	EXPECT_FALSE(FileSystem::IsDirectory(path("tree/a.txt")));
	EXPECT_TRUE(FileSystem::IsEmptyDirectory(path("tree/empty")));
	EXPECT_FALSE(FileSystem::IsEmptyDirectory(path("tree/sub")));
	EXPECT_FALSE(FileSystem::IsEmptyDirectory(path("tree/a.txt")));
	// False covers a file and a missing path too, so it must not be read as "a folder with
	// something in it".
	EXPECT_FALSE(FileSystem::IsEmptyDirectory(path("tree/missing")));

	EXPECT_EQ(FileSystem::FileSize(path("tree/a.txt")), 3);
	// The size is that of the link's target, a.txt, not the length of the link's text.
	EXPECT_EQ(FileSystem::FileSize(path("tree/link")), 3);
	// FileSize answers 0 for a folder, where Size adds up the files below it.
	EXPECT_EQ(FileSystem::FileSize(path("tree/sub")), 0);
	EXPECT_EQ(FileSystem::FileSize(path("tree/missing")), 0);
	EXPECT_EQ(FileSystem::Size(path("tree/sub/b.bin")), 5);
	// The link inside adds nothing: 3 + 5 + 7.
	EXPECT_EQ(FileSystem::Size(path("tree")), 15);
	EXPECT_EQ(FileSystem::Size(path("tree/empty")), 0);
	EXPECT_EQ(FileSystem::Size(path("tree/missing")), 0);

	// A regular file in place of a folder is a missing path, not an error.
	EXPECT_FALSE(FileSystem::Exists(path("plain/x")));
	EXPECT_FALSE(FileSystem::IsDirectory(path("plain/x")));
	// A name too long for the platform is missing as well.
	EXPECT_FALSE(FileSystem::Exists(path(std::string(300, 'n'))));
}

// A loop is neither "there" nor "missing", so the status queries throw instead of answering false.
// The size queries have 0 as their answer for failure and do not throw.
TEST_F(FileSystemTree, LinkLoopsRaiseStatusErrors)
{
	EXPECT_THROW((void)FileSystem::Exists(path("loop")), fs::filesystem_error);
	EXPECT_THROW((void)FileSystem::IsFile(path("loop")), fs::filesystem_error);
	EXPECT_THROW((void)FileSystem::IsDirectory(path("loop")), fs::filesystem_error);
	EXPECT_EQ(FileSystem::FileSize(path("loop")), 0);
	EXPECT_EQ(FileSystem::Size(path("loop")), 0);
}

TEST_F(FileSystemTree, PathsHoldingNulNameNothing)
{
	// System calls stop reading a path at the first NUL, so this one would reach them as
	// "tree/a.txt", which exists. Without a check before the call, Remove would delete that file;
	// the last line of the test makes sure it is still there.
	String withNul = path("tree/a.txt");
	withNul.push_back(U'\0');
	withNul.append(U"junk");
	EXPECT_FALSE(FileSystem::Exists(withNul));
	EXPECT_FALSE(FileSystem::IsFile(withNul));
	EXPECT_EQ(FileSystem::FileSize(withNul), 0);
	EXPECT_EQ(FileSystem::FullPath(withNul), U"");
	EXPECT_EQ(FileSystem::UniqueFilePath(withNul), U"");
	EXPECT_FALSE(FileSystem::CreateDirectories(withNul));
	EXPECT_FALSE(FileSystem::Remove(withNul));
	EXPECT_TRUE(fs::exists(temp / "tree/a.txt"));
}

TEST_F(FileSystemTree, FullAndParentPaths)
{
	const std::string t = temp.path();
	// An existing folder gets a trailing slash even when the input has none. For a missing path
	// there is nothing to look up, so the slash of the input decides.
	EXPECT_EQ(FileSystem::FullPath(path("tree/sub")), S(t + "/tree/sub/"));
	EXPECT_EQ(FileSystem::FullPath(path("tree//sub/./deeper/../b.bin")), S(t + "/tree/sub/b.bin"));
	EXPECT_EQ(FileSystem::FullPath(path("tree/missing/")), S(t + "/tree/missing/"));
	EXPECT_EQ(FileSystem::FullPath(U"/var/.."), U"/");
	// Going up from the root stays at the root.
	EXPECT_EQ(FileSystem::FullPath(U"/../.."), U"/");

	EXPECT_EQ(FileSystem::ParentPath(path("tree/sub/b.bin")), S(t + "/tree/sub/"));
	// The second argument is the number of further levels to climb: from tree/sub/b.bin, 0 gives
	// tree/sub/ and 1 gives tree/. Climbing past the root, as for "/var/" with 1, gives an empty
	// string.
	EXPECT_EQ(FileSystem::ParentPath(path("tree/sub/b.bin"), 1), S(t + "/tree/"));
	EXPECT_EQ(FileSystem::ParentPath(path("tree/sub")), S(t + "/tree/"));
	EXPECT_EQ(FileSystem::ParentPath(U"/var/"), U"/");
	EXPECT_EQ(FileSystem::ParentPath(U"/var/", 1), U"");
	String base;
	EXPECT_EQ(FileSystem::ParentPath(path("tree/a.txt"), 0, base), S(t + "/tree/"));
	// The out parameter receives the full path of the input itself, not that of the parent.
	EXPECT_EQ(base, S(t + "/tree/a.txt"));

	const String current = FileSystem::CurrentDirectory();
	ASSERT_TRUE(current.ends_with(U'/'));
	EXPECT_EQ(FileSystem::FullPath(U"rel/x"), current + U"rel/x");
	// Unlike FullPath, the wide form drops the trailing slash.
	EXPECT_EQ(FileSystem::WideFullPath(path("tree/sub/")), TextCodec::ToUTF16(S(t + "/tree/sub")));
}

TEST_F(FileSystemTree, RelativePaths)
{
	// Folders end in a slash here as well, so a folder relative to itself is "./" and not an empty
	// string, which stands for failure.
	EXPECT_EQ(FileSystem::RelativePath(path("tree/sub"), path("tree/sub")), U"./");
	EXPECT_EQ(FileSystem::RelativePath(path("tree/sub/b.bin"), path("tree")), U"sub/b.bin");
	EXPECT_EQ(FileSystem::RelativePath(path("tree/sub/deeper"), path("tree")), U"sub/deeper/");
	// The way leads up out of "deeper" and "sub", hence two "../" before the name.
	EXPECT_EQ(FileSystem::RelativePath(path("tree/a.txt"), path("tree/sub/deeper")), U"../../a.txt");
	EXPECT_EQ(FileSystem::RelativePath(path("tree/missing/x"), path("tree/sub")), U"../missing/x");
	EXPECT_THROW((void)FileSystem::RelativePath(path("loop/x"), path("tree")), fs::filesystem_error);
}

TEST_F(FileSystemTree, CopyOptions)
{
	test::WriteFile(temp / "src.txt", "new");
	// Sets access and modification time to fixed seconds, so that which file is older doesn't
	// depend on how fast the test runs or how finely the disk keeps times.
	const auto setTimes = [](const std::string& file, time_t seconds) {
		const timespec times[2] = { { seconds, 0 }, { seconds, 0 } };
		ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
	};

	// Default: fails on an existing file; creates missing parent folders.
	EXPECT_TRUE(FileSystem::Copy(path("src.txt"), path("out/deep/copy.txt")));
	EXPECT_EQ(test::ReadFile(temp / "out/deep/copy.txt"), "new");
	test::WriteFile(temp / "dst.txt", "old");
	EXPECT_FALSE(FileSystem::Copy(path("src.txt"), path("dst.txt")));
	EXPECT_EQ(test::ReadFile(temp / "dst.txt"), "old");
	// SkipExisting succeeds and leaves the file.
	EXPECT_TRUE(FileSystem::Copy(path("src.txt"), path("dst.txt"), CopyOption::SkipExisting));
	EXPECT_EQ(test::ReadFile(temp / "dst.txt"), "old");
	// UpdateExisting replaces only an older destination.
	setTimes(temp / "src.txt", 1000000);
	setTimes(temp / "dst.txt", 2000000);
	// The destination (2000000) is later than the source (1000000), so it stays, and the call
	// still answers true. With 500000 below, it is the older one and gets replaced.
	EXPECT_TRUE(FileSystem::Copy(path("src.txt"), path("dst.txt"), CopyOption::UpdateExisting));
	EXPECT_EQ(test::ReadFile(temp / "dst.txt"), "old");
	setTimes(temp / "dst.txt", 500000);
	EXPECT_TRUE(FileSystem::Copy(path("src.txt"), path("dst.txt"), CopyOption::UpdateExisting));
	EXPECT_EQ(test::ReadFile(temp / "dst.txt"), "new");
	// OverwriteExisting always replaces.
	test::WriteFile(temp / "dst.txt", "old");
	EXPECT_TRUE(FileSystem::Copy(path("src.txt"), path("dst.txt"), CopyOption::OverwriteExisting));
	EXPECT_EQ(test::ReadFile(temp / "dst.txt"), "new");
	// A folder is copied with everything below it.
	EXPECT_TRUE(FileSystem::Copy(path("tree/sub"), path("subcopy")));
	EXPECT_EQ(test::ReadFile(temp / "subcopy/deeper/c"), "1234567");
	// A folder is not copied into itself or below itself: nothing is made.
	EXPECT_FALSE(FileSystem::Copy(path("tree"), path("tree/sub/inner")));
	EXPECT_FALSE(fs::exists(temp / "tree/sub/inner"));
	// The same folder spelled with a trailing slash or with ".." must still be recognised, so the
	// paths have to be compared in normalised form. The check must also come before any parent
	// folder is made, or "tree/sub/x" would be left behind.
	EXPECT_FALSE(FileSystem::Copy(path("tree/sub"), path("tree/sub/")));
	EXPECT_FALSE(FileSystem::Copy(path("tree/sub/../sub"), path("tree/sub/x/y")));
	EXPECT_FALSE(fs::exists(temp / "tree/sub/x"));
	// A sibling whose name starts with the folder's is not below it.
	EXPECT_TRUE(FileSystem::Copy(path("tree/sub"), path("tree/subway")));
	EXPECT_EQ(test::ReadFile(temp / "tree/subway/deeper/c"), "1234567");
	EXPECT_FALSE(FileSystem::Copy(path("missing"), path("x")));
	EXPECT_FALSE(FileSystem::Copy(U"", path("x")));
}

TEST_F(FileSystemTree, CreateAndRemove)
{
	// An empty path leaves nothing to make and counts as success, whereas CreateParentDirectories
	// refuses it below. Repeating a call for folders that are already there succeeds too.
	EXPECT_TRUE(FileSystem::CreateDirectories(U""));
	EXPECT_TRUE(FileSystem::CreateDirectories(path("made/a/b")));
	EXPECT_TRUE(FileSystem::CreateDirectories(path("made/a/b")));
	EXPECT_TRUE(fs::is_directory(temp / "made/a/b"));
	EXPECT_FALSE(FileSystem::CreateDirectories(path("plain/x")));
	EXPECT_TRUE(FileSystem::CreateParentDirectories(path("parents/x/file.txt")));
	EXPECT_TRUE(fs::is_directory(temp / "parents/x"));
	EXPECT_FALSE(FileSystem::CreateParentDirectories(U""));

	EXPECT_FALSE(FileSystem::Remove(path("tree/missing")));
	EXPECT_FALSE(FileSystem::Remove(U""));
	// Removing a link must not follow it, so the target is checked afterwards. That is why this
	// step comes before a.txt itself is removed.
	EXPECT_TRUE(FileSystem::Remove(path("tree/link")));
	EXPECT_TRUE(fs::exists(temp / "tree/a.txt"));
	EXPECT_TRUE(FileSystem::Remove(path("tree/sub")));
	EXPECT_FALSE(fs::exists(temp / "tree/sub"));
	EXPECT_TRUE(FileSystem::Remove(path("tree/a.txt")));
	EXPECT_FALSE(fs::exists(temp / "tree/a.txt"));
}

TEST_F(FileSystemTree, RootGuardSeesThroughDotsAndLinks)
{
	fs::create_symlink("/", temp / "to-root");
	// These all reach "/" by different spellings, so comparing the text with "/" would not be
	// enough. The links below need the disk to be consulted as well.
	for (StringView root : { StringView{ U"/" }, StringView{ U"//" }, StringView{ U"/var/.." }, StringView{ U"/./" } })
	{
		EXPECT_TRUE(detail::NamesFileSystemRoot(root)) << U8(root);
	}
	EXPECT_TRUE(detail::NamesFileSystemRoot(path("to-root")));
	EXPECT_TRUE(detail::NamesFileSystemRoot(path("to-root/")));
	EXPECT_TRUE(detail::NamesFileSystemRoot(path("to-root/var/..")));
	EXPECT_FALSE(detail::NamesFileSystemRoot(path("tree")));
	EXPECT_FALSE(detail::NamesFileSystemRoot(U"/var"));
}

TEST_F(FileSystemTree, RemoveWithUndoMovesIntoTheTrash)
{
	const std::string data = temp / "data";
	const char* previous = std::getenv("XDG_DATA_HOME");
	// Copied because the text getenv points to may change once setenv runs; afterwards `previous`
	// serves just to tell whether the variable was set. Pointing the variable into the temporary
	// folder keeps the test out of the user's own trash.
	const std::string saved = previous ? previous : "";
	::setenv("XDG_DATA_HOME", data.c_str(), 1);

	// A space, a percent sign and a non-ASCII letter each need escaping in the Path line of the
	// .trashinfo file.
	const std::string name = "we ird%name\xc3\xa4.txt";
	test::WriteFile(temp / name, "trash me");
	// The same file name from another folder collides in the trash, so the second one is stored
	// with " 2" after the whole name, extension included.
	test::WriteFile(temp / ("other/" + name), "me too");
	EXPECT_TRUE(FileSystem::Remove(path(name), true));
	EXPECT_TRUE(FileSystem::Remove(path("other/" + name), true));

	// Restored before the results are checked. A variable that was not set is removed again, since
	// an empty value is not the same as none.
	if (previous)
	{
		::setenv("XDG_DATA_HOME", saved.c_str(), 1);
	}
	else
	{
		::unsetenv("XDG_DATA_HOME");
	}

	EXPECT_FALSE(fs::exists(temp / name));
	EXPECT_EQ(test::ReadFile(data + "/Trash/files/" + name), "trash me");
	EXPECT_EQ(test::ReadFile(data + "/Trash/files/" + name + " 2"), "me too");
	const std::string info = test::ReadFile(data + "/Trash/info/" + name + ".trashinfo");
	EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=")) << info;
	EXPECT_TRUE(std::regex_search(info, std::regex("\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")));

	// Python decodes the path independently of the engine's own encoder. Opening the file as ASCII
	// makes the script fail if an unescaped byte is left in it, and the decoded text must be the
	// original absolute path.
	const auto decoded = test::RunProgram({ "python3", "-c",
		"import sys, urllib.parse\n"
		"for line in open(sys.argv[1], encoding='ascii'):\n"
		"    if line.startswith('Path='): sys.stdout.write(urllib.parse.unquote(line[5:].rstrip('\\n')))\n",
		data + "/Trash/info/" + name + ".trashinfo" });
	EXPECT_EQ(decoded.exitCode, 0);
	EXPECT_EQ(decoded.output, temp / name);
}

TEST_F(FileSystemTree, UniqueFilePaths)
{
	// The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
	// 9, a or b. The pattern is tied to the end alone, so a search accepts a folder in front; the
	// full match for an empty folder below demands the bare name.
	const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.tmp$");
	const String withSlash = FileSystem::UniqueFilePath(path("tree/"));
	const String withoutSlash = FileSystem::UniqueFilePath(path("tree"));
	for (const String& unique : { withSlash, withoutSlash })
	{
		EXPECT_TRUE(unique.starts_with(path("tree/"))) << U8(unique);
		EXPECT_TRUE(std::regex_search(U8(unique), form)) << U8(unique);
		// The call just makes up a name and creates no file.
		EXPECT_FALSE(fs::exists(U8(unique)));
	}
	EXPECT_NE(withSlash, withoutSlash);
	EXPECT_EQ(FileSystem::UniqueFilePath(path("tree/a.txt")), U"");
	EXPECT_EQ(FileSystem::UniqueFilePath(U"/fstest/abc.txt"), U"");
	EXPECT_TRUE(std::regex_match(U8(FileSystem::UniqueFilePath(U"")), form));
}

TEST_F(FileSystemTree, VolumePathIsTheMountPoint)
{
	for (const std::string& p : { temp.path(), temp / "tree/a.txt", temp / "tree/missing/deeper", std::string("/usr"),
			 std::string("/proc/self"), std::string("/dev/null") })
	{
		const auto mount =
			test::RunProgram({ "stat", "-L", "-c", "%m", p == temp / "tree/missing/deeper" ? temp.path() : p });
		ASSERT_EQ(mount.exitCode, 0) << p;
		std::string expected = mount.output.substr(0, mount.output.find('\n'));
		// Mount points come without a trailing slash except for "/" itself, which must not become
		// "//".
		if (!expected.ends_with('/'))
		{
			expected.push_back('/');
		}
		EXPECT_EQ(FileSystem::VolumePath(S(p)), S(expected)) << p;
	}
	// "/" as an input is the resource root.
	EXPECT_EQ(FileSystem::VolumePath(U"/"), U"");
}

TEST(FileSystemFolders, InitialDirectorySurvivesAChangeOfTheCurrentFolder)
{
	const String start = FileSystem::CurrentDirectory();
	ASSERT_FALSE(start.empty());
	const String initial = FileSystem::InitialDirectory();
	EXPECT_TRUE(initial.ends_with(U'/'));
	test::TempFolder temp;
	ASSERT_TRUE(FileSystem::ChangeCurrentDirectory(S(temp.path())));
	// The system reports the current folder with links resolved, so the expected path is made
	// canonical first in case the temporary folder is reached through a link.
	EXPECT_EQ(FileSystem::CurrentDirectory(), S(fs::canonical(temp.path()).string() + "/"));
	EXPECT_EQ(FileSystem::InitialDirectory(), initial);
	EXPECT_FALSE(FileSystem::ChangeCurrentDirectory(U"missing-folder"));
	EXPECT_FALSE(FileSystem::ChangeCurrentDirectory(U""));
	// The current folder belongs to the whole process, so it is put back for later tests.
	ASSERT_TRUE(FileSystem::ChangeCurrentDirectory(start));
	EXPECT_EQ(FileSystem::ModulePath(), S(fs::read_symlink("/proc/self/exe").string()));
	EXPECT_EQ(FileSystem::GetFolderPath(SpecialFolder(11)), U"");
	EXPECT_EQ(FileSystem::GetFolderPath(SpecialFolder::Caches), FileSystem::GetFolderPath(SpecialFolder::LocalAppData));
}

TEST(FileSystemFolders, AppDataFolderNamesAndHashes)
{
	const String& local = FileSystem::GetFolderPath(SpecialFolder::LocalAppData);
	if (local.empty())
	{
		GTEST_SKIP() << "no home folder";
	}
	EXPECT_EQ(detail::AppDataFolder(U"Hovrix"), local + U"VelkorApps/Hovrix/");
	// Characters such as ":" and "?" are dropped from the name, not replaced.
	EXPECT_EQ(detail::AppDataFolder(U"My:App?"), local + U"VelkorApps/MyApp/");
	// A name that is empty or made of dots alone can't serve as a folder name, so 16 hex digits
	// stand in for it. They are fixed here because a different result would send an application to
	// a different data folder.
	EXPECT_EQ(detail::AppDataFolder(U""), local + U"VelkorApps/CBF29CE484222325/");
	EXPECT_EQ(detail::AppDataFolder(U"..."), local + U"VelkorApps/92DD4E6083247AFB/");
	EXPECT_EQ(detail::EngineCacheFolder(), local + U"Velkor/0.6.16/");
	EXPECT_EQ(FileSystem::TemporaryDirectoryPath(), local + U"Temp/");
}
