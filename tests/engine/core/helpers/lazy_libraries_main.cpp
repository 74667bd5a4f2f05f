// The program the lazily opened libraries' tests start: a fresh process, so that nothing an earlier test opened is
// mapped already. It plays the scenario named by VELKOR_TEST_SCENARIO, prints "FAIL: ..." for each failed check and
// "CHILD DONE failures N" at the end, and exits with 1 when a check failed.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include "engine/audio/CAudioCodec.hpp"
#include "engine/audio/CSoundFont.hpp"
#include "engine/audio/IVelkorAudioCodec.hpp"
#include "engine/audio/IVelkorAudioDecoder.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/soundfont/SoundFontDetail.hpp"
#include "engine/core/DLL.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/engine/CNetwork.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/SVGDecoder.hpp"
#include "engine/image/TIFFDecoder.hpp"
#include "engine/image/VideoReader.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/NotifyLoop.hpp"
#include "support/LogCapture.hpp"
#include "xvfb/ChildReport.hpp"

namespace
{
	using namespace vlk;
	using test::LogCapture;
	using test::child::Check;

	/// Whether a file whose name starts with `soname` (the library's soname, its version follows) is mapped.
	[[nodiscard]] bool Mapped(const std::string& soname)
	{
		// The kernel lists one mapping a line and ends it with the path of the mapped file. For a
		// line ending in `/usr/lib/libcurl.so.4.8.0`, the text after the last slash is
		// `libcurl.so.4.8.0`, which starts with the soname `libcurl.so.4`.
		std::ifstream maps{ "/proc/self/maps" };
		for (std::string line; std::getline(maps, line);)
		{
			const size_t slash = line.rfind('/');
			// Mappings without a path, such as the heap, have no slash and are skipped. `slash +
			// 1` is at most the length of the line, so compare() cannot throw even when nothing
			// follows the slash.
			if ((slash != std::string::npos) && (line.compare(slash + 1, soname.size(), soname) == 0))
			{
				return true;
			}
		}
		return false;
	}

	// Counts the lines by their text alone, whatever their severity and library. The scenarios
	// that use a library twice expect 1, which shows that the second use stayed quiet.
	[[nodiscard]] size_t NotAvailableLines(const LogCapture& log)
	{
		size_t count = 0;
		for (const LogCapture::Line& line : log.lines())
		{
			if (line.text.starts_with(U"✖ ") && line.text.includes(U"is not available"))
			{
				++count;
			}
		}
		return count;
	}

	// Looks for a part of a line at any severity, for checks where only the wording matters.
	[[nodiscard]] bool Logged(const LogCapture& log, const StringView part)
	{
		for (const LogCapture::Line& line : log.lines())
		{
			if (line.text.includes(part))
			{
				return true;
			}
		}
		return false;
	}

	// Only the left half of the 6 x 4 document is painted, so one decode shows both a drawn pixel
	// and an untouched, transparent one.
	constexpr std::string_view Squares = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6\" height=\"4\">"
										 "<rect width=\"3\" height=\"4\" fill=\"#ff0000\"/></svg>";

	// The document is read from memory, so an empty image cannot come from a missing file.
	[[nodiscard]] Image DecodeSquares()
	{
		MemoryViewReader reader{ Squares.data(), int64(Squares.size()) };
		return SVGDecoder{}.decode(reader, U"squares.svg");
	}

	[[nodiscard]] String Clip()
	{
		return TextCodec::DecodeUTF8(std::string{ VELKOR_VIDEO_CLIPS_DIR } + "/index32.avi");
	}

	// The check before init() gives the one after it its meaning: without it, a libcurl that was
	// linked at program start would pass as opened on demand.
	void Curl()
	{
		Check(!Mapped("libcurl.so.4"), "libcurl is mapped before the network starts");
		CNetwork network;
		network.init();
		Check(network.isInitialized(), "the network did not start");
		Check(Mapped("libcurl.so.4"), "libcurl is not mapped after the network started");
	}

