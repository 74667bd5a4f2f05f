// The audio component's global controls for scripts: voices, pause and resume, the master and bus volumes, the
// buses' filter slots and the latest output samples.
#include <angelscript.h>
#include <cstddef>
#include "engine/audio/GlobalAudio.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/bindings/AudioBus.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Copies the samples into a new script array and returns it as a handle, whose reference
		// passes to the script. The type name given here must agree with the "Array<float>@" in
		// the declaration.
		[[nodiscard]] CScriptArray* Samples() { return ToScriptArray(GlobalAudio::GetSamples(), "Array<float>"); }

		// The bus arrives as a plain int32, because that is how a script enum is passed. ToMixBus
		// converts it before the engine sees it, here and in the other bus wrappers.
		[[nodiscard]] CScriptArray* BusSamples(const int32 bus)
		{
			return ToScriptArray(GlobalAudio::BusGetSamples(ToMixBus(bus)), "Array<float>");
		}

		[[nodiscard]] double BusVolume(const int32 bus) { return GlobalAudio::BusGetVolume(ToMixBus(bus)); }

		void SetBusVolume(const int32 bus, const double volume) { GlobalAudio::BusSetVolume(ToMixBus(bus), volume); }

		// Duration is taken by const reference to match "const Duration& in"; taking it by value
		// would not fit what the script engine passes.
		void FadeBusVolume(const int32 bus, const double volume, const Duration& time)
		{
			GlobalAudio::BusFadeVolume(ToMixBus(bus), volume, time);
		}

		void ClearFilter(const int32 bus, const std::size_t slot) { GlobalAudio::BusClearFilter(ToMixBus(bus), slot); }

		// wet stands last so that its declaration can give it a default; the function itself
		// receives five arguments in any case.
		void LowPass(const int32 bus, const std::size_t slot, const double cutoff, const double resonance, const double wet)
		{
			GlobalAudio::BusSetLowPassFilter(ToMixBus(bus), slot, cutoff, resonance, wet);
		}

		void HighPass(const int32 bus, const std::size_t slot, const double cutoff, const double resonance,
			const double wet)
		{
			GlobalAudio::BusSetHighPassFilter(ToMixBus(bus), slot, cutoff, resonance, wet);
		}

		// Same shape as the pass filters, but the two middle values are delay and decay.
		void Echo(const int32 bus, const std::size_t slot, const double delay, const double decay, const double wet)
		{
			GlobalAudio::BusSetEchoFilter(ToMixBus(bus), slot, delay, decay, wet);
		}

		// freeze comes first among the settings, ahead of the four doubles, in both the
		// declaration and the engine call.
		void Reverb(const int32 bus, const std::size_t slot, const bool freeze, const double roomSize, const double damp,
			const double width, const double wet)
		{
			GlobalAudio::BusSetReverbFilter(ToMixBus(bus), slot, freeze, roomSize, damp, width, wet);
		}

		// The one filter setter here without a wet value.
		void PitchShift(const int32 bus, const std::size_t slot, const double pitchShift)
		{
			GlobalAudio::BusSetPitchShiftFilter(ToMixBus(bus), slot, pitchShift);
		}
	}

	// MixBus, Duration and Array must be registered before this runs, because the declarations
	// name them.
	void RegisterGlobalAudio(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("GlobalAudio");
		// Wraps the shared convention: these are free or static functions without an object, hence
		// asCALL_CDECL.
		auto function = [engine](const char* declaration, const asSFuncPtr& f) {
			engine->RegisterGlobalFunction(declaration, f, asCALL_CDECL);
		};
		// Controls that involve no bus bind the engine's functions directly; those with a bus go
		// through the wrappers above for the conversion.
		function("size_t GetActiveVoiceCount()", asFUNCTION(GlobalAudio::GetActiveVoiceCount));
		function("void PauseAll()", asFUNCTION(GlobalAudio::PauseAll));
		function("void ResumeAll()", asFUNCTION(GlobalAudio::ResumeAll));
		function("double GetVolume()", asFUNCTION(GlobalAudio::GetVolume));
		function("void SetVolume(double)", asFUNCTION(GlobalAudio::SetVolume));
		function("void FadeVolume(double, const Duration& in)", asFUNCTION(GlobalAudio::FadeVolume));
		function("Array<float>@ GetSamples()", asFUNCTION(Samples));
		function("Array<float>@ BusGetSamples(MixBus busIndex)", asFUNCTION(BusSamples));
		function("double BusGetVolume(MixBus)", asFUNCTION(BusVolume));
		function("void BusSetVolume(MixBus, double)", asFUNCTION(SetBusVolume));
		function("void BusFadeVolume(MixBus, double, const Duration& in)", asFUNCTION(FadeBusVolume));
		function("void BusClearFilter(MixBus, size_t)", asFUNCTION(ClearFilter));
		// The script compiler supplies the default: a call with slot 0, cutoff 800.0 and resonance
		// 1.0 reaches LowPass with wet = 1.0.
		function("void BusSetLowPassFilter(MixBus busIndex, size_t filterIndex, double cutoffFrequency, double resonance, "
				 "double wet = 1.0)",
			asFUNCTION(LowPass));
		function("void BusSetHighPassFilter(MixBus busIndex, size_t filterIndex, double cutoffFrequency, "
				 "double resonance, double wet = 1.0)",
			asFUNCTION(HighPass));
		function("void BusSetEchoFilter(MixBus busIndex, size_t filterIndex, double delay, double decay, "
				 "double wet = 1.0)",
			asFUNCTION(Echo));
		function("void BusSetReverbFilter(MixBus busIndex, size_t filterIndex, bool freeze, double roomSize, "
				 "double damp, double width, double wet = 1.0)",
			asFUNCTION(Reverb));
		function("void BusSetPitchShiftFilter(MixBus busIndex, size_t filterIndex, double pitchShift)",
			asFUNCTION(PitchShift));
		// Takes no bus, so a script can ask this once before it sets up a pitch shift filter.
		function("bool SupportsPitchShift()", asFUNCTION(GlobalAudio::SupportsPitchShift));
		// Back to the global namespace; otherwise whatever is registered next would end up in
		// GlobalAudio::.
		engine->SetDefaultNamespace("");
	}
}
