#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	using AudioID = uint64;

	/// Audio component (engine slot 18): the operations the engine core and the audio handles call.
	class IVelkorAudio : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 18;

		virtual void init() = 0;
		virtual std::size_t getAudioCount() const = 0;

		/// Deletes the sound of the ID; ID 0 (the null audio) and IDs the component never issued are ignored.
		virtual void release(AudioID id) = 0;

		virtual std::size_t getActiveVoiceCount() const = 0;
	};
}