	void CurlMissing()
	{
		// Has to come before the first use of the network, so that the very first attempt to open
		// libcurl already finds it absent.
		DLL::RegisterAbsentModule(U"libcurl.so.4");
		LogCapture log;
		// The second round takes a new CNetwork through the same failure. Both must throw, while
		// the log line may appear once only.
		for (int i = 0; i < 2; ++i)
		{
			CNetwork network;
			try
			{
				network.init();
				Check(false, "the network started without libcurl");
			}
			catch (const EngineError& error)
			{
				// The missing library surfaces as the ordinary failure of libcurl's first call, so
				// callers of init() need no separate error path for it.
				Check(error.what() == U"curl_global_init() failed", "the failure is not curl_global_init's");
			}
			Check(!network.isInitialized(), "the network counts as started");
		}
		Check(NotAvailableLines(log) == 1, "not one \"not available\" line");
		Check(
			log.contains(LogSeverity::Error, U"✖ HTTP (libcurl) is not available: `libcurl.so.4` could not be loaded"),
			"no \"not available\" line for libcurl");
		Check(!Mapped("libcurl.so.4"), "libcurl is mapped");
	}

	void SVG()
	{
		Check(!Mapped("librsvg-2.so.2"), "librsvg is mapped before the first document");
		Check(!Mapped("libcairo.so.2"), "cairo is mapped before the first document");
		const Image image = DecodeSquares();
		Check(image.size() == Point{ 6, 4 }, "the document has another size");
		// The isEmpty() test comes first so that a failed decode is reported as a failed check and
		// no pixel of an empty image is read. The first index is the row: `image[3][5]` below is
		// the last pixel of the 6 x 4 image.
		Check(!image.isEmpty() && (image[0][0] == Color{ 255, 0, 0, 255 }), "the red square is not there");
		Check(!image.isEmpty() && (image[3][5] == Color{ 0, 0, 0, 0 }), "the rest is not transparent");
		Check(Mapped("librsvg-2.so.2"), "librsvg is not mapped after the document");
		Check(Mapped("libcairo.so.2"), "cairo is not mapped after the document");
	}

	void SVGMissing()
	{
		DLL::RegisterAbsentModule(U"librsvg-2.so.2");
		LogCapture log;
		Check(DecodeSquares().isEmpty(), "a document decoded without librsvg");
		// A second decode has to fail the same way, but without adding to the single line counted
		// below.
		Check(DecodeSquares().isEmpty(), "a second document decoded without librsvg");
		Check(NotAvailableLines(log) == 1, "not one \"not available\" line");
		// The decoder still logs its own failure, besides the line about the library.
		Check(Logged(log, U"SVGDocument::loadFromData() failed"), "no fail line of the decoder");
		Check(!Mapped("librsvg-2.so.2"), "librsvg is mapped");
	}

	void Notify()
	{
		Check(!Mapped("libnotify.so.4"), "libnotify is mapped before the first check");
		detail::NotifyLoop loop{ [](uint64, ToastState, Optional<uint32>) {} };
		// Starts as false, so the check below passes only if connect() sets it. It is separate
		// from the return value: here the library starts although no server can be reached.
		bool initialised = false;
		// No server answers on the missing bus, but libnotify itself starts.
		Check(!loop.connect("velkor-lazy-test", initialised), "a server answered on the missing bus");
		Check(initialised, "libnotify did not start");
		Check(Mapped("libnotify.so.4"), "libnotify is not mapped after the check");
	}

	void NotifyMissing()
	{
		DLL::RegisterAbsentModule(U"libnotify.so.4");
		LogCapture log;
		detail::NotifyLoop loop{ [](uint64, ToastState, Optional<uint32>) {} };
		// Starts as true, the opposite of the scenario above, so that connect() has to clear it.
		bool initialised = true;
		Check(!loop.connect("velkor-lazy-test", initialised), "toasts are available without libnotify");
		Check(!initialised, "libnotify counts as started");
		// After the failed connect(), show() must still be callable and answer with -1 as the id.
		Check(loop.show(0, ToastItem{}, [](int64) {}) == -1, "a toast was shown");
		Check(NotAvailableLines(log) == 1, "not one \"not available\" line");
		Check(!Mapped("libnotify.so.4"), "libnotify is mapped");
	}

	void Video()
	{
		Check(!Mapped("libavformat.so.59"), "libavformat is mapped before the first video");
		Check(!Mapped("libavcodec.so.59"), "libavcodec is mapped before the first video");
		Check(!Mapped("libswscale.so.6"), "libswscale is mapped before the first video");
		// The three libraries are checked again only after a frame has been read, so that both
		// opening and decoding have had their turn.
		VideoReader reader{ Clip() };
		Check(reader.isOpen(), "the clip did not open");
		Image frame;
		Check(reader.readFrame(frame), "no frame was read");
		Check(frame.size() == Point{ 64, 48 }, "the frame has another size");
		Check(Mapped("libavformat.so.59"), "libavformat is not mapped after the video");
		Check(Mapped("libavcodec.so.59"), "libavcodec is not mapped after the video");
		Check(Mapped("libswscale.so.6"), "libswscale is not mapped after the video");
	}

