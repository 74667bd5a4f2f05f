// A whole-file save (the road of Image::save and Wave::save) of 4 KiB beside 50,000 other files against the same save
// in a folder of its own (aim: 1.1x): the folder the file lives in is the user's and is never listed by a save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "BenchRatio.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/fs/TextFileSave.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	constexpr int CrowdSize = 50000;

	struct Folders
	{
		std::filesystem::path root;
		vlk::String alone;
		vlk::String crowded;

		Folders()
		{
			root = std::filesystem::temp_directory_path() / "velkor-bench-save";
			std::filesystem::remove_all(root);
			std::filesystem::create_directories(root / "alone");
			std::filesystem::create_directories(root / "crowded");
			for (int i = 0; i < CrowdSize; ++i)
			{
				const std::string name = (root / "crowded" / ("photo" + std::to_string(i) + ".png")).string();
				::close(::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
			}
			alone = vlk::TextCodec::DecodeUTF8((root / "alone" / "picture.png").string());
			crowded = vlk::TextCodec::DecodeUTF8((root / "crowded" / "picture.png").string());
		}

		~Folders()
		{
			std::error_code ec;
			std::filesystem::remove_all(root, ec);
		}
	};

	Folders& Data()
	{
		static Folders folders;
		return folders;
	}

	void Save(benchmark::State& state, const vlk::String& path)
	{
		const std::string bytes(4096, 'p');
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(vlk::detail::SaveWholeFile(path, [&](vlk::IWriter& writer) {
				return writer.write(bytes.data(), vlk::int64(bytes.size())) == vlk::int64(bytes.size());
			}));
		}
	}

	void BM_SaveBeside50000Files(benchmark::State& state)
	{
		Save(state, Data().crowded);
	}

	void BM_SaveInAFolderOfItsOwn(benchmark::State& state)
	{
		Save(state, Data().alone);
	}
}

BENCHMARK(BM_SaveBeside50000Files)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInAFolderOfItsOwn)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv, { { "BM_SaveBeside50000Files", "BM_SaveInAFolderOfItsOwn" } });
}
