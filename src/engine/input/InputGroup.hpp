#pragma once
#include "engine/core/Array.hpp"
#include "engine/input/Input.hpp"

namespace vlk
{
	/// Two inputs pressed together: the first held while the second goes down (Control + V).
	class InputChord
	{
	public:
		constexpr InputChord(const Input first, const Input second) noexcept
			: m_first{ first },
			  m_second{ second }
		{}

		[[nodiscard]] constexpr Input first() const noexcept { return m_first; }

		[[nodiscard]] constexpr Input second() const noexcept { return m_second; }

		/// The first input is held and the second went down in this frame.
		[[nodiscard]] bool down() const;

		[[nodiscard]] friend constexpr bool operator==(const InputChord&, const InputChord&) noexcept = default;

	private:
		Input m_first;

		Input m_second;
	};

	namespace detail
	{
		using vlk::InputChord;
	}

	/// A set of inputs and chords that trigger one action: down when any input or, failing that, any chord is down.
	/// The inputs are kept sorted by their 32-bit value and without duplicates.
	class InputGroup
	{
	public:
		InputGroup() = default;

		InputGroup(Input input);

		InputGroup(InputChord chord);

		/// Several inputs and chords at once.
		explicit InputGroup(const Array<Input>& inputs, const Array<InputChord>& chords = {});

		[[nodiscard]] const Array<Input>& inputs() const noexcept { return m_inputs; }

		[[nodiscard]] const Array<InputChord>& chords() const noexcept { return m_chords; }

		/// Any input went down in this frame, or else any chord fired; false for an empty group.
		[[nodiscard]] bool down() const;

	private:
		Array<Input> m_inputs;

		Array<InputChord> m_chords;

		void normalize();
	};
}
