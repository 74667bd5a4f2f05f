// The members of the `Audio` handle. A constructor creates the sound in the audio component and counts the creation
// at the asset monitor, a failed one too; every other member passes the handle's ID to the component, after the
// conversions the public calls promise (samples to seconds, semitones to a speed, a negative time to 0, the pan into
// -1 to 1). The handle holds nothing but the ID, so its copies act on one sound.
#include "engine/audio/Audio.hpp"
#include <algorithm>
#include <cmath>
#include "engine/audio/Wave.hpp"
#include "engine/render/RenderAssetCreation.hpp"

namespace vlk
{
	namespace
	{
		// Every creating constructor counts one creation, a failed one (ID 0) too.
		template <class CreateFunction>
		[[nodiscard]] auto Counted(CreateFunction&& create)
		{
			// Each creating constructor must pass through here exactly once. Those that build a
			// Wave first get here by delegating to the Wave&& constructor, so they need no count
			// of their own.
			return detail::CountEveryCreation(std::forward<CreateFunction>(create));
		}

		// Turns the plain loop flag into the optional timing that create takes: true gives the
		// timing { 0, 0 }, false gives none, which means no loop.
		[[nodiscard]] Optional<AudioLoopTiming> WholeLoop(const bool loop)
		{
			return loop ? Optional<AudioLoopTiming>{ AudioLoopTiming{ 0, 0 } } : none;
		}

		// Handles check the engine before anything else, decoding included.
		[[nodiscard]] StringView RequireEngine(const StringView path)
		{
			if (!detail::EngineAvailable())
			{
				detail::ReportHandleWithoutEngine(AssetKindTraits<Audio>::Name);
			}
			// Handing the path back lets the check stand inside the Wave initialiser, where it
			// runs before the Wave constructor sees the path.
			return path;
		}

		// A duration of -0.5 s becomes 0, while 2.5 s comes back unchanged.
		[[nodiscard]] Duration NotNegative(const Duration& duration)
		{
			return (duration.count() < 0.0) ? Duration{ 0.0 } : duration;
		}
	}

	Audio::Audio() = default;

	// Wraps an ID that already exists, so nothing is created or counted here.
	Audio::Audio(const detail::AssetIDTag tag, const AudioID id)
		: AssetHandle{ tag, id }
	{}

	// The inner Wave is a copy, because the constructor delegated to moves from its argument; the
	// caller's wave keeps its samples.
	Audio::Audio(const Wave& wave)
		: Audio{ Wave{ wave }, none }
	{}

	Audio::Audio(const Wave& wave, const bool loop)
		: Audio{ Wave{ wave }, WholeLoop(loop) }
	{}

	// All constructors that start from a Wave or build one end here. The wave is handed on as an
	// rvalue, so a caller who passes its own must not count on its contents afterwards.
	Audio::Audio(Wave&& wave, const Optional<AudioLoopTiming>& loopTiming)
		: AssetHandle{ CreateTag{},
			  Counted([&](IVelkorAudio& audio) { return audio.create(std::move(wave), loopTiming); }) }
	{}

	// Builds the complete Wave before the sound is created, whereas the AudioFileStreaming
	// constructors pass only the path to the component.
	Audio::Audio(const StringView path)
		: Audio{ Wave{ RequireEngine(path) }, none }
	{}

	Audio::Audio(const StringView path, const bool loop)
		: Audio{ Wave{ RequireEngine(path) }, WholeLoop(loop) }
	{}

	Audio::Audio(const StringView path, const Optional<AudioLoopTiming>& loopTiming)
		: Audio{ Wave{ RequireEngine(path) }, loopTiming }
	{}

	Audio::Audio(AudioFileStreaming, const StringView path)
		: AssetHandle{ CreateTag{}, Counted([&](IVelkorAudio& audio) { return audio.createStreaming(path); }) }
	{}

	Audio::Audio(AudioFileStreaming, const StringView path, const bool loop)
		: AssetHandle{ CreateTag{}, Counted([&](IVelkorAudio& audio) {
						  // Looping without a given start means looping from 0, the same call as
						  // the loopBegin constructor makes with 0.
						  return loop ? audio.createStreaming(path, 0) : audio.createStreaming(path);
					  }) }
	{}

