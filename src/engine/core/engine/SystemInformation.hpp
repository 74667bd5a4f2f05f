// velkor: internal
#pragma once
#include <array>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// The processor as cpu_features reports it; filled during static initialisation.
	struct CPUInfoRecord
	{
		/// One bit per detected feature (SSE ... AVX-512), in the order of CPUFeatureBit.
		uint64 features = 0;

		int32 family = 0;

		int32 model = 0;

		int32 stepping = 0;

		String vendor;

		String brand;
	};

	[[nodiscard]] const CPUInfoRecord& CPUInfo() noexcept;

	/// The first four decimal numbers of the kernel release, missing ones 0 ("6.1.0-18-amd64" -> 6.1.0.18).
	[[nodiscard]] std::array<uint32, 4> GetOSVersion();

	/// The same, from a release text.
	[[nodiscard]] std::array<uint32, 4> ParseKernelRelease(const char* release) noexcept;

	struct ProcessorCountRecord
	{
		uint32 packages = 0;

		uint32 physicalCores = 0;

		uint32 logicalProcessors = 0;
	};

	/// Distinct packages and (package, core) pairs from the CPU topology, and the CPUs online.
	[[nodiscard]] ProcessorCountRecord ProcessorCounts();

	struct MemoryStatusRecord
	{
		uint64 availablePhysical = 0;

		uint64 totalPhysical = 0;

		uint64 availableVirtual = 0;

		uint64 totalVirtual = 0;
	};

	/// Physical memory from the kernel; virtual memory is the 47-bit user address space less this process's
	/// mappings. All zeros when anything fails.
	[[nodiscard]] MemoryStatusRecord GetMemoryStatus();

	/// The number of displays while video runs (started only by the process entry), else 0.
	[[nodiscard]] uint32 CountDisplayMonitors();

	/// The current local date and time as "yyyy-MM-dd HH:mm:ss".
	[[nodiscard]] String CurrentDateTimeText();

	/// The seven start-up information lines.
	void LogStartupInformation();

	/// "✅ Velkor engine has terminated", then the date and time.
	void LogTermination();
}
