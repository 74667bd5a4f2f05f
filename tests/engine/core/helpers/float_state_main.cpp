// An engine program (the engine's entry and its two threads, sound on SDL's dummy driver) that checks IEEE
// arithmetic on the engine thread and on the main thread once the engine has started, and again after the step that
// VELKOR_TEST_SCENARIO names: "Start" (nothing more), "Speech" (espeak-ng's first use), "Frames" (frames drawn),
// "SoundFont" (FluidSynth's first note), "SVG" (librsvg's first document), or a lazily opened library's soname (its
// first load). A thread fails when a subnormal result or operand reads 0 or its
// rounding, precision or masks differ from the process's defaults. Prints "FAIL: ..." for each failed check, one
// "state ..." line per thread and step, and "CHILD DONE failures N".
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <fmt/format.h>
#include "engine/audio/CAudio.hpp"
#include "engine/audio/CSoundFont.hpp"
#include "engine/audio/speech/SpeechSynthesizer.hpp"
#include "engine/core/FloatControlGuard.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/core/lazy/LazyLibraries.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/SVGDecoder.hpp"
#include "engine/window/MainThreadQueue.hpp"
#include "render/ProgramSoak.hpp"
#include "xvfb/ChildReport.hpp"

using namespace vlk;

namespace
{
	using test::child::Check;
	using test::child::Out;

	/// The x86-64 ABI's start state of every thread: round to nearest, every exception masked, no flush-to-zero, no
	/// denormals-are-zero (MXCSR 0x1F80 without its flags); x87 at 64-bit precision (0x037F).
	constexpr uint32 DefaultMXCSRModes = 0x1F80;
	constexpr uint32 MXCSRFlags = 0x003F;
	constexpr uint16 DefaultX87ControlWord = 0x037F;

	/// Folded by the compiler, which always computes IEEE results.
	constexpr double WantedProduct = 1e-300 * 1e-20;

	struct ThreadProbe
	{
		/// 1e-300 * 1e-20: 0 under flush-to-zero.
		double product = 0.0;

		/// The smallest subnormal times 1: 0 under denormals-are-zero.
		double subnormalOperand = 0.0;

		detail::FloatControlState state;
	};

	[[nodiscard]] uint64 Bits(const double value)
	{
		uint64 bits = 0;
		std::memcpy(&bits, &value, sizeof(bits));
		return bits;
	}

	[[nodiscard]] ThreadProbe Probe()
	{
		// Volatile, so that the compiler folds nothing and the thread's own arithmetic gives the results.
		volatile double tiny = 1e-300;
		volatile double scale = 1e-20;
		volatile double smallest = std::numeric_limits<double>::denorm_min();
		volatile double one = 1.0;
		ThreadProbe probe;
		probe.product = tiny * scale;
		probe.subnormalOperand = smallest * one;
		probe.state = detail::FloatControlState::Current();
		return probe;
	}

	void CheckThread(const ThreadProbe& probe, const std::string& thread, const std::string& step)
	{
		const std::string where = thread + " thread after " + step;
		Out("state {}: MXCSR {:04x} x87 {:04x}", where, probe.state.mxcsr, probe.state.x87ControlWord);
		Check(Bits(probe.product) == Bits(WantedProduct),
			fmt::format("1e-300 * 1e-20 on the {} has the bits {:016x}", where, Bits(probe.product)));
		Check(Bits(probe.subnormalOperand) == 1,
			fmt::format(
				"the smallest subnormal times 1 on the {} has the bits {:016x}", where, Bits(probe.subnormalOperand)));
		Check((probe.state.mxcsr & ~MXCSRFlags) == DefaultMXCSRModes,
			fmt::format("MXCSR of the {} is {:04x}", where, probe.state.mxcsr));
		Check(probe.state.x87ControlWord == DefaultX87ControlWord,
			fmt::format("the x87 control word of the {} is {:04x}", where, probe.state.x87ControlWord));
	}

