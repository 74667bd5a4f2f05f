#pragma once
#include "engine/audio/IVelkorAudio.hpp"
#include "engine/core/engine/AssetHandle.hpp"

namespace vlk
{
	class Audio;

	template <>
	struct AssetKindTraits<Audio>
	{
		static constexpr const char32* Name = U"Audio";

		using Component = IVelkorAudio;

		static void Release(Component& owner, const AudioID id) { owner.release(id); }
	};

	/// Handle of a sound owned by the audio component: one shared ID holder, nothing else. Copies share the sound;
	/// the last one releases it. Two handles are equal when they name the same sound.
	class Audio : public AssetHandle<Audio>
	{
	public:
		/// The null audio (ID 0). Without an engine: error 200 and exit(1).
		Audio();

		/// Wraps an ID without the engine check (components' own members, tests).
		Audio(detail::AssetIDTag tag, AudioID id);

		void swap(Audio& other) noexcept { AssetHandle::swap(other); }
	};
}