	Audio::Audio(AudioFileStreaming, const StringView path, const uint64 loopBegin)
		: AssetHandle{ CreateTag{},
			  Counted([&](IVelkorAudio& audio) { return audio.createStreaming(path, loopBegin); }) }
	{}

	Audio::Audio(const std::shared_ptr<IAudioSampleStream>& stream, const uint32 sampleRate)
		: AssetHandle{ CreateTag{},
			  Counted([&](IVelkorAudio& audio) { return audio.createDynamic(stream, sampleRate); }) }
	{}

	// The note is first rendered into a Wave and then takes the same way as any other wave,
	// without a loop.
	Audio::Audio(const GMInstrument instrument, const uint8 key, const Duration& noteOn, const Duration& release,
		const double velocity, const uint32 sampleRate)
		: Audio{ Wave{ instrument, key, noteOn, release, velocity, sampleRate }, none }
	{}

	Audio::Audio(const GMInstrument instrument, const uint8 key, const Duration& duration, const double velocity,
		const uint32 sampleRate)
		: Audio{ Wave{ instrument, key, duration, velocity, sampleRate }, none }
	{}

	// Looked up on each call instead of being stored, which keeps the handle down to its ID.
	IVelkorAudio& Audio::Component()
	{
		return *VELKOR_ENGINE(Audio);
	}

	bool Audio::isStreaming() const
	{
		return Component().isStreaming(id());
	}

	uint32 Audio::sampleRate() const
	{
		return Component().sampleRate(id());
	}

	std::size_t Audio::samples() const
	{
		return Component().samples(id());
	}

	int64 Audio::samplesPlayed() const
	{
		return Component().samplesPlayed(id());
	}

	bool Audio::isActive() const
	{
		return Component().isActive(id());
	}

	bool Audio::isPlaying() const
	{
		return Component().isPlaying(id());
	}

	bool Audio::isPaused() const
	{
		return Component().isPaused(id());
	}

	bool Audio::isLoop() const
	{
		return Component().isLoop(id());
	}

	double Audio::lengthSec() const
	{
		IVelkorAudio& audio = Component();
		const uint32 rate = audio.sampleRate(id());
		// A rate of 0 gives a length of 0 instead of a division by zero. With 66150 samples at
		// 44100 per second the result is 1.5.
		return (rate == 0) ? 0.0 : (static_cast<double>(audio.samples(id())) / rate);
	}

	void Audio::setLoop(const bool loop) const
	{
		Component().setLoop(id(), loop);
	}

	void Audio::setLoopPoint(const uint64 sample) const
	{
		IVelkorAudio& audio = Component();
		const uint32 rate = audio.sampleRate(id());
		// The component takes the loop point as a time: sample 22050 at a rate of 44100 becomes
		// 0.5 s. The cast to double keeps the fraction that an integer division would drop.
		audio.setLoopPoint(id(), Duration{ (rate == 0) ? 0.0 : (static_cast<double>(sample) / rate) });
	}

	void Audio::setLoopPoint(const Duration& loopBegin) const
	{
		Component().setLoopPoint(id(), NotNegative(loopBegin));
	}

	void Audio::play(const MixBus bus) const
	{
		Component().play(id(), bus);
	}

	// The fade and the bus may come in either order; this overload and the next make the same
	// call.
	void Audio::play(const Duration& fade, const MixBus bus) const
	{
		Component().play(id(), bus, fade);
	}

	void Audio::play(const MixBus bus, const Duration& fade) const
	{
		Component().play(id(), bus, fade);
	}

	void Audio::pause() const
	{
		Component().pause(id());
	}

	void Audio::pause(const Duration& fade) const
	{
		Component().pause(id(), fade);
	}

	void Audio::stop() const
	{
		Component().stop(id());
	}

	void Audio::stop(const Duration& fade) const
	{
		Component().stop(id(), fade);
	}

	// Takes the bus last and the next overload takes it first, so a caller can name a bus without
	// spelling out the other values; both make the same call.
	void Audio::playOneShot(const double volume, const double pan, const double speed, const MixBus bus) const
	{
		Component().playOneShot(id(), bus, volume, pan, speed);
	}

	void Audio::playOneShot(const MixBus bus, const double volume, const double pan, const double speed) const
	{
		Component().playOneShot(id(), bus, volume, pan, speed);
	}

