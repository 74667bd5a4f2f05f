// The audio component's global controls for scripts: voices, pause and resume, the master and bus volumes, the
// buses' filter slots and the latest output samples.
#include <angelscript.h>
#include <cstddef>
#include "engine/audio/AudioFormat.hpp"
#include "engine/audio/GMInstrument.hpp"
#include "engine/audio/GlobalAudio.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/bindings/AudioBus.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] CScriptArray* Samples() { return ToScriptArray(GlobalAudio::GetSamples(), "Array<float>"); }

		[[nodiscard]] CScriptArray* BusSamples(const int32 bus)
		{
			return ToScriptArray(GlobalAudio::BusGetSamples(ToMixBus(bus)), "Array<float>");
		}

		[[nodiscard]] double BusVolume(const int32 bus) { return GlobalAudio::BusGetVolume(ToMixBus(bus)); }

		void SetBusVolume(const int32 bus, const double volume) { GlobalAudio::BusSetVolume(ToMixBus(bus), volume); }

		void FadeBusVolume(const int32 bus, const double volume, const Duration& time)
		{
			GlobalAudio::BusFadeVolume(ToMixBus(bus), volume, time);
		}

		void ClearFilter(const int32 bus, const std::size_t slot) { GlobalAudio::BusClearFilter(ToMixBus(bus), slot); }

		void LowPass(const int32 bus, const std::size_t slot, const double cutoff, const double resonance, const double wet)
		{
			GlobalAudio::BusSetLowPassFilter(ToMixBus(bus), slot, cutoff, resonance, wet);
		}

		void HighPass(const int32 bus, const std::size_t slot, const double cutoff, const double resonance,
			const double wet)
		{
			GlobalAudio::BusSetHighPassFilter(ToMixBus(bus), slot, cutoff, resonance, wet);
		}

		void Echo(const int32 bus, const std::size_t slot, const double delay, const double decay, const double wet)
		{
			GlobalAudio::BusSetEchoFilter(ToMixBus(bus), slot, delay, decay, wet);
		}

		void Reverb(const int32 bus, const std::size_t slot, const bool freeze, const double roomSize, const double damp,
			const double width, const double wet)
		{
			GlobalAudio::BusSetReverbFilter(ToMixBus(bus), slot, freeze, roomSize, damp, width, wet);
		}

		void PitchShift(const int32 bus, const std::size_t slot, const double pitchShift)
		{
			GlobalAudio::BusSetPitchShiftFilter(ToMixBus(bus), slot, pitchShift);
		}
	}

}

#include "audio.inc"
