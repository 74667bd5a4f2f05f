// The file system from scripts: path arithmetic, queries, folders, copies, the special folders and Resource. The
// working folder is the one make_files.sh filled; XDG_CACHE_HOME points at its "cache/" folder.

String Data(const String& in name)
{
	return FileSystem::InitialDirectory() + name;
}

String Make(const String& in path, const String& in text)
{
	TextWriter writer(path, TextEncoding::UTF8_NO_BOM);
	writer.write(text);
	return path;
}

String Read(const String& in path)
{
	TextReader reader(path);
	return reader.readAll();
}

void test_names_and_extensions()
{
	const String root = Test::TempDir;
	// path, Extension, BaseName, FileName
	const Array<String> table = {
		root + "a/Photo.JPG", "jpg", "Photo", "Photo.JPG",
		root + "archive.tar.gz", "gz", "archive.tar", "archive.tar.gz",
		root + "README", "", "README", "README",
		root + "name.", "", "name.", "name.",
		root + "a/b/", "", "", "",
	};
	for (uint i = 0; i < table.size(); i += 4)
	{
		const String path = table[i];
		Test::Assert(FileSystem::Extension(path) == table[i + 1], "Extension " + path + ": " + FileSystem::Extension(path));
		Test::Assert(FileSystem::BaseName(path) == table[i + 2], "BaseName " + path + ": " + FileSystem::BaseName(path));
		Test::Assert(FileSystem::FileName(path) == table[i + 3], "FileName " + path + ": " + FileSystem::FileName(path));
	}
	// A name that is all extension, as the file name alone.
	Test::Assert(FileSystem::Extension(".gitignore") == "" && FileSystem::BaseName(".gitignore") == ".gitignore");
	Test::Assert(FileSystem::BaseName(root + ".gitignore") == ".gitignore");
}

void test_parent_paths()
{
	const String root = Test::TempDir;
	const String path = root + "a/b/c.txt";
	Test::Assert(FileSystem::ParentPath(path) == root + "a/b/", FileSystem::ParentPath(path));
	Test::Assert(FileSystem::ParentPath(path, 1) == root + "a/");
	Test::Assert(FileSystem::ParentPath(path, 2) == root);
	// Further up to the root folder, then nothing.
	uint slashes = 0;
	for (uint i = 0; i < root.size(); ++i)
	{
		if (uint(root[i]) == 47)
		{
			++slashes;
		}
	}
	Test::Assert(FileSystem::ParentPath(path, slashes + 1) == "/", FileSystem::ParentPath(path, slashes + 1));
	Test::Assert(FileSystem::ParentPath(path, slashes + 2) == "");
	Test::Assert(FileSystem::ParentPath("") == "");
	Test::Assert(FileSystem::ParentPath("/scriptfiles/lines.txt") == "");

	String full = "untouched";
	Test::Assert(FileSystem::ParentPath(path, 0, full) == root + "a/b/");
	Test::Assert(full == path, full);
	Test::Assert(FileSystem::ParentPath("/scriptfiles/lines.txt", 0, full) == "");
	Test::Assert(full.isEmpty());
	// An out argument is always written back: the engine leaves the fresh String the call gets empty.
	full = "untouched";
	Test::Assert(FileSystem::ParentPath("", 0, full) == "");
	Test::Assert(full.isEmpty());
}

void test_full_relative_and_volume_paths()
{
	const String root = Test::TempDir;
	Test::Assert(FileSystem::FullPath("") == "");
	Test::Assert(FileSystem::FullPath(root + "x/../y.txt") == root + "y.txt", FileSystem::FullPath(root + "x/../y.txt"));
	Test::Assert(FileSystem::FullPath(Data("folder")) == Data("folder/"));
	Test::Assert(FileSystem::FullPath("/scriptfiles/lines.txt") == "/scriptfiles/lines.txt");
	Test::Assert(FileSystem::CreateDirectories(root + "a/") && FileSystem::CreateDirectories(root + "b/"));
	Test::Assert(FileSystem::RelativePath(root + "b/", root + "a/") == "../b/", FileSystem::RelativePath(root + "b/", root + "a/"));
	// The start defaults to the current folder (the engine starts in the program's folder).
	Test::Assert(FileSystem::RelativePath(FileSystem::CurrentDirectory() + "x/y.txt") == "x/y.txt");
	Test::Assert(FileSystem::RelativePath(Data("utf8.txt"), FileSystem::InitialDirectory()) == "utf8.txt");
	Test::Assert(FileSystem::RelativePath("/scriptfiles/lines.txt", root) == "");
	// "/" alone is the resource root; the system's own folders lie on the root volume.
	Test::Assert(FileSystem::VolumePath("/") == "");
	Test::Assert(FileSystem::VolumePath("/usr/bin/") == "/", FileSystem::VolumePath("/usr/bin/"));
	const String volume = FileSystem::VolumePath(root);
	Test::Assert(volume.size() > 0 && root.indexOf(volume) == 0 && uint(volume[volume.size() - 1]) == 47, volume);
	Test::Assert(FileSystem::VolumePath("") == "");
	Test::Assert(FileSystem::VolumePath("/scriptfiles/lines.txt") == "");
}

