// Files without a window: a scratch folder named by a fresh UUID, a text file written and read back line by line,
// path pieces, copies and sizes, a JSON settings file saved, loaded and edited, and the folder removed at the end.
//   example-files [folder]
// Without an argument the scratch folder goes into the temporary folder.
#include <cstdio>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
	}

	[[nodiscard]] const char32* EncodingName(const TextEncoding encoding)
	{
		switch (encoding)
		{
		case TextEncoding::UTF8_NO_BOM:
			return U"UTF-8";
		case TextEncoding::UTF8_WITH_BOM:
			return U"UTF-8 with byte order mark";
		case TextEncoding::UTF16LE:
			return U"UTF-16 LE";
		case TextEncoding::UTF16BE:
			return U"UTF-16 BE";
		default:
			return U"unknown";
		}
	}

	/// A flight log written as text: plain lines, a line built from values, and a second file in UTF-16.
	void WriteLog(const String& path)
	{
		TextWriter writer{ path };
		if (not writer.isOpen())
		{
			throw Error{ U"Cannot write " + path };
		}
		writer.writeln(U"# Flight log");
		writer.writeln(U"take-off");
		// A chain of values becomes one line when the statement ends.
		writer << U"altitude " << 12.5 << U" m after " << 3 << U" s";
		writer.write(U"landing");
		writer.writeln(U"");
		writer.close();
	}

	void ReadLog(const String& path)
	{
		TextReader reader{ path };
		Show(Format(U"Reading ", FileSystem::FileName(path), U" (", EncodingName(reader.encoding()), U"):"));
		int32 number = 0;
		// readLine gives none at the end; the CR of each CR LF line end is dropped.
		while (const Optional<String> line = reader.readLine())
		{
			Show(Format(U"  ", ++number, U": ", *line));
		}
	}

	void Paths(const String& path)
	{
		Show(U"Full path:   " + FileSystem::FullPath(path));
		Show(U"Folder:      " + FileSystem::ParentPath(path));
		Show(U"File name:   " + FileSystem::FileName(path) + U" = " + FileSystem::BaseName(path) + U" + ." +
			FileSystem::Extension(path));
		Show(Format(U"Size:        ", FileSystem::FileSize(path), U" bytes; is a file: ", FileSystem::IsFile(path)));
		Show(U"Relative to the current folder: " + FileSystem::RelativePath(path));
	}

	void Settings(const String& folder)
	{
		const String path = folder + U"settings.json";

		// A document built member by member; objects are created on first use.
		JSON settings;
		settings[U"pilot"] = U"Ada";
		settings[U"window"][U"width"] = 800.0;
		settings[U"window"][U"height"] = 600.0;
		settings[U"audio"][U"volume"] = 0.7;
		settings[U"id"] = UUID::Generate().str();
		if (not settings.save(path))
		{
			throw Error{ U"Cannot save " + path };
		}
		Show(Format(U"Saved ", FileSystem::FileName(path), U" (", FileSystem::FileSize(path), U" bytes):"));
		Show(settings.format());

		// Loaded again: members read as optional values of the kind asked for.
		JSON loaded = JSON::Load(path);
		if (not loaded)
		{
			throw Error{ U"Cannot load " + path };
		}
		const double width = loaded[U"window"][U"width"].getOpt<double>().value_or(0.0);
		const String pilot = loaded[U"pilot"].getOpt<String>().value_or(U"nobody");
		Show(Format(U"Pilot ", pilot, U", window width ", width, U", has a \"gamepad\" member: ",
			loaded.hasElement(U"gamepad")));

		// An edit, saved over the old file.
		loaded[U"audio"][U"volume"] = 0.25;
		loaded.remove(U"id");
		loaded.save(path);
		Show(U"After the edit: " + JSON::Load(path).format(U' ', 0).replaced(U"\n", U" "));

		// Text that is not JSON gives an invalid document, or an Error when asked for one.
		Show(Format(U"Parsing \"{ nope\" gives a valid document: ", JSON::Parse(U"{ nope").isValid()));
		try
		{
			(void)JSON::Parse(U"[1, 2", true);
		}
		catch (const Error& error)
		{
			Show(U"With exceptions: " + String{ error.what() });
		}
	}
}

int main(int argc, char* argv[])
{
	try
	{
		// A folder of our own whose name cannot collide with anything there: a random UUID.
		const UUID id = UUID::Generate();
		const String base =
			(argc > 1) ? FileSystem::FullPath(TextCodec::DecodeUTF8(argv[1])) : FileSystem::TemporaryDirectoryPath();
		const String folder = base + U"velkor-example-" + id.str() + U"/";
		if (not FileSystem::CreateDirectories(folder + U"logs/"))
		{
			Show(U"Cannot create " + folder);
			return 1;
		}
		Show(Format(U"Scratch folder ", folder, U" (UUID version 4, nil: ", id.isNil(), U")"));

		const String log = folder + U"logs/flight.txt";
		WriteLog(log);
		ReadLog(log);
		Paths(log);

		// The same lines in UTF-16: the byte order mark tells the reader the encoding.
		const String wide = folder + U"logs/flight-utf16.txt";
		{
			TextWriter writer{ wide, TextEncoding::UTF16LE };
			writer.writeln(U"Höhe 12,5 m — 🚁");
		}
		Show(Format(U"The second file is ", EncodingName(Unicode::GetTextEncoding(wide)), U": ",
			TextReader{ wide }.readAll().trim()));

		// Copies, a fresh unused name, and the folder's contents.
		const String copy = FileSystem::UniqueFilePath(folder);
		FileSystem::Copy(log, copy);
		Show(Format(U"Copied to ", FileSystem::FileName(copy), U": ", FileSystem::FileSize(copy),
			U" bytes; the folder holds ", FileSystem::Size(folder), U" bytes"));

		Settings(folder);

		// Everything goes, the folder with its contents.
		FileSystem::Remove(folder);
		Show(Format(U"Removed the scratch folder: ", not FileSystem::Exists(folder)));
	}
	catch (const Error& error)
	{
		std::fprintf(stderr, "%s\n", Fmt(U"{}", error).toUTF8().c_str());
		return 1;
	}
	return 0;
}
