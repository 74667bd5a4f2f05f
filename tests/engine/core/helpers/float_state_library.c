/* A library whose start-up code changes the loading thread's floating-point control state, as one built with
   -ffast-math does (flush-to-zero, denormals-are-zero), and the x87 control word besides (round toward zero at
   24-bit precision). It tells what it set, so that a test knows the change happened. */
#include <xmmintrin.h>

static unsigned int g_mxcsr;
static unsigned short g_x87;

__attribute__((constructor)) static void ChangeFloatState(void)
{
	_mm_setcsr(_mm_getcsr() | 0x8040u);
	unsigned short x87;
	__asm__ volatile("fnstcw %0" : "=m"(x87));
	x87 = (unsigned short)((x87 & ~0x0F00u) | 0x0C00u);
	__asm__ volatile("fldcw %0" : : "m"(x87));
	g_mxcsr = _mm_getcsr();
	__asm__ volatile("fnstcw %0" : "=m"(g_x87));
}

unsigned int velkor_float_state_library_mxcsr(void)
{
	return g_mxcsr;
}

unsigned short velkor_float_state_library_x87(void)
{
	return g_x87;
}
