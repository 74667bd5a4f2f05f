/*
 * Decides whether a group of inputs and chords fires, asking the device components anew at each
 * call; sorting on construction makes the order and repetition of the given inputs irrelevant.
 */
#include "engine/input/InputGroup.hpp"
#include <algorithm>

namespace vlk
{
	bool InputChord::down() const
	{
		// Order matters: V held before Control goes down does not fire Control + V.
		return m_first.pressed() && m_second.down();
	}

	InputGroup::InputGroup(const Input input)
		: m_inputs{ input }
	{
		normalize();
	}

	InputGroup::InputGroup(const InputChord chord)
		: m_chords{ chord }
	{}

	InputGroup::InputGroup(const Array<Input>& inputs, const Array<InputChord>& chords)
		: m_inputs{ inputs },
		  m_chords{ chords }
	{
		normalize();
	}

	bool InputGroup::down() const
	{
		return std::any_of(m_inputs.begin(), m_inputs.end(), [](const Input& input) { return input.down(); }) ||
			std::any_of(m_chords.begin(), m_chords.end(), [](const InputChord& chord) { return chord.down(); });
	}

	void InputGroup::normalize()
	{
		std::sort(m_inputs.begin(), m_inputs.end());
		// std::unique drops only neighbouring duplicates, hence the sort first.
		m_inputs.erase(std::unique(m_inputs.begin(), m_inputs.end()), m_inputs.end());
	}
}
