#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>
#include "app/core/SoundEffectDefinition.hpp"

namespace vlk
{
	class AudioAsset;
}

namespace Tarnwick
{
	/// Tells one caller's instances from another's; compared by value only. 0 is no owner.
	using SoundEffectOwner = std::uintptr_t;

	/// A play or stop request and, once accepted, one instance in the manager's list.
	struct SoundEffectInstance
	{
		/// Set when the instance starts; holds the null audio when the effect has no asset.
		std::shared_ptr<vlk::AudioAsset> audio;
		SoundEffectId id = SoundEffectId::SE_None;
		SoundEffectState state = SoundEffectState::Finished;
		/// The caller's volume factor.
		double volume = 1.0;
		/// Added to the definition's base pan.
		double panOffset = 0.0;
		double fade = 1.0;
		/// Fade units per second.
		double fadeRate = 0.0;
		double speed = 1.0;
		/// Seconds to wait before starting.
		double delay = 0.0;
		vlk::int32 guardFrames = 0;
		SoundEffectOwner owner = 0;
	};

	/// Plays the application's sound effects from requests: delays, fades, instance limits, guard frames and the
	/// three group volumes. Engine thread only.
	class SoundEffectManager
	{
	public:
		/// The process's manager, built on the first call.
		[[nodiscard]] static SoundEffectManager& GetInstance();

		/// Builds a manager with the fifteen definitions and group volumes of 0.7 (tests use their own).
		SoundEffectManager();
		SoundEffectManager(const SoundEffectManager&) = delete;
		SoundEffectManager& operator=(const SoundEffectManager&) = delete;
		~SoundEffectManager();

		/// Registers every defined effect's file under the effect's name, loads it and sets its volume to 0.
		void RegisterAssets();

		/// Accepts the request, refreshes the one instance already playing it, or drops it (guard frames, limit).
		void Play(SoundEffectInstance&& request);
		void Play(const SoundEffectInstance& request);

		/// Fades out the playing instances of the request's id and owner; waiting ones are left alone.
		void Stop(SoundEffectInstance request);

		/// Steps every instance once and removes the finished ones.
		void Update(double deltaTime);

		/// The effect's definition, or the default one.
		[[nodiscard]] SoundEffectDefinition GetDefinition(SoundEffectId id) const;

		/// Gives the instance its audio and starts it (a loop on its own voice, else a one-shot).
		void StartInstance(SoundEffectInstance& instance);

		/// The instances' audio is paused while the window is minimised.
		bool paused = false;
		/// Oldest first.
		std::vector<SoundEffectInstance> instances;
		std::unordered_map<SoundEffectId, SoundEffectDefinition> definitions;
		double bodyVolume = 0.7;
		double windVolume = 0.7;
		double systemVolume = 0.7;

	private:
		[[nodiscard]] double groupVolume(SoundEffectGroup group) const noexcept;
		[[nodiscard]] const SoundEffectDefinition& definitionOf(SoundEffectId id) const;
	};
}
