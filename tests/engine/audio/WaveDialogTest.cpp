/*
 * Opens and saves sounds through the file dialogs while a stub plays the user. A test sets the
 * stub's answer and exit code in the shared variables, then runs the call in a child process that
 * has its own engine and hands its result back as text. The variables must be set before the child
 * starts.
 */
#include <gtest/gtest.h>
#include <string>
#include "AudioTestSupport.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/AudioDialog.hpp"
#include "engine/audio/mixer/OfflineAudioEngine.hpp"
#include "engine/fs/Dialog.hpp"
#include "support/DialogStub.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	/// The stand-in dialog answers $STUB_OUT; each call runs in a child with a started audio engine and reports
	/// "<frames> <rate>".
	class WaveDialog : public DialogStub
	{
	protected:
		[[nodiscard]] std::string openWave(const std::string& answer)
		{
			variables["STUB_OUT"] = answer;
			// The wave exists only in the child, so its size and rate are returned as a string to
			// compare.
			return inChild([] {
				AudioEngine engine;
				const Wave wave = Dialog::OpenWave(U"", U"Sound");
				return std::to_string(wave.size()) + " " + std::to_string(wave.sampleRate());
			});
		}
	};
}

TEST_F(WaveDialog, OpenWaveDecodesTheChosenFile)
{
	const WaveCase c = FindWaveCase("u8_2ch_96000");
	EXPECT_EQ(openWave(c.wavPath() + "\n"), std::to_string(c.frames) + " 96000");
	const std::vector<std::string> arguments = recordedArguments();
	// An ASSERT, since the next lines index the arguments.
	ASSERT_GE(arguments.size(), 4u);
	EXPECT_EQ(arguments[2], "--title=Sound");
	// The first 31 characters end with the bar, which leaves the list of patterns behind it open.
	EXPECT_EQ(arguments[3].substr(0, 31), "--file-filter=All Audio Files |");
}

TEST_F(WaveDialog, NoChoiceGivesTheEmptyWave)
{
	EXPECT_EQ(openWave(""), "0 44100");
	variables["STUB_EXIT"] = "1";
	// The stub still prints a valid path here, so the exit code alone has to count as a cancel.
	EXPECT_EQ(openWave(FindWaveCase("u8_2ch_96000").wavPath() + "\n"), "0 44100");
}

TEST_F(WaveDialog, AFileThatDoesNotDecode)
{
	// Has the RIFF and WAVE marks but no usable chunk, so choosing it gives the same result as
	// choosing nothing.
	test::WriteFile(temp / "noise.wav", "RIFF....WAVEjunk");
	EXPECT_EQ(openWave((temp / "noise.wav") + "\n"), "0 44100");
}

TEST_F(WaveDialog, SaveWithDialogSavesWhereChosen)
{
	variables["STUB_OUT"] = (temp / "chosen.wav") + "\n";
	EXPECT_EQ(inChild([] {
		AudioEngine engine;
		return std::string{ Wave(7, WaveSample{ 0.5f }).saveWithDialog() ? "saved" : "not saved" };
	}),
		"saved");
	// Seven frames of four bytes follow the header, 72 bytes in all.
	EXPECT_EQ(WaveCase::ReadAll(temp / "chosen.wav").size(), 44u + 7 * 4);
	EXPECT_EQ(recordedArguments()[2], "--save");

	// A cancel gives false and writes nothing.
	variables["STUB_OUT"] = "";
	variables["STUB_EXIT"] = "1";
	EXPECT_EQ(inChild([] {
		AudioEngine engine;
		return std::string{ Wave(7).saveWithDialog() ? "saved" : "not saved" };
	}),
		"not saved");
}

namespace
{
	/// Each call opens a sound through the dialog in a child with an offline audio engine and reports its frames, or
	/// "empty".
	class AudioDialog : public DialogStub
	{
	protected:
		[[nodiscard]] std::string openAudio(const std::string& answer, const bool streamed)
		{
			variables["STUB_OUT"] = answer;
			return inChild([streamed] {
				// Declared before the audio so that it is destroyed after it.
				const OfflineAudioEngine<> engine;
				const Audio audio = streamed ? Dialog::OpenAudio(Audio::Stream, U"", U"Sound") : Dialog::OpenAudio();
				return audio.isEmpty() ? std::string{ "empty" } : std::to_string(audio.samples());
			});
		}
	};
}

TEST_F(AudioDialog, OpenAudioGivesTheChosenSoundOrTheEmptyAudio)
{
	const WaveCase c = FindWaveCase("s16_2ch_44100");
	for (const bool streamed : { false, true })
	{
		EXPECT_EQ(openAudio(c.wavPath() + "\n", streamed), std::to_string(c.frames));
		// An empty answer counts as no choice even though the exit code was not set to 1.
		EXPECT_EQ(openAudio("", streamed), "empty");
	}
}
