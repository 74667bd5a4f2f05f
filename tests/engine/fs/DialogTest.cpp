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
#include "support/RenderDoubles.hpp"

using namespace vlk;
namespace fs = std::filesystem;

namespace
{
	// A descriptor number the stub's shell leaves alone, opened without close-on-exec before each call.
	constexpr int LeakedDescriptor = 47;

	/// What one dialog call gave in its child process.
	struct DialogRun
	{
		bool threw = false;
		std::optional<std::string> path;
	};

	/// A stand-in `zenity` first on PATH. It records its name and arguments (NUL-separated), its environment, and
	/// what its standard streams and the leaked descriptor are; then it prints $STUB_OUT and exits with $STUB_EXIT,
	/// or kills itself for STUB_EXIT=kill.
	///
	/// Each call runs in a forked child with VELKOR_NONINTERACTIVE unset and DISPLAY=:0, so the test process keeps
	/// its environment, and nothing ever talks to a display.
	class DialogStub : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			fs::create_directories(temp / "bin");
			fs::create_directories(temp / "pics");
			const std::string script = temp / "bin/zenity";
			test::WriteFile(script,
				"#!/bin/sh\n"
				"leaked=closed; [ -e /proc/$$/fd/$STUB_FD ] && leaked=open\n"
				"stdout=closed; [ -e /proc/$$/fd/1 ] && stdout=open\n"
				"printf '%s\\n%s\\n%s\\n%s\\n' \"$leaked\" \"$stdout\" \"$(readlink /proc/$$/fd/0)\" "
				"\"$(readlink /proc/$$/fd/2)\" > \"$STUB_DIR/streams\"\n"
				"env -0 > \"$STUB_DIR/env\"\n"
				"{ printf '%s\\0' \"$(basename \"$0\")\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } "
				"> \"$STUB_DIR/argv\"\n"
				"printf '%s' \"$STUB_OUT\"\n"
				"[ \"$STUB_EXIT\" = kill ] && kill -9 $$\n"
				"exit \"${STUB_EXIT:-0}\"\n");
			fs::permissions(script, fs::perms::owner_all);

