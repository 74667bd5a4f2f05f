#pragma once
// One fuzz target per file: VELKOR_FUZZ_TARGET(name) { ... } is the body run for every input. In a fuzzer build
// it becomes libFuzzer's entry point; in a test build it is registered under its name, and the replay test runs
// it over every saved input of tests/data/fuzz/<name>/ and the seeds of fuzz/corpus/<name>/.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vlk::fuzz
{
	using TargetFunction = void (*)(const std::uint8_t* data, std::size_t size);

	/// Keeps `run` under `name` for the replay test; returns true so that it can initialise a static.
	bool RegisterTarget(const char* name, TargetFunction run);

	/// A broken property of the code under test: aborts in a fuzzer (a finding), fails the test in a replay.
	void ReportBrokenCheck(const char* condition, const char* file, int line);

	/// The input as text, byte for byte.
	[[nodiscard]] inline std::string_view AsText(const std::uint8_t* data, const std::size_t size) noexcept
	{
		return { reinterpret_cast<const char*>(data), size };
	}
}

#define VELKOR_FUZZ_CHECK(condition) \
	((condition) ? static_cast<void>(0) : ::vlk::fuzz::ReportBrokenCheck(#condition, __FILE__, __LINE__))

#ifdef VELKOR_FUZZ_REPLAY
#define VELKOR_FUZZ_TARGET(name) \
	static void VelkorFuzzTarget_##name(const std::uint8_t* data, std::size_t size); \
	[[maybe_unused]] static const bool VelkorFuzzRegistered_##name = \
		::vlk::fuzz::RegisterTarget(#name, &VelkorFuzzTarget_##name); \
	static void VelkorFuzzTarget_##name(const std::uint8_t* data, std::size_t size)
#else
#define VELKOR_FUZZ_TARGET(name) \
	static void VelkorFuzzTarget_##name(const std::uint8_t* data, std::size_t size); \
	extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) \
	{ \
		VelkorFuzzTarget_##name(data, size); \
		return 0; \
	} \
	static void VelkorFuzzTarget_##name(const std::uint8_t* data, std::size_t size)
#endif
