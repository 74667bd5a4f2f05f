// velkor: internal
#pragma once
#include <bit>
#include <cstddef>
#include <span>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/input/InputState.hpp"

namespace vlk
{
	/// The states of one device's buttons, stepped once per frame. A button at rest (released before the last step
	/// and not cleared since) would come out of a step exactly as it is, so a step visits only the buttons that are
	/// held now or not at rest: a frame with nothing held costs nothing per button.
	class InputStateTable
	{
	public:
		/// Button bits, bit i of word i / 64 for button i.
		static constexpr std::size_t WordBits = 64;

		[[nodiscard]] static constexpr std::size_t WordCount(const std::size_t buttons) noexcept
		{
			return (buttons + WordBits - 1) / WordBits;
		}

		explicit InputStateTable(std::size_t count = 0, IClockSource* clock = nullptr);

		[[nodiscard]] std::size_t size() const noexcept { return m_states.size(); }

		[[nodiscard]] const InputState& operator[](std::size_t index) const noexcept { return m_states[index]; }

		/// Hides the button until the next step.
		void clear(std::size_t index) noexcept;

		/// One frame: button i is held when bit i of `held` is set (missing words count as 0). False when every
		/// button was at rest and stays so: nothing changed, nothing is active.
		bool update(std::span<const uint64> held);

		/// The buttons pressed or released in the last step, as bits; a clear since then adds its button.
		[[nodiscard]] std::span<const uint64> active() const noexcept { return m_active; }

		/// Calls f(index) for each button of `active()`, in index order.
		template <class Function>
		void forEachActive(Function&& f) const
		{
			for (std::size_t word = 0; word < m_active.size(); ++word)
			{
				for (uint64 bits = m_active[word]; bits != 0; bits &= (bits - 1))
				{
					f((word * WordBits) + static_cast<std::size_t>(std::countr_zero(bits)));
				}
			}
		}

		/// Keeps the first `count` states; new ones are fresh.
		void resize(std::size_t count);

		/// Every button fresh.
		void reset();

	private:
		Array<InputState> m_states;

		/// Buttons not at rest.
		Array<uint64> m_active;

		/// The bits of m_active's last word that stand for buttons.
		uint64 m_lastWordMask = ~uint64{ 0 };

		IClockSource* m_clock = nullptr;
	};
}
