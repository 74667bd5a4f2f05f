// Text files from scripts: encodings, the reader and its shared copies, the writer and its stream lines. The
// working folder holds files made by make_files.sh; what the scripts write goes to Test::TempDir.

String Data(const String& in name)
{
	return FileSystem::InitialDirectory() + name;
}

String ReadAll(const String& in path)
{
	TextReader reader(path);
	return reader.readAll();
}

void test_encoding_values_and_mark_sizes()
{
	Test::Assert(TextEncoding::Default == TextEncoding::UTF8_NO_BOM);
	Test::AssertEq(int(TextEncoding::Unknown), 0);
	Test::AssertEq(int(TextEncoding::UTF16BE), 4);
	Test::AssertEq(int(OpenMode::Trunc), 2);
	Test::AssertEq(int(OpenMode::Append), 4);
	Test::AssertEq(Unicode::GetBOMSize(TextEncoding::UTF8_WITH_BOM), 3);
	Test::AssertEq(Unicode::GetBOMSize(TextEncoding::UTF16LE), 2);
	Test::AssertEq(Unicode::GetBOMSize(TextEncoding::UTF16BE), 2);
	Test::AssertEq(Unicode::GetBOMSize(TextEncoding::UTF8_NO_BOM), 0);
	Test::AssertEq(Unicode::GetBOMSize(TextEncoding::Unknown), 0);
	Test::AssertEq(Unicode::GetBOMSize(TextEncoding(200)), 0);
}

void test_marks_tell_the_encoding()
{
	Test::Assert(Unicode::GetTextEncoding(Data("utf8.txt")) == TextEncoding::UTF8_NO_BOM);
	Test::Assert(Unicode::GetTextEncoding(Data("utf8bom.txt")) == TextEncoding::UTF8_WITH_BOM);
	Test::Assert(Unicode::GetTextEncoding(Data("utf16le.txt")) == TextEncoding::UTF16LE);
	Test::Assert(Unicode::GetTextEncoding(Data("utf16be.txt")) == TextEncoding::UTF16BE);
	Test::Assert(Unicode::GetTextEncoding(Data("missing.txt")) == TextEncoding::UTF8_NO_BOM);
	Test::Assert(Unicode::GetTextEncoding(Data("crlf.txt")) == TextEncoding::UTF8_NO_BOM);
}

void test_every_encoding_reads_the_same_text()
{
	const String expected = "Grüße, 日本\n𝄞 two";
	const Array<String> names = { "utf8.txt", "utf8bom.txt", "utf16le.txt", "utf16be.txt" };
	const Array<TextEncoding> encodings = { TextEncoding::UTF8_NO_BOM, TextEncoding::UTF8_WITH_BOM, TextEncoding::UTF16LE,
		TextEncoding::UTF16BE };
	for (uint i = 0; i < names.size(); ++i)
	{
		TextReader reader(Data(names[i]));
		Test::Assert(reader.isOpen(), names[i]);
		Test::Assert(reader.encoding() == encodings[i], names[i]);
		const String text = reader.readAll();
		Test::Assert(text == expected, names[i] + ": " + text);
		Test::AssertEq(text.size(), 15);

		// The same file with its encoding given reads the same.
		TextReader given(Data(names[i]), encodings[i]);
		Test::Assert(given.readAll() == expected, names[i]);
	}
}

void test_lines_and_characters()
{
	TextReader reader(Data("crlf.txt"));
	Optional<String> line = reader.readLine();
	Test::Assert(line.has_value() && line.value() == "a");
	line = reader.readLine();
	Test::Assert(line.has_value() && line.value() == "b");
	Test::Assert(!reader.readLine().has_value());
	Test::Assert(!reader.readChar().has_value());

	Test::Assert(reader.open(Data("crlf.txt")));
	char32 ch;
	Test::Assert(reader.readChar(ch));
	Test::AssertText(ch, "a");
	Optional<char32> next = reader.readChar();
	Test::Assert(next.has_value());
	Test::AssertEq(uint(next.value()), 10);
	String text;
	Test::Assert(reader.readLine(text));
	Test::Assert(text == "b");
	Test::Assert(!reader.readLine(text));
	Test::Assert(!reader.readAll(text));
	Test::Assert(text.isEmpty());
}

void test_copies_read_alternate_lines()
{
	const String path = Test::TempDir + "numbers.txt";
	{
		TextWriter writer(path);
		for (int i = 1; i <= 4; ++i)
		{
			writer.writeln(Test::Format(i));
		}
	}
	TextReader first(path);
	TextReader second(first);
	Test::Assert(first.readLine().value() == "1");
	Test::Assert(second.readLine().value() == "2");
	Test::Assert(first.readLine().value() == "3");
	Test::Assert(second.readLine().value() == "4");
	Test::Assert(!first.readLine().has_value());
	// One handle: closing the copy closes the reader.
	second.close();
	Test::Assert(!first.isOpen() && !first);
}

