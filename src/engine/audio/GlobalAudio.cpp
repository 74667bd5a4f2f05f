/*
 * Free functions that forward to the engine's audio component, so callers need not fetch it or
 * check that it exists. Each call looks the component up afresh through one helper and keeps no
 * state here. Without a component, setters and other commands do nothing and queries return zero,
 * false or an empty array. Arguments pass through unchanged, so range checks on volumes, buses and
 * filter slots are left to the component.
 */
#include "engine/audio/GlobalAudio.hpp"
#include "engine/audio/IVelkorAudio.hpp"
#include "engine/core/component/EngineComponents.hpp"

namespace vlk::GlobalAudio
{
	namespace
	{
		// Availability is tested before the component is fetched, so a call made while the engine
		// is not available gets null instead of reaching for it. The pointer is used within the
		// one call and not stored.
		[[nodiscard]] IVelkorAudio* Component()
		{
			return detail::EngineAvailable() ? VELKOR_ENGINE(Audio) : nullptr;
		}
	}

	std::size_t GetActiveVoiceCount()
	{
		const IVelkorAudio* audio = Component();
		return audio ? audio->getActiveVoiceCount() : 0;
	}

	void PauseAll()
	{
		if (IVelkorAudio* audio = Component())
		{
			audio->PauseAll();
		}
	}

	void ResumeAll()
	{
		if (IVelkorAudio* audio = Component())
		{
			audio->ResumeAll();
		}
	}

	// 0.0 also stands for a missing component, so callers can't tell that from a silent master
	// volume.
	double GetVolume()
	{
		const IVelkorAudio* audio = Component();
		return audio ? audio->GetVolume() : 0.0;
	}

	void SetVolume(const double volume)
	{
		if (IVelkorAudio* audio = Component())
		{
			audio->SetVolume(volume);
		}
	}

	void FadeVolume(const double volume, const Duration& time)
	{
		if (IVelkorAudio* audio = Component())
		{
			audio->FadeVolume(volume, time);
		}
	}

	Array<float> GetSamples()
	{
		const IVelkorAudio* audio = Component();
		return audio ? audio->GetSamples() : Array<float>{};
	}

	Array<float> BusGetSamples(const MixBus busIndex)
	{
		const IVelkorAudio* audio = Component();
		return audio ? audio->BusGetSamples(busIndex) : Array<float>{};
	}

	double BusGetVolume(const MixBus busIndex)
	{
		const IVelkorAudio* audio = Component();
		return audio ? audio->BusGetVolume(busIndex) : 0.0;
	}

	// Without a component the volume is dropped, not kept for when one appears.
	void BusSetVolume(const MixBus busIndex, const double volume)
	{
		if (IVelkorAudio* audio = Component())
		{
			audio->BusSetVolume(busIndex, volume);
		}
	}

	void BusFadeVolume(const MixBus busIndex, const double volume, const Duration& time)
	{
		if (IVelkorAudio* audio = Component())
		{
			audio->BusFadeVolume(busIndex, volume, time);
		}
	}

	void BusClearFilter(const MixBus busIndex, const std::size_t filterIndex)
	{
		if (IVelkorAudio* audio = Component())
		{
			audio->BusClearFilter(busIndex, filterIndex);
		}
	}

	void BusSetLowPassFilter(const MixBus busIndex, const std::size_t filterIndex, const double cutoffFrequency,
		const double resonance, const double wet)
	{
		if (IVelkorAudio* audio = Component())
		{
			audio->BusSetLowPassFilter(busIndex, filterIndex, cutoffFrequency, resonance, wet);
		}
	}

	void BusSetHighPassFilter(const MixBus busIndex, const std::size_t filterIndex, const double cutoffFrequency,
		const double resonance, const double wet)
	{
		if (IVelkorAudio* audio = Component())
		{
			audio->BusSetHighPassFilter(busIndex, filterIndex, cutoffFrequency, resonance, wet);
		}
	}

	void BusSetEchoFilter(const MixBus busIndex, const std::size_t filterIndex, const double delay, const double decay,
		const double wet)
	{
		if (IVelkorAudio* audio = Component())
		{
			audio->BusSetEchoFilter(busIndex, filterIndex, delay, decay, wet);
		}
	}

	void BusSetReverbFilter(const MixBus busIndex, const std::size_t filterIndex, const bool freeze,
		const double roomSize, const double damp, const double width, const double wet)
	{
		if (IVelkorAudio* audio = Component())
		{
			audio->BusSetReverbFilter(busIndex, filterIndex, freeze, roomSize, damp, width, wet);
		}
	}

	void BusSetPitchShiftFilter(const MixBus busIndex, const std::size_t filterIndex, const double pitchShift)
	{
		if (IVelkorAudio* audio = Component())
		{
			audio->BusSetPitchShiftFilter(busIndex, filterIndex, pitchShift);
		}
	}

	// The null test comes first and short-circuits, so a missing component reads as no support.
	bool SupportsPitchShift()
	{
		const IVelkorAudio* audio = Component();
		return audio && audio->SupportsPitchShift();
	}
}