	void VideoMissing()
	{
		DLL::RegisterAbsentModule(U"libavformat.so.59");
		LogCapture log;
		// Two readers in a row: the second attempt has to end closed too, not only the one that
		// discovers the missing library.
		for (int i = 0; i < 2; ++i)
		{
			const VideoReader reader{ Clip() };
			Check(!reader.isOpen(), "the clip opened without libavformat");
		}
		Check(log.contains(LogSeverity::Error,
				  U"✖ FFmpeg (libavformat) is not available: `libavformat.so.59` could not be loaded"),
			"no \"not available\" line for libavformat");
		Check(!Mapped("libavformat.so.59"), "libavformat is mapped");
	}

	// Shared by the two loops of the codec scenario: none of these may be mapped after init(), and
	// all of them must be after the first decode.
	constexpr const char* FFmpegSonames[] = { "libavutil.so.57", "libavcodec.so.59", "libavformat.so.59" };

	void AudioCodec()
	{
		CAudioCodec codec;
		// init() has to succeed with FFmpeg installed and yet leave it unmapped. The scenario
		// without libavcodec shows that the same call does notice an absent library.
		codec.init();
		for (const char* soname : FFmpegSonames)
		{
			Check(!Mapped(soname), std::string{ soname } + " is mapped by the codec's start");
		}
		// The process id keeps child programs that run at the same time from sharing a file.
		const std::string file = "/tmp/velkor-lazy-codec-" + std::to_string(::getpid()) + ".flac";
		// Half a second at 44100 Hz gives 0.5 * 44100 = 22050 frames, the size checked after the
		// decode. A stereo frame counts once, not once a channel.
		const std::string make = "sox -n -r 44100 -c 2 -b 16 " + file + " synth 0.5 sine 440";
		Check(std::system(make.c_str()) == 0, "sox made no FLAC file");
		BinaryReader reader{ TextCodec::DecodeUTF8(file) };
		const Wave wave = codec.decode(reader, AudioFormat::FLAC);
		// Removed before the checks, so the file is gone whatever they find.
		std::remove(file.c_str());
		Check(wave.size() == 22050, "the FLAC file decoded to " + std::to_string(wave.size()) + " frames");
		for (const char* soname : FFmpegSonames)
		{
			Check(Mapped(soname), std::string{ soname } + " is not mapped after the first decode");
		}
	}

	void AudioCodecMissing()
	{
		DLL::RegisterAbsentModule(U"libavcodec.so.59");
		LogCapture log;
		CAudioCodec codec;
		try
		{
			// Unlike the decode scenarios, the absence already shows at the start: init() throws,
			// and the line after it is reached only when the codec wrongly started.
			codec.init();
			Check(false, "the codec started without libavcodec");
		}
		catch (const EngineError& error)
		{
			Check(error.what() == U"CAudioCodec::init(): FFmpeg has no MP3 decoder", "the failure is another");
		}
		Check(NotAvailableLines(log) == 1, "not one \"not available\" line");
		Check(log.contains(LogSeverity::Error,
				  U"✖ FFmpeg (libavcodec) is not available: `libavcodec.so.59` could not be loaded"),
			"no \"not available\" line for libavcodec");
		Check(!Mapped("libavcodec.so.59"), "libavcodec is mapped");
	}

