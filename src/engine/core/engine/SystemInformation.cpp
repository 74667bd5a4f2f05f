// What the start-up log says about the machine, and the queries behind it: the CPU (cpu_features, read during static
// initialisation), the kernel release, the processor counts from sysfs, the memory from /proc and the displays SDL
// knows. CSystem::init writes the lines (LogStartupInformation) and its destructor the termination lines. Nothing here
// starts SDL's video; a value that cannot be read is 0.
#include "engine/core/engine/SystemInformation.hpp"
#include <SDL2/SDL.h>
#include <cpu_features/cpuinfo_x86.h>
#include <fstream>
#include <set>
#include <string>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <utility>
#include "engine/core/DateTime.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/Version.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		// Packs the feature flags into one word by their place in the list: sse is bit 0, avx2 bit
		// 7, avx512vl bit 17. The order is a contract with CPUFeatureBit, so a new flag has to
		// take the same position in both.
		[[nodiscard]] CPUInfoRecord ReadCPUInfo()
		{
			const cpu_features::X86Info info = cpu_features::GetX86Info();
			const cpu_features::X86Features& f = info.features;
			const bool bits[] = { f.sse != 0, f.sse2 != 0, f.sse3 != 0, f.ssse3 != 0, f.sse4_1 != 0, f.sse4_2 != 0,
				f.avx != 0, f.avx2 != 0, f.fma3 != 0, f.f16c != 0, f.popcnt != 0, f.bmi1 != 0, f.bmi2 != 0, f.aes != 0,
				f.avx512f != 0, f.avx512bw != 0, f.avx512dq != 0, f.avx512vl != 0 };

			CPUInfoRecord record;
			for (std::size_t i = 0; i < std::size(bits); ++i)
			{
				// The one is widened to 64 bits before the shift, so the list can grow past 32
				// entries without the shift overflowing.
				record.features |= (bits[i] ? (uint64{ 1 } << i) : 0);
			}
			record.family = info.family;
			record.model = info.model;
			record.stepping = info.stepping;
			record.vendor = TextCodec::FromANSI(info.vendor);
			record.brand = TextCodec::FromANSI(info.brand_string);
			// Processors may pad their brand string with spaces, which would otherwise show up in
			// the log line.
			record.brand.trim();
			return record;
		}

		// Read during static initialisation, before anything else of the engine runs.
		const CPUInfoRecord g_cpuInfo = ReadCPUInfo();

		// Reads one leading number from a small sysfs file. A file that cannot be opened and one
		// that does not start with a number both give false.
		[[nodiscard]] bool ReadUnsigned(const std::string& path, uint64& value)
		{
			std::ifstream file{ path };
			return static_cast<bool>(file >> value);
		}

		/// The kB value of a "Name:   1234 kB" line of a /proc file.
		[[nodiscard]] bool ReadProcKilobytes(const char* path, const std::string_view name, uint64& bytes)
		{
			std::ifstream file{ path };
			std::string line;
			while (std::getline(file, line))
			{
				// The colon must follow the name directly, so a longer name that merely begins
				// with this one does not match. The size test comes first to keep the index inside
				// the line.
				if (line.starts_with(name) && (line.size() > name.size()) && (line[name.size()] == ':'))
				{
					// The search starts behind the name, so a digit within the name itself is
					// never taken for the value.
					const std::size_t digits = line.find_first_of("0123456789", name.size());
					if (digits == std::string::npos)
					{
						return false;
					}
					// The kernel's kB here means 1024 bytes: "1234 kB" gives 1263616.
					bytes = std::stoull(line.substr(digits)) * 1024;
					return true;
				}
			}
			return false;
		}
	}

	const CPUInfoRecord& CPUInfo() noexcept
	{
		return g_cpuInfo;
	}

	// Every run of digits counts, whatever stands between the runs, and reading stops after the
	// fourth. "6.1.0-18-amd64" therefore ends at 18 and never reaches the 64, while "6.9.3-amd64"
	// gives 6.9.3.64.
	std::array<uint32, 4> ParseKernelRelease(const char* release) noexcept
	{
		std::array<uint32, 4> version{};
		std::size_t index = 0;
		for (const char* p = release; *p && (index < version.size());)
		{
			if (('0' <= *p) && (*p <= '9'))
			{
				uint64 value = 0;
				// This loop moves the outer loop's pointer past the whole number, which is why the
				// outer loop has no step of its own.
				for (; ('0' <= *p) && (*p <= '9'); ++p)
				{
					value = (value * 10 + static_cast<uint64>(*p - '0'));
					// Clamping after each digit, not once at the end, keeps the next
					// multiplication by ten within 64 bits. 4294967296 becomes 4294967295 and
					// stays there however many digits follow.
					value = (value > UINT32_MAX) ? UINT32_MAX : value;
				}
				version[index++] = static_cast<uint32>(value);
			}
			else
			{
				++p;
			}
		}
		return version;
	}

	std::array<uint32, 4> GetOSVersion()
	{
		utsname name{};
		if (::uname(&name) != 0)
		{
			return {};
		}
		return ParseKernelRelease(name.release);
	}

	ProcessorCountRecord ProcessorCounts()
	{
		ProcessorCountRecord counts;
		const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
		counts.logicalProcessors = (online > 0) ? static_cast<uint32>(online) : 0;

		std::set<uint64> packages;
		// Core ids may repeat from one package to the next, so a core is identified by the pair.
		// Two packages with cores 0 to 3 and two threads per core give 16 logical processors, 8
		// pairs and 2 packages.
		std::set<std::pair<uint64, uint64>> cores;
		// Walks the configured CPUs, not just the online ones, since online CPUs need not have
		// consecutive numbers. If sysconf fails with -1, the loop does not run and both topology
		// counts stay 0.
		const long configured = ::sysconf(_SC_NPROCESSORS_CONF);
		for (long cpu = 0; cpu < configured; ++cpu)
		{
			const std::string topology = "/sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/";
			uint64 package = 0, core = 0;
			// A CPU counts only when both files can be read; otherwise it is skipped without
			// spoiling the rest.
			if (ReadUnsigned(topology + "physical_package_id", package) && ReadUnsigned(topology + "core_id", core))
			{
				packages.insert(package);
				cores.emplace(package, core);
			}
		}
		counts.packages = static_cast<uint32>(packages.size());
		counts.physicalCores = static_cast<uint32>(cores.size());
		return counts;
	}

	MemoryStatusRecord GetMemoryStatus()
	{
		// The struct keyword is needed because the function sysinfo has the same name and would
		// hide the type.
		struct sysinfo info
		{};
		uint64 availablePhysical = 0, mappedVirtual = 0;
		// One failed source discards the whole record, so a caller never sees a mix of real values
		// and zeros.
		if ((::sysinfo(&info) != 0) || !ReadProcKilobytes("/proc/meminfo", "MemAvailable", availablePhysical) ||
			!ReadProcKilobytes("/proc/self/status", "VmSize", mappedVirtual))
		{
			return {};
		}

		// 2 to the power of 47 is 140737488355328 bytes, or 128 TiB.
		constexpr uint64 UserAddressSpace = uint64{ 1 } << 47;
		MemoryStatusRecord status;
		// The kernel gives totalram in units of mem_unit bytes. Widening it first makes the
		// product 64 bits wide.
		status.totalPhysical = static_cast<uint64>(info.totalram) * info.mem_unit;
		status.availablePhysical = availablePhysical;
		status.totalVirtual = UserAddressSpace;
		// The values are unsigned, so without this test a larger mapped size would wrap round to a
		// huge number.
		status.availableVirtual = (mappedVirtual < UserAddressSpace) ? (UserAddressSpace - mappedVirtual) : 0;
		return status;
	}

	uint32 CountDisplayMonitors()
	{
		// Only the process entry starts video, on the main thread; this never starts it.
		if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
		{
			return 0;
		}
		const int count = SDL_GetNumVideoDisplays();
		// SDL reports an error as a negative count, which must not reach the unsigned cast.
		return (count > 0) ? static_cast<uint32>(count) : 0;
	}

	String CurrentDateTimeText()
	{
		return DateTime::Now().format(U"yyyy-MM-dd HH:mm:ss");
	}

	// Each value is queried as its line is written, except the CPU record, which was stored during
	// static initialisation. A failed query does not stop the log; its line shows zeros.
	void LogStartupInformation()
	{
		WriteEngineLog(LogSeverity::Info, Fmt(U"ℹ️ {}", CurrentDateTimeText()));
		WriteEngineLog(LogSeverity::Info,
			Fmt(U"ℹ️ Velkor Engine ({}) Linux Desktop [Release build]", StringView{ VelkorVersion }));

		const std::array<uint32, 4> version = GetOSVersion();
		WriteEngineLog(LogSeverity::Info,
			Fmt(U"ℹ️ Linux kernel version: {}.{}.{}.{}", version[0], version[1], version[2], version[3]));

		const CPUInfoRecord& cpu = CPUInfo();
		const ProcessorCountRecord counts = ProcessorCounts();
		WriteEngineLog(LogSeverity::Info,
			Fmt(U"ℹ️ CPU: {} {} {}.{}.{} (CPU packages: {}, Physical CPUs: {}, Logical CPUs: {})", cpu.vendor,
				cpu.brand, cpu.family, cpu.model, cpu.stepping, counts.packages, counts.physicalCores,
				counts.logicalProcessors));

		const MemoryStatusRecord memory = GetMemoryStatus();
		WriteEngineLog(LogSeverity::Info,
			Fmt(U"ℹ️ Memory: [Physical Available: {} Total: {}] [Virtual: Available: {} Total: {}]",
				FormatBytes(static_cast<int64>(memory.availablePhysical)),
				FormatBytes(static_cast<int64>(memory.totalPhysical)),
				FormatBytes(static_cast<int64>(memory.availableVirtual)),
				FormatBytes(static_cast<int64>(memory.totalVirtual))));

		// Shows 0 if video is not yet running at this point, even with displays attached.
		WriteEngineLog(LogSeverity::Info, Fmt(U"ℹ️ Connected displays: {}", CountDisplayMonitors()));
		WriteEngineLog(LogSeverity::Info, U"⌛ Preparing for setup...");
	}

	void LogTermination()
	{
		WriteEngineLog(LogSeverity::Info, U"✅ Velkor engine has terminated");
		WriteEngineLog(LogSeverity::Info, Fmt(U"ℹ️ {}", CurrentDateTimeText()));
	}
}
