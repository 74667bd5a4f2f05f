// SoundFont renders against FluidSynth alone, on TimGM6mb, each side taking turns, medians of the rounds:
//   note  `CSoundFont::render` of a 2 s note (1.5 s held, 0.5 s released), which reads the cache file and walks its
//         structure first (the share of loading is printed), against bare FluidSynth: new settings and synth, the bank loaded from memory, note on,
//         `fluid_synth_write_float`, delete;
//   MIDI  `renderMIDI` of a 60 s four-track file against FluidSynth's own player (`fluid_player_add_mem`,
//         `fluid_player_play`, timed by the samples) driving a synth in 64-frame blocks, by wall time; and against
//         the `fluidsynth -F` command on the same file and bank by CPU time per rendered second, since the tool
//         renders past the end of the file.
//   audio_soundfont <60 s MIDI file> [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>
#include <fluidsynth.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/audio/CSoundFont.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/soundfont/SoundFontDetail.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	using namespace vlk;
	using Clock = std::chrono::steady_clock;

	// The engine and the fluidsynth command get this path, and bare FluidSynth gets the same
	// file's bytes from memory, so all sides play one bank.
	const char* const Bank = "/usr/share/sounds/sf2/TimGM6mb.sf2";

	// Sorts its own copy, so the caller's record keeps its order. An even count gives the upper of
	// the two middle values: 14 note rounds give the eighth smallest. The list must not be empty.
	[[nodiscard]] double Median(std::vector<double> values)
	{
		std::sort(values.begin(), values.end());
		return values[values.size() / 2];
	}

	// Counts the CPU time of the calling thread alone; work handed to another thread would not
	// show here.
	[[nodiscard]] double ThreadSeconds()
	{
		timespec t{};
		clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
		return t.tv_sec + t.tv_nsec * 1e-9;
	}

	template <class Body>
	[[nodiscard]] double WallSeconds(Body&& body)
	{
		const auto start = Clock::now();
		body();
		return std::chrono::duration<double>(Clock::now() - start).count();
	}

	// Bare FluidSynth reads the bank from memory through the same kind of loader.
	struct Memory
	{
		const ByteBuffer* bytes;
		std::size_t pos;
	};

	// The open callback receives only a name, so the bank reaches it through this pointer. It must
	// be set before the first Synth is built, and the buffer must outlive them all.
	const ByteBuffer* g_bank = nullptr;

	// The name is ignored. Each open gets its own read position over the shared bytes, and Close
	// deletes it.
	void* Open(const char*)
	{
		return new Memory{ g_bank, 0 };
	}

	int Read(void* buffer, fluid_long_long_t count, void* handle)
	{
		auto* m = static_cast<Memory*>(handle);
		// A request is met in full or refused with the position unmoved: with 10 bytes left,
		// asking for 12 fails. The sign is tested first, since a negative count would turn huge in
		// the cast.
		if ((count < 0) || (static_cast<std::size_t>(count) > (m->bytes->size() - m->pos)))
		{
			return FLUID_FAILED;
		}
		std::copy_n(m->bytes->data() + m->pos, count, static_cast<uint8*>(buffer));
		m->pos += static_cast<std::size_t>(count);
		return FLUID_OK;
	}

	int Seek(void* handle, fluid_long_long_t offset, int origin)
	{
		auto* m = static_cast<Memory*>(handle);
		// SEEK_SET falls through to base 0. From SEEK_END the offset is normally negative: -4 on a
		// 100-byte bank gives position 96.
		const fluid_long_long_t base = (origin == SEEK_CUR) ? m->pos : (origin == SEEK_END) ? m->bytes->size() : 0;
		m->pos = static_cast<std::size_t>(base + offset);
		return FLUID_OK;
	}

	fluid_long_long_t Tell(void* handle)
	{
		return static_cast<fluid_long_long_t>(static_cast<Memory*>(handle)->pos);
	}

	int Close(void* handle)
	{
		delete static_cast<Memory*>(handle);
		return FLUID_OK;
	}

	struct Synth
	{
		fluid_settings_t* settings = new_fluid_settings();
		fluid_synth_t* synth = nullptr;
		int font = -1;

		explicit Synth(const bool sampleTimedPlayer = false)
		{
			// A synth takes its settings when it is created, so these come before new_fluid_synth.
			// Effects off and gain 1.0 match the -R 0 -C 0 -g 1.0 given to the command in Tool;
			// change both together.
			fluid_settings_setint(settings, "synth.reverb.active", 0);
			fluid_settings_setint(settings, "synth.chorus.active", 0);
			fluid_settings_setnum(settings, "synth.gain", 1.0);
			fluid_settings_setint(settings, "synth.lock-memory", 0);
			if (sampleTimedPlayer)
			{
				// The player then advances with the samples rendered and not with a system timer,
				// so PlayerMidi can run faster than real time.
				fluid_settings_setstr(settings, "player.timing-source", "sample");
			}
			synth = new_fluid_synth(settings);
			fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
			fluid_sfloader_set_callbacks(loader, &Open, &Read, &Seek, &Tell, &Close);
			// The synth owns the loader from here on, which is why the destructor does not delete
			// it. The callbacks have to be in place before the load below, which reads through
			// them.
			fluid_synth_add_sfloader(synth, loader);
			font = fluid_synth_sfload(synth, "memory", 1);
		}

		~Synth()
		{
			// The synth still refers to its settings, so it goes first.
			delete_fluid_synth(synth);
			delete_fluid_settings(settings);
		}
	};

	// Building and deleting the synth, bank load included, are part of the timed work. The 2 s are
	// 88200 frames at 44.1 kHz: 66150 held (1.5 s), then 22050 after the note-off (0.5 s).
	[[nodiscard]] std::size_t BareNote()
	{
		Synth s;
		std::vector<float> out(2 * 88200);
		fluid_synth_program_select(s.synth, 0, s.font, 0, 0);
		fluid_synth_noteon(s.synth, 0, 60, 127);
		// Left starts at float 0 and right at float 1, both with stride 2, which interleaves them
		// in one buffer. The second call goes on at float 132300, just after the held part.
		fluid_synth_write_float(s.synth, 66150, out.data(), 0, 2, out.data(), 1, 2);
		fluid_synth_noteoff(s.synth, 0, 60);
		fluid_synth_write_float(s.synth, 22050, out.data() + 2 * 66150, 0, 2, out.data() + 2 * 66150, 1, 2);
		return out.size() / 2;
	}

	[[nodiscard]] std::size_t PlayerMidi(const ByteBuffer& midi)
	{
		Synth s{ true };
		fluid_player_t* player = new_fluid_player(s.synth);
		fluid_player_add_mem(player, midi.data(), midi.size());
		fluid_player_play(player);
		std::vector<float> block(128);
		std::vector<float> out;
		// Room for 62 s of stereo, so a 60 s file does not make the vector grow and copy within
		// the timed run.
		out.reserve(2 * 44100 * 62);
		while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING)
		{
			fluid_synth_write_float(s.synth, 64, block.data(), 0, 2, block.data(), 1, 2);
			out.insert(out.end(), block.begin(), block.end());
		}
		// The player drives the synth, so it is deleted before s goes out of scope.
		delete_fluid_player(player);
		return out.size() / 2;
	}

	struct ToolRun
	{
		double cpuSeconds = 0.0;
		double renderedSeconds = 0.0;
	};

	[[nodiscard]] ToolRun Tool(const std::string& midi)
	{
		// mkdtemp writes the chosen name over the X's, so this has to be a writable array.
		char folder[] = "/tmp/audio-soundfont-XXXXXX";
		if (!mkdtemp(folder))
		{
			return {};
		}
		const std::string raw = std::string{ folder } + "/out.raw";
		// RUSAGE_CHILDREN adds up all children waited for so far, earlier rounds included, so one
		// run's cost is the difference of two readings. The child counts only once waitpid has
		// collected it.
		rusage before{};
		getrusage(RUSAGE_CHILDREN, &before);
		const pid_t pid = fork();
		if (pid == 0)
		{
			execlp("fluidsynth", "fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-g", "1.0", "-r", "44100", "-O",
				"float", "-T", "raw", "-F", raw.c_str(), Bank, midi.c_str(), static_cast<char*>(nullptr));
			// Reached only when execlp fails. _exit leaves without flushing the stdio buffers
			// copied from the parent, which would print their text twice.
			_exit(127);
		}
		int status = 0;
		waitpid(pid, &status, 0);
		rusage after{};
		getrusage(RUSAGE_CHILDREN, &after);
		const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
		ToolRun run;
		run.cpuSeconds =
			(seconds(after.ru_utime) - seconds(before.ru_utime)) + (seconds(after.ru_stime) - seconds(before.ru_stime));
		if (FILE* f = std::fopen(raw.c_str(), "rb"))
		{
			std::fseek(f, 0, SEEK_END);
			// A raw frame is two 4-byte floats, 8 bytes: 21168000 bytes are 60 s.
			run.renderedSeconds = std::ftell(f) / (8.0 * 44100);
			std::fclose(f);
		}
		// rmdir removes only an empty folder, so the file goes first.
		std::remove(raw.c_str());
		rmdir(folder);
		return run;
	}
}