	/// A library that the codec's start does not ask for and that a decode cannot open: each load of a good file
	/// names the library, not the file.
	void AudioCodecDecodeMissing()
	{
		DLL::RegisterAbsentModule(U"libswresample.so.4");
		// Wave's constructor takes only a path and finds its decoder through the engine, so an
		// engine has to exist here. The other codec scenarios use a CAudioCodec directly and do
		// without one.
		const VelkorEngine engine{ detail::MakeFactoryTable(1) };
		// Both components are started by hand, and both must start without complaint:
		// libswresample is needed only by the decode.
		VELKOR_ENGINE(AudioCodec)->init();
		VELKOR_ENGINE(AudioDecoder)->init();
		const std::string file = "/tmp/velkor-lazy-codec-" + std::to_string(::getpid()) + ".flac";
		const std::string make = "sox -n -r 44100 -c 2 -b 16 " + file + " synth 0.5 sine 440";
		Check(std::system(make.c_str()) == 0, "sox made no FLAC file");
		const String path = TextCodec::DecodeUTF8(file);
		// Capturing begins after the start of the components, so the lines counted below come from
		// the two loads alone.
		LogCapture log;
		// Two loads of one good file must give two fail lines, one for each load, but a single
		// "not available" line for the library.
		const Wave first{ StringView{ path } };
		const Wave second{ StringView{ path } };
		std::remove(file.c_str());
		Check(first.isEmpty() && second.isEmpty(), "the FLAC file decoded without libswresample");
		size_t fails = 0;
		for (const LogCapture::Line& line : log.lines())
		{
			fails += (line.severity == LogSeverity::Fail) ? 1 : 0;
		}
		Check(fails == 2, "not one fail line a load but " + std::to_string(fails));
		Check(log.contains(LogSeverity::Fail,
				  U"❌ Wave::Wave(): The audio file `" + path +
					  U"` was not decoded: FFmpeg (libswresample) is not available"),
			"no line naming libswresample");
		// These two checks look for lines that must be absent: a general "no decoder" message
		// would send the user looking for a fault in a good file.
		Check(!Logged(log, U"No decoder could read"), "the file is blamed");
		Check(!Logged(log, U"CAudioCodec::decode()"), "the codec's own failure is logged");
		Check(NotAvailableLines(log) == 1, "not one \"not available\" line");
	}

	/// A 3 x 2 TIFF file made by libtiff's own tool from a plain pixmap, read back through the decoder.
	[[nodiscard]] Image DecodeMadeTIFF()
	{
		const std::string base = "/tmp/velkor-lazy-tiff-" + std::to_string(::getpid());
		{
			// The inner scope closes the stream, which writes out its buffer, before ppm2tiff
			// opens the file.
			std::ofstream ppm{ base + ".ppm", std::ios::binary };
			ppm << "P6\n3 2\n255\n";
			for (int i = 0; i < 6; ++i)
			{
				// Pixel i gets the colour (200, 40 * i, 10), so the green value tells the six
				// pixels apart: 0, 40, 80 in the first row and 120, 160, 200 in the second.
				ppm.put(char(200)).put(char(40 * i)).put(char(10));
			}
		}
		// The tool runs in a process of its own, so the libtiff it uses does not show up in this
		// program's mappings.
		const std::string make = "ppm2tiff " + base + ".ppm " + base + ".tif";
		Check(std::system(make.c_str()) == 0, "ppm2tiff made no TIFF file");
		BinaryReader reader{ TextCodec::DecodeUTF8(base + ".tif") };
		Image image = TIFFDecoder{}.decode(reader, U"made.tif");
		std::remove((base + ".ppm").c_str());
		std::remove((base + ".tif").c_str());
		return image;
	}

	void TIFF()
	{
		Check(!Mapped("libtiff.so.6"), "libtiff is mapped before the first TIFF file");
		const Image image = DecodeMadeTIFF();
		Check(image.size() == Point{ 3, 2 }, "the TIFF file has another size");
		// Row 1, column 2 is pixel 1 * 3 + 2 = 5, whose green is 40 * 5 = 200. The pixmap has no
		// alpha, so the decoder has to supply 255.
		Check(!image.isEmpty() && (image[1][2] == Color{ 200, 200, 10, 255 }), "the last pixel differs");
		Check(Mapped("libtiff.so.6"), "libtiff is not mapped after the first TIFF file");
	}

	void TIFFMissing()
	{
		DLL::RegisterAbsentModule(U"libtiff.so.6");
		LogCapture log;
		Check(DecodeMadeTIFF().isEmpty(), "a TIFF file decoded without libtiff");
		Check(DecodeMadeTIFF().isEmpty(), "a second TIFF file decoded without libtiff");
		Check(NotAvailableLines(log) == 1, "not one \"not available\" line");
		Check(log.contains(LogSeverity::Error,
				  U"✖ TIFF images (libtiff) is not available: `libtiff.so.6` could not be loaded"),
			"no \"not available\" line for libtiff");
		Check(!Mapped("libtiff.so.6"), "libtiff is mapped");
	}

