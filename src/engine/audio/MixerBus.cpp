#include "engine/audio/MixerBus.hpp"
#include "engine/audio/mixer/Mixer.hpp"

namespace vlk
{
	MixerBus::MixerBus(detail::Mixer& mixer)
		: m_mixer{ &mixer }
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
}
