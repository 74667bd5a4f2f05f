/*
 * Checks image loading, saving and screen capture by path against a running headless engine and
 * real files. WithEngine builds the engine, starts the codec components and gives each test an
 * empty temporary folder, while ScreenCapture adds a keyboard the test controls. In the capture
 * tests a request or a held key is picked up by update(), which captures one frame, saves it and
 * raises the new-frame flag. FakeServices fixes the frame and the clock, so file names can be
 * predicted. The last test takes the frame from a renderer placed in the engine instead.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include "PngTestSupport.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/image/BMPDecoder.hpp"
#include "engine/image/CScreenCapture.hpp"
#include "engine/image/IVelkorImageDecoder.hpp"
#include "engine/image/IVelkorImageEncoder.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/ImageDecoder.hpp"
#include "engine/image/ImageEncoder.hpp"
#include "engine/image/PNGDecoder.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"
#include "support/InputDoubles.hpp"

using namespace vlk;
using namespace vlk::test;
namespace fs = std::filesystem;

namespace
{
	// Path of a PNG reference file, relative to the suite's folder.
	std::string Suite(const std::string& relative)
	{
		return TestDataPath("pngsuite/" + relative);
	}

	/// A headless engine whose codec components have run their start-up.
	class WithEngine : public ::testing::Test
	{
	protected:
		// The engine has to exist before VELKOR_ENGINE can reach a component, and the two init()
		// calls fill the codec lists that loading and saving by path depend on.
		void SetUp() override
		{
			m_engine = std::make_unique<VelkorEngine>(table());
			VELKOR_ENGINE(ImageDecoder)->init();
			VELKOR_ENGINE(ImageEncoder)->init();
			// The process id keeps test programs running at the same time out of each other's
			// folder; removing it first clears what a crashed run with the same id left behind.
			m_dir = fs::temp_directory_path() / ("velkor_image_components_" + std::to_string(::getpid()));
			fs::remove_all(m_dir);
			fs::create_directories(m_dir);
		}

		void TearDown() override
		{
			// No engine may outlive its test: ImageWithoutEngine asserts that none is available.
			m_engine.reset();
			fs::remove_all(m_dir);
		}

		// Virtual so that a fixture can replace components. It works because SetUp() calls it
		// after construction; called from a constructor, the base version would run.
		virtual VelkorEngine::FactoryTable table() const { return detail::MakeFactoryTable(1); }

		// Appends with the path operator, so an empty name gives the folder with a trailing
		// separator.
		String Path(const std::string& name) const { return Widen((m_dir / name).string()); }

		std::unique_ptr<VelkorEngine> m_engine;
		fs::path m_dir;
	};

	using ImageComponents = WithEngine;

	/// The engine with a keyboard whose keys the test presses.
	class ScreenCapture : public WithEngine
	{
	protected:
		VelkorEngine::FactoryTable table() const override { return CountingKeyboardTable(); }

		// The cast is valid only because table() above puts a CountingKeyboard into the keyboard's
		// slot.
		CountingKeyboard& keyboard() { return *static_cast<CountingKeyboard*>(m_engine->get<IVelkorKeyboard>()); }

		// Sets the state directly, and a key stays down over later updates until it is released
		// with false.
		void press(const Input key, const bool down = true) { keyboard().keysDown[key.code()] = down; }
	};

	/// The capture's services with a known frame and a fixed clock.
	struct FakeServices
	{
		// One opaque colour except for a single translucent pixel, so a flipped image or lost
		// alpha shows up in a comparison.
		Image frame{ 8, 4, Color{ 10, 20, 30, 255 } };
		// Becomes the file name 20261214-101530-250.png. The clock never advances, so repeated
		// shortcut captures in one folder write to the same file.
		DateTime time{ 2026, 12, 14, 10, 15, 30, 250 };
		int captures = 0;

		// Row first, then column: this is x = 2, y = 1.
		FakeServices() { frame[1][2] = Color{ 200, 100, 50, 128 }; }

		// The callbacks keep a pointer to this object, so it must outlive the capture that uses
		// them and must not move. The tests declare it before the capture for that reason.
		detail::ScreenCaptureServices services()
		{
			detail::ScreenCaptureServices s;
			// The return type is written out because a deduced one would return a copy instead of
			// a reference to the frame. It also lets a test change the frame between updates.
			s.capture = [this]() -> const Image& {
				++captures;
				return frame;
			};
			s.now = [this] { return time; };
			return s;
		}
	};
}

TEST_F(ImageComponents, StartUpRegistersTheCodecsInOrder)
{
	// Generic, since the decoder and encoder lists hold different types; both offer name().
	const auto names = [](const auto& list) {
		std::vector<std::u32string> result;
		for (const auto& codec : list)
		{
			result.emplace_back(codec->name().data(), codec->name().size());
		}
		return result;
	};
	// The order matters where two codecs could claim the same input. TIFF and SVG are missing from
	// the encoders below, as they can only be read.
	EXPECT_EQ(names(VELKOR_ENGINE(ImageDecoder)->enumDecoder()),
		(std::vector<std::u32string>{ U"BMP", U"PNG", U"JPEG", U"WebP", U"TGA", U"TIFF", U"SVG", U"GIF", U"PPM" }));
	EXPECT_EQ(names(VELKOR_ENGINE(ImageEncoder)->enumEncoder()),
		(std::vector<std::u32string>{ U"BMP", U"PNG", U"JPEG", U"WebP", U"TGA", U"GIF", U"PPM" }));

	std::unique_ptr<IImageDecoder> second = std::make_unique<BMPDecoder>();
	// BMP is registered already, so the call is refused and the pointer stays with the caller.
	EXPECT_FALSE(VELKOR_ENGINE(ImageDecoder)->add(second));
	EXPECT_NE(second, nullptr);
	std::unique_ptr<IImageEncoder> twice = std::make_unique<FakeJPEGEncoder>();
	EXPECT_FALSE(VELKOR_ENGINE(ImageEncoder)->add(twice));
	EXPECT_NE(twice, nullptr);
	VELKOR_ENGINE(ImageEncoder)->remove(U"JPEG");
	std::unique_ptr<IImageEncoder> again = std::make_unique<FakeJPEGEncoder>();
	// Once the old entry is gone the name is free. The component takes ownership, which empties
	// the pointer, and the codec goes to the end of the list.
	EXPECT_TRUE(VELKOR_ENGINE(ImageEncoder)->add(again));
	EXPECT_EQ(again, nullptr);
	EXPECT_EQ(names(VELKOR_ENGINE(ImageEncoder)->enumEncoder()),
		(std::vector<std::u32string>{ U"BMP", U"PNG", U"WebP", U"TGA", U"GIF", U"PPM", U"JPEG" }));
}

TEST_F(ImageComponents, ImagesDecodeFromPaths)
{
	LogCapture log;
	const Image image{ Widen(Suite("primary/basn6a08.png")) };
	EXPECT_EQ(image.size(), Point(32, 32));
	EXPECT_EQ(Image(Widen(Suite("primary/basn6a08.png")), ImageFormat::PNG), image);
	EXPECT_EQ(ImageDecoder::Decode(Widen(Suite("primary/basn6a08.png"))), image);
	// The info reports the pixel format stored in the file, here grey with alpha at 16 bits.
	EXPECT_EQ(ImageDecoder::GetImageInfo(Widen(Suite("16bit/basn4a16.png")))->pixelFormat, ImagePixelFormat::Grey16A16);
	EXPECT_EQ(ImageDecoder::DecodeGrey16(Widen(Suite("16bit/basn0g16.png"))).width(), 32u);

	// The decoder's own path forms.
	const PNGDecoder png;
	EXPECT_EQ(png.decode(Widen(Suite("primary/basn6a08.png"))), image);
	EXPECT_EQ(png.getImageInfo(Widen(Suite("primary/basn6a08.png")))->size, Point(32, 32));
	EXPECT_EQ(png.decodeGrey16(Widen(Suite("16bit/basn0g16.png"))).height(), 32u);
	EXPECT_TRUE(png.decode(U"/no/such/file.png").isEmpty());
	EXPECT_TRUE(png.decodeGrey16(U"no-such-file.png").isEmpty());

	// A path that does not open: the empty image, and no message.
	EXPECT_TRUE(Image(U"/no/such/file.png").isEmpty());
	// The info form has no empty image to return, so it signals failure with an empty optional.
	EXPECT_FALSE(ImageDecoder::GetImageInfo(U"/no/such/file.png").has_value());
	EXPECT_TRUE(log.failLines().empty());

	// Embedded resources decode as files do.
	EXPECT_FALSE(Image(U"/engine/texture/box-shadow/16.png").isEmpty());
}

TEST_F(ImageComponents, AlphaFromAnotherFile)
{
	const String grey = Widen(Suite("primary/basn0g08.png"));
	const Image greyImage{ grey };
	ASSERT_FALSE(greyImage.isEmpty()) << "reference image missing";
	// The colour gives red, green and blue, and the file's red channel gives alpha. The colour's
	// own alpha of 40 is not used.
	const Image tinted{ Color{ 10, 20, 30, 40 }, grey };
	// Fatal, because the loop below reads both pixel arrays with the same index.
	ASSERT_EQ(tinted.size(), greyImage.size());
	for (uint32 i = 0; i < tinted.num_pixels(); ++i)
	{
		ASSERT_EQ(tinted.data()[i], Color(10, 20, 30, greyImage.data()[i].r)) << i;
	}
	// Without the file there is no size to build an image from.
	EXPECT_TRUE(Image(Color{ 1, 2, 3, 4 }, U"/no/such.png").isEmpty());

	// Two files: alpha from the second's red over the area both cover.
	const Image small{ 3, 2, Color{ 77, 0, 0, 255 } };
	ASSERT_TRUE(small.save(Path("small.png")));
	const String colour = Widen(Suite("primary/basn2c08.png"));
	const Image base{ colour };
	ASSERT_FALSE(base.isEmpty()) << "reference image missing";
	const Image combined{ colour, Path("small.png") };
	ASSERT_EQ(combined.size(), base.size());
	// The last covered pixel, x = 2 and y = 1. The next two checks are the first row below the
	// area and the first column to its right, which keep their alpha.
	EXPECT_EQ(combined[1][2], Color(base[1][2].r, base[1][2].g, base[1][2].b, 77));
	EXPECT_EQ(combined[2][0], base[2][0]);
	EXPECT_EQ(combined[0][3], base[0][3]);
	// The two files are not equal partners: a missing alpha file leaves the colour image as it is,
	// a missing colour file leaves nothing.
	EXPECT_EQ(Image(colour, U"/no/such.png"), base);
	EXPECT_TRUE(Image(U"/no/such.png", colour).isEmpty());
}

TEST_F(ImageComponents, SavingByFormatAndExtension)
{
	const Image image{ 5, 3, Color{ 9, 8, 7, 6 } };
	ASSERT_TRUE(image.save(Path("a.png")));
	EXPECT_EQ(Image(Path("a.png")), image);
	// A given format outweighs the extension. Reading "a.dat" back needs no format, because PNG is
	// recognised by its signature.
	ASSERT_TRUE(image.save(Path("a.dat"), ImageFormat::PNG));
	EXPECT_EQ(Image(Path("a.dat")), image);

	for (const ImageFormat format : { ImageFormat::TIFF, ImageFormat::SVG, ImageFormat::DDS, ImageFormat::JPEG2000 })
	{
		// A format without an encoder fails even though ".png" would name one; there is no
		// fallback to the extension.
		EXPECT_FALSE(image.save(Path("b.png"), format));
	}
	// The failed saves must not leave an empty file behind.
	EXPECT_FALSE(fs::exists(m_dir / "b.png"));
	EXPECT_FALSE(image.save(Path("c.tif")));
	EXPECT_FALSE(image.save(Path("noextension")));
	EXPECT_FALSE(Image{}.save(Path("d.png")));
	EXPECT_FALSE(fs::exists(m_dir / "d.png"));

	// ".JPG" picks the JPEG encoder; every other codec saves by its name and its extensions.
	EXPECT_TRUE(image.save(Path("e.JPG")));
	EXPECT_EQ(ImageDecoder::GetImageInfo(Path("e.JPG"))->imageFormat, ImageFormat::JPEG);
	// JPEG is lossy, so only the size is compared.
	EXPECT_EQ(Image(Path("e.JPG")).size(), image.size());
	// The last four names all go to the PPM encoder.
	for (const char* name : { "f.bmp", "f.tga", "f.ppm", "f.pgm", "f.pbm", "f.pnm" })
	{
		ASSERT_TRUE(image.save(Path(name))) << name;
		const Image back{ Path(name) };
		EXPECT_EQ(back.size(), image.size()) << name;
		// Of these formats only TGA returns the alpha of 6; the others come back opaque, so 255 is
		// expected.
		EXPECT_EQ(back[0][0], (std::string(name) == "f.tga") ? image[0][0] : Color(9, 8, 7, 255)) << name;
	}
	// "P3" marks the plain-text RGB form of the format. The encoder writes it even for ".pbm",
	// whatever that extension usually means.
	std::ifstream p3{ m_dir / "f.pbm" };
	std::string magic;
	p3 >> magic;
	EXPECT_EQ(magic, "P3");
	for (const ImageFormat format : { ImageFormat::BMP, ImageFormat::JPEG, ImageFormat::TGA, ImageFormat::PPM })
	{
		EXPECT_TRUE(image.save(Path("g.dat"), format));
		// The format is passed for reading as well, since ".dat" gives no hint and TGA cannot be
		// recognised by its bytes.
		EXPECT_EQ(Image(Path("g.dat"), format).size(), image.size());
	}
	EXPECT_FALSE(ImageEncoder::Encode(image, ImageFormat::JPEG).isEmpty());
	EXPECT_TRUE(ImageEncoder::Encode(image, ImageFormat::TIFF).isEmpty());

	// Write failures, whoever runs the test.
	EXPECT_FALSE(image.save(U"/dev/full"));
	// A plain file stands where the path needs a folder, which makes the save fail even for a user
	// with full rights.
	std::ofstream{ m_dir / "file" } << "x";
	EXPECT_FALSE(image.save(Path("file/inside.png")));
}

TEST_F(ImageComponents, SaveWithDialogGivesFalseWithoutADialog)
{
	LogCapture log;
	// The empty image is refused with a message of its own, before any question of a dialog.
	EXPECT_FALSE(Image{}.saveWithDialog());
	ASSERT_EQ(log.failLines().size(), 1u);
	EXPECT_EQ(log.failLines()[0], "Image::saveWithDialog(): Image is empty");

	log.clear();
	// Here the image is fine and only the dialog is missing, which gives false but logs no
	// failure.
	EXPECT_FALSE(Image(2, 2, Color{ 1, 2, 3, 4 }).saveWithDialog());
	EXPECT_TRUE(log.failLines().empty());
}

TEST(ImageWithoutEngine, PathsGiveEmptyResults)
{
	// Fails if an earlier fixture left its engine running, in which case the checks below would
	// prove nothing.
	ASSERT_FALSE(detail::EngineAvailable());
	// The file exists, yet loading by path goes through the engine's decoder component and so
	// gives an empty image.
	EXPECT_TRUE(Image(Widen(Suite("primary/basn6a08.png"))).isEmpty());
	EXPECT_FALSE(Image(2, 2).save(Widen((fs::temp_directory_path() / "velkor_no_engine.png").string())));
	EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "velkor_no_engine.png"));
}

TEST_F(ScreenCapture, InitSetsTheDefaultFolder)
{
	LogCapture log;
	// Built without services, so it uses the engine's own; init() is needed for the default
	// folder.
	CScreenCapture capture;
	capture.init();
	EXPECT_EQ(capture.getScreenshotDirectory(), FileSystem::InitialDirectory() + U"Screenshot/");
	ASSERT_FALSE(log.lines().empty());
	EXPECT_EQ(log.lines().back().severity, LogSeverity::Info);
	EXPECT_EQ(
		log.lines().back().text, "Default Screenshot directory: \"" + capture.getScreenshotDirectory().toUTF8() + "\"");
	// The text is taken exactly as given, trailing slash included.
	capture.setScreenshotDirectory(U"elsewhere/");
	EXPECT_EQ(capture.getScreenshotDirectory(), String{ U"elsewhere/" });
	EXPECT_FALSE(capture.hasNewFrame());
}

TEST_F(ScreenCapture, TheShortcutSavesOneFileNamedByTheTime)
{
	FakeServices fake;
	CScreenCapture capture{ fake.services() };
	// The folder is made on the first save.
	capture.setScreenshotDirectory(Path("shots/sub/"));
	LogCapture log;

	// With no key down and no request, update() takes no frame.
	capture.update();
	EXPECT_FALSE(capture.hasNewFrame());
	EXPECT_EQ(fake.captures, 0);

	press(KeyF12);
	capture.update();
	EXPECT_TRUE(capture.hasNewFrame());
	EXPECT_EQ(fake.captures, 1);
	// Date, time and milliseconds of the fake clock: 2026-12-14, 10:15:30 and 250.
	const fs::path file = m_dir / "shots/sub/20261214-101530-250.png";
	ASSERT_TRUE(fs::exists(file));
	EXPECT_EQ(std::distance(fs::directory_iterator{ m_dir / "shots/sub" }, fs::directory_iterator{}), 1);
	// Compares the pixels with the frame, the one translucent pixel included, so the saved PNG
	// keeps alpha.
	EXPECT_EQ(Image(Widen(file.string())), fake.frame);
	EXPECT_EQ(capture.receiveScreenCapture(), fake.frame);
	const std::string saved = "📷 Screen capture saved (path: \"" + file.string() + "\")";
	// Searches all lines, because saving may log others around this one.
	EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(),
		[&](const LogLine& l) { return (l.text == saved) && (l.severity == LogSeverity::Info); }));
	EXPECT_TRUE(log.failLines().empty());

	// The next frame without the key: no capture, and the flag drops.
	press(KeyF12, false);
	capture.update();
	EXPECT_FALSE(capture.hasNewFrame());
	EXPECT_EQ(fake.captures, 1);
}

TEST_F(ScreenCapture, RequestsAreSavedAndCleared)
{
	FakeServices fake;
	// Held down on purpose: the requests below must win over the shortcut.
	press(KeyF12);
	CScreenCapture capture{ fake.services() };
	capture.setScreenshotDirectory(Path(""));
	// Both requests are served by one update() and share one captured frame, so there are two
	// files but a single capture.
	capture.requestScreenCapture(U"one.png");
	capture.requestScreenCapture(U"two.png");
	capture.update();
	// A waiting request means the keys are not read.
	EXPECT_EQ(keyboard().downReads, 0);
	EXPECT_EQ(fake.captures, 1);
	EXPECT_EQ(Image(Path("one.png")), fake.frame);
	EXPECT_EQ(Image(Path("two.png")), fake.frame);
	EXPECT_FALSE(fs::exists(m_dir / "20261214-101530-250.png"));

	// An empty name saves nothing, yet the frame counts as captured.
	press(KeyF12, false);
	capture.requestScreenCapture(U"");
	capture.update();
	EXPECT_TRUE(capture.hasNewFrame());
	EXPECT_EQ(fake.captures, 2);
	// Still just one.png and two.png: the empty name added no file.
	EXPECT_EQ(std::distance(fs::directory_iterator{ m_dir }, fs::directory_iterator{}), 2);
}

TEST_F(ScreenCapture, BothDefaultKeysInOneFrameGiveOneFile)
{
	FakeServices fake;
	CScreenCapture capture{ fake.services() };
	capture.setScreenshotDirectory(Path(""));
	// The order counts, since the groups are asked one after another and the first that is down
	// ends the search.
	ASSERT_EQ(capture.getScreenshotShortcutKeys().size(), 2u);
	EXPECT_EQ(capture.getScreenshotShortcutKeys()[0].inputs(), (Array<Input>{ KeyPrintScreen }));
	EXPECT_EQ(capture.getScreenshotShortcutKeys()[1].inputs(), (Array<Input>{ KeyF12 }));

	// Either key alone takes a screenshot.
	for (const Input key : { KeyPrintScreen, KeyF12 })
	{
		press(key);
		capture.update();
		EXPECT_TRUE(capture.hasNewFrame()) << key.name().toUTF8();
		// Released again so that the next round tests its key alone.
		press(key, false);
	}
	EXPECT_EQ(fake.captures, 2);

	// Both: the first group that is down makes the one request and the second is not asked.
	fs::remove(m_dir / "20261214-101530-250.png");
	press(KeyPrintScreen);
	press(KeyF12);
	// The updates above have read keys too, so counting starts again here.
	keyboard().downReads = 0;
	capture.update();
	// One read means that Print Screen was found down and F12 was not looked at.
	EXPECT_EQ(keyboard().downReads, 1);
	EXPECT_EQ(fake.captures, 3);
	EXPECT_EQ(std::distance(fs::directory_iterator{ m_dir }, fs::directory_iterator{}), 1);
	EXPECT_TRUE(fs::exists(m_dir / "20261214-101530-250.png"));
}

TEST_F(ScreenCapture, ShortcutKeysCanBeReplacedOrTurnedOff)
{
	FakeServices fake;
	CScreenCapture capture{ fake.services() };
	capture.setScreenshotDirectory(Path(""));

	// An empty list: the keys no longer capture and are not even read; requests still work.
	capture.setScreenshotShortcutKeys({});
	press(KeyPrintScreen);
	press(KeyF12);
	capture.update();
	EXPECT_FALSE(capture.hasNewFrame());
	EXPECT_EQ(keyboard().downReads, 0);
	capture.requestScreenCapture(U"asked.png");
	capture.update();
	EXPECT_TRUE(capture.hasNewFrame());
	EXPECT_TRUE(fs::exists(m_dir / "asked.png"));

	// Own groups: P alone, or the chord Control + S; F12 is no longer one of them.
	capture.setScreenshotShortcutKeys({ InputGroup{ KeyP }, InputGroup{ InputChord{ KeyControl, KeyS } } });
	// Print Screen and F12 are still down, but neither belongs to the new groups.
	capture.update();
	EXPECT_FALSE(capture.hasNewFrame());
	press(KeyPrintScreen, false);
	press(KeyF12, false);
	press(KeyP);
	capture.update();
	EXPECT_TRUE(capture.hasNewFrame());
	press(KeyP, false);
	press(KeyS);
	// S alone does not complete the chord.
	capture.update();
	EXPECT_FALSE(capture.hasNewFrame());
	press(KeyControl);
	// S is still held, so adding Control completes it.
	capture.update();
	EXPECT_TRUE(capture.hasNewFrame());
	// The request, P and the chord make three captures.
	EXPECT_EQ(fake.captures, 3);

	// Its own list handed back keeps it.
	capture.setScreenshotShortcutKeys(capture.getScreenshotShortcutKeys());
	ASSERT_EQ(capture.getScreenshotShortcutKeys().size(), 2u);
	EXPECT_EQ(capture.getScreenshotShortcutKeys()[0].inputs(), (Array<Input>{ KeyP }));
	// A chord is kept in chords(), while single keys are found in inputs().
	ASSERT_EQ(capture.getScreenshotShortcutKeys()[1].chords().size(), 1u);
	EXPECT_EQ(capture.getScreenshotShortcutKeys()[1].chords()[0], (InputChord{ KeyControl, KeyS }));
}

TEST_F(ScreenCapture, FailuresAreLoggedAndRequestsDropped)
{
	FakeServices fake;
	CScreenCapture capture{ fake.services() };
	capture.setScreenshotDirectory(Path(""));
	LogCapture log;

	// No encoder lists ".tif": the failure line, not the success line.
	capture.requestScreenCapture(U"shot.tif");
	// The frame itself is captured; it is the save that fails, for want of an encoder.
	capture.update();
	ASSERT_EQ(log.failLines().size(), 1u);
	EXPECT_EQ(
		log.failLines()[0], "❌ Screen capture could not be saved (path: \"" + (m_dir / "shot.tif").string() + "\")");
	EXPECT_FALSE(fs::exists(m_dir / "shot.tif"));

	// BMP and JPEG captures save.
	log.clear();
	capture.requestScreenCapture(U"shot.bmp");
	capture.requestScreenCapture(U"shot.jpg");
	capture.update();
	EXPECT_TRUE(log.failLines().empty());
	// Only sizes are compared, because neither format gives back the frame exactly: BMP loses the
	// alpha and JPEG the precise colours.
	EXPECT_EQ(Image(Path("shot.bmp")).size(), fake.frame.size());
	EXPECT_EQ(ImageDecoder::GetImageInfo(Path("shot.jpg"))->size, fake.frame.size());

	// An empty capture: the message, the requests still cleared, nothing saved.
	log.clear();
	// The service returns a reference to this member, so the next capture sees the empty image.
	fake.frame = Image{};
	capture.requestScreenCapture(U"lost.png");
	capture.update();
	ASSERT_EQ(log.failLines().size(), 1u);
	EXPECT_EQ(log.failLines()[0], "✖ failed to capture a screen shot");
	// The flag tells that a capture was attempted in this frame, not that it succeeded.
	EXPECT_TRUE(capture.hasNewFrame());
	EXPECT_FALSE(fs::exists(m_dir / "lost.png"));
	// A request that was still waiting would cause a fourth capture here; it was dropped, not kept
	// for another try.
	capture.update();
	EXPECT_FALSE(capture.hasNewFrame());
	// One capture for the TIFF request, one for BMP and JPEG together, one for the empty frame.
	EXPECT_EQ(fake.captures, 3);
}

TEST_F(ScreenCapture, TheHeadlessRendererGivesTheEmptyCapture)
{
	LogCapture log;
	// No fake services here: the frame comes from the engine's headless renderer, which has
	// nothing to give.
	CScreenCapture capture;
	capture.setScreenshotDirectory(Path(""));
	capture.requestScreenCapture(U"x.png");
	capture.update();
	EXPECT_TRUE(capture.hasNewFrame());
	EXPECT_TRUE(capture.receiveScreenCapture().isEmpty());
	ASSERT_EQ(log.failLines().size(), 1u);
	EXPECT_EQ(log.failLines()[0], "✖ failed to capture a screen shot");
	// Each part is padded with zeros to a fixed width: month 1 becomes "01" and 6 milliseconds
	// become "006". File names therefore sort by time.
	EXPECT_EQ(detail::ScreenshotFileName(DateTime{ 2026, 1, 2, 3, 4, 5, 6 }), String{ U"20260102-030405-006.png" });
}

namespace
{
	/// A headless renderer whose capture is a known 8 x 4 frame.
	class CapturingRenderer : public CRenderer_Null
	{
	public:
		// Static because the engine creates the renderer through a factory, which leaves the test
		// no object to ask. It outlives the renderer, so the test resets it before counting.
		static inline int s_requests = 0;

		bool requestCapture() override
		{
			++s_requests;
			m_frame = Image{ 8, 4, Color{ 40, 50, 60, 255 } };
			// The last pixel, x = 7 and y = 3, differs in all four channels and so reveals a
			// shifted or cropped frame.
			m_frame[3][7] = Color{ 1, 2, 3, 4 };
			return true;
		}

		// A reference to the member: the next requestCapture() replaces what it shows.
		[[nodiscard]] const Image& capturedImage() const override { return m_frame; }

	private:
		Image m_frame;
	};

	IVelkorComponent* MakeCapturingRenderer()
	{
		// Converts by way of IVelkorRenderer, the interface whose slot this factory fills.
		return static_cast<IVelkorRenderer*>(new CapturingRenderer);
	}
}

TEST(ScreenCaptureThroughTheRenderer, SavesTheRenderersFrame)
{
	VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
	// The slot has to be replaced before the engine is built from the table.
	table[IVelkorRenderer::EngineSlot] = &MakeCapturingRenderer;
	VelkorEngine engine{ table };
	// There is no fixture here, so the codec components must be started by hand for the save and
	// the load below.
	VELKOR_ENGINE(ImageEncoder)->init();
	VELKOR_ENGINE(ImageDecoder)->init();
	const fs::path dir = fs::temp_directory_path() / ("velkor_capture_renderer_" + std::to_string(::getpid()));
	fs::remove_all(dir);

	CapturingRenderer::s_requests = 0;
	CScreenCapture capture;
	// Joining with an empty name adds the separator that the folder setting needs. The folder does
	// not exist yet; the save creates it.
	capture.setScreenshotDirectory(Widen((dir / "").string()));
	capture.requestScreenCapture(U"frame.png");
	capture.update();
	EXPECT_EQ(CapturingRenderer::s_requests, 1);
	EXPECT_TRUE(capture.hasNewFrame());
	const Image saved{ Widen((dir / "frame.png").string()) };
	EXPECT_EQ(saved.size(), Point(8, 4));
	// An alpha of 4 survives the way from the renderer through the PNG file and back.
	EXPECT_EQ(saved[3][7], Color(1, 2, 3, 4));
	EXPECT_EQ(capture.receiveScreenCapture(), saved);
	fs::remove_all(dir);
}