			variables["PATH"] = (temp / "bin") + ":" + std::getenv("PATH");
			variables["VELKOR_NONINTERACTIVE"] = std::nullopt;
			variables["DISPLAY"] = ":0";
			variables["WAYLAND_DISPLAY"] = std::nullopt;
			variables["STUB_DIR"] = temp.path();
			variables["STUB_FD"] = std::to_string(LeakedDescriptor);
			variables["STUB_OUT"] = "";
			variables["STUB_EXIT"] = "0";
		}

		/// Runs `body` in a child with `variables` applied and the working folder T; what it returned there, or "X"
		/// when it threw.
		[[nodiscard]] std::string inChild(const std::function<std::string()>& body)
		{
			fs::remove(temp / "argv");
			int channel[2];
			if (::pipe(channel) != 0)
			{
				throw std::runtime_error("pipe failed");
			}
			const pid_t pid = ::fork();
			if (pid == 0)
			{
				::close(channel[0]);
				for (const auto& [name, value] : variables)
				{
					value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
				}
				const int leaked = ::open("/dev/null", O_RDONLY);
				if ((leaked < 0) || (::dup2(leaked, LeakedDescriptor) < 0) || (::chdir(temp.path().c_str()) != 0))
				{
					::_exit(2);
				}
				std::string report;
				try
				{
					report = body();
				}
				catch (...)
				{
					report = "X";
				}
				const bool written = (::write(channel[1], report.data(), report.size()) == ssize_t(report.size()));
				::_exit(written ? 0 : 3);
			}
			::close(channel[1]);
			std::string report;
			char buffer[4096];
			for (ssize_t n; (n = ::read(channel[0], buffer, sizeof(buffer))) > 0;)
			{
				report.append(buffer, std::size_t(n));
			}
			::close(channel[0]);
			int status = 0;
			::waitpid(pid, &status, 0);
			if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0))
			{
				ADD_FAILURE() << "the dialog's child failed";
				return "X";
			}
			return report;
		}

		/// Runs a dialog call in a child.
		[[nodiscard]] DialogRun run(const std::function<Optional<FilePath>()>& call)
		{
			const std::string report = inChild([&] {
				const Optional<FilePath> path = call();
				return path ? ("P" + path->toUTF8()) : std::string{ "N" };
			});
			DialogRun result;
			result.threw = (report == "X");
			if (report.starts_with('P'))
			{
				result.path = report.substr(1);
			}
			return result;
		}

		[[nodiscard]] bool stubRan() const { return fs::exists(temp / "argv"); }

		/// The recorded name and arguments of the stub's last run.
		[[nodiscard]] std::vector<std::string> recordedArguments() const
		{
			return Split(test::ReadFile(temp / "argv"));
		}

		[[nodiscard]] std::vector<std::string> recordedEnvironment() const
		{
			return Split(test::ReadFile(temp / "env"));
		}

		[[nodiscard]] std::vector<std::string> recordedStreams() const
		{
			std::vector<std::string> lines;
			std::istringstream in{ test::ReadFile(temp / "streams") };
			for (std::string line; std::getline(in, line);)
			{
				lines.push_back(line);
			}
			return lines;
		}

		/// The stub prints `output` and exits with `exit`; the path the dialog gives back.
		[[nodiscard]] std::optional<std::string> choose(
			const std::string& output, const std::string& exit = "0",
			const std::function<Optional<FilePath>()>& call = [] { return Dialog::OpenFile(); })
		{
			variables["STUB_OUT"] = output;
			variables["STUB_EXIT"] = exit;
			const DialogRun result = run(call);
			EXPECT_FALSE(result.threw);
			return result.path;
		}

		[[nodiscard]] static std::vector<std::string> Split(const std::string& bytes)
		{
			std::vector<std::string> parts;
			std::size_t start = 0;
			for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
			{
				parts.push_back(bytes.substr(start, end - start));
			}
			return parts;
		}

		[[nodiscard]] String path(const std::string& name) const { return TextCodec::DecodeUTF8(temp / name); }

		test::TempFolder temp;
		std::map<std::string, std::optional<std::string>> variables;
	};

	[[nodiscard]] std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
	{
		a.insert(a.end(), b.begin(), b.end());
		return a;
	}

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
	EXPECT_FALSE(fs::exists(temp / "pwned"));
}

TEST_F(DialogStub, ChosenPaths)
{
	test::WriteFile(temp / "a b/ç.png", "x");
	EXPECT_EQ(choose((temp / "a b/ç.png") + "\n"), temp / "a b/ç.png");
	// A folder comes back ending in '/', and the path comes back in its plain form.
	EXPECT_EQ(choose((temp / "pics") + "\n"), temp / "pics/");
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
		EXPECT_FALSE(chosenPath) << chosenPath->substr(0, 60) << " from " << c.output.substr(0, 60) << " exit "
								 << c.exit;
		EXPECT_TRUE(stubRan());
	}
	// The same output with exit 0 is a choice, so the cases above fail for the reason they name.
	EXPECT_EQ(choose(chosen), temp / "pics/a.png");

	// Arguments past the kernel's limit for one string: the start fails.
	const DialogRun tooLong = run([] { return Dialog::OpenFile({}, U"", String(200000, U'a')); });
	EXPECT_FALSE(tooLong.threw);
	EXPECT_EQ(tooLong.path, std::nullopt);
	EXPECT_FALSE(stubRan());

	variables["PATH"] = temp / "pics";
	variables["STUB_OUT"] = chosen;
	const DialogRun missing = run([] { return Dialog::OpenFile(); });
	EXPECT_FALSE(missing.threw);
	EXPECT_EQ(missing.path, std::nullopt);
}

