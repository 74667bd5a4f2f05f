// The application's sound effects, stepped once a frame by the application before the scenes (not while the window
// is minimised or resized). A request becomes an instance that goes Waiting (its delay), Playing (fading in),
// Stopping (fading out), Stopped and Finished; every step sets the volume to level x the caller's volume x fade x the
// group's volume. Looping effects play on their sound's main voice on MixBus1, the others as one-shots, whose
// instance finds the main voice idle and goes to Stopped in its next step.
#include "app/core/SoundEffectManager.hpp"
#include <algorithm>
#include <cmath>
#include "engine/core/engine/AudioAsset.hpp"
#include "engine/fs/FileSystem.hpp"

namespace Tarnwick
{
	namespace
	{
		/// A value that is not finite counts as 0, so no NaN reaches the mixer.
		[[nodiscard]] double Finite(const double value) noexcept
		{
			return std::isfinite(value) ? value : 0.0;
		}

		[[nodiscard]] bool SameTarget(const SoundEffectInstance& a, const SoundEffectInstance& b) noexcept
		{
			return (a.id == b.id) && (a.owner == b.owner);
		}

		void SetSpeed(const vlk::Audio& audio, const double speed)
		{
			if (std::isfinite(speed))
			{
				audio.setSpeed(speed);
			}
		}
	}

	SoundEffectManager& SoundEffectManager::GetInstance()
	{
		// A function-local static: its first construction is thread-safe.
		static SoundEffectManager instance;
		return instance;
	}

	SoundEffectManager::SoundEffectManager()
	{
		for (vlk::int32 value = 0; value <= vlk::int32(SoundEffectId::SE_System_Title); ++value)
		{
			const SoundEffectDefinition& definition = FindSoundEffectDefinition(SoundEffectId{ value });
			if (vlk::int32(definition.id) == value)
			{
				definitions.emplace(definition.id, definition);
			}
		}
	}

	// The instances' handles outlive the engine harmlessly: a handle releases nothing once the engine is gone.
	SoundEffectManager::~SoundEffectManager() = default;

	void SoundEffectManager::RegisterAssets()
	{
		for (const auto& [id, definition] : definitions)
		{
			const vlk::StringView name = GetSoundEffectName(id);
			if (!vlk::AudioAsset::Register(name, vlk::Resource(definition.path), definition.loop))
			{
				continue;
			}
			const vlk::AudioAsset audio{ name };
			audio.setVolume(0.0);
		}
	}

	// A request meets the instances of its effect and owner, oldest first. One still within its guard frames drops
	// the request. At the definition's limit, an effect that stops on its limit fades out the instances from there on
	// and takes the request; any other drops it, and a single-instance effect gives its one instance the request's
	// volume, pan and speed first, so a loop asked for every frame follows the latest request.
	void SoundEffectManager::Play(SoundEffectInstance&& request)
	{
		const SoundEffectDefinition& d = definitionOf(request.id);
		vlk::int32 count = 0;
		for (SoundEffectInstance& instance : instances)
		{
			if (!SameTarget(instance, request))
			{
				continue;
			}
			++count;
			if (instance.guardFrames > 0)
			{
				return;
			}
			if ((d.maxInstances != 0) && (count >= d.maxInstances))
			{
				if (d.stopOnLimit != 0)
				{
					if (instance.state == SoundEffectState::Playing)
					{
						instance.state = SoundEffectState::Stopping;
						instance.fadeRate = d.fadeOutRate;
					}
					continue;
				}
				if (d.maxInstances == 1)
				{
					instance.panOffset = request.panOffset;
					instance.volume = request.volume;
					instance.speed = request.speed;
				}
				return;
			}
		}
		request.state = SoundEffectState::Waiting;
		request.delay = request.delay + d.delay;
		request.fadeRate = d.fadeInRate;
		request.guardFrames = d.guardFrames;
		instances.push_back(std::move(request));
	}

	void SoundEffectManager::Play(const SoundEffectInstance& request)
	{
		Play(SoundEffectInstance{ request });
	}

	void SoundEffectManager::Stop(const SoundEffectInstance request)
	{
		for (SoundEffectInstance& instance : instances)
		{
			if (SameTarget(instance, request) && (instance.state == SoundEffectState::Playing))
			{
				instance.state = SoundEffectState::Stopping;
				instance.fadeRate = definitionOf(instance.id).fadeOutRate;
			}
		}
	}