void test_queries_on_disk_and_resources()
{
	Test::Assert(!FileSystem::IsResourcePath(""));
	Test::Assert(FileSystem::IsResourcePath("/scriptfiles/lines.txt"));
	Test::Assert(!FileSystem::IsResourcePath("/var/x"));
	Test::Assert(FileSystem::IsResource("/scriptfiles/lines.txt"));
	Test::Assert(!FileSystem::IsResource("/scriptfiles/missing.txt"));
	Test::Assert(FileSystem::Exists("/scriptfiles/lines.txt") && FileSystem::IsFile("/scriptfiles/lines.txt"));
	Test::Assert(!FileSystem::IsDirectory("/scriptfiles/lines.txt"));
	Test::AssertEq(FileSystem::FileSize("/scriptfiles/lines.txt"), 14);
	Test::AssertEq(FileSystem::Size("/scriptfiles/lines.txt"), 14);

	Test::Assert(!FileSystem::Exists("") && !FileSystem::IsFile("") && !FileSystem::IsDirectory(""));
	Test::Assert(FileSystem::Exists(Data("utf8.txt")) && FileSystem::IsFile(Data("utf8.txt")));
	Test::Assert(!FileSystem::IsResource(Data("utf8.txt")));
	Test::Assert(FileSystem::IsDirectory(Data("folder")) && !FileSystem::IsFile(Data("folder")));
	Test::Assert(!FileSystem::Exists(Data("missing.txt")));
	Test::AssertEq(FileSystem::FileSize(Data("utf8.txt")), 24);
	Test::AssertEq(FileSystem::FileSize(Data("folder")), 0);
	Test::AssertEq(FileSystem::FileSize(""), 0);
	Test::AssertEq(FileSystem::Size(Data("missing.txt")), 0);

	const String tree = Test::TempDir + "sized/";
	Make(tree + "one.txt", "12345");
	Make(tree + "deep/two.txt", "123");
	Test::AssertEq(FileSystem::Size(tree), 8);
	Test::Assert(FileSystem::ModulePath().size() > 0 && FileSystem::FileName(FileSystem::ModulePath()) == "script_runner",
		FileSystem::ModulePath());
	Test::Assert(FileSystem::FileName(FileSystem::InitialDirectory()) == "");
	Test::Assert(FileSystem::IsFile(Data("utf8.txt")), FileSystem::InitialDirectory());
}

void test_folders()
{
	const String deep = Test::TempDir + "x/y/z/";
	Test::Assert(FileSystem::CreateDirectories(deep));
	Test::Assert(FileSystem::IsDirectory(deep) && FileSystem::IsEmptyDirectory(deep));
	Test::Assert(!FileSystem::IsEmptyDirectory(Test::TempDir + "x/y/"));
	Test::Assert(FileSystem::CreateDirectories(deep));
	Test::Assert(FileSystem::CreateDirectories(""));
	Test::Assert(!FileSystem::CreateDirectories("/scriptfiles/new/"));
	Test::Assert(!FileSystem::CreateDirectories(Data("utf8.txt") + "/sub/"));
	Test::Assert(!FileSystem::IsEmptyDirectory(Data("utf8.txt")));
	Test::Assert(!FileSystem::IsEmptyDirectory(Data("missing")));

	Test::Assert(FileSystem::CreateParentDirectories(Test::TempDir + "p/q/file.txt"));
	Test::Assert(FileSystem::IsDirectory(Test::TempDir + "p/q/") && !FileSystem::Exists(Test::TempDir + "p/q/file.txt"));
	Test::Assert(!FileSystem::CreateParentDirectories(""));
	Test::Assert(!FileSystem::CreateParentDirectories("/scriptfiles/a/b.txt"));
}

void test_current_folder()
{
	// The engine starts in the program's folder; the initial folder is where the process was started.
	const String start = FileSystem::CurrentDirectory();
	Test::Assert(start == FileSystem::ParentPath(FileSystem::ModulePath()), start);
	Test::Assert(FileSystem::InitialDirectory() != start);
	Test::Assert(!FileSystem::ChangeCurrentDirectory(Data("missing/")));
	Test::Assert(!FileSystem::ChangeCurrentDirectory(""));
	Test::Assert(!FileSystem::ChangeCurrentDirectory("/scriptfiles/"));
	Test::Assert(!FileSystem::ChangeCurrentDirectory(Data("utf8.txt")));
	Test::Assert(FileSystem::CurrentDirectory() == start);

	Test::Assert(FileSystem::ChangeCurrentDirectory(Test::TempDir));
	const String moved = FileSystem::CurrentDirectory();
	const String relative = FileSystem::FullPath("here.txt");
	const String back = FileSystem::RelativePath(Data("utf8.txt"));
	// Back before any check can fail, so that the other cases run where they started.
	FileSystem::ChangeCurrentDirectory(start);
	Test::Assert(moved == Test::TempDir, moved);
	Test::Assert(relative == Test::TempDir + "here.txt", relative);
	Test::Assert(FileSystem::FullPath(Test::TempDir + back) == Data("utf8.txt"), back);
	Test::Assert(FileSystem::CurrentDirectory() == start);
}

