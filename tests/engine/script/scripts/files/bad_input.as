// Files a script cannot rely on: a folder, a missing file, a 1 MiB line, NUL and invalid UTF-8 bytes, random bytes.
// Each read ends in a value or an empty result; the last case fails on purpose, after which the runner shows the
// host alive.

String Data(const String& in name)
{
	return FileSystem::InitialDirectory() + name;
}

void test_a_folder_and_a_missing_file()
{
	const Array<String> paths = { Data("folder"), Data("folder/"), Data("missing.txt"), "", "/scriptfiles/",
		"/scriptfiles/missing.txt" };
	for (uint i = 0; i < paths.size(); ++i)
	{
		TextReader reader(paths[i]);
		Test::Assert(!reader.isOpen(), paths[i]);
		Test::Assert(!reader.readLine().has_value() && !reader.readChar().has_value());
		String text = "before";
		Test::Assert(!reader.readAll(text));
		Test::Assert(reader.readAll().isEmpty());
		Test::Assert(Unicode::GetTextEncoding(paths[i]) == TextEncoding::UTF8_NO_BOM);
		Test::Assert(INI(paths[i]).isEmpty());
	}
}

void test_a_long_line()
{
	TextReader reader(Data("long.txt"));
	const String line = reader.readLine().value();
	Test::AssertEq(line.size(), 1048576);
	Test::Assert(uint(line[0]) == 120 && uint(line[1048575]) == 120);
	Test::Assert(reader.readLine().value() == "end");
	Test::Assert(!reader.readLine().has_value());
	Test::Assert(INI(Data("long.txt")).isEmpty());
}

void test_nul_and_invalid_bytes()
{
	TextReader reader(Data("nul.txt"));
	Test::Assert(reader.readLine().value() == "ab");
	Test::Assert(reader.readLine().value() == "cd");
	const String bad = reader.readLine().value();
	Test::AssertEq(bad.size(), 3);
	Test::AssertEq(uint(bad[0]), 0xFFFD);
	Test::AssertEq(uint(bad[1]), 122);
	Test::AssertEq(uint(bad[2]), 0xFFFD);
	Test::Assert(!reader.readLine().has_value());

	// readAll stops at the NUL, and says so.
	TextReader all(Data("nul.txt"));
	String text;
	Test::Assert(all.readAll(text));
	Test::Assert(text == "ab");
	Test::AssertEq(all.readAll().size(), 7);
}

void test_random_bytes_in_every_encoding()
{
	const Array<TextEncoding> encodings = { TextEncoding::UTF8_NO_BOM, TextEncoding::UTF16LE, TextEncoding::UTF16BE,
		TextEncoding::UTF8_WITH_BOM, TextEncoding(77) };
	for (uint i = 0; i < encodings.size(); ++i)
	{
		TextReader reader(Data("random.bin"), encodings[i]);
		Test::Assert(reader.isOpen());
		uint lines = 0;
		uint characters = 0;
		String line;
		while (reader.readLine(line))
		{
			++lines;
			characters += line.size();
			Test::Assert(lines <= 4096);
		}
		// Every byte is read, none twice: at most one code point per byte.
		Test::Assert(characters + lines <= 4096 && characters > 0, Test::Format(characters));
	}
	TextReader detected(Data("random.bin"));
	Test::Assert(detected.readAll().size() > 0);
	INI ini;
	ini.load(Data("random.bin"));
}

void test_a_link_to_itself()
{
	TextReader reader(Data("loop"));
	Test::Assert(!reader.isOpen());
	try
	{
		FileSystem::IsFile(Data("loop"));
		Test::Assert(false, "not raised");
	}
	catch
	{
		const String text = Test::LastException();
		Test::Assert(text == "Caught an exception from the application", text);
	}
}