	void ResetThread()
	{
		detail::FloatControlState{ DefaultMXCSRModes, DefaultX87ControlWord }.apply();
	}

	void CheckBothThreads(const std::string& step)
	{
		CheckThread(Probe(), "engine", step);
		const std::optional<ThreadProbe> main = detail::MainThreadQueue::Get().runFor(&Probe);
		Check(main.has_value(), "the main thread ran no probe after " + step);
		if (main)
		{
			CheckThread(*main, "main", step);
		}
	}

	[[nodiscard]] bool SoundTouchLoaded()
	{
		VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
		const auto* audio = engine ? dynamic_cast<const CAudio*>(engine->get<IVelkorAudio>()) : nullptr;
		return audio && (audio->getSoundTouchFunctions() != nullptr);
	}

	void Speech()
	{
		const std::shared_ptr<detail::SpeechSynthesizer> synthesizer = detail::SpeechSynthesizer::Acquire();
		Check(synthesizer->isAvailable(), "espeak-ng is not available");
		Check(!synthesizer->synthesize("float", {}).empty(), "espeak-ng said nothing");
	}

	void Frames()
	{
		for (int frame = 0; frame < 10; ++frame)
		{
			test::DrawSoakScene(frame);
			Check(System::Update(), "System::Update goes on");
		}
	}

	void SoundFont()
	{
		CSoundFont font;
		font.initFromFile(U"/usr/share/sounds/sf2/TimGM6mb.sf2");
		const Wave note = font.render(GMInstrument(0), 60, Duration{ 0.5 }, Duration{ 0.1 }, 1.0, 44100);
		Check(note.size() > 22050, "the note is shorter than its half second");
	}

	void SVG()
	{
		constexpr std::string_view Document = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6\" height=\"4\">"
											  "<text x=\"0\" y=\"4\" font-size=\"4\">a</text></svg>";
		MemoryViewReader reader{ Document.data(), int64(Document.size()) };
		Check(SVGDecoder{}.decode(reader, U"text.svg").size() == Point{ 6, 4 }, "the document did not decode");
	}

	/// Every library of LazyLibraries.cpp: the parent runs one case per soname it reads there, so one missing here
	/// fails as an unknown scenario.
	[[nodiscard]] detail::LazyLibrary* LazyLibraryOf(const std::string& soname)
	{
		using namespace detail::lazy;
		detail::LazyLibrary* const libraries[] = { &CurlLibrary, &GObjectLibrary, &CairoLibrary, &RSVGLibrary,
			&NotifyLibrary, &AVUtilLibrary, &AVCodecLibrary, &AVFormatLibrary, &SwScaleLibrary, &SwResampleLibrary,
			&FluidSynthLibrary, &SPIRVCrossLibrary, &TIFFLibrary };
		for (detail::LazyLibrary* library : libraries)
		{
			if (soname == library->soname())
			{
				return library;
			}
		}
		return nullptr;
	}
}

void Main()
{
	const std::string scenario = test::child::Scenario();
	// SoundTouch is opened by the audio component's start.
	Check(SoundTouchLoaded(), "SoundTouch is not loaded");
	CheckBothThreads("the start");
	// What the step below finds wrong is then its own.
	ResetThread();
	Check(detail::MainThreadQueue::Get().run(&ResetThread), "the main thread did not reset its state");
	if (scenario == "Speech")
	{
		Speech();
	}
	else if (scenario == "Frames")
	{
		Frames();
	}
	else if (scenario == "SoundFont")
	{
		SoundFont();
	}
	else if (scenario == "SVG")
	{
		SVG();
	}
	else if (detail::LazyLibrary* library = LazyLibraryOf(scenario))
	{
		Check(!library->isLoaded(), scenario + " was open before its first use");
		Check(library->load(), scenario + " did not load");
	}
	else if (scenario != "Start")
	{
		Check(false, "unknown scenario `" + scenario + "`");
	}
	if (scenario != "Start")
	{
		CheckBothThreads(scenario);
	}
	Out("CHILD DONE failures {}", test::child::g_failures);
}
