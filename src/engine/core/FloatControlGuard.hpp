// velkor: internal
#pragma once
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The calling thread's floating-point control state: SSE's MXCSR (rounding, flush-to-zero, denormals-are-zero,
	/// exception masks and flags) and the x87 control word (rounding, precision, masks). Empty off x86-64.
	struct FloatControlState
	{
		uint32 mxcsr = 0;

		uint16 x87ControlWord = 0;

		[[nodiscard]] static FloatControlState Current() noexcept;

		/// Makes this the calling thread's state.
		void apply() const noexcept;

		[[nodiscard]] bool operator==(const FloatControlState&) const = default;
	};

	/// Puts the calling thread's floating-point control state back at the end of a scope as it was at its start.
	/// Libraries built with -ffast-math turn on flush-to-zero and denormals-are-zero in their start-up code, for the
	/// thread that loads them and every thread it starts later; a guard around the load keeps IEEE results there.
	class FloatControlGuard
	{
	public:
		FloatControlGuard() noexcept
			: m_saved{ FloatControlState::Current() }
		{}

		FloatControlGuard(const FloatControlGuard&) = delete;
		FloatControlGuard& operator=(const FloatControlGuard&) = delete;

		~FloatControlGuard() { m_saved.apply(); }

		[[nodiscard]] const FloatControlState& saved() const noexcept { return m_saved; }

	private:
		FloatControlState m_saved;
	};
}
