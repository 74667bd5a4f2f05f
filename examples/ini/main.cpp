// Loads an INI file (or builds a small one), prints its sections, edits it and saves it back.
//   example-ini [file.ini]
#include <cstdio>
#include <string>

#include "engine/text/INI.hpp"
#include "engine/text/Parse.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	// A section with an empty name stands for the entries outside any named section, so it gets a
	// label instead of empty brackets.
	void Show(const vlk::INI& ini)
	{
		for (const vlk::INI::Section& section : ini.sections())
		{
			if (section.name.isEmpty())
			{
				std::printf("(global)\n");
			}
			else
			{
				std::printf("[%s]\n", section.name.toUTF8().c_str());
			}
			for (const vlk::INI::Value& value : section.values)
			{
				std::printf("  %s = %s\n", value.key.toUTF8().c_str(), value.value.toUTF8().c_str());
			}
		}
	}
}

int main(int argc, char* argv[])
{
	// The default name is relative, so the run count carries on only when the program starts in
	// the same folder.
	const vlk::String path = vlk::TextCodec::DecodeUTF8((argc > 1) ? argv[1] : "example.ini");

	vlk::INI ini;
	if (ini.load(path))
	{
		std::printf("Loaded %s:\n", path.toUTF8().c_str());
	}
	else
	{
		std::printf("%s did not load; starting a new document.\n", path.toUTF8().c_str());
		ini.writeGlobal(U"version", U"1");
		ini.write(U"Window", U"Title", U"Hovrix");
		ini.write(U"Window", U"Size", U"800x600");
		ini.write(U"Audio", U"Volume", U"0.7");
	}
	// Listed before the count is raised, so Runs shows here with its loaded value.
	Show(ini);

	std::printf("Window.Title reads \"%s\"\n", ini[U"Window.Title"].toUTF8().c_str());
	// Text that does not parse as an integer counts as 0, so 1 is stored; a stored 4 becomes 5.
	const vlk::int64 count = vlk::ParseIntOpt<vlk::int64>(ini.getValue(U"Stats", U"Runs")).value_or(0);
	ini.write(U"Stats", U"Runs", vlk::TextCodec::DecodeUTF8(std::to_string(count + 1)));

	if (not ini.save(path))
	{
		std::printf("Saving %s failed.\n", path.toUTF8().c_str());
		return 1;
	}
	// Runs is read from the document in memory, not from the saved file.
	std::printf("Saved %s (Stats.Runs = %s).\n", path.toUTF8().c_str(), ini[U"Stats.Runs"].toUTF8().c_str());
	return 0;
}
