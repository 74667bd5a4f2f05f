// The report of a fatal fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL): one line in the engine log's format that names the
// fault by the structured-exception code Windows would give it, then the end of the process with 128 + the signal.
// The process entry installs the handlers, and every thread that runs engine code prepares itself (an alternate
// signal stack and its stack range), so that a stack overflow is told apart and still reported. The handler runs in
// signal context: it calls only the clock, write and _exit, and reads only thread-local integers and constant tables.
#include "engine/core/FaultHandler.hpp"
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>
#include "engine/core/Time.hpp"

namespace vlk::detail
{
	namespace
	{
		struct CodeName
		{
			uint32 code;
			const char32_t* name;
			const char* ascii;
		};

#define VLK_EXCEPTION_CODE(code, name) \
	CodeName \
	{ \
		code, U## #name, #name \
	}

		constexpr CodeName CodeNames[] = {
			VLK_EXCEPTION_CODE(0x80000002u, EXCEPTION_DATATYPE_MISALIGNMENT),
			VLK_EXCEPTION_CODE(0x80000003u, EXCEPTION_BREAKPOINT),
			VLK_EXCEPTION_CODE(0x80000004u, EXCEPTION_SINGLE_STEP),
			VLK_EXCEPTION_CODE(0xC0000005u, EXCEPTION_ACCESS_VIOLATION),
			VLK_EXCEPTION_CODE(0xC0000006u, EXCEPTION_IN_PAGE_ERROR),
			VLK_EXCEPTION_CODE(0xC000001Du, EXCEPTION_ILLEGAL_INSTRUCTION),
			VLK_EXCEPTION_CODE(0xC0000025u, EXCEPTION_NONCONTINUABLE_EXCEPTION),
			VLK_EXCEPTION_CODE(0xC0000026u, EXCEPTION_INVALID_DISPOSITION),
			VLK_EXCEPTION_CODE(0xC000008Cu, EXCEPTION_ARRAY_BOUNDS_EXCEEDED),
			VLK_EXCEPTION_CODE(0xC000008Du, EXCEPTION_FLT_DENORMAL_OPERAND),
			VLK_EXCEPTION_CODE(0xC000008Eu, EXCEPTION_FLT_DIVIDE_BY_ZERO),
			VLK_EXCEPTION_CODE(0xC000008Fu, EXCEPTION_FLT_INEXACT_RESULT),
			VLK_EXCEPTION_CODE(0xC0000090u, EXCEPTION_FLT_INVALID_OPERATION),
			VLK_EXCEPTION_CODE(0xC0000091u, EXCEPTION_FLT_OVERFLOW),
			VLK_EXCEPTION_CODE(0xC0000092u, EXCEPTION_FLT_STACK_CHECK),
			VLK_EXCEPTION_CODE(0xC0000093u, EXCEPTION_FLT_UNDERFLOW),
			VLK_EXCEPTION_CODE(0xC0000094u, EXCEPTION_INT_DIVIDE_BY_ZERO),
			VLK_EXCEPTION_CODE(0xC0000095u, EXCEPTION_INT_OVERFLOW),
			VLK_EXCEPTION_CODE(0xC0000096u, EXCEPTION_PRIV_INSTRUCTION),
			VLK_EXCEPTION_CODE(0xC00000FDu, EXCEPTION_STACK_OVERFLOW),
		};

#undef VLK_EXCEPTION_CODE

		[[nodiscard]] const CodeName* FindCode(const uint32 code) noexcept
		{
			for (const CodeName& entry : CodeNames)
			{
				if (entry.code == code)
				{
					return &entry;
				}
			}
			return nullptr;
		}

		// The calling thread's stack: its lowest usable address and the size of the guard region below it. Plain
		// thread-local integers, so that the handler reads them without any initialisation step.
		thread_local uintptr_t t_stackLow = 0;
		thread_local uintptr_t t_guardSize = 0;

		// The guard page of a thread is only the first page hit: a large frame can skip over it, and the main
		// thread's stack has the kernel's guard gap below it. A fault this far below the stack counts as overflow.
		constexpr uintptr_t GuardReach = (1u << 20);

		[[nodiscard]] bool InStackGuard(const void* address) noexcept
		{
			const uintptr_t low = t_stackLow;
			if (low == 0)
			{
				return false;
			}
			const uintptr_t a = reinterpret_cast<uintptr_t>(address);
			const uintptr_t reach = t_guardSize + GuardReach;
			const uintptr_t bottom = (low > reach) ? (low - reach) : 0;
			// A few pages above the recorded low end too: the main thread's recorded range is an estimate.
			return (bottom <= a) && (a < low + 16 * 4096);
		}

