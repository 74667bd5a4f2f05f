/*
 * Checks how the audio decoder registry picks a decoder and what comes back when none fits or the
 * chosen one fails. Small hand-made headers go through a fresh Registry per test, which wraps the
 * bytes in a memory reader and asks for the chosen name, the detected format or the decoded wave.
 * The expected order is a requested format first, then the signature in the header, then the
 * extension of the hint. FakeDecoder stands in where a test needs a decoder that only its
 * extension can select. The last test covers the encoder registry, which is looked up by name and
 * extension.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "AudioTestSupport.hpp"
#include "engine/audio/CAudioDecoder.hpp"
#include "engine/audio/CAudioEncoder.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	/// A 48-byte header (or shorter) built from byte strings at offsets.
	[[nodiscard]] std::string Header(
		std::initializer_list<std::pair<std::size_t, std::string>> parts, const std::size_t size = 48)
	{
		std::string bytes(size, '\0');
		for (const auto& [offset, text] : parts)
		{
			// Replacing as many bytes as the text has keeps the size, provided the text ends
			// within it: "Opus" at 12 just fits a 16-byte header.
			bytes.replace(offset, text.size(), text);
		}
		return bytes;
	}

	// The length is given because the bytes contain zeros; read as a C string it would stop after
	// ten.
	const std::string ASFGuid{ "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16 };

	[[nodiscard]] std::string Midi(const char format)
	{
		// Nine fixed bytes end with the high byte of the big-endian format number, so the argument
		// lands in its low byte at offset 9. The explicit length keeps the embedded zeros.
		return Header({ { 0, std::string{ "MThd\0\0\0\x06\0", 9 } }, { 9, std::string(1, format) } });
	}

	/// Recognised by nothing but its extension; decodes to one marker frame.
	class FakeDecoder : public IAudioDecoder
	{
	public:
		// The name can be chosen so that a test can make it clash with a built-in decoder. Only
		// the pointer is kept, so the text must outlive the object, as a literal does.
		explicit FakeDecoder(const char32* name = U"Fake")
			: m_name{ name }
		{}

		using IAudioDecoder::decode;
		StringView name() const override { return m_name; }
		bool matchesSignature(const uint8 (&)[HeaderSize]) const override { return false; }
		const Array<String>& fileExtensions() const override
		{
			// Static, so the returned reference stays valid and is the same on each call. "wav"
			// deliberately overlaps with the built-in WAVE decoder.
			static const Array<String> extensions{ String{ U"fake" }, String{ U"wav" } };
			return extensions;
		}
		// A format that none of the built-in decoders reports, see BuiltInOrder.
		AudioFormat format() const noexcept override { return AudioFormat::AIFF; }
		// Reads nothing from the reader; the odd sample rate of 1234 is what tells the tests that
		// this decoder ran.
		Wave decode(IReader&, StringView) const override { return Wave{ 1, WaveSample{ 0.125f }, 1234 }; }

	private:
		const char32* m_name;
	};

	// Each test builds its own registry, so decoders added or removed in one test don't reach the
	// next.
	struct Registry
	{
		CAudioDecoder decoders;

		Registry() { decoders.init(); }

		[[nodiscard]] String chosen(const std::string& bytes, const StringView hint = U"",
			const AudioFormat format = AudioFormat::Unspecified) const
		{
			// A new reader per call, so an earlier call can't have moved the position.
			MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
			const IAudioDecoder* decoder = decoders.choose(reader, hint, format);
			// A null choice becomes "none", which lets the tables compare plain names.
			return (decoder ? String{ decoder->name() } : String{ U"none" });
		}

		[[nodiscard]] AudioFormat detect(const std::string& bytes) const
		{
			MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
			return decoders.detectFormat(reader);
		}

		[[nodiscard]] Wave decode(const std::string& bytes, const StringView hint = U"",
			const AudioFormat format = AudioFormat::Unspecified) const
		{
			MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
			return decoders.decode(reader, hint, format);
		}
	};
}

TEST(AudioDecoderRegistry, BuiltInOrder)
{
	Registry r;
	const char32* names[] = { U"WAVE", U"OggVorbis", U"Opus", U"MIDI", U"MP3", U"AAC", U"WMA", U"FLAC" };
	const AudioFormat formats[] = { AudioFormat::WAVE, AudioFormat::OggVorbis, AudioFormat::Opus, AudioFormat::MIDI,
		AudioFormat::MP3, AudioFormat::AAC, AudioFormat::WMA, AudioFormat::FLAC };
	const char32* extensions[] = { U"wav", U"ogg", U"opus", U"mid", U"mp3", U"m4a", U"wma", U"flac" };
	// Fatal on a mismatch, because the loop indexes eight decoders; the three arrays above run
	// parallel to them.
	ASSERT_EQ(r.decoders.decoders().size(), 8u);
	for (std::size_t i = 0; i < 8; ++i)
	{
		const IAudioDecoder& decoder = *r.decoders.decoders()[i];
		EXPECT_EQ(decoder.name(), StringView{ names[i] });
		EXPECT_EQ(decoder.format(), formats[i]);
		// Fatal too, as the next check reads the first extension.
		ASSERT_EQ(decoder.fileExtensions().size(), 1u);
		EXPECT_EQ(decoder.fileExtensions()[0], extensions[i]);
		// Built once and kept.
		EXPECT_EQ(&decoder.fileExtensions(), &r.decoders.decoders()[i]->fileExtensions());
	}
}

TEST(AudioDecoderRegistry, Signatures)
{
	struct Case
	{
		std::string bytes;
		AudioFormat format;
		const char32* decoder;
	};
	// The near misses matter as much as the hits. "RIFF" alone is enough for WAVE, even with an
	// AVI form; MIDI formats 0 to 2 match but 3 does not; and "Opus" is found at offsets 12, 28
	// and 44 of an Ogg page. The 16-byte MIDI row passes because its missing format bytes count as
	// zero, which is format 0.
	const Case cases[] = {
		{ Header({ { 0, "RIFF" }, { 8, "WAVE" } }), AudioFormat::WAVE, U"WAVE" },
		{ Header({ { 0, "RIFF" }, { 8, "AVI " } }), AudioFormat::WAVE, U"WAVE" },
		{ Header({ { 0, "OggS" }, { 29, "vorbis" } }), AudioFormat::OggVorbis, U"OggVorbis" },
		{ Header({ { 0, "OggS" }, { 28, "OpusHead" } }), AudioFormat::Opus, U"Opus" },
		{ Header({ { 0, "OggS" }, { 44, "Opus" } }), AudioFormat::Opus, U"Opus" },
		{ Midi('\0'), AudioFormat::MIDI, U"MIDI" },
		{ Midi('\1'), AudioFormat::MIDI, U"MIDI" },
		{ Midi('\2'), AudioFormat::MIDI, U"MIDI" },
		{ Midi('\3'), AudioFormat::Unknown, U"none" },
		{ Header({ { 0, "\xFF\xFB\x90" } }), AudioFormat::MP3, U"MP3" },
		{ Header({ { 0, "ID3\x04" } }), AudioFormat::MP3, U"MP3" },
		{ Header({ { 0, "\xFF\xFA\x90" } }), AudioFormat::Unknown, U"none" },
		{ Header({ { 0, "\xFF\xF3\x90" } }), AudioFormat::Unknown, U"none" },
		{ Header({ { 4, "ftypM4A " } }), AudioFormat::AAC, U"AAC" },
		{ Header({ { 4, "ftypmp42" } }), AudioFormat::AAC, U"AAC" },
		{ Header({ { 4, "ftypisom" } }), AudioFormat::AAC, U"AAC" },
		{ Header({ { 4, "ftypqt  " } }), AudioFormat::Unknown, U"none" },
		{ Header({ { 0, ASFGuid } }), AudioFormat::WMA, U"WMA" },
		{ Header({ { 0, "fLaC" } }), AudioFormat::FLAC, U"FLAC" },
		// Under 16 bytes there is no header at all; 16 bytes are tested as if zero-padded to 48.
		{ Header({ { 0, "RIFF" } }, 10), AudioFormat::Unknown, U"none" },
		{ Header({ { 0, "RIFF" } }, 15), AudioFormat::Unknown, U"none" },
		{ Header({ { 0, std::string{ "MThd\0\0\0\x06", 8 } } }, 16), AudioFormat::MIDI, U"MIDI" },
		{ Header({ { 0, "OggS" }, { 12, "Opus" } }, 16), AudioFormat::Opus, U"Opus" },
	};
	Registry r;
	for (const Case& c : cases)
	{
		// Prints the header with its binary bytes escaped, so a failing row can be told from the
		// others.
		SCOPED_TRACE(::testing::PrintToString(c.bytes));
		// Detection and choice are checked side by side, without a hint, so both must come from
		// the signature alone.
		EXPECT_EQ(r.detect(c.bytes), c.format);
		EXPECT_EQ(r.chosen(c.bytes), c.decoder);
	}
}

TEST(AudioDecoderRegistry, ExtensionsAfterSignatures)
{
	Registry r;
	// No signature matches these bytes, so the results that use them come from the hint alone.
	const std::string unknown = Header({ { 0, "\xFF\xFA\x90" } });
	// The extension is what follows the last dot of the file name, whatever its case; the dot in
	// the folder name must not count.
	EXPECT_EQ(r.chosen(unknown, U"dir.v1/song.MP3"), U"MP3");
	EXPECT_EQ(r.chosen(unknown, U"a.m4a"), U"AAC");
	EXPECT_EQ(r.chosen(unknown, U"a.wma"), U"WMA");
	EXPECT_EQ(r.chosen(unknown, U"a.xyz"), U"none");
	EXPECT_EQ(r.chosen(unknown, U""), U"none");
	// The signature wins over the hint.
	EXPECT_EQ(r.chosen(Header({ { 0, "fLaC" } }), U"a.mp3"), U"FLAC");
	// A 10-byte file has no header, so even a ".wav" hint chooses nothing.
	EXPECT_EQ(r.chosen(Header({ { 0, "RIFF" } }, 10), U"x.wav"), U"none");
	// With no decoder chosen, decoding gives an empty wave instead of throwing.
	EXPECT_TRUE(r.decode(Header({ { 0, "RIFF" } }, 10), U"x.wav").isEmpty());
}

TEST(AudioDecoderRegistry, ARequestedFormatWins)
{
	Registry r;
	const std::string ogg = Header({ { 0, "OggS" }, { 29, "vorbis" } });
	// Signature and hint both say Ogg Vorbis, yet the requested format overrides them.
	EXPECT_EQ(r.chosen(ogg, U"a.ogg", AudioFormat::WAVE), U"WAVE");
	// Capturing starts after the choice, so the single line expected below comes from decoding.
	LogCapture log;
	EXPECT_TRUE(r.decode(ogg, U"a.ogg", AudioFormat::WAVE).isEmpty());
	// One line, from the WAVE decoder: after its failure the registry doesn't go on to try the Ogg
	// one that would have matched.
	ASSERT_EQ(log.lines().size(), 1u);
	EXPECT_TRUE(log.lines()[0].text.toUTF8().starts_with("WAVEDecoder::decode(): "));

	// No decoder reports AIFF: as if nothing was asked.
	const std::string wav = FindWaveCase("s16_2ch_44100").bytes();
	EXPECT_EQ(r.chosen(wav, U"", AudioFormat::AIFF), U"WAVE");
	// The fallback must also decode properly, so the frames are compared bit by bit with the
	// generated ones.
	EXPECT_TRUE(SameFrames(r.decode(wav, U"", AudioFormat::AIFF), FindWaveCase("s16_2ch_44100").expected()));
}

TEST(AudioDecoderRegistry, ARiffFileThatIsNoWaveGivesEmpty)
{
	Registry r;
	LogCapture log;
	// The RIFF signature selects the WAVE decoder, which then refuses the AVI form itself and logs
	// that once.
	EXPECT_TRUE(r.decode(FindWaveCase("avi_form").bytes(), U"a.avi").isEmpty());
	EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioDecoderRegistry, AddAndRemove)
{
	Registry r;
	std::unique_ptr<IAudioDecoder> second = std::make_unique<FakeDecoder>(U"WAVE");
	const IAudioDecoder* kept = second.get();
	// add() takes the pointer by reference. A name already registered is refused, and the caller
	// keeps ownership, as the pointer comparison shows.
	EXPECT_FALSE(r.decoders.add(second));
	EXPECT_EQ(second.get(), kept);
	std::unique_ptr<IAudioDecoder> none;
	// A null decoder is refused as well, and neither refusal changes the list.
	EXPECT_FALSE(r.decoders.add(none));
	EXPECT_EQ(r.decoders.decoders().size(), 8u);

	const std::string wav = FindWaveCase("s16_2ch_44100").bytes();
	r.decoders.remove(U"WAVE");
	EXPECT_EQ(r.decoders.decoders().size(), 7u);
	// Removal closes the gap and keeps the order of the others, so the second decoder moves to the
	// front.
	EXPECT_EQ(r.decoders.decoders()[0]->name(), StringView{ U"OggVorbis" });
	// Neither the RIFF signature nor the "wav" extension has a taker left.
	EXPECT_TRUE(r.decode(wav, U"x.wav").isEmpty());

	// Added last, it is chosen by its extension; "wav" is now its own too.
	std::unique_ptr<IAudioDecoder> fake = std::make_unique<FakeDecoder>();
	EXPECT_TRUE(r.decoders.add(fake));
	// A successful add moves the decoder into the registry and leaves the caller's pointer null.
	EXPECT_EQ(fake, nullptr);
	// The byte 1 starts no known signature, so only the extension can lead here.
	EXPECT_EQ(r.chosen(Header({ { 0, "\x01" } }), U"a.fake"), U"Fake");
	const Wave marker = r.decode(wav, U"x.wav");
	// One frame at 1234 Hz is the marker of FakeDecoder: the same WAVE bytes now reach it through
	// the hint.
	EXPECT_EQ(marker.size(), 1u);
	EXPECT_EQ(marker.sampleRate(), 1234u);

	MemoryViewReader reader{ wav.data(), static_cast<int64>(wav.size()) };
	// decodeWith() goes by the exact name, so "Fake" is found and "fake" is not. The reader can be
	// used twice because FakeDecoder doesn't read from it.
	EXPECT_EQ(r.decoders.decodeWith(reader, U"Fake").sampleRate(), 1234u);
	EXPECT_TRUE(r.decoders.decodeWith(reader, U"fake").isEmpty());
}

TEST(AudioDecoderRegistry, ReadersWithoutAHeader)
{
	// Holds the same valid WAVE bytes as a normal reader and differs only in refusing to peek, so
	// the signature test has no header to look at.
	class NoPeek : public MemoryViewReader
	{
	public:
		using MemoryViewReader::MemoryViewReader;
		bool supportsPeek() const override { return false; }
	};
	Registry r;
	const std::string wav = FindWaveCase("s16_2ch_44100").bytes();
	NoPeek noPeek{ wav.data(), static_cast<int64>(wav.size()) };
	// Without a header the registry gives up before the extension step: the "x.wav" hint below
	// doesn't help either.
	EXPECT_EQ(r.decoders.detectFormat(noPeek), AudioFormat::Unknown);
	EXPECT_EQ(r.decoders.choose(noPeek, U"x.wav", AudioFormat::Unspecified), nullptr);
	// A requested format needs no header.
	EXPECT_EQ(r.decoders.decode(noPeek, U"", AudioFormat::WAVE).size(), 37u);
	// Default-constructed, so it has no data behind it.
	MemoryViewReader closed;
	EXPECT_EQ(r.decoders.detectFormat(closed), AudioFormat::Unknown);
}

TEST(AudioDecoderRegistry, HeadersWithoutABodyGiveEmpty)
{
	AudioEngine engine;
	Registry r;
	// The Ogg readers and MIDI fail silently.
	for (const auto& bytes : { Header({ { 0, "OggS" }, { 29, "vorbis" } }),
			 Header({ { 0, "OggS" }, { 28, "OpusHead" } }), Midi('\1') })
	{
		// A new capture for each header keeps the messages of one decode apart from those of the
		// next.
		LogCapture log;
		const Wave wave = r.decode(bytes);
		EXPECT_TRUE(wave.isEmpty());
		// Even a failed decode reports the default rate of 44100, not 0.
		EXPECT_EQ(wave.sampleRate(), 44100u);
		EXPECT_TRUE(log.lines().empty());
	}
	// FFmpeg's decoders name the step that failed, once; FFmpeg's own words stay at the Trace level.
	for (const auto& bytes : { Header({ { 0, "ID3\x04" } }), Header({ { 4, "ftypM4A " } }), Header({ { 0, ASFGuid } }),
			 Header({ { 0, "fLaC" } }) })
	{
		LogCapture log;
		const Wave wave = r.decode(bytes);
		EXPECT_TRUE(wave.isEmpty());
		EXPECT_EQ(wave.sampleRate(), 44100u);
		std::vector<String> fails;
		for (const auto& line : log.lines())
		{
			// Trace lines are allowed in any number, since their wording and count are up to
			// FFmpeg; only the Fail lines are collected and counted.
			EXPECT_TRUE((line.severity == LogSeverity::Fail) || (line.severity == LogSeverity::Trace));
			if (line.severity == LogSeverity::Fail)
			{
				fails.push_back(line.text);
			}
		}
		// Fatal unless there is exactly one, because the text of the first is read next.
		ASSERT_EQ(fails.size(), 1u);
		EXPECT_EQ(fails[0], StringView{ U"✖ CAudioCodec::decode(): avformat_open_input" });
	}
}

// Files made by Debian's encoders confirm the hand-made headers.
TEST(AudioDecoderRegistry, FilesFromRealEncoders)
{
	TempFolder temp;
	const std::string wav = temp / "tone.wav";
	// Half a second of a 440 Hz stereo tone. Fatal on failure, since the encoders below all take
	// this file as input.
	ASSERT_EQ(
		RunProgram({ "sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "0.5", "sine", "440" }).exitCode,
		0);
	struct Case
	{
		std::vector<std::string> command;
		std::string output;
		AudioFormat format;
	};
	// The WAVE row runs "true", which does nothing and succeeds, because sox has already written
	// that file.
	const Case cases[] = {
		{ { "oggenc", "-Q", "-o", temp / "a.ogg", wav }, temp / "a.ogg", AudioFormat::OggVorbis },
		{ { "opusenc", "--quiet", wav, temp / "a.opus" }, temp / "a.opus", AudioFormat::Opus },
		{ { "flac", "-s", "-f", "-o", temp / "a.flac", wav }, temp / "a.flac", AudioFormat::FLAC },
		{ { "lame", "--silent", wav, temp / "a.mp3" }, temp / "a.mp3", AudioFormat::MP3 },
		{ { "true" }, wav, AudioFormat::WAVE },
	};
	Registry r;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.output);
		// Encoding has to succeed before its output can be read; the message names the tool that
		// is missing or failed.
		ASSERT_EQ(RunProgram(c.command).exitCode, 0) << c.command.front();
		EXPECT_EQ(r.detect(WaveCase::ReadAll(c.output)), c.format);
	}
}

TEST(AudioEncoderRegistry, NamesAndExtensions)
{
	CAudioEncoder encoders;
	encoders.init();
	ASSERT_EQ(encoders.encoders().size(), 2u);
	EXPECT_EQ(encoders.encoders()[0]->name(), StringView{ U"WAVE" });
	EXPECT_EQ(encoders.encoders()[1]->name(), StringView{ U"OggVorbis" });
	// An unknown or empty extension gives an empty name, not an error.
	EXPECT_EQ(encoders.encoderNameFor(U""), U"");
	EXPECT_EQ(encoders.encoderNameFor(U"mp3"), U"");
	EXPECT_EQ(encoders.encoderNameFor(U"wav"), U"WAVE");
	EXPECT_EQ(encoders.encoderNameFor(U"ogg"), U"OggVorbis");
	// Names compare case-sensitively.
	const Wave wave(4, WaveSample{ 0.5f });
	EXPECT_TRUE(encoders.encode(wave, U"wave").empty());
	EXPECT_FALSE(encoders.encode(wave, U"WAVE").empty());
	MemoryWriter writer;
	// This overload writes into the given writer and returns success; the one without a writer
	// returns the encoded bytes, empty on failure.
	EXPECT_TRUE(encoders.encode(wave, U"OggVorbis", writer));
	EXPECT_FALSE(encoders.encode(wave, U"OggVorbis").empty());

	std::unique_ptr<IAudioEncoder> none;
	EXPECT_FALSE(encoders.add(none));
	encoders.remove(U"WAVE");
	// After removal both lookups fail: by extension here, by name in the next line.
	EXPECT_EQ(encoders.encoderNameFor(U"wav"), U"");
	EXPECT_FALSE(encoders.encode(wave, U"WAVE", writer));
}