	// playOneShot returns nothing that names a single shot, so the shots of a sound can only be
	// paused, resumed or stopped together, through the sound's ID.
	void Audio::pauseAllShots() const
	{
		Component().pauseAllShots(id());
	}

	void Audio::pauseAllShots(const Duration& fade) const
	{
		Component().pauseAllShots(id(), fade);
	}

	void Audio::resumeAllShots() const
	{
		Component().resumeAllShots(id());
	}

	void Audio::resumeAllShots(const Duration& fade) const
	{
		Component().resumeAllShots(id(), fade);
	}

	void Audio::stopAllShots() const
	{
		Component().stopAllShots(id());
	}

	void Audio::stopAllShots(const Duration& fade) const
	{
		Component().stopAllShots(id(), fade);
	}

	double Audio::posSec() const
	{
		return Component().posSec(id());
	}

	int64 Audio::posSample() const
	{
		IVelkorAudio& audio = Component();
		// Derived from the position in seconds, with the cast dropping the fraction: 0.00051 s at
		// a rate of 44100 is 22.491 and gives sample 22.
		return static_cast<int64>(audio.sampleRate(id()) * audio.posSec(id()));
	}

	void Audio::seekSamples(const std::size_t samples) const
	{
		IVelkorAudio& audio = Component();
		const uint32 rate = audio.sampleRate(id());
		// Sample 88200 at a rate of 44100 seeks to 2 s, and a rate of 0 seeks to the start. The
		// count is unsigned, so it needs no check for negative values.
		audio.seekTime(id(), Duration{ (rate == 0) ? 0.0 : (static_cast<double>(samples) / rate) });
	}

	void Audio::seekTime(const double seconds) const
	{
		// Goes through the Duration overload for its limit at 0, so -1.0 seeks to the start.
		seekTime(Duration{ seconds });
	}

	void Audio::seekTime(const Duration& time) const
	{
		Component().seekTime(id(), NotNegative(time));
	}

	uint32 Audio::loopCount() const
	{
		return Component().loopCount(id());
	}

	double Audio::getVolume() const
	{
		return Component().getVolume(id());
	}

	// Const although the sound changes, because the volume lives in the component and not in the
	// handle. Returning the handle lets calls be chained, as the other setters and fades do.
	const Audio& Audio::setVolume(const double volume) const
	{
		Component().setVolume(id(), volume);
		return *this;
	}

	const Audio& Audio::fadeVolume(const double volume, const Duration& time) const
	{
		Component().fadeVolume(id(), volume, time);
		return *this;
	}

	double Audio::getPan() const
	{
		return Component().getPan(id());
	}

	const Audio& Audio::setPan(const double pan) const
	{
		// A pan of 1.5 is passed on as 1.0 and one of -3 as -1.0.
		Component().setPan(id(), std::clamp(pan, -1.0, 1.0));
		return *this;
	}

	const Audio& Audio::fadePan(const double pan, const Duration& time) const
	{
		// Only the target is limited; the fade time is passed on as given.
		Component().fadePan(id(), std::clamp(pan, -1.0, 1.0), time);
		return *this;
	}

	double Audio::getSpeed() const
	{
		return Component().getSpeed(id());
	}

	const Audio& Audio::setSpeed(const double speed) const
	{
		Component().setSpeed(id(), speed);
		return *this;
	}

	const Audio& Audio::fadeSpeed(const double speed, const Duration& time) const
	{
		Component().fadeSpeed(id(), speed, time);
		return *this;
	}

	const Audio& Audio::setSpeedBySemitone(const int32 semitones) const
	{
		// Twelve semitones double the speed: 12 gives 2.0, -12 gives 0.5 and 0 leaves 1.0. The
		// divisor must stay a double, since 7 / 12 in integers would be 0 and change nothing.
		return setSpeed(std::exp2(semitones / 12.0));
	}

	const Audio& Audio::fadeSpeedBySemitone(const int32 semitones, const Duration& time) const
	{
		// The same conversion as in setSpeedBySemitone, so a fade to -12 ends at speed 0.5.
		return fadeSpeed(std::exp2(semitones / 12.0), time);
	}

	const float* Audio::getSamples(const std::size_t channel) const
	{
		// The pointer is the component's answer for this ID and channel; the handle stores no
		// samples itself.
		return Component().getSamples(id(), channel);
	}
}
