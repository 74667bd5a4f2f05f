#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The parameters of a synthesised speech sound. A normal voice is 1330 Hz at speed 10.
	struct SpeechSynthParams
	{
		/// Speaking speed of the synthesiser.
		double baseSpeed = 10.0;

		/// Fall of the pitch over a sentence.
		double baseDeclination = 0.5;

		/// Relative play speed of the resulting sound.
		double playbackSpeed = 1.0;

		/// Base pitch in Hz.
		uint32 baseFrequency = 1330;

		/// The synthesiser's waveform number (espeak-ng has only its own).
		uint8 waveform = 0;
	};
}
