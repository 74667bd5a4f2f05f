#pragma once
#include <array>
#include <memory>
#include "engine/audio/mixer/MixerSource.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	namespace detail
	{
		class Mixer;
	}

	/// A mix bus: its own voice on the master output carries the bus volume, and eight filter slots run on what it
	/// mixed.
	class MixerBus
	{
	public:
		static constexpr std::size_t FilterSlots = detail::MixerBusSource::FilterSlots;

		explicit MixerBus(detail::Mixer& mixer);

		MixerBus(const MixerBus&) = delete;
		MixerBus& operator=(const MixerBus&) = delete;

		/// The filters go first, then the bus (which stops its voice and every voice on it).
		~MixerBus();

		/// Starts a voice of the source on this bus; 0 when the bus has no voice or no slot is free.
		uint32 play(detail::MixerSource& source, double volume, double pan, bool paused);

		[[nodiscard]] uint32 busVoice() const noexcept { return m_busVoice; }

		/// Puts a filter into a slot (below 8), destroying the one it held; null empties the slot.
		void setFilter(std::size_t slot, std::unique_ptr<detail::IMixerFilter> filter);

		[[nodiscard]] detail::IMixerFilter* filter(std::size_t slot) const noexcept;

	private:
		detail::Mixer* m_mixer;

		uint32 m_busVoice = 0;

		std::array<std::unique_ptr<detail::IMixerFilter>, FilterSlots> m_filters;

		detail::MixerBusSource m_source;
	};
}