	void SoundEffectManager::Update(const double deltaTime)
	{
		for (SoundEffectInstance& instance : instances)
		{
			const SoundEffectDefinition& d = definitionOf(instance.id);
			// The audio as it was before this step: a loop started now gets its volume from StartInstance only.
			const std::shared_ptr<vlk::AudioAsset> audio = instance.audio;
			if (instance.state == SoundEffectState::Waiting)
			{
				if (instance.delay > 0.0)
				{
					instance.delay -= deltaTime;
					continue;
				}
				instance.state = SoundEffectState::Playing;
				instance.fade = 0.0;
				StartInstance(instance);
			}
			else if (!audio)
			{
				if ((instance.state == SoundEffectState::Stopped) && (instance.guardFrames <= 0))
				{
					instance.state = SoundEffectState::Finished;
				}
			}
			else if (instance.state == SoundEffectState::Playing)
			{
				if (instance.guardFrames > 0)
				{
					--instance.guardFrames;
				}
				// May overshoot 1 for one frame; the clamp below keeps the volume in range.
				instance.fade = (instance.fade < 1.0) ? (instance.fade + instance.fadeRate * deltaTime) : 1.0;
				if (!audio->isPlaying())
				{
					instance.state = SoundEffectState::Stopped;
				}
			}
			else if (instance.state == SoundEffectState::Stopping)
			{
				if (instance.fade > 0.0)
				{
					instance.fade += instance.fadeRate * deltaTime;
				}
				else
				{
					instance.state = SoundEffectState::Stopped;
					audio->stop();
				}
			}
			else if ((instance.state == SoundEffectState::Stopped) && (instance.guardFrames <= 0))
			{
				instance.state = SoundEffectState::Finished;
			}

			if ((instance.state != SoundEffectState::Waiting) && (instance.guardFrames > 0))
			{
				--instance.guardFrames;
			}
			if (audio)
			{
				audio->setPan(Finite(d.basePan + instance.panOffset));
				const double volume = d.level * instance.volume * instance.fade * groupVolume(d.group);
				audio->setVolume(std::clamp(Finite(volume), 0.0, 1.0));
			}
		}
		std::erase_if(instances,
			[](const SoundEffectInstance& instance) { return instance.state == SoundEffectState::Finished; });
	}

	SoundEffectDefinition SoundEffectManager::GetDefinition(const SoundEffectId id) const
	{
		return definitionOf(id);
	}

	void SoundEffectManager::StartInstance(SoundEffectInstance& instance)
	{
		const SoundEffectDefinition& d = definitionOf(instance.id);
		auto audio = std::make_shared<vlk::AudioAsset>(GetSoundEffectName(instance.id));
		const double group = groupVolume(d.group);
		const double pan = Finite(d.basePan + instance.panOffset);
		audio->setVolume(std::clamp(Finite(d.level * instance.volume * instance.fade * group), 0.0, 1.0));
		audio->setPan(pan);
		SetSpeed(*audio, instance.speed);
		if (audio->isEmpty())
		{
			// The engine's null audio is an audible tone: an effect without an asset must stay silent.
		}
		else if (d.loop)
		{
			audio->play(vlk::MixBus1);
		}
		else
		{
			// Its own voice, at the full gain with no clamp: the main voice stays idle, so the instance stops
			// in its next step.
			const double speed = std::isfinite(instance.speed) ? instance.speed : 1.0;
			audio->playOneShot(vlk::MixBus1, Finite(d.level * instance.volume * group), pan, speed);
		}
		instance.audio = std::move(audio);
	}

	double SoundEffectManager::groupVolume(const SoundEffectGroup group) const noexcept
	{
		switch (group)
		{
		case SoundEffectGroup::Body:
			return bodyVolume;
		case SoundEffectGroup::Wind:
			return windVolume;
		case SoundEffectGroup::System:
			return systemVolume;
		default:
			return 1.0;
		}
	}

	const SoundEffectDefinition& SoundEffectManager::definitionOf(const SoundEffectId id) const
	{
		const auto found = definitions.find(id);
		return (found != definitions.end()) ? found->second : FindSoundEffectDefinition(SoundEffectId::SE_None);
	}
}
