// Decodes a WAVE file or embedded resource, prints its rate, frames and length, trims the silence at both ends,
// fades 10 ms in and out, saves the result as WAVE and reads it back to check that it survived.
//   example-wave <input.wav | /resource/path.wav> [output.wav]
// Without an output path the file goes to the temporary folder and is removed at the end.
#include <cmath>
#include <cstdio>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
	}

	void Describe(const StringView what, const Wave& wave)
	{
		Show(Fmt(U"{}: {} Hz, {} frames, {} s", what, wave.sampleRate(), wave.size(), wave.lengthSec()));
	}

	/// Whether `back` is `wave` after 16-bit rounding.
	[[nodiscard]] bool SameSound(const Wave& wave, const Wave& back)
	{
		if ((back.size() != wave.size()) || (back.sampleRate() != wave.sampleRate()))
		{
			return false;
		}
		for (std::size_t i = 0; i < wave.size(); ++i)
		{
			if ((std::abs(back[i].left - wave[i].left) > (1.0f / 32768)) ||
				(std::abs(back[i].right - wave[i].right) > (1.0f / 32768)))
			{
				return false;
			}
		}
		return true;
	}
}

int main(int argc, char* argv[])
{
	if (argc < 2)
	{
		std::fputs("usage: example-wave <input.wav> [output.wav]\n", stderr);
		return 2;
	}
	try
	{
		// The decoder and encoder registries are engine components; no window is opened.
		VelkorEngine engine;
		detail::InitializeEngine();

		const String input = TextCodec::DecodeUTF8(argv[1]);
		Wave wave{ input };
		if (wave.isEmpty())
		{
			Show(Fmt(U"{} did not decode", input));
			return 1;
		}
		Describe(input, wave);

		// Silent runs at either end shrink to one frame, then 10 ms fade in and out.
		wave.removeSilenceFromBeginning().removeSilenceFromEnd();
		const std::size_t fade = (wave.sampleRate() / 100);
		wave.fadeIn(fade).fadeOut(fade);
		Describe(U"trimmed", wave);

		const bool keep = (argc > 2);
		const String output = keep
			? TextCodec::DecodeUTF8(argv[2])
			: (FileSystem::TemporaryDirectoryPath() + U"velkor-example-wave-" + UUID::Generate().str() + U".wav");
		// The encoder is chosen by the extension (".wav").
		if (not wave.save(output))
		{
			Show(Fmt(U"Saving {} failed", output));
			return 1;
		}
		const Wave back{ output };
		const bool same = SameSound(wave, back);
		Describe(output, back);
		Show(same ? U"The saved file holds the trimmed sound" : U"The saved file differs");
		if (not keep)
		{
			(void)FileSystem::Remove(output);
		}
		return (same ? 0 : 1);
	}
	catch (const std::exception& error)
	{
		std::fprintf(stderr, "%s\n", error.what());
		return 1;
	}
}
