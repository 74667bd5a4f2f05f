// Renders one note of every 16th General MIDI program with the engine's SoundFont, then writes a two-track Standard
// MIDI File, decodes it (the MIDI decoder renders it with the same SoundFont), and saves every result as WAVE.
//   example-midi [output folder]      (default: the current folder)
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
	}

	[[nodiscard]] float Peak(const Wave& wave)
	{
		float peak = 0.0f;
		for (const WaveSample& s : wave)
		{
			peak = std::max({ peak, std::abs(s.left), std::abs(s.right) });
		}
		return peak;
	}

	void Put32(std::vector<uint8>& out, const uint32 value)
	{
		for (int shift = 24; shift >= 0; shift -= 8)
		{
			out.push_back(static_cast<uint8>(value >> shift));
		}
	}

	/// A track chunk: each event is a delta time in ticks (below 128, one byte) and its bytes; the end of the track
	/// is added.
	[[nodiscard]] std::vector<uint8> Track(const std::vector<std::vector<uint8>>& events)
	{
		std::vector<uint8> body;
		for (const std::vector<uint8>& event : events)
		{
			body.insert(body.end(), event.begin(), event.end());
		}
		body.insert(body.end(), { 0x00, 0xFF, 0x2F, 0x00 });
		std::vector<uint8> chunk{ 'M', 'T', 'r', 'k' };
		Put32(chunk, static_cast<uint32>(body.size()));
		chunk.insert(chunk.end(), body.begin(), body.end());
		return chunk;
	}

	/// Format 1, 96 ticks a quarter note at 120 bpm: a flute melody in eighths over a plucked bass in half notes.
	[[nodiscard]] std::vector<uint8> TwoTrackSong()
	{
		std::vector<uint8> file{ 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96 };
		std::vector<std::vector<uint8>> melody{ { 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20 }, { 0x00, 0xC0, 73 } };
		for (const uint8 key : { 72, 74, 76, 77, 79, 77, 76, 74, 72, 76, 79, 84, 79, 76, 72, 72 })
		{
			melody.push_back({ 0x00, 0x90, key, 100 });
			melody.push_back({ 48, 0x80, key, 0 });
		}
		std::vector<std::vector<uint8>> bass{ { 0x00, 0xC1, 32 } };
		for (const uint8 key : { 48, 43, 45, 41 })
		{
			bass.push_back({ 0x00, 0x91, key, 110 });
			// A half note is 192 ticks: two bytes of delta time.
			bass.push_back({ 0x81, 0x40, 0x81, key, 0 });
		}
		for (const auto& track : { Track(melody), Track(bass) })
		{
			file.insert(file.end(), track.begin(), track.end());
		}
		return file;
	}
}

int main(int argc, char* argv[])
{
	try
	{
		VelkorEngine engine;
		detail::InitializeEngine();
		const String folder = (argc > 1) ? (TextCodec::DecodeUTF8(argv[1]) + U"/") : String{};
		bool ok = true;

		// Key 60 held for half a second and released for half a second; velocity 1.0 at 44100 Hz.
		for (int program = 0; program < 128; program += 16)
		{
			const Wave note{ GMInstrument(program), 60, Duration{ 0.5 }, Duration{ 0.5 } };
			const String file = folder + Fmt(U"note-{:03}.wav", program);
			ok = ok && !note.isEmpty() && note.save(file);
			Show(Fmt(U"program {:3}: {} frames, peak {:.3f} -> {}", program, note.size(), Peak(note), file));
		}

		const String midi = folder + U"two-track.mid";
		const std::vector<uint8> song = TwoTrackSong();
		BinaryWriter writer{ midi };
		writer.write(song.data(), static_cast<int64>(song.size()));
		writer.close();
		const Wave rendered{ midi };
		ok = ok && !rendered.isEmpty() && rendered.save(folder + U"two-track.wav");
		Show(Fmt(U"two-track.mid: {} frames ({:.2f} s), peak {:.3f} -> {}two-track.wav", rendered.size(),
			rendered.lengthSec(), Peak(rendered), folder));

		Show(ok ? U"Every render had sound and was saved" : U"A render was empty or could not be saved");
		return ok ? 0 : 1;
	}
	catch (const Error& error)
	{
		std::fprintf(stderr, "%s\n", error.what().toUTF8().c_str());
		return 1;
	}
}