TEST_F(DialogStub, NonInteractiveRunsOpenNothing)
{
	const std::string chosen = (temp / "pics/a.png") + "\n";
	variables["STUB_OUT"] = chosen;
	variables["VELKOR_NONINTERACTIVE"] = "1";
	EXPECT_EQ(run([] { return Dialog::OpenFile(); }).path, std::nullopt);
	EXPECT_EQ(run([] { return Dialog::SaveFile(); }).path, std::nullopt);
	EXPECT_FALSE(stubRan());

	variables["VELKOR_NONINTERACTIVE"] = std::nullopt;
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
		variables[name] = "7";
	}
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
	fs::create_symlink("loop", temp / "loop");
	struct Case
	{
		String defaultPath;
		std::optional<std::string> filename;
	};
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
	const auto save = [](const Array<DialogFilter>& filters) {
		return [filters] { return Dialog::SaveFile(filters); };
	};
	EXPECT_EQ(choose((temp / "pics/shot") + "\n", "0", save(Dialog::ImageSaveFilters)), temp / "pics/shot.png");
	EXPECT_EQ(choose((temp / "pics/shot.") + "\n", "0", save(Dialog::ImageSaveFilters)), temp / "pics/shot.png");
	EXPECT_EQ(choose((temp / "pics/shot") + "\n", "0", save(Dialog::WaveSaveFilters)), temp / "pics/shot.wav");
	EXPECT_EQ(choose((temp / "pics/shot.JPG") + "\n", "0", save(Dialog::ImageSaveFilters)), temp / "pics/shot.JPG");
	EXPECT_EQ(choose((temp / "pics/shot") + "\n", "0", save({})), temp / "pics/shot");
	EXPECT_EQ(
		choose((temp / "pics/shot") + "\n", "0", save({ { U"All", {} }, DialogFilter::PNG })), temp / "pics/shot");
	EXPECT_EQ(
		choose((temp / "pics/shot") + "\n", "0", save({ { U"Odd", { U"a b", U"tga" } } })), temp / "pics/shot.tga");
	// An open dialog gives the file as chosen.
	EXPECT_EQ(choose((temp / "pics/shot") + "\n", "0", [] { return Dialog::OpenFile(Dialog::ImageSaveFilters); }),
		temp / "pics/shot");

	// zenity asked before replacing "shot" only: an existing "shot.png" is never replaced unasked.
	test::WriteFile(temp / "pics/shot.png", "old");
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
	EXPECT_EQ(inChild([] {
		const auto engine = ImageEngine();
		return Describe(Dialog::OpenImage());
	}),
		"empty");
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
	EXPECT_EQ(open([] { return Dialog::OpenTexture(TextureDesc::MippedSRGB); }), "3x2; create 3x2 desc 3 -> 1");
	EXPECT_EQ(recordedArguments(), Concat({ "zenity", "--file-selection" }, ImageOpenFilterArguments));

	// A cancel gives the null texture and makes none; a chosen file that is no image gives the null texture.
	variables["STUB_EXIT"] = "1";
	EXPECT_EQ(open([] { return Dialog::OpenTexture(); }), "null");
	EXPECT_EQ(open([&] { return Dialog::OpenTexture(TextureDesc::Mipped, path("pics"), U"Texture"); }), "null");
	variables["STUB_EXIT"] = "0";
	test::WriteFile(temp / "pics/text.png", "not a picture");
	variables["STUB_OUT"] = (temp / "pics/text.png") + "\n";
	EXPECT_EQ(open([] { return Dialog::OpenTexture(); }), "null; create 0x0 desc 0 -> 0");

	// Non-interactive: no dialog and the null texture.
	variables["VELKOR_NONINTERACTIVE"] = "1";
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
	EXPECT_EQ(test::ReadFile(temp / "pics/saved.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
	EXPECT_FALSE(fs::exists(temp / "pics/saved"));

	variables["STUB_EXIT"] = "1";
	EXPECT_EQ(inChild([] {
		const auto engine = ImageEngine();
		return std::string{ Image{ 2, 1, Color{ 9, 8, 7, 255 } }.saveWithDialog() ? "saved" : "not saved" };
	}),
		"not saved");
}
