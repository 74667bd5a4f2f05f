/*
 * Checks the preset dialog filters, the lists that Dialog offers for audio and image files, and
 * the text that a filter becomes for zenity. Names and Extensions turn the engine's strings into
 * UTF-8 vectors, so the first two tests can compare them with plain literals. The last test calls
 * detail::ZenityFileFilter directly and starts no dialog. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/fs/Dialog.hpp"
#include "engine/fs/DialogFilter.hpp"
#include "engine/fs/ZenityFileDialog.hpp"
#include "engine/text/TextCodec.hpp"

using namespace vlk;

namespace
{
	[[nodiscard]] std::vector<std::string> Names(const Array<DialogFilter>& filters)
	{
		std::vector<std::string> names;
		for (const DialogFilter& filter : filters)
		{
			names.push_back(filter.name.toUTF8());
		}
		return names;
	}

	// Order is kept, so a comparison also fails when the same extensions come in another order.
	[[nodiscard]] std::vector<std::string> Extensions(const DialogFilter& filter)
	{
		std::vector<std::string> extensions;
		for (const String& extension : filter.extensions)
		{
			extensions.push_back(extension.toUTF8());
		}
		return extensions;
	}
}

TEST(DialogFilter, PresetsNameTheirTypesAndExtensionsInOrder)
{
	struct Case
	{
		// Points at the preset itself, so the row reads the shared object and not a copy of it.
		const DialogFilter* filter;
		std::string name;
		std::vector<std::string> extensions;
	};
	const Case cases[] = {
		{ &DialogFilter::AAC, "AAC", { "m4a" } },
		{ &DialogFilter::AllAudioFiles, "All Audio Files",
			{ "wav", "mp3", "m4a", "ogg", "opus", "mid", "wma", "flac" } },
		{ &DialogFilter::AllPictureFiles, "All Picture Files",
			{ "png", "jpg", "jpeg", "bmp", "gif", "tga", "svg", "webp", "ppm", "pgm", "pbm", "pnm" } },
		{ &DialogFilter::BMP, "BMP", { "bmp" } },
		{ &DialogFilter::FLAC, "FLAC", { "flac" } },
		{ &DialogFilter::GIF, "GIF", { "gif" } },
		{ &DialogFilter::JPEG, "JPEG", { "jpg", "jpeg" } },
		{ &DialogFilter::MIDI, "MIDI", { "mid" } },
		{ &DialogFilter::MP3, "MP3", { "mp3" } },
		{ &DialogFilter::OggVorbis, "Ogg Vorbis", { "ogg" } },
		{ &DialogFilter::Opus, "Opus", { "opus" } },
		{ &DialogFilter::PNG, "PNG", { "png" } },
		{ &DialogFilter::PPM, "PPM", { "ppm", "pgm", "pbm", "pnm" } },
		{ &DialogFilter::SVG, "SVG", { "svg" } },
		{ &DialogFilter::TGA, "TGA", { "tga" } },
		{ &DialogFilter::WAVE, "WAVE", { "wav" } },
		{ &DialogFilter::WMA, "WMA", { "wma" } },
		{ &DialogFilter::WebP, "WebP", { "webp" } },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(c.filter->name.toUTF8(), c.name);
		// Printing the name tells which row failed, as one check serves the whole table.
		EXPECT_EQ(Extensions(*c.filter), c.extensions) << c.name;
	}
}

TEST(DialogFilter, ListsHoldThePresetsInOrder)
{
	EXPECT_EQ(Names(Dialog::AudioOpenFilters),
		(std::vector<std::string>{
			"All Audio Files", "WAVE", "MP3", "AAC", "Ogg Vorbis", "Opus", "MIDI", "WMA", "FLAC" }));
	EXPECT_EQ(Names(Dialog::ImageOpenFilters),
		(std::vector<std::string>{ "All Picture Files", "PNG", "JPEG", "BMP", "GIF", "TGA", "SVG", "WebP", "PPM" }));
	EXPECT_EQ(Names(Dialog::ImageSaveFilters),
		(std::vector<std::string>{ "PNG", "JPEG", "BMP", "GIF", "TGA", "WebP", "PPM" }));
	EXPECT_EQ(Names(Dialog::WaveSaveFilters), (std::vector<std::string>{ "WAVE", "Ogg Vorbis" }));

	// The lists are copies made after the presets, so each entry carries its preset's extensions too.
	const auto sameAs = [](const DialogFilter& a, const DialogFilter& b) {
		// Name and extensions together, because two filters could share a name and still differ in
		// their patterns.
		return (a.name == b.name) && (Extensions(a) == Extensions(b));
	};
	EXPECT_TRUE(sameAs(Dialog::ImageOpenFilters[0], DialogFilter::AllPictureFiles));
	// Index 8 is the last of the nine names checked above.
	EXPECT_TRUE(sameAs(Dialog::ImageOpenFilters[8], DialogFilter::PPM));
	EXPECT_TRUE(sameAs(Dialog::AudioOpenFilters[0], DialogFilter::AllAudioFiles));
	EXPECT_TRUE(sameAs(Dialog::ImageSaveFilters[1], DialogFilter::JPEG));
	EXPECT_TRUE(sameAs(Dialog::WaveSaveFilters[1], DialogFilter::OggVorbis));
}

TEST(DialogFilter, ZenityFilterText)
{
	struct Case
	{
		DialogFilter filter;
		std::string expected;
	};
	// A letter becomes a pair in brackets and a digit stays bare, so "mp3" gives [mM][pP]3. An
	// extension that is empty or holds a space, tab or U+0085 is left out whole, and if none
	// remain the pattern is "*". Strings with U+0000 pass their length, as in 8 for "Cut", the
	// zero and "here". The cut comes before the check for spaces: "gz\0 x" ends as "gz" and is
	// kept.
	const Case cases[] = {
		{ DialogFilter::PNG, "--file-filter=PNG | *.[pP][nN][gG]" },
		{ DialogFilter::JPEG, "--file-filter=JPEG | *.[jJ][pP][gG] *.[jJ][pP][eE][gG]" },
		{ DialogFilter::MP3, "--file-filter=MP3 | *.[mM][pP]3" },
		// GTK matches with letter case: every ASCII letter matches both.
		{ { U"Mixed", { U"PnG" } }, "--file-filter=Mixed | *.[pP][nN][gG]" },
		// No extensions shows everything, names without a dot included.
		{ { U"All", {} }, "--file-filter=All | *" },
		// zenity ends the name at '|' and splits patterns at spaces.
		{ { U"A|B", { U"x" } }, "--file-filter=A\uFF5CB | *.[xX]" },
		{ { U"Odd", { U"a b", U"", U"t\tab", U"c\u0085d", U"ok" } }, "--file-filter=Odd | *.[oO][kK]" },
		{ { U"None left", { U"a b", U"" } }, "--file-filter=None left | *" },
		// Text ends at U+0000; what is left of an extension still counts.
		{ { String{ U"Cut\0here", 8 }, { String{ U"gz\0 x", 5 }, String{ U"\0abc", 4 } } },
			"--file-filter=Cut | *.[gG][zZ]" },
		// Other characters pass as they are, as UTF-8.
		{ { U"Ümlaut", { U"ä1", U"tar.gz" } }, "--file-filter=Ümlaut | *.ä1 *.[tT][aA][rR].[gG][zZ]" },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(detail::ZenityFileFilter(c.filter), c.expected);
	}
}
