/*
 * Steps the button states of one device from a bitset of held buttons. A second bitset remembers
 * which buttons still need a visit, and each step rebuilds it from the states it has just updated.
 */
#include "engine/input/InputStateTable.hpp"
#include <algorithm>

namespace vlk
{
	namespace
	{
		/// The bits of the last word that stand for buttons.
		[[nodiscard]] constexpr uint64 LastWordMask(const std::size_t count) noexcept
		{
			const std::size_t tail = (count % InputStateTable::WordBits);
			// A tail of 0 means a full word and is handled apart, as shifting by 64 is undefined.
			// For 70 buttons the tail is 6 and the mask 0x3F.
			return (tail == 0) ? ~uint64{ 0 } : ((uint64{ 1 } << tail) - 1);
		}
	}

	InputStateTable::InputStateTable(const std::size_t count, IClockSource* clock)
		: m_states(count, InputState{ clock }),
		  m_active(WordCount(count), uint64{ 0 }),
		  m_lastWordMask{ LastWordMask(count) },
		  m_clock{ clock }
	{}

	void InputStateTable::clear(const std::size_t index) noexcept
	{
		m_states[index].clear();
		// Marks the button for a visit, since only InputState::update lifts the cleared flag.
		m_active[index / WordBits] |= (uint64{ 1 } << (index % WordBits));
	}

	bool InputStateTable::update(const std::span<const uint64> held)
	{
		bool stepped = false;
		InputState* const states = m_states.data();
		uint64* const active = m_active.data();
		const std::size_t words = m_active.size();
		for (std::size_t word = 0; word < words; ++word)
		{
			uint64 now = (word < held.size()) ? held[word] : 0;
			if ((word + 1) == words)
			{
				// Stray bits past the last button would index beyond the states.
				now &= m_lastWordMask;
			}
			uint64 visit = (now | active[word]);
			if (visit == 0)
			{
				continue;
			}
			stepped = true;

			uint64 stillActive = 0;
			for (; visit != 0; visit &= (visit - 1))
			{
				const int bit = std::countr_zero(visit);
				InputState& state = states[(word * WordBits) + static_cast<std::size_t>(bit)];
				state.update(((now >> bit) & 1u) != 0);
				// A released button stays for one more step, which turns its `up` off and zeroes
				// its duration.
				if (state.pressed || state.up)
				{
					stillActive |= (uint64{ 1 } << bit);
				}
			}
			active[word] = stillActive;
		}
		return stepped;
	}

	void InputStateTable::resize(const std::size_t count)
	{
		if (count == m_states.size())
		{
			return;
		}
		m_states.resize(count, InputState{ m_clock });
		m_active.resize(WordCount(count), uint64{ 0 });
		m_lastWordMask = LastWordMask(count);
		if (!m_active.isEmpty())
		{
			// Dropped buttons leave no bits behind.
			m_active.back() &= m_lastWordMask;
		}
	}

	void InputStateTable::reset()
	{
		for (InputState& state : m_states)
		{
			state = InputState{ m_clock };
		}
		std::fill(m_active.begin(), m_active.end(), uint64{ 0 });
	}
}