		void OnFault(const int signal, siginfo_t* info, void*)
		{
			const bool overflow = (signal == SIGSEGV) && InStackGuard(info->si_addr);
			const char* name = ExceptionCodeNameASCII(FaultExceptionCode(signal, info->si_code, overflow));
			char line[192];
			const std::size_t length = FormatFaultLine(line, sizeof(line), Time::GetMillisec(), name);
			for (std::size_t done = 0; done < length;)
			{
				const ssize_t written = ::write(STDERR_FILENO, line + done, length - done);
				if (written <= 0)
				{
					break;
				}
				done += static_cast<std::size_t>(written);
			}
			// Resuming after a fault is not safe: end the process with the signal's conventional status.
			::_exit(128 + signal);
		}

		[[nodiscard]] std::size_t AlternateStackSize() noexcept
		{
			const long minimum = ::sysconf(_SC_MINSIGSTKSZ);
			return std::max<std::size_t>(64 * 1024, (minimum > 0) ? static_cast<std::size_t>(minimum) * 4 : 0);
		}
	}

	StringView ExceptionCodeName(const uint32 code) noexcept
	{
		const CodeName* entry = FindCode(code);
		return entry ? StringView{ entry->name } : StringView{ U"Unknown Exception" };
	}

	const char* ExceptionCodeNameASCII(const uint32 code) noexcept
	{
		const CodeName* entry = FindCode(code);
		return entry ? entry->ascii : "Unknown Exception";
	}

	uint32 FaultExceptionCode(const int signal, const int code, const bool stackOverflow) noexcept
	{
		switch (signal)
		{
		case SIGSEGV:
			return stackOverflow ? 0xC00000FDu : 0xC0000005u;
		case SIGBUS:
			return (code == BUS_ADRALN) ? 0x80000002u : 0xC0000006u;
		case SIGILL:
			return ((code == ILL_PRVOPC) || (code == ILL_PRVREG)) ? 0xC0000096u : 0xC000001Du;
		case SIGFPE:
			switch (code)
			{
			case FPE_INTDIV:
				return 0xC0000094u;
			case FPE_INTOVF:
				return 0xC0000095u;
			case FPE_FLTDIV:
				return 0xC000008Eu;
			case FPE_FLTOVF:
				return 0xC0000091u;
			case FPE_FLTUND:
				return 0xC0000093u;
			case FPE_FLTRES:
				return 0xC000008Fu;
			case FPE_FLTINV:
				return 0xC0000090u;
			case FPE_FLTSUB:
				return 0xC000008Cu;
			default:
				return 0;
			}
		default:
			return 0;
		}
	}

	std::size_t FormatFaultLine(
		char* buffer, const std::size_t capacity, uint64 milliseconds, const char* name) noexcept
	{
		std::size_t length = 0;
		const auto append = [&](const char* text, std::size_t size) {
			const std::size_t n = std::min(size, capacity - length);
			std::memcpy(buffer + length, text, n);
			length += n;
		};

		char digits[20];
		std::size_t count = 0;
		do
		{
			digits[sizeof(digits) - 1 - count] = static_cast<char>('0' + (milliseconds % 10));
			milliseconds /= 10;
			++count;
		} while ((milliseconds != 0) && (count < sizeof(digits)));
		append(digits + sizeof(digits) - count, count);

		static constexpr char Prefix[] = ": [error]   \xF0\x9F\x9B\x91 Application terminated due to an exception `";
		append(Prefix, sizeof(Prefix) - 1);
		append(name, std::strlen(name));
		append("`\n", 2);
		return length;
	}

	void InstallFaultHandlers()
	{
		// The clock's start reading exists before any handler can run.
		(void)Time::GetMillisec();

		struct sigaction action
		{};
		action.sa_sigaction = &OnFault;
		action.sa_flags = SA_SIGINFO | SA_ONSTACK;
		sigemptyset(&action.sa_mask);
		for (const int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL })
		{
			::sigaction(signal, &action, nullptr);
		}
		PrepareThreadForFaults();
	}

	void PrepareThreadForFaults()
	{
		pthread_attr_t attributes;
		if (::pthread_getattr_np(::pthread_self(), &attributes) == 0)
		{
			void* address = nullptr;
			std::size_t size = 0;
			std::size_t guard = 0;
			if (::pthread_attr_getstack(&attributes, &address, &size) == 0)
			{
				t_stackLow = reinterpret_cast<uintptr_t>(address);
			}
			if (::pthread_attr_getguardsize(&attributes, &guard) == 0)
			{
				t_guardSize = guard;
			}
			::pthread_attr_destroy(&attributes);
		}

		stack_t current{};
		if ((::sigaltstack(nullptr, &current) == 0) && !(current.ss_flags & SS_DISABLE))
		{
			return;
		}

		// The stack lives as long as the thread may fault; it is left to the process's end.
		const std::size_t size = AlternateStackSize();
		void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
		if (memory == MAP_FAILED)
		{
			return;
		}
		stack_t stack{};
		stack.ss_sp = memory;
		stack.ss_size = size;
		if (::sigaltstack(&stack, nullptr) != 0)
		{
			::munmap(memory, size);
		}
	}
}
