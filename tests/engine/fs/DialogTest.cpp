/*
 * Runs the Dialog functions against a stub in zenity's place and checks both directions: the
 * arguments and environment that reach the program, and the path, image or texture that comes back
 * from its output and exit code. A test sets `variables` first, then calls through run, choose or
 * inChild, and only then reads what the stub recorded. Entries in `variables` stay set until the
 * test changes them, so later checks in a test build on earlier ones. The image tests create an
 * engine inside inChild and hand back a text.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/fs/Dialog.hpp"
#include "engine/image/IVelkorImageDecoder.hpp"
#include "engine/image/IVelkorImageEncoder.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../support/TempFolder.hpp"
#include "support/DialogStub.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;
namespace fs = std::filesystem;

using vlk::test::DialogRun;
using vlk::test::DialogStub;

namespace
{
	// `a` is taken by value, so the fixed arguments can be extended here and moved out as the
	// result.
	[[nodiscard]] std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
	{
		a.insert(a.end(), b.begin(), b.end());
		return a;
	}

	// One argument per filter, in list order. The first is a single string made of three adjacent
	// literals, so the space that ends a literal keeps its last pattern apart from the next one.
	const std::vector<std::string> ImageOpenFilterArguments{
		"--file-filter=All Picture Files | *.[pP][nN][gG] *.[jJ][pP][gG] *.[jJ][pP][eE][gG] *.[bB][mM][pP] "
		"*.[gG][iI][fF] *.[tT][gG][aA] *.[sS][vV][gG] *.[wW][eE][bB][pP] *.[pP][pP][mM] *.[pP][gG][mM] "
		"*.[pP][bB][mM] *.[pP][nN][mM]",
		"--file-filter=PNG | *.[pP][nN][gG]",
		"--file-filter=JPEG | *.[jJ][pP][gG] *.[jJ][pP][eE][gG]",
		"--file-filter=BMP | *.[bB][mM][pP]",
		"--file-filter=GIF | *.[gG][iI][fF]",
		"--file-filter=TGA | *.[tT][gG][aA]",
		"--file-filter=SVG | *.[sS][vV][gG]",
		"--file-filter=WebP | *.[wW][eE][bB][pP]",
		"--file-filter=PPM | *.[pP][pP][mM] *.[pP][gG][mM] *.[pP][bB][mM] *.[pP][nN][mM]",
	};

	// No "All Picture Files" and no SVG here. PNG comes first, and that order matters beyond the
	// display: a saved name without an extension gets the first filter's.
	const std::vector<std::string> ImageSaveFilterArguments{
		"--file-filter=PNG | *.[pP][nN][gG]",
		"--file-filter=JPEG | *.[jJ][pP][gG] *.[jJ][pP][eE][gG]",
		"--file-filter=BMP | *.[bB][mM][pP]",
		"--file-filter=GIF | *.[gG][iI][fF]",
		"--file-filter=TGA | *.[tT][gG][aA]",
		"--file-filter=WebP | *.[wW][eE][bB][pP]",
		"--file-filter=PPM | *.[pP][pP][mM] *.[pP][gG][mM] *.[pP][bB][mM] *.[pP][nN][mM]",
	};
}

TEST_F(DialogStub, OpenFileArguments)
{
	// The default path is an existing folder, so its argument ends in '/'.
	EXPECT_FALSE(run([&] { return Dialog::OpenFile(Dialog::ImageOpenFilters, path("pics"), U"Pick"); }).threw);
	EXPECT_EQ(recordedArguments(),
		Concat({ "zenity", "--file-selection", "--title=Pick", "--filename=" + (temp / "pics/") },
			ImageOpenFilterArguments));

	// No filters, no title and no default path: nothing but the dialog itself.
	(void)run([] { return Dialog::OpenFile(); });
	EXPECT_EQ(recordedArguments(), (std::vector<std::string>{ "zenity", "--file-selection" }));

	(void)run([] { return Dialog::OpenFile({ { U"All", {} } }); });
	EXPECT_EQ(recordedArguments(), (std::vector<std::string>{ "zenity", "--file-selection", "--file-filter=All | *" }));
}

TEST_F(DialogStub, SaveFileArguments)
{
	(void)run([&] { return Dialog::SaveFile(Dialog::ImageSaveFilters, path("pics"), U"Save", U"shot.png"); });
	EXPECT_EQ(recordedArguments(),
		Concat({ "zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=Save",
				   "--filename=" + (temp / "pics/shot.png") },
			ImageSaveFilterArguments));

	// Without a default path the name stands alone; folders in the default name are dropped.
	(void)run([] { return Dialog::SaveFile({}, U"", U"", U"../elsewhere/shot.png"); });
	EXPECT_EQ(recordedArguments(),
		(std::vector<std::string>{
			"zenity", "--file-selection", "--save", "--confirm-overwrite", "--filename=shot.png" }));

	(void)run([&] { return Dialog::SaveImage(path("pics"), U"Image"); });
	EXPECT_EQ(recordedArguments(),
		Concat({ "zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=Image",
				   "--filename=" + (temp / "pics/") },
			ImageSaveFilterArguments));

	(void)run([] { return Dialog::SaveWave(U"", U"Wave"); });
	EXPECT_EQ(recordedArguments(),
		(std::vector<std::string>{ "zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=Wave",
			"--file-filter=WAVE | *.[wW][aA][vV]", "--file-filter=Ogg Vorbis | *.[oO][gG][gG]" }));

	// A name that is only a folder gives no name; U+0000 ends the texts.
	(void)run([] { return Dialog::SaveFile({}, U"", String{ U"T\0itle", 6 }, U"folder/"); });
	EXPECT_EQ(recordedArguments(),
		(std::vector<std::string>{ "zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=T" }));
}

TEST_F(DialogStub, TextsStayInsideTheirArgumentAndRunNothing)
{
	// Each title would change the command if a shell read it or if it stood as an argument of its
	// own: a closing quote, two kinds of substitution, a text that looks like an option, and a
	// line break.
	const std::string titles[] = { "\"; touch pwned; \"", "$(touch pwned)", "`touch pwned`", "--save",
		"a\nb' ; touch pwned" };
	for (const std::string& title : titles)
	{
		(void)run([&] {
			return Dialog::SaveFile({ { TextCodec::DecodeUTF8(title), { U"x" } } }, U"", TextCodec::DecodeUTF8(title),
				TextCodec::DecodeUTF8("$(touch pwned)"));
		});
		EXPECT_EQ(recordedArguments(),
			(std::vector<std::string>{ "zenity", "--file-selection", "--save", "--confirm-overwrite",
				"--title=" + title, "--filename=$(touch pwned)", "--file-filter=" + title + " | *.[xX]" }));
	}
	// A command that ran would leave its file in the working directory, which is `temp`, as the
	// relative cases in DefaultPaths show.
	EXPECT_FALSE(fs::exists(temp / "pwned"));
}

TEST_F(DialogStub, ChosenPaths)
{
	test::WriteFile(temp / "a b/ç.png", "x");
	// Only the line end is removed; the space and the non-ASCII letter stay in the path.
	EXPECT_EQ(choose((temp / "a b/ç.png") + "\n"), temp / "a b/ç.png");
	// A folder comes back ending in '/', and the path comes back in its plain form.
	EXPECT_EQ(choose((temp / "pics") + "\n"), temp / "pics/");
	// "pics/../a b//ç.png" loses both the ".." step and the doubled slash.
	EXPECT_EQ(choose((temp / "pics/../a b//ç.png") + "\n"), temp / "a b/ç.png");
	// Output without a line end is taken whole.
	EXPECT_EQ(choose((temp / "new.png")), temp / "new.png");
}

TEST_F(DialogStub, WhatIsNotAChoiceGivesNone)
{
	const std::string chosen = (temp / "pics/a.png") + "\n";
	struct Case
	{
		std::string output;
		std::string exit;
	};
	// The first seven rows exit with 0, so their output alone must rule them out: nothing, a blank
	// line, "(null)", a relative path, bytes that are not UTF-8, an embedded path and a path of
	// 70001 bytes. The last three print a good path and fail by the exit alone.
	const Case cases[] = {
		{ "", "0" },
		{ "\n", "0" },
		{ "(null)\n", "0" },
		{ "rel.png\n", "0" },
		{ "/\xFF\xFE.png\n", "0" },
		// A disk path that the engine would read as an embedded file.
		{ "/fstest/a.png\n", "0" },
		{ "/" + std::string(70000, 'a') + "\n", "0" },
		{ chosen, "1" },
		{ chosen, "5" },
		{ chosen, "kill" },
	};
	for (const Case& c : cases)
	{
		const std::optional<std::string> chosenPath = choose(c.output, c.exit);
		// The message reads the value of chosenPath, which works because gtest evaluates it only
		// when the check fails, and then there is a value.
		EXPECT_FALSE(chosenPath) << chosenPath->substr(0, 60) << " from " << c.output.substr(0, 60) << " exit "
								 << c.exit;
		// Shows that the stub did start, so the missing path comes from its answer.
		EXPECT_TRUE(stubRan());
	}
	// The same output with exit 0 is a choice, so the cases above fail for the reason they name.
	EXPECT_EQ(choose(chosen), temp / "pics/a.png");

	// Arguments past the kernel's limit for one string: the start fails.
	const DialogRun tooLong = run([] { return Dialog::OpenFile({}, U"", String(200000, U'a')); });
	// With "--title=" in front the argument is 200008 bytes, and Linux takes at most 131072 for
	// one string with 4 KiB pages.
	EXPECT_FALSE(tooLong.threw);
	EXPECT_EQ(tooLong.path, std::nullopt);
	EXPECT_FALSE(stubRan());

	variables["PATH"] = temp / "pics";
	variables["STUB_OUT"] = chosen;
	// STUB_OUT holds a good choice, so a result of none means that no zenity was found in the new
	// PATH.
	const DialogRun missing = run([] { return Dialog::OpenFile(); });
	EXPECT_FALSE(missing.threw);
	EXPECT_EQ(missing.path, std::nullopt);
}

TEST_F(DialogStub, NonInteractiveRunsOpenNothing)
{
	const std::string chosen = (temp / "pics/a.png") + "\n";
	variables["STUB_OUT"] = chosen;
	// The stub would answer with a valid path, so none can only mean that no dialog opened.
	variables["VELKOR_NONINTERACTIVE"] = "1";
	EXPECT_EQ(run([] { return Dialog::OpenFile(); }).path, std::nullopt);
	EXPECT_EQ(run([] { return Dialog::SaveFile(); }).path, std::nullopt);
	EXPECT_FALSE(stubRan());

	variables["VELKOR_NONINTERACTIVE"] = std::nullopt;
	// VELKOR_NONINTERACTIVE is cleared first, which leaves the missing display as the sole reason
	// for opening nothing.
	variables["DISPLAY"] = std::nullopt;
	EXPECT_EQ(run([] { return Dialog::SaveImage(); }).path, std::nullopt);
	EXPECT_FALSE(stubRan());

	// Either display variable is enough.
	variables["WAYLAND_DISPLAY"] = "wayland-0";
	EXPECT_EQ(run([] { return Dialog::OpenFile(); }).path, temp / "pics/a.png");
	EXPECT_TRUE(stubRan());
}

TEST_F(DialogStub, ChildGetsQuietStreamsNoLeakedDescriptorAndNoExitCodeVariables)
{
	for (const char* name :
		{ "ZENITY_OK", "ZENITY_CANCEL", "ZENITY_ESC", "ZENITY_ERROR", "ZENITY_EXTRA", "ZENITY_TIMEOUT" })
	{
		// zenity takes its exit codes from these variables. If ZENITY_OK=7 reached it, a real
		// choice would exit with 7 and be read as none, since only 0 counts.
		variables[name] = "7";
	}
	// An unrelated variable must still get through, so the child's environment is filtered and not
	// emptied.
	variables["STUB_MARK"] = "kept";
	(void)run([] { return Dialog::OpenFile(); });
	ASSERT_TRUE(stubRan());

	const std::vector<std::string> environment = recordedEnvironment();
	EXPECT_NE(std::find(environment.begin(), environment.end(), "STUB_MARK=kept"), environment.end());
	EXPECT_NE(std::find(environment.begin(), environment.end(), "DISPLAY=:0"), environment.end());
	for (const std::string& variable : environment)
	{
		EXPECT_FALSE(variable.starts_with("ZENITY_")) << variable;
	}
	// Leaked descriptor closed, stdout the pipe, stdin and stderr /dev/null.
	EXPECT_EQ(recordedStreams(), (std::vector<std::string>{ "closed", "open", "/dev/null", "/dev/null" }));
}

TEST_F(DialogStub, DefaultPaths)
{
	test::WriteFile(temp / "pics/a.png", "x");
	// The link points to itself, so looking it up ends in an error and not in a plain "not found".
	fs::create_symlink("loop", temp / "loop");
	struct Case
	{
		String defaultPath;
		// None means that no --filename argument is passed at all.
		std::optional<std::string> filename;
	};
	// A folder is used itself, and an existing file gives the folder it is in: "pics/a.png" gives
	// "pics/", "/dev/null" gives "/dev/". A missing path is dropped and the dialog still opens. A
	// file name with '/' behind it is dropped too. A U+0000 inside makes the path unusable,
	// whereas in a title it just ends the text.
	const Case cases[] = {
		{ path("missing"), std::nullopt },
		{ path("missing/deeper/"), std::nullopt },
		{ path("pics/a.png/"), std::nullopt },
		// Paths that begin with '/' and name an embedded folder are not on disk.
		{ U"/", std::nullopt },
		{ U"/fstest", std::nullopt },
		{ String{ U"pics\0/x", 7 }, std::nullopt },
		{ path("pics"), temp / "pics/" },
		{ U"pics/", temp / "pics/" },
		{ U"./pics/../pics", temp / "pics/" },
		{ path("pics/a.png"), temp / "pics/" },
		{ U"/dev/null", "/dev/" },
	};
	for (const Case& c : cases)
	{
		(void)run([&] { return Dialog::OpenFile({}, c.defaultPath); });
		const std::vector<std::string> expected = c.filename
			? std::vector<std::string>{ "zenity", "--file-selection", "--filename=" + *c.filename }
			: std::vector<std::string>{ "zenity", "--file-selection" };
		EXPECT_EQ(recordedArguments(), expected) << c.defaultPath.toUTF8();
	}

	// A path that cannot be looked at opens no dialog and throws nothing.
	variables["STUB_OUT"] = (temp / "pics/a.png") + "\n";
	for (const char32* name : { U"loop", U"loop/inner" })
	{
		const DialogRun result = run([&] { return Dialog::SaveFile({}, path("") + name); });
		EXPECT_FALSE(result.threw);
		EXPECT_EQ(result.path, std::nullopt);
		EXPECT_FALSE(stubRan());
	}
}

TEST_F(DialogStub, SaveAddsTheFirstExtensionToANameWithout)
{
	// The returned call keeps its own copy of the filters, because the parameter may refer to a
	// temporary list.
	const auto save = [](const Array<DialogFilter>& filters) {
		return [filters] { return Dialog::SaveFile(filters); };
	};
	EXPECT_EQ(choose((temp / "pics/shot") + "\n", "0", save(Dialog::ImageSaveFilters)), temp / "pics/shot.png");
	// An ending dot counts as no extension and is not doubled.
	EXPECT_EQ(choose((temp / "pics/shot.") + "\n", "0", save(Dialog::ImageSaveFilters)), temp / "pics/shot.png");
	EXPECT_EQ(choose((temp / "pics/shot") + "\n", "0", save(Dialog::WaveSaveFilters)), temp / "pics/shot.wav");
	EXPECT_EQ(choose((temp / "pics/shot.JPG") + "\n", "0", save(Dialog::ImageSaveFilters)), temp / "pics/shot.JPG");
	EXPECT_EQ(choose((temp / "pics/shot") + "\n", "0", save({})), temp / "pics/shot");
	// Only the first filter counts. It has no extensions, so the PNG behind it adds nothing.
	EXPECT_EQ(
		choose((temp / "pics/shot") + "\n", "0", save({ { U"All", {} }, DialogFilter::PNG })), temp / "pics/shot");
	// Within the first filter the first usable extension is taken: "a b" has a space and is passed
	// over, as in the filter text.
	EXPECT_EQ(
		choose((temp / "pics/shot") + "\n", "0", save({ { U"Odd", { U"a b", U"tga" } } })), temp / "pics/shot.tga");
	// An open dialog gives the file as chosen.
	EXPECT_EQ(choose((temp / "pics/shot") + "\n", "0", [] { return Dialog::OpenFile(Dialog::ImageSaveFilters); }),
		temp / "pics/shot");

	// zenity asked before replacing "shot" only: an existing "shot.png" is never replaced unasked.
	test::WriteFile(temp / "pics/shot.png", "old");
	// This must follow the checks above, which expect "shot.png" and so need that file to be
	// absent.
	EXPECT_EQ(choose((temp / "pics/shot") + "\n", "0", save(Dialog::ImageSaveFilters)), temp / "pics/shot");
	EXPECT_EQ(test::ReadFile(temp / "pics/shot.png"), "old");
}

namespace
{
	/// The image's size and pixels as text, "empty" for the empty image.
	[[nodiscard]] std::string Describe(const Image& image)
	{
		if (image.isEmpty())
		{
			return "empty";
		}
		std::string text = std::to_string(image.width()) + "x" + std::to_string(image.height());
		// Pixels follow row by row, so a 2x1 image of one color reads "2x1 9,8,7,255 9,8,7,255".
		for (const Color& pixel : image)
		{
			text += " " + std::to_string(pixel.r) + "," + std::to_string(pixel.g) + "," + std::to_string(pixel.b) +
				"," + std::to_string(pixel.a);
		}
		return text;
	}

	/// A headless engine with its image codecs, for the calls that load or save the chosen file.
	[[nodiscard]] std::unique_ptr<VelkorEngine> ImageEngine()
	{
		// The engine has to exist before the two VELKOR_ENGINE calls, and callers hold the pointer
		// in a local for as long as they use images.
		auto engine = std::make_unique<VelkorEngine>(detail::MakeFactoryTable(1));
		VELKOR_ENGINE(ImageDecoder)->init();
		VELKOR_ENGINE(ImageEncoder)->init();
		return engine;
	}
}

TEST_F(DialogStub, OpenImageLoadsTheChosenFile)
{
	const std::string fixture = temp / "pics/fixture.png";
	variables["STUB_OUT"] = fixture + "\n";
	const std::string loaded = inChild([&] {
		const auto engine = ImageEngine();
		Image image{ 3, 2, Color{ 0, 0, 0, 255 } };
		image[0][0] = Color{ 255, 0, 0, 255 };
		image[0][2] = Color{ 0, 255, 0, 128 };
		// Low color under low alpha: premultiplied storage would turn 3 into 3 * 4 / 255, about
		// 0.05, and the exact values would not come back.
		image[1][1] = Color{ 1, 2, 3, 4 };
		if (!image.save(TextCodec::DecodeUTF8(fixture)))
		{
			return std::string{ "fixture not saved" };
		}
		return Describe(Dialog::OpenImage(path("pics"), U"Open"));
	});
	EXPECT_EQ(loaded, "3x2 255,0,0,255 0,0,0,255 0,255,0,128 0,0,0,255 1,2,3,4 0,0,0,255");
	EXPECT_EQ(recordedArguments(),
		Concat({ "zenity", "--file-selection", "--title=Open", "--filename=" + (temp / "pics/") },
			ImageOpenFilterArguments));

	// A cancel, and a chosen file that is no image, give the empty image.
	variables["STUB_EXIT"] = "1";
	// STUB_OUT still names the good fixture, so the exit code alone decides.
	EXPECT_EQ(inChild([] {
		const auto engine = ImageEngine();
		return Describe(Dialog::OpenImage());
	}),
		"empty");
	// The name ends in .png but the content does not decode, so the dialog succeeds and the load
	// fails.
	test::WriteFile(temp / "pics/text.png", "not a picture");
	variables["STUB_EXIT"] = "0";
	variables["STUB_OUT"] = (temp / "pics/text.png") + "\n";
	EXPECT_EQ(inChild([] {
		const auto engine = ImageEngine();
		return Describe(Dialog::OpenImage());
	}),
		"empty");
}

TEST_F(DialogStub, OpenTextureLoadsTheChosenFileWithItsDescription)
{
	const std::string fixture = temp / "pics/fixture.png";
	variables["STUB_OUT"] = fixture + "\n";
	// The texture's size, or "null", then every texture the component was asked to make.
	const auto open = [&](const std::function<Texture()>& call) {
		return inChild([&] {
			const test::RenderTestEngine engine;
			VELKOR_ENGINE(ImageDecoder)->init();
			VELKOR_ENGINE(ImageEncoder)->init();
			if (!Image{ 3, 2, Color{ 1, 2, 3, 255 } }.save(TextCodec::DecodeUTF8(fixture)))
			{
				return std::string{ "fixture not saved" };
			}
			const Texture texture = call();
			std::string text =
				texture.isEmpty() ? "null" : (std::to_string(texture.width()) + "x" + std::to_string(texture.height()));
			for (const std::string& change : engine.textures().changes())
			{
				text += "; " + change;
			}
			return text;
		});
	};

	EXPECT_EQ(open([&] { return Dialog::OpenTexture(path("pics"), U"Texture"); }), "3x2; create 3x2 desc 0 -> 1");
	EXPECT_EQ(recordedArguments(),
		Concat({ "zenity", "--file-selection", "--title=Texture", "--filename=" + (temp / "pics/") },
			ImageOpenFilterArguments));
	// The description given here shows up as desc 3, where the call without one gave desc 0.
	EXPECT_EQ(open([] { return Dialog::OpenTexture(TextureDesc::MippedSRGB); }), "3x2; create 3x2 desc 3 -> 1");
	EXPECT_EQ(recordedArguments(), Concat({ "zenity", "--file-selection" }, ImageOpenFilterArguments));

	// A cancel gives the null texture and makes none; a chosen file that is no image gives the null texture.
	variables["STUB_EXIT"] = "1";
	// No "; create" follows, so the texture component was not asked for anything.
	EXPECT_EQ(open([] { return Dialog::OpenTexture(); }), "null");
	EXPECT_EQ(open([&] { return Dialog::OpenTexture(TextureDesc::Mipped, path("pics"), U"Texture"); }), "null");
	variables["STUB_EXIT"] = "0";
	test::WriteFile(temp / "pics/text.png", "not a picture");
	variables["STUB_OUT"] = (temp / "pics/text.png") + "\n";
	// Unlike a cancel, the failed load still goes to the component, as a 0x0 request that gives 0.
	EXPECT_EQ(open([] { return Dialog::OpenTexture(); }), "null; create 0x0 desc 0 -> 0");

	// Non-interactive: no dialog and the null texture.
	variables["VELKOR_NONINTERACTIVE"] = "1";
	// Back to an image that loads, so null comes from the non-interactive run alone.
	variables["STUB_OUT"] = fixture + "\n";
	EXPECT_EQ(open([] { return Dialog::OpenTexture(); }), "null");
}

TEST_F(DialogStub, ImageSavesWhereTheSaveDialogPoints)
{
	// The user types a name without an extension: the first save filter's one is added.
	variables["STUB_OUT"] = (temp / "pics/saved") + "\n";
	const std::string saved = inChild([] {
		const auto engine = ImageEngine();
		return std::string{ Image{ 2, 1, Color{ 9, 8, 7, 255 } }.saveWithDialog() ? "saved" : "not saved" };
	});
	EXPECT_EQ(saved, "saved");
	EXPECT_EQ(recordedArguments(),
		Concat({ "zenity", "--file-selection", "--save", "--confirm-overwrite" }, ImageSaveFilterArguments));
	// The file under the completed name holds a real PNG: these are the eight bytes that open one.
	EXPECT_EQ(test::ReadFile(temp / "pics/saved.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
	EXPECT_FALSE(fs::exists(temp / "pics/saved"));

	variables["STUB_EXIT"] = "1";
	EXPECT_EQ(inChild([] {
		const auto engine = ImageEngine();
		return std::string{ Image{ 2, 1, Color{ 9, 8, 7, 255 } }.saveWithDialog() ? "saved" : "not saved" };
	}),
		"not saved");
}