void test_reader_states()
{
	TextReader closed;
	Test::Assert(!closed.isOpen() && !closed);
	Test::Assert(closed.path().isEmpty());
	Test::Assert(!closed.readLine().has_value());
	Test::Assert(closed.readAll().isEmpty());

	TextReader reader(Data("utf8.txt"), TextEncoding::UTF8_NO_BOM);
	Test::Assert(reader);
	Test::Assert(reader.path() == FileSystem::FullPath(Data("utf8.txt")), reader.path());
	reader.close();
	Test::Assert(!reader.isOpen());
	Test::Assert(!reader.open(Data("missing.txt")));
	Test::Assert(!reader.open(Data("missing.txt"), TextEncoding::UTF16LE));
	Test::Assert(!TextReader(Data("missing.txt")).isOpen());

	// An embedded file reads like one on disk.
	TextReader embedded("/scriptfiles/lines.txt");
	Test::Assert(embedded.isOpen());
	Test::Assert(embedded.readLine().value() == "first");
	Test::Assert(embedded.readLine().value() == "second");
	Test::Assert(!embedded.readLine().has_value());
}

void test_two_stream_statements_write_two_lines()
{
	const String path = Test::TempDir + "stream.txt";
	{
		TextWriter writer(path);
		writer << 1 << "a";
		writer << 2.5;
	}
	// The mark, then "1a" CR LF and "2.5" CR LF.
	Test::AssertEq(FileSystem::FileSize(path), 3 + 4 + 5);
	TextReader reader(path);
	Test::Assert(reader.encoding() == TextEncoding::UTF8_WITH_BOM);
	Test::Assert(reader.readAll() == "1a\n2.5\n");
}

void test_a_chain_is_one_line()
{
	const String path = Test::TempDir + "chain.txt";
	{
		TextWriter writer(path, TextEncoding::UTF8_NO_BOM);
		writer << "a" << 1 << 2.5;
		writer << true << ", " << -3 << uint8(7) << 1.0 / 3.0;
		writer << Array<int>();
	}
	Test::Assert(ReadAll(path) == "a12.5\ntrue, -370.33333\n[Array<> value (Format not implemented)]\n", ReadAll(path));
}

void test_a_stored_buffer_writes_once_when_its_last_handle_goes()
{
	const String path = Test::TempDir + "stored.txt";
	TextWriterBuffer@ kept;
	{
		TextWriter writer(path, TextEncoding::UTF8_NO_BOM);
		@kept = writer << "x";
		kept << 1;
		kept << 2;
		TextWriterBuffer@ second = kept;
		@second = null;
	}
	// The script's writer is gone; the buffer still holds the file.
	Test::Assert(ReadAll(path).isEmpty());
	@kept = null;
	Test::Assert(ReadAll(path) == "x12\n", ReadAll(path));
	Test::AssertEq(FileSystem::FileSize(path), 5);
}

void test_a_buffer_of_its_own_writes_nowhere()
{
	const String path = Test::TempDir + "own.txt";
	TextWriter writer(path, TextEncoding::UTF8_NO_BOM);
	{
		TextWriterBuffer buffer;
		buffer << "lost" << 1;
	}
	writer.write("kept");
	writer.close();
	Test::Assert(ReadAll(path) == "kept");
}

void test_writer_methods()
{
	const String path = Test::TempDir + "writer.txt";
	TextWriter writer;
	Test::Assert(!writer.isOpen() && !writer);
	writer.writeln("nowhere");
	Test::Assert(writer.open(path, TextEncoding::UTF16BE));
	Test::Assert(writer);
	Test::Assert(writer.encoding() == TextEncoding::UTF16BE);
	Test::Assert(writer.path() == FileSystem::FullPath(path), writer.path());
	writer.write(0x1D11E);
	writer.writeln(0x41);
	writer.write("b");
	writer.writeln("c\nd");
	writer.close();
	Test::Assert(!writer.isOpen());
	writer.write("after close");
	// The mark, the surrogate pair, A CR LF, then b c CR LF d CR LF: 2 + 4 + 6 + 14 bytes.
	Test::AssertEq(FileSystem::FileSize(path), 26);
	Test::Assert(ReadAll(path) == "𝄞A\nbc\nd\n", ReadAll(path));

	// Append keeps the file and its encoding; clear empties it and writes the mark again.
	TextWriter appending(path, OpenMode::Append);
	Test::Assert(appending.encoding() == TextEncoding::UTF16BE);
	appending.writeln("e");
	appending.close();
	Test::Assert(ReadAll(path) == "𝄞A\nbc\nd\ne\n", ReadAll(path));
	Test::Assert(appending.open(path, OpenMode::Append));
	TextWriter copy(appending);
	copy.clear();
	copy.write("z");
	appending.close();
	Test::Assert(!copy.isOpen());
	Test::AssertEq(FileSystem::FileSize(path), 4);
	Test::Assert(ReadAll(path) == "z");

	TextWriter trunc(path, OpenMode::Trunc, TextEncoding::UTF16LE);
	Test::Assert(trunc.isOpen() && trunc.encoding() == TextEncoding::UTF16LE);
	trunc.close();
	Test::AssertEq(FileSystem::FileSize(path), 2);
}

void test_writers_that_cannot_open()
{
	TextWriter folder(Data("folder"));
	Test::Assert(!folder.isOpen());
	folder << "nothing";
	TextWriter underAFile;
	Test::Assert(!underAFile.open(Data("utf8.txt") + "/x.txt"));
	Test::Assert(!underAFile.open(Data("utf8.txt") + "/x.txt", TextEncoding::UTF8_NO_BOM));
	Test::Assert(!FileSystem::Exists(Data("utf8.txt") + "/x.txt"));
	TextWriter resource("/scriptfiles/new.txt");
	Test::Assert(!resource.isOpen());
	Test::Assert(!FileSystem::IsFile("/scriptfiles/new.txt"));
	Test::AssertEq(FileSystem::FileSize(Data("utf8.txt")), 24);
}