	/// A second of middle C on the piano of the Debian package's General MIDI bank.
	[[nodiscard]] Wave PianoNote()
	{
		// Each call loads the bank into a new CSoundFont, so two calls are two independent
		// attempts to render.
		CSoundFont font;
		font.initFromFile(U"/usr/share/sounds/sf2/TimGM6mb.sf2");
		return font.render(GMInstrument(0), 60, Duration{ 1.0 }, Duration{ 0.2 }, 1.0, 44100);
	}

	// One sample that is not zero in either channel is enough. An empty wave counts as silent.
	[[nodiscard]] bool Audible(const Wave& wave)
	{
		for (const WaveSample& sample : wave)
		{
			if ((sample.left != 0.0f) || (sample.right != 0.0f))
			{
				return true;
			}
		}
		return false;
	}

	void SoundFontRender()
	{
		Check(!Mapped("libfluidsynth.so.3"), "FluidSynth is mapped before the first render");
		// This font is never rendered. It only shows that reading the bank leaves FluidSynth
		// closed, before PianoNote() loads a font of its own.
		CSoundFont font;
		font.initFromFile(U"/usr/share/sounds/sf2/TimGM6mb.sf2");
		Check(!Mapped("libfluidsynth.so.3"), "FluidSynth is mapped by the SoundFont's start");
		const Wave note = PianoNote();
		// One second at 44100 Hz is 44100 frames, and the sound after it has to make the wave
		// longer than that.
		Check(note.size() > 44100, "the note is shorter than its second");
		Check(Audible(note), "the note is silent");
		Check(Mapped("libfluidsynth.so.3"), "FluidSynth is not mapped after the render");
	}

	void SoundFontRenderMissing()
	{
		DLL::RegisterAbsentModule(U"libfluidsynth.so.3");
		LogCapture log;
		// Loading the bank still works without FluidSynth, and the render answers with an empty
		// wave instead of throwing.
		Check(PianoNote().isEmpty(), "a note rendered without FluidSynth");
		Check(PianoNote().isEmpty(), "a second note rendered without FluidSynth");
		// The rate query asks FluidSynth too, and falls back to the usual range.
		Check(SoundFont::SynthesisRate(22050) == 22050, "a rate inside the usual range changed");
		Check(NotAvailableLines(log) == 1, "not one \"not available\" line");
		Check(log.contains(LogSeverity::Error,
				  U"✖ SoundFont (FluidSynth) is not available: `libfluidsynth.so.3` could not be loaded"),
			"no \"not available\" line for FluidSynth");
		Check(!Mapped("libfluidsynth.so.3"), "FluidSynth is mapped");
	}
}

int main()
{
	const std::string scenario = vlk::test::child::Scenario();
	// The names must match the strings that LazyLibrariesTest.cpp passes. They are not always the
	// function's name: "SoundFont" runs SoundFontRender(). A new scenario needs an entry here and
	// a test there.
	const std::pair<const char*, void (*)()> scenarios[] = { { "Curl", &Curl }, { "CurlMissing", &CurlMissing },
		{ "SVG", &SVG }, { "SVGMissing", &SVGMissing }, { "Notify", &Notify }, { "NotifyMissing", &NotifyMissing },
		{ "Video", &Video }, { "VideoMissing", &VideoMissing },
		{ "SoundFont", &SoundFontRender }, { "SoundFontMissing", &SoundFontRenderMissing },
		{ "AudioCodec", &AudioCodec }, { "AudioCodecMissing", &AudioCodecMissing },
		{ "AudioCodecDecodeMissing", &AudioCodecDecodeMissing }, { "TIFF", &TIFF },
		{ "TIFFMissing", &TIFFMissing } };
	bool found = false;
	for (const auto& [name, run] : scenarios)
	{
		if (scenario == name)
		{
			found = true;
			run();
		}
	}
	// A missing or misspelt name counts as a failure. Otherwise a run that checked nothing would
	// report 0 failures and pass.
	Check(found, "unknown scenario `" + scenario + "`");
	// The parent asks for this line as well as for exit code 0, so a scenario that ends the
	// process early cannot pass.
	vlk::test::child::Out("CHILD DONE failures {}", vlk::test::child::g_failures);
	return (vlk::test::child::g_failures == 0) ? 0 : 1;
}
