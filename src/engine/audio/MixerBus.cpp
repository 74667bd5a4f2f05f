// The audio component's buses: a bus source with its own voice on the master, and the setters of its eight filter
// slots. A filter of the kind a slot holds already takes the new parameters through the mixer lock and keeps its
// state (a reverb's tail, a biquad's history). Another kind replaces it, as does every echo update (its delay line
// has the delay's length): the mixer swaps the pointer under its lock, and the old filter is destroyed after that.
#include "engine/audio/MixerBus.hpp"
#include <cmath>
#include "engine/audio/filter/BiquadFilter.hpp"
#include "engine/audio/filter/CustomFilter.hpp"
#include "engine/audio/filter/EchoFilter.hpp"
#include "engine/audio/filter/ReverbFilter.hpp"
#include "engine/audio/mixer/Mixer.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] bool AllFinite(std::initializer_list<double> values) noexcept
		{
			for (const double value : values)
			{
				if (!std::isfinite(value))
				{
					return false;
				}
			}
			return true;
		}
	}

	MixerBus::MixerBus(detail::Mixer& mixer, const SoundTouchFunctions* soundTouch)
		: m_mixer{ &mixer },
		  m_soundTouch{ soundTouch }
	{
		m_busVoice = m_mixer->play(m_source, m_source.defaultVolume(), 0.0, false);
	}

	MixerBus::~MixerBus()
	{
		for (std::size_t slot = 0; slot < FilterSlots; ++slot)
		{
			setFilter(slot, nullptr);
		}
		m_mixer->stopSource(m_source);
	}

	uint32 MixerBus::play(detail::MixerSource& source, const double volume, const double pan, const bool paused)
	{
		return (m_busVoice == 0) ? 0 : m_mixer->play(source, volume, pan, paused, m_busVoice);
	}

	void MixerBus::setFilter(const std::size_t slot, std::unique_ptr<detail::IMixerFilter> filter)
	{
		if (FilterSlots <= slot)
		{
			return;
		}
		// Swapped under the mixer lock, destroyed outside it once the device no longer sees it.
		m_mixer->swapBusFilter(m_source, slot, filter.get());
		m_filters[slot] = std::move(filter);
	}

	detail::IMixerFilter* MixerBus::filter(const std::size_t slot) const noexcept
	{
		return (slot < FilterSlots) ? m_filters[slot].get() : nullptr;
	}

	void MixerBus::replace(const std::size_t slot, std::unique_ptr<detail::IMixerFilter> filter)
	{
		if (m_filters[slot])
		{
			setFilter(slot, nullptr);
		}
		setFilter(slot, std::move(filter));
	}

	void MixerBus::setAttribute(const std::size_t slot, const uint32 attribute, const double value)
	{
		m_mixer->setBusFilterAttribute(m_source, slot, attribute, value);
	}

	void MixerBus::clearFilter(const std::size_t slot)
	{
		if ((slot < FilterSlots) && m_filters[slot])
		{
			setFilter(slot, nullptr);
		}
	}

	void MixerBus::setBiquad(
		const std::size_t slot, const bool highPass, const double cutoff, const double resonance, const double wet)
	{
		using detail::BiquadFilter;
		if ((FilterSlots <= slot) || !AllFinite({ cutoff, resonance, wet }))
		{
			return;
		}
		// Low-pass and high-pass are one kind: the object stays and switches from the next block.
		if (dynamic_cast<BiquadFilter*>(m_filters[slot].get()))
		{
			setAttribute(slot, BiquadFilter::TypeAttribute, highPass ? 1.0 : 0.0);
			setAttribute(slot, BiquadFilter::Cutoff, cutoff);
			setAttribute(slot, BiquadFilter::Resonance, resonance);
		}
		else
		{
			replace(slot, std::make_unique<BiquadFilter>(
							  highPass ? BiquadFilter::Type::HighPass : BiquadFilter::Type::LowPass, cutoff, resonance, wet));
		}
		setAttribute(slot, BiquadFilter::Wet, wet);
	}

	void MixerBus::setLowPassFilter(const std::size_t slot, const double cutoff, const double resonance, const double wet)
	{
		setBiquad(slot, false, cutoff, resonance, wet);
	}

	void MixerBus::setHighPassFilter(
		const std::size_t slot, const double cutoff, const double resonance, const double wet)
	{
		setBiquad(slot, true, cutoff, resonance, wet);
	}

	void MixerBus::setEchoFilter(const std::size_t slot, const double delay, const double decay, const double wet)
	{
		if ((FilterSlots <= slot) || !AllFinite({ delay, decay, wet }))
		{
			return;
		}
		// The delay line is sized by the delay: an update is a new echo, its history empty.
		replace(slot, std::make_unique<detail::EchoFilter>(delay, decay, wet, m_mixer->sampleRate()));
		setAttribute(slot, detail::EchoFilter::Wet, wet);
	}

	void MixerBus::setReverbFilter(const std::size_t slot, const bool freeze, const double roomSize, const double damp,
		const double width, const double wet)
	{
		using detail::ReverbFilter;
		if ((FilterSlots <= slot) || !AllFinite({ roomSize, damp, width, wet }))
		{
			return;
		}
		if (dynamic_cast<ReverbFilter*>(m_filters[slot].get()))
		{
			setAttribute(slot, ReverbFilter::Freeze, freeze ? 1.0 : 0.0);
			setAttribute(slot, ReverbFilter::RoomSize, roomSize);
			setAttribute(slot, ReverbFilter::Damp, damp);
			setAttribute(slot, ReverbFilter::Width, width);
		}
		else
		{
			replace(slot, std::make_unique<ReverbFilter>(freeze, roomSize, damp, width, wet, m_mixer->sampleRate()));
		}
		setAttribute(slot, ReverbFilter::Wet, wet);
	}

	void MixerBus::setPitchShiftFilter(const std::size_t slot, const double pitch)
	{
		using detail::CustomFilter;
		if ((FilterSlots <= slot) || !std::isfinite(pitch))
		{
			return;
		}
		const bool inRange = CustomFilter::InRange(pitch);
		if (auto* shifter = dynamic_cast<CustomFilter*>(m_filters[slot].get()))
		{
			if (inRange)
			{
				shifter->setPitch(float(pitch));
				setAttribute(slot, CustomFilter::Pitch, float(pitch));
			}
		}
		else
		{
			replace(slot, std::make_unique<CustomFilter>(m_soundTouch, m_mixer->sampleRate(), inRange ? float(pitch) : 0.0f));
		}
		setAttribute(slot, CustomFilter::Wet, 1.0);
	}
}
