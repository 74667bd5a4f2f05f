// INI documents from scripts: loading, the global section, the dotted index, changes, copies and saving.

String Write(const String& in name, const String& in text)
{
	const String path = Test::TempDir + name;
	TextWriter writer(path, TextEncoding::UTF8_NO_BOM);
	writer.write(text);
	return path;
}

void test_global_and_dotted_lookups()
{
	const INI ini(Write("window.ini", "a = 1\nx = 5\ndot.key = 7\n[Window]\nwidth = 640\nsub.key = 9\n"));
	Test::Assert(!ini.isEmpty() && bool(ini));
	Test::Assert(ini.getGlobalValue("a") == "1");
	Test::Assert(ini.hasGlobalValue("a") && !ini.hasGlobalValue("width"));
	Test::Assert(ini["Window.width"] == "640");
	Test::Assert(ini.getValue("Window", "width") == "640");
	Test::Assert(ini.hasValue("Window", "width") && !ini.hasValue("Window", "a"));
	Test::Assert(ini.hasSection("") && ini.hasSection("Window") && !ini.hasSection("window2"));
	Test::Assert(ini["x"] == "5" && ini[".x"] == "5");
	// Split at the first dot: the section "Window", the key "sub.key".
	Test::Assert(ini["Window.sub.key"] == "9");
	// A global key holding a dot is reached by getGlobalValue only.
	Test::Assert(ini["dot.key"] == "" && ini.getGlobalValue("dot.key") == "7");
	Test::Assert(ini["Window.missing"] == "" && ini["Missing.width"] == "");
	Test::Assert(ini.getValue("Missing", "width") == "");
	Test::Assert(!ini.hasSection("Missing"));
}

void test_changes_and_copies()
{
	INI ini;
	Test::Assert(ini.isEmpty() && !ini);
	ini.writeGlobal("volume", "3");
	Test::Assert(!ini.isEmpty());
	ini.write("Player", "name", "Ada");
	ini.addSection("Empty");
	ini.addSection("Player");
	Test::Assert(ini.hasSection("Empty") && ini["Player.name"] == "Ada");

	INI copy(ini);
	copy.write("Player", "name", "Grace");
	copy.removeSection("Empty");
	copy.removeSection("Never");
	Test::Assert(ini["Player.name"] == "Ada" && ini.hasSection("Empty"));
	Test::Assert(copy["Player.name"] == "Grace" && !copy.hasSection("Empty"));

	ini.clear();
	Test::Assert(ini.isEmpty() && !ini.hasGlobalValue("volume"));
	Test::Assert(copy.getGlobalValue("volume") == "3");
}

void test_loads_add_and_failures_empty_the_document()
{
	INI ini(Write("first.ini", "[A]\nk = 1\n"));
	Test::Assert(ini.load(Write("second.ini", "[B]\nk = 2\n")));
	Test::Assert(ini["A.k"] == "1" && ini["B.k"] == "2");
	// A section the document holds already.
	Test::Assert(!ini.load(Write("third.ini", "[C]\nk = 3\n[A]\nk = 4\n")));
	Test::Assert(ini.isEmpty() && !ini.hasSection("C"));

	Test::Assert(ini.load(Test::TempDir + "first.ini"));
	Test::Assert(!ini.load(Test::TempDir + "missing.ini"));
	Test::Assert(ini.isEmpty());
	Test::Assert(INI(Test::TempDir + "missing.ini").isEmpty());
	Test::Assert(!ini.load(FileSystem::InitialDirectory() + "folder"));
	Test::Assert(!ini.load(Write("duplicate.ini", "[A]\nk = 1\n[A]\nj = 2\n")));
	Test::Assert(ini.isEmpty());
}

void test_save_writes_a_mark_and_crlf()
{
	INI ini;
	ini.writeGlobal("g", "0");
	ini.write("Window", "width", "640");
	ini.write("Window", "title", "日本");
	const String path = Test::TempDir + "saved/settings.ini";
	Test::Assert(ini.save(path));
	Test::Assert(Unicode::GetTextEncoding(path) == TextEncoding::UTF8_WITH_BOM);
	TextReader reader(path);
	const String text = reader.readAll();
	Test::Assert(text.indexOf("width") > 0 && text.indexOf("\r") < 0, text);
	uint lines = 0;
	for (uint i = 0; i < text.size(); ++i)
	{
		if (uint(text[i]) == 10)
		{
			++lines;
		}
	}
	// The reader drops every CR; the size shows one before each line feed: the mark, the text's UTF-8 bytes (the
	// title's two characters take 6) and one CR per line.
	Test::Assert(lines >= 4, Test::Format(lines));
	Test::AssertEq(FileSystem::FileSize(path), 3 + (int64(text.size()) + 4) + lines);
	const INI back(path);
	Test::Assert(back["g"] == "0" && back["Window.width"] == "640" && back["Window.title"] == "日本");

	Test::Assert(!ini.save(FileSystem::InitialDirectory() + "folder"));
	Test::Assert(!ini.save("/scriptfiles/settings.ini"));
}
