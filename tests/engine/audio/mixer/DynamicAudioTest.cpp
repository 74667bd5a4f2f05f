// Dynamic sounds rendered offline: a program's stream feeds the voice until it has ended, seeks rewind and read,
// a stream that throws ends its voice, and releasing the sound leaves no voice to call a destroyed stream.
#include <gtest/gtest.h>
#include <atomic>
#include <stdexcept>
#include <vector>
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/IAudioSampleStream.hpp"
#include "engine/audio/mixer/OfflineAudioEngine.hpp"
#include "support/LogCapture.hpp"

namespace vlk::test
{
	namespace
	{
		/// A ramp, left rising and right falling, that counts what it is asked.
		class RampStream : public IAudioSampleStream
		{
		public:
			explicit RampStream(bool* destroyed = nullptr) : m_destroyed{ destroyed } {}

			~RampStream() override
			{
				// Nothing may call a stream while it goes.
				EXPECT_EQ(inCall, 0);
				if (m_destroyed)
				{
					*m_destroyed = true;
				}
			}

			void getAudio(float* left, float* right, const std::size_t count) override
			{
				++inCall;
				for (std::size_t i = 0; i < count; ++i, ++position)
				{
					left[i] = float(position % 1000) / 2000.0f;
					right[i] = -left[i];
				}
				delivered += count;
				--inCall;
			}

			bool hasEnded() override { return ended; }

			void rewind() override
			{
				position = 0;
				++rewinds;
			}

			std::size_t position = 0;
			std::size_t delivered = 0;
			int rewinds = 0;
			int inCall = 0;
			std::atomic<bool> ended{ false };

		private:
			bool* m_destroyed;
		};

		class ThrowingStream : public IAudioSampleStream
		{
		public:
			void getAudio(float*, float*, std::size_t) override { throw std::runtime_error{ "out of samples" }; }
			bool hasEnded() override { return false; }
			void rewind() override {}
		};

		[[nodiscard]] float Ramp(const std::size_t frame)
		{
			return float(frame % 1000) / 2000.0f;
		}
	}

	TEST(DynamicAudio, AStreamPlaysAtItsRateForAsLongAsItGives)
	{
		const OfflineAudioEngine<44100> engine;
		const auto stream = std::make_shared<RampStream>();
		const Audio sound{ stream, 22050 };
		ASSERT_FALSE(sound.isEmpty());
		EXPECT_TRUE(sound.isStreaming());
		EXPECT_EQ(sound.samples(), 22050u);
		EXPECT_EQ(sound.sampleRate(), 22050u);
		EXPECT_EQ(sound.lengthSec(), 1.0);
		sound.play();
		// Half the rate: every second output frame is a ramp frame, the ones between them halfway.
		const std::vector<float> out = engine.Render(44100 * 2);
		for (std::size_t k = 0; k < 2000; k += 2)
		{
			ASSERT_FLOAT_EQ(out[2 * k], Ramp(k / 2)) << "frame " << k;
			ASSERT_FLOAT_EQ(out[(2 * k) + 1], -Ramp(k / 2));
		}
		// Past the one second it reports: only the stream ends it.
		EXPECT_TRUE(sound.isPlaying());
		EXPECT_FLOAT_EQ(out[2 * 88000], Ramp(44000));

		stream->ended = true;
		// The mixer reads through a 4096-frame window: at 22050 Hz that is 8192 output frames at most.
		(void)engine.Render(8192 + 256);
		EXPECT_FALSE(sound.isActive());
	}

	TEST(DynamicAudio, ASeekRewindsOnceAndReadsUpToTheTarget)
	{
		const OfflineAudioEngine<44100> engine;
		const auto stream = std::make_shared<RampStream>();
		const Audio sound{ stream, 22050 };
		sound.play();
		(void)engine.Render(44100);
		const std::size_t delivered = stream->delivered;
		ASSERT_EQ(stream->rewinds, 0);
		sound.seekTime(0.5);
		EXPECT_EQ(stream->rewinds, 1);
		EXPECT_EQ(stream->delivered - delivered, 11025u);
		const std::vector<float> out = engine.Render(10);
		EXPECT_FLOAT_EQ(out[0], Ramp(11025));
	}

	TEST(DynamicAudio, AThrowingStreamEndsItsVoiceWithOneLine)
	{
		const OfflineAudioEngine<44100> engine;
		LogCapture log;
		const Audio sound{ std::make_shared<ThrowingStream>(), 44100 };
		sound.play();
		const std::vector<float> out = engine.Render(10000);
		EXPECT_FALSE(sound.isActive());
		for (const float v : out)
		{
			ASSERT_EQ(v, 0.0f);
		}
		std::size_t lines = 0;
		for (const auto& line : log.lines())
		{
			if (line.severity == LogSeverity::Fail)
			{
				EXPECT_EQ(line.text, U"Dynamic audio stream threw: out of samples");
				++lines;
			}
		}
		EXPECT_EQ(lines, 1u);
	}

	TEST(DynamicAudio, ReleasingTheSoundStopsItsVoicesBeforeTheStreamGoes)
	{
		const OfflineAudioEngine<44100> engine;
		bool destroyed = false;
		{
			Audio sound{ std::make_shared<RampStream>(&destroyed), 44100 };
			sound.play();
			sound.playOneShot();
			(void)engine.Render(1000);
			EXPECT_FALSE(destroyed);
		}
		EXPECT_TRUE(destroyed);
		// Nothing calls the stream any more (AddressSanitizer would see it), and the output is silent.
		for (const float v : engine.Render(10000))
		{
			ASSERT_EQ(v, 0.0f);
		}
	}

	TEST(DynamicAudio, ANullStreamOrARateOfZeroMakesNoSound)
	{
		const OfflineAudioEngine<44100> engine;
		IVelkorAudio& audio = OfflineAudioEngine<44100>::Component();
		EXPECT_EQ(audio.createDynamic(nullptr, 44100), 0u);
		EXPECT_EQ(audio.createDynamic(std::make_shared<RampStream>(), 0), 0u);
		EXPECT_TRUE((Audio{ std::shared_ptr<IAudioSampleStream>{}, 44100 }).isEmpty());
	}
}
