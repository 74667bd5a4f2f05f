#pragma once
#include <cstddef>
#include "engine/audio/MixBus.hpp"
#include "engine/core/Array.hpp"
#include "engine/core/Duration.hpp"

namespace vlk::GlobalAudio
{
	/// Voices mixed in the last block, the buses' own voices included.
	[[nodiscard]] std::size_t GetActiveVoiceCount();

	/// Pauses, or unpauses, every voice: sounds, one-shots, speech and the buses' own voices. ResumeAll also
	/// resumes voices paused one by one.
	void PauseAll();
	void ResumeAll();

	/// The master volume, as it moves during a fade.
	[[nodiscard]] double GetVolume();

	/// At once, cancelling a running fade.
	void SetVolume(double volume);

	/// Linear from the current volume; a time of 0 or less, or the volume it has, sets at once.
	void FadeVolume(double volume, const Duration& time);

	/// The master output's last 256 frames as (left + right) / 2, oldest first.
	[[nodiscard]] Array<float> GetSamples();

	/// A bus's last 256 frames after its filters; empty for an index above 3 or a bus not created yet.
	[[nodiscard]] Array<float> BusGetSamples(MixBus busIndex);

	/// The bus voice's volume; 0 for a bus not created yet (a new bus starts at 1.0).
	[[nodiscard]] double BusGetVolume(MixBus busIndex);

	/// Set or fade the bus voice's volume, the bus created if needed.
	void BusSetVolume(MixBus busIndex, double volume);
	void BusFadeVolume(MixBus busIndex, double volume, const Duration& time);

	/// Empties filter slot `filterIndex` of an existing bus (below 8).
	void BusClearFilter(MixBus busIndex, std::size_t filterIndex);

	/// The filter setters do nothing for a filter index above 7; otherwise they create the bus if needed and put
	/// a filter of the kind into the slot, or update the one there.
	void BusSetLowPassFilter(
		MixBus busIndex, std::size_t filterIndex, double cutoffFrequency, double resonance, double wet = 1.0);
	void BusSetHighPassFilter(
		MixBus busIndex, std::size_t filterIndex, double cutoffFrequency, double resonance, double wet = 1.0);
	void BusSetEchoFilter(MixBus busIndex, std::size_t filterIndex, double delay, double decay, double wet = 1.0);
	void BusSetReverbFilter(MixBus busIndex, std::size_t filterIndex, bool freeze, double roomSize, double damp,
		double width, double wet = 1.0);
	void BusSetPitchShiftFilter(MixBus busIndex, std::size_t filterIndex, double pitchShift);

	/// Whether the pitch-shift library is loaded with all its entry points.
	[[nodiscard]] bool SupportsPitchShift();
}
