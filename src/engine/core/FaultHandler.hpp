// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// The name of a structured-exception code ("EXCEPTION_ACCESS_VIOLATION", ...); "Unknown Exception" for others.
	[[nodiscard]] StringView ExceptionCodeName(uint32 code) noexcept;

	/// The same name as plain ASCII, for the fault handler.
	[[nodiscard]] const char* ExceptionCodeNameASCII(uint32 code) noexcept;

	/// The structured-exception code that stands for a fault signal with its si_code; `stackOverflow` tells a SIGSEGV
	/// in the guard region below the thread's stack. 0 (an unknown code) for anything else.
	[[nodiscard]] uint32 FaultExceptionCode(int signal, int code, bool stackOverflow) noexcept;

	/// Writes "{ms}: [error]   🛑 Application terminated due to an exception `{name}`\n" into the buffer without
	/// allocating; returns the length (cut at the capacity).
	std::size_t FormatFaultLine(char* buffer, std::size_t capacity, uint64 milliseconds, const char* name) noexcept;

	/// Installs the handlers of SIGSEGV, SIGBUS, SIGFPE and SIGILL and prepares the calling thread.
	void InstallFaultHandlers();

	/// Gives the calling thread an alternate signal stack and records its stack range, so that a fault is reported
	/// also after a stack overflow. Call once on every thread that runs engine code.
	void PrepareThreadForFaults();
}
