#pragma once
#include <array>
#include <memory>
#include "engine/audio/mixer/MixerSource.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	struct SoundTouchFunctions;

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

		/// `soundTouch`: the pitch shifter's entry points, or null when the library is not available.
		explicit MixerBus(detail::Mixer& mixer, const SoundTouchFunctions* soundTouch = nullptr);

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

		[[nodiscard]] const detail::MixerBusSource& source() const noexcept { return m_source; }

		// ---- The filter kinds. Each setter updates a filter of its kind in place, or replaces another kind; a slot
		// of 8 or more and an argument that is not finite change nothing.

		/// Empties the slot.
		void clearFilter(std::size_t slot);

		void setLowPassFilter(std::size_t slot, double cutoff, double resonance, double wet);

		void setHighPassFilter(std::size_t slot, double cutoff, double resonance, double wet);

		/// An echo already there is replaced by a new one with an empty history. Delay in seconds.
		void setEchoFilter(std::size_t slot, double delay, double decay, double wet);

		void setReverbFilter(std::size_t slot, bool freeze, double roomSize, double damp, double width, double wet);

		/// Semitones; a pitch outside -12 .. 12 is ignored, and a new filter then shifts by 0.
		void setPitchShiftFilter(std::size_t slot, double pitch);

	private:
		detail::Mixer* m_mixer;

		const SoundTouchFunctions* m_soundTouch;

		uint32 m_busVoice = 0;

		std::array<std::unique_ptr<detail::IMixerFilter>, FilterSlots> m_filters;

		detail::MixerBusSource m_source;

		void setBiquad(std::size_t slot, bool highPass, double cutoff, double resonance, double wet);

		/// A filter of another kind in place of what the slot holds: null goes in first and the old filter is
		/// destroyed before the new one is installed.
		void replace(std::size_t slot, std::unique_ptr<detail::IMixerFilter> filter);

		void setAttribute(std::size_t slot, uint32 attribute, double value);
	};
}
