// A first start's extraction of every embedded engine font against zstd's program decompressing the same files,
// and the cost of a later start, which only finds the cached files. XDG_CACHE_HOME must name a scratch folder.
#include <filesystem>
#include <string>
#include <vector>
#include <spawn.h>
#include <sys/wait.h>
#include "BenchRatio.hpp"
#include "engine/font/EngineFonts.hpp"

// POSIX leaves this declaration to the program; posix_spawnp needs it to hand our environment to
// zstd.
extern char** environ;

namespace
{
	namespace fs = std::filesystem;

	[[nodiscard]] fs::path Cache()
	{
		return fs::path{ vlk::detail::EngineFontCacheFolder().toUTF8() };
	}

	void FirstStart(benchmark::State& state)
	{
		for (auto _ : state)
		{
			// Deleting the cache is not part of a start, so the clock stands still while it
			// happens.
			state.PauseTiming();
			fs::remove_all(Cache());
			state.ResumeTiming();
			if (!vlk::ExtractEngineFonts())
			{
				state.SkipWithError("extraction failed");
				return;
			}
		}
	}

	void ZstdProgram(benchmark::State& state)
	{
		std::vector<fs::path> inputs;
		for (const auto& entry : fs::recursive_directory_iterator(fs::path{ VELKOR_ENGINE_ASSET_DIR } / "font"))
		{
			if (entry.path().extension() == ".zstdcmp")
			{
				inputs.push_back(entry.path());
			}
		}
		// Two levels above the cache folder, so FirstStart's deletion does not reach it. This
		// folder is itself deleted on each pass, which is one more reason for a scratch
		// XDG_CACHE_HOME.
		const fs::path out = Cache().parent_path().parent_path() / "zstd-reference";
		for (auto _ : state)
		{
			state.PauseTiming();
			fs::remove_all(out);
			fs::create_directories(out);
			state.ResumeTiming();
			for (std::size_t i = 0; i < inputs.size(); ++i)
			{
				const std::string input = inputs[i].string();
				// Numbered outputs keep inputs of the same name in different subfolders apart.
				const std::string output = (out / std::to_string(i)).string();
				const char* argv[] = { "zstd", "-d", "-q", "-f", input.c_str(), "-o", output.c_str(), nullptr };
				pid_t pid = 0;
				int status = 0;
				// One process per file, one after another, so the reference includes zstd's
				// start-up each time. A status other than zero covers both an error exit and death
				// by a signal.
				if (::posix_spawnp(&pid, "zstd", nullptr, nullptr, const_cast<char**>(argv), environ) != 0 ||
					::waitpid(pid, &status, 0) < 0 || status != 0)
				{
					state.SkipWithError("zstd failed");
					return;
				}
			}
		}
	}

	void LaterStart(benchmark::State& state)
	{
		(void)vlk::ExtractEngineFonts();
		// The call above has filled the cache, so even the first timed pass finds the files.
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(vlk::ExtractEngineFonts());
		}
	}
}

// Wall time is needed because zstd's work happens in child processes, outside this process's CPU
// time. It also adds "/real_time" to the names, which main has to repeat.
BENCHMARK(FirstStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ZstdProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LaterStart)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
	return bench::Run(argc, argv, { { "FirstStart/real_time", "ZstdProgram/real_time" } });
}
