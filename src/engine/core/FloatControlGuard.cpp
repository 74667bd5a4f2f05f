/*
 * Reads and writes the calling thread's MXCSR and x87 control word; off x86-64, Current returns
 * zeros and apply does nothing.
 */
#include "engine/core/FloatControlGuard.hpp"
#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace vlk::detail
{
	FloatControlState FloatControlState::Current() noexcept
	{
		FloatControlState state;
#if defined(__x86_64__)
		state.mxcsr = _mm_getcsr();
		asm volatile("fnstcw %0" : "=m"(state.x87ControlWord));
#endif
		return state;
	}

	void FloatControlState::apply() const noexcept
	{
#if defined(__x86_64__)
		_mm_setcsr(mxcsr);
		asm volatile("fldcw %0" : : "m"(x87ControlWord));
#endif
	}
}
