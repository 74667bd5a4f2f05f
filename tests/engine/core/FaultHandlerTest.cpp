// The names and the line the fault handler writes; the handler itself runs in child programs (window tests).
#include <csignal>
#include <string>
#include <gtest/gtest.h>
#include "engine/core/FaultHandler.hpp"
#include "engine/text/String.hpp"

using namespace vlk;

// A signal with its si_code and a flag for stack overflow, and the exception name that they must
// lead to.
struct FaultNameCase
{
	int signal;
	int code;
	bool overflow;
	const char* name;
};

class FaultNames : public testing::TestWithParam<FaultNameCase>
{};

TEST_P(FaultNames, MapToTheExceptionNames)
{
	// The mapping has two steps, from signal to numeric exception code and from code to name. The
	// name is then checked both as a C string and as an engine string.
	const uint32 code = detail::FaultExceptionCode(GetParam().signal, GetParam().code, GetParam().overflow);
	EXPECT_STREQ(detail::ExceptionCodeNameASCII(code), GetParam().name);
	EXPECT_EQ(detail::ExceptionCodeName(code).toUTF8(), GetParam().name);
}

// The flag in the second case turns a segmentation fault into a stack overflow. Both privileged
// forms of SIGILL share one name, and an unlisted code or signal falls back to the unknown name.
INSTANTIATE_TEST_SUITE_P(Faults, FaultNames,
	testing::Values(FaultNameCase{ SIGSEGV, SEGV_MAPERR, false, "EXCEPTION_ACCESS_VIOLATION" },
		FaultNameCase{ SIGSEGV, SEGV_ACCERR, true, "EXCEPTION_STACK_OVERFLOW" },
		FaultNameCase{ SIGBUS, BUS_ADRALN, false, "EXCEPTION_DATATYPE_MISALIGNMENT" },
		FaultNameCase{ SIGBUS, BUS_OBJERR, false, "EXCEPTION_IN_PAGE_ERROR" },
		FaultNameCase{ SIGILL, ILL_PRVOPC, false, "EXCEPTION_PRIV_INSTRUCTION" },
		FaultNameCase{ SIGILL, ILL_PRVREG, false, "EXCEPTION_PRIV_INSTRUCTION" },
		FaultNameCase{ SIGILL, ILL_ILLOPC, false, "EXCEPTION_ILLEGAL_INSTRUCTION" },
		FaultNameCase{ SIGFPE, FPE_INTDIV, false, "EXCEPTION_INT_DIVIDE_BY_ZERO" },
		FaultNameCase{ SIGFPE, FPE_INTOVF, false, "EXCEPTION_INT_OVERFLOW" },
		FaultNameCase{ SIGFPE, FPE_FLTDIV, false, "EXCEPTION_FLT_DIVIDE_BY_ZERO" },
		FaultNameCase{ SIGFPE, FPE_FLTOVF, false, "EXCEPTION_FLT_OVERFLOW" },
		FaultNameCase{ SIGFPE, FPE_FLTUND, false, "EXCEPTION_FLT_UNDERFLOW" },
		FaultNameCase{ SIGFPE, FPE_FLTRES, false, "EXCEPTION_FLT_INEXACT_RESULT" },
		FaultNameCase{ SIGFPE, FPE_FLTINV, false, "EXCEPTION_FLT_INVALID_OPERATION" },
		FaultNameCase{ SIGFPE, FPE_FLTSUB, false, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED" },
		FaultNameCase{ SIGFPE, 999, false, "Unknown Exception" },
		FaultNameCase{ SIGABRT, 0, false, "Unknown Exception" }));

// Looks names up by code directly, because some of these, such as the breakpoint, are reached by
// no signal in the cases above.
TEST(Faults, EveryWindowsCodeHasItsName)
{
	EXPECT_EQ(detail::ExceptionCodeName(0x80000003u), U"EXCEPTION_BREAKPOINT");
	EXPECT_EQ(detail::ExceptionCodeName(0xC0000025u), U"EXCEPTION_NONCONTINUABLE_EXCEPTION");
	EXPECT_EQ(detail::ExceptionCodeName(0xC0000092u), U"EXCEPTION_FLT_STACK_CHECK");
	EXPECT_EQ(detail::ExceptionCodeName(0xC00000FDu), U"EXCEPTION_STACK_OVERFLOW");
	EXPECT_EQ(detail::ExceptionCodeName(0x12345678u), U"Unknown Exception");
}

TEST(Faults, TheLineIsFormattedWithoutAllocating)
{
	// The caller supplies the buffer, so the line can be built inside a signal handler. There
	// malloc is not async-signal-safe and could deadlock if the fault struck within it.
	char line[192];
	std::size_t length = detail::FormatFaultLine(line, sizeof(line), 12034, "EXCEPTION_ACCESS_VIOLATION");
	EXPECT_EQ(std::string(line, length),
		"12034: [error]   \xF0\x9F\x9B\x91 Application terminated due to an exception `EXCEPTION_ACCESS_VIOLATION`\n");
	// Zero must still give one digit, which a loop that strips digits until nothing is left would
	// miss.
	length = detail::FormatFaultLine(line, sizeof(line), 0, "X");
	EXPECT_EQ(std::string(line, length).substr(0, 3), "0: ");
	// The largest 64-bit value has 20 digits, so the colon and the space bring the prefix to 22
	// characters.
	length = detail::FormatFaultLine(line, sizeof(line), 18446744073709551615ull, "X");
	EXPECT_EQ(std::string(line, length).substr(0, 22), "18446744073709551615: ");
	// A small buffer is cut, never overrun.
	char small[8] = {};
	// The size passed is 6 although the array has 8. All six bytes hold digits, with no terminator
	// among them, so the text must be read by its returned length.
	EXPECT_EQ(detail::FormatFaultLine(small, 6, 123456789, "X"), 6u);
	EXPECT_EQ(std::string(small, 6), "123456");
}
