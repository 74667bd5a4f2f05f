// The replay test of the fuzz targets built into this test executable: every saved finding and every seed of a
// target runs through the target's own body, whose checks fail the test.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>
#include "FuzzTarget.hpp"

namespace vlk::fuzz
{
	namespace
	{
		std::map<std::string, TargetFunction>& Targets()
		{
			static std::map<std::string, TargetFunction> targets;
			return targets;
		}

		std::vector<std::string> TargetNames()
		{
			std::vector<std::string> names;
			for (const auto& entry : Targets())
			{
				names.push_back(entry.first);
			}
			return names;
		}

		/// The regular files of a folder, sorted; none when the folder does not exist.
		std::vector<std::filesystem::path> InputsIn(const std::filesystem::path& folder)
		{
			std::vector<std::filesystem::path> files;
			if (std::filesystem::is_directory(folder))
			{
				for (const auto& entry : std::filesystem::directory_iterator{ folder })
				{
					if (entry.is_regular_file())
					{
						files.push_back(entry.path());
					}
				}
			}
			std::sort(files.begin(), files.end());
			return files;
		}

		std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
		{
			std::ifstream in{ path, std::ios::binary };
			return { std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
		}

		class FuzzReplay : public testing::TestWithParam<std::string>
		{};
	}

	bool RegisterTarget(const char* name, const TargetFunction run)
	{
		Targets()[name] = run;
		return true;
	}

	void ReportBrokenCheck(const char* condition, const char* file, const int line)
	{
		ADD_FAILURE_AT(file, line) << "check failed: " << condition;
	}

	TEST_P(FuzzReplay, SavedFindingsAndSeedsRunClean)
	{
		const std::string& name = GetParam();
		const TargetFunction run = Targets().at(name);
		std::vector<std::filesystem::path> inputs = InputsIn(std::filesystem::path{ VELKOR_FUZZ_FINDINGS_DIR } / name);
		const size_t findings = inputs.size();
		std::vector<std::filesystem::path> seeds = InputsIn(std::filesystem::path{ VELKOR_FUZZ_CORPUS_DIR } / name);
		// Seeds some targets get from the build (made by outside tools, never committed).
		const std::vector<std::filesystem::path> built =
			InputsIn(std::filesystem::path{ VELKOR_FUZZ_BUILT_SEEDS_DIR } / name);
		seeds.insert(seeds.end(), built.begin(), built.end());
		inputs.insert(inputs.end(), seeds.begin(), seeds.end());
		ASSERT_FALSE(seeds.empty()) << "fuzz/corpus/" << name << "/ holds no seed";
		for (const std::filesystem::path& input : inputs)
		{
			SCOPED_TRACE(input.string());
			const std::vector<std::uint8_t> bytes = ReadBytes(input);
			ASSERT_EQ(bytes.size(), std::filesystem::file_size(input));
			run(bytes.data(), bytes.size());
		}
		RecordProperty("findings", static_cast<int>(findings));
	}

	INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(TargetNames()),
		[](const testing::TestParamInfo<std::string>& info) { return info.param; });
}