int main(int argc, char* argv[])
{
	if (argc < 2)
	{
		std::fputs("usage: audio_soundfont <60 s MIDI file> [rounds]\n", stderr);
		return 2;
	}
	const std::string midiPath = argv[1];
	const int rounds = (argc > 2) ? std::atoi(argv[2]) : 7;
	const ByteBuffer bank{ TextCodec::DecodeUTF8(Bank) };
	const ByteBuffer midi{ TextCodec::DecodeUTF8(midiPath) };
	g_bank = &bank;
	// A null handler drops FluidSynth's warnings, which would otherwise be printed during the
	// timed runs.
	fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
	CSoundFont font;
	font.initFromFile(TextCodec::DecodeUTF8(Bank));

	std::vector<double> ours;
	std::vector<double> bare;
	for (int round = 0; round < (rounds * 2); ++round)
	{
		std::size_t frames = 0;
		bare.push_back(WallSeconds([&] { frames = BareNote(); }));
		ours.push_back(WallSeconds([&] {
			frames = font.render(GMInstrument::Piano1, 60, Duration{ 1.5 }, Duration{ 0.5 }, 1.0, 44100).size();
		}));
		(void)frames;
	}
	std::vector<double> loads;
	for (int round = 0; round < rounds; ++round)
	{
		// Times the building and destruction of the loaded bank alone, to set against the whole
		// render for the printed share.
		loads.push_back(WallSeconds([&] { (void)SoundFont::SoundFontDetail(TextCodec::DecodeUTF8(Bank), 44100); }));
	}
	std::printf("note  render %.1f ms, bare FluidSynth %.1f ms: speed %.2fx (aim 0.9x); loading the bank %.1f ms, "
				"%.0f%% of the render\n",
		Median(ours) * 1e3, Median(bare) * 1e3, Median(bare) / Median(ours), Median(loads) * 1e3,
		100.0 * Median(loads) / Median(ours));

	std::vector<double> oursMidi;
	std::vector<double> oursCpu;
	std::vector<double> player;
	std::vector<double> toolCpu;
	double ourSeconds = 0.0;
	double toolSeconds = 0.0;
	for (int round = 0; round < rounds; ++round)
	{
		MIDINoteLists notes;
		const double cpu = ThreadSeconds();
		oursMidi.push_back(WallSeconds([&] {
			ourSeconds = font.renderMIDI(TextCodec::DecodeUTF8(midiPath), notes, 44100, Duration{ 0.5 }).lengthSec();
		}));
		oursCpu.push_back(ThreadSeconds() - cpu);
		player.push_back(WallSeconds([&] { (void)PlayerMidi(midi); }));
		const ToolRun run = Tool(midiPath);
		toolCpu.push_back(run.cpuSeconds);
		toolSeconds = run.renderedSeconds;
	}
	std::printf("MIDI  renderMIDI %.0f ms (%.2f s), FluidSynth's player %.0f ms: speed %.2fx (aim 0.85x)\n",
		Median(oursMidi) * 1e3, ourSeconds, Median(player) * 1e3, Median(player) / Median(oursMidi));
	// Each side is divided by its own rendered length, as the lengths differ: 300 ms for 60 s and
	// 310 ms for 62 s both come to 5 ms per second.
	const double oursPerSecond = Median(oursCpu) / ourSeconds;
	const double toolPerSecond = Median(toolCpu) / toolSeconds;
	std::printf("MIDI  CPU per rendered second: renderMIDI %.2f ms, fluidsynth -F %.2f ms (%.1f s in %.2f s): "
				"speed %.2fx (aim 0.9x)\n",
		oursPerSecond * 1e3, toolPerSecond * 1e3, toolSeconds, Median(toolCpu), toolPerSecond / oursPerSecond);
	return 0;
}