void test_unique_paths()
{
	const String first = FileSystem::UniqueFilePath(Test::TempDir);
	const String second = FileSystem::UniqueFilePath(Test::TempDir);
	Test::Assert(first != second);
	Test::Assert(first.indexOf(Test::TempDir) == 0 && FileSystem::Extension(first) == "tmp", first);
	Test::Assert(!FileSystem::Exists(first));
	Test::Assert(FileSystem::UniqueFilePath(Data("utf8.txt")) == "");
	// The default is evaluated at each call.
	const String temporary = FileSystem::UniqueFilePath();
	Test::Assert(FileSystem::ParentPath(temporary) == FileSystem::TemporaryDirectoryPath(), temporary);
}

void test_special_folders()
{
	const String cache = FileSystem::InitialDirectory() + "cache/";
	Test::Assert(FileSystem::GetFolderPath(SpecialFolder::LocalAppData) == cache, FileSystem::GetFolderPath(SpecialFolder::LocalAppData));
	Test::Assert(FileSystem::GetFolderPath(SpecialFolder::Caches) == cache);
	Test::Assert(FileSystem::TemporaryDirectoryPath() == cache + "Temp/", FileSystem::TemporaryDirectoryPath());
	Test::Assert(FileSystem::GetFolderPath(SpecialFolder::Movies) == FileSystem::GetFolderPath(SpecialFolder::Videos));
	Test::AssertEq(int(SpecialFolder::Caches), 2);
	Test::AssertEq(int(SpecialFolder::Movies), 5);
	Test::AssertEq(int(SpecialFolder::ProgramFiles), 10);
	Test::AssertEq(int(CopyOption::UpdateExisting), 3);
	Test::Assert(FileSystem::GetFolderPath(SpecialFolder(99)) == "");
	Test::Assert(FileSystem::GetFolderPath(SpecialFolder(-1)) == "");
	// Not the desktop, as a narrowing to 8 bits would give.
	Test::Assert(FileSystem::GetFolderPath(SpecialFolder(256)) == "");
}

void test_copies()
{
	const String root = Test::TempDir + "copy/";
	const String source = Make(root + "source.txt", "new");
	const String target = Make(root + "target.txt", "old");
	Test::Assert(!FileSystem::Copy(source, target));
	Test::Assert(Read(target) == "old");
	Test::Assert(FileSystem::Copy(source, target, CopyOption::SkipExisting));
	Test::Assert(Read(target) == "old");
	Test::Assert(FileSystem::Copy(source, target, CopyOption::OverwriteExisting));
	Test::Assert(Read(target) == "new");
	// Missing parents of the target are made first.
	Test::Assert(FileSystem::Copy(source, root + "made/for/it.txt"));
	Test::Assert(Read(root + "made/for/it.txt") == "new");

	// Folders copy with their contents; existing files stay with SkipExisting.
	Make(root + "from/a.txt", "a");
	Make(root + "from/sub/b.txt", "b");
	Make(root + "to/a.txt", "kept");
	Test::Assert(FileSystem::Copy(root + "from/", root + "to/", CopyOption::SkipExisting));
	Test::Assert(Read(root + "to/a.txt") == "kept" && Read(root + "to/sub/b.txt") == "b");

	Test::Assert(!FileSystem::Copy(source, source));
	Test::Assert(!FileSystem::Copy(source, source, CopyOption::OverwriteExisting));
	Test::Assert(Read(source) == "new");
	Test::Assert(!FileSystem::Copy(root + "missing.txt", root + "nothing.txt"));
	Test::Assert(!FileSystem::Exists(root + "nothing.txt"));
	Test::Assert(!FileSystem::Copy("/scriptfiles/lines.txt", root + "lines.txt"));
	Test::Assert(!FileSystem::Copy("", root + "empty.txt"));
}

void test_resource_names()
{
	Test::Assert(Resource("image/a.png") == "/image/a.png");
	Test::Assert(Resource("/image/a.png") == "/image/a.png");
	Test::Assert(Resource("") == "/");
}

void test_a_failing_status_query_is_a_script_exception()
{
	try
	{
		FileSystem::Exists(Data("loop"));
		Test::Assert(false, "not raised");
	}
	catch
	{
		const String text = Test::LastException();
		Test::Assert(text == "Caught an exception from the application", text);
	}
}
