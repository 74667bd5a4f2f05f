// Every way a whole-file save can fail (a full disk, an encoder's refusal or exception, a refused rename) answers
// false, keeps the old file and leaves no temporary and no open descriptor of its own.
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>
#include <sys/stat.h>
#include "engine/fs/IWriter.hpp"
#include "engine/fs/TextFileSave.hpp"
#include "../../support/LogCapture.hpp"
#include "../../support/TempFolder.hpp"
#include "FsStrings.hpp"

using namespace vlk;
namespace fs = std::filesystem;

namespace
{
	using test::S;

	const std::string OldBytes = "the old file, kept whole";

	std::size_t OpenDescriptors()
	{
		std::size_t count = 0;
		for ([[maybe_unused]] const auto& entry : fs::directory_iterator{ "/proc/self/fd" })
		{
			++count;
		}
		return count;
	}

	std::vector<std::string> NamesIn(const std::string& folder)
	{
		std::vector<std::string> names;
		for (const auto& entry : fs::directory_iterator{ folder })
		{
			names.push_back(entry.path().filename().string());
		}
		std::sort(names.begin(), names.end());
		return names;
	}

	/// Writes more than one buffer of bytes, so that some of them reach the temporary, then does `then`.
	bool WriteThen(IWriter& writer, const std::function<bool()>& then)
	{
		const std::string block(100000, 'x');
		return (writer.write(block.data(), int64(block.size())) == int64(block.size())) && then();
	}

	std::string g_folder;

	/// Before the rename: the old file goes aside and a folder with a file in it takes its name.
	void BlockTheRename(const detail::SaveStep step)
	{
		if (step == detail::SaveStep::Linked)
		{
			fs::rename(g_folder + "/picture.bin", g_folder + "/picture.bin.old");
			test::WriteFile(g_folder + "/picture.bin/inside", "");
		}
	}

	ssize_t NoRoomLeft(int, const void*, std::size_t)
	{
		errno = ENOSPC;
		return -1;
	}

	struct Failure
	{
		const char* name;
		std::function<bool(IWriter&)> write;
		/// The fail line's reason; none when the save's own line is not due (the encoder said why).
		std::optional<std::string> reason;
		detail::SaveWriteHook writeHook = nullptr;
		detail::SaveStepHook stepHook = nullptr;
	};

	const std::vector<Failure>& Failures()
	{
		static const std::vector<Failure> failures{
			{ "a full disk", [](IWriter& w) { return WriteThen(w, [] { return true; }); }, "No space left on device",
				&NoRoomLeft },
			{ "the encoder refuses", [](IWriter& w) { return WriteThen(w, [] { return false; }); }, std::nullopt },
			{ "the encoder runs out of memory",
				[](IWriter& w) { return WriteThen(w, []() -> bool { throw std::bad_alloc{}; }); },
				"Cannot allocate memory" },
			{ "the encoder throws its own exception",
				[](IWriter& w) { return WriteThen(w, []() -> bool { throw std::runtime_error{ "no palette" }; }); },
				"writing it threw an exception: no palette" },
			{ "the encoder throws something else", [](IWriter& w) { return WriteThen(w, []() -> bool { throw 7; }); },
				"writing it threw an exception" },
			{ "the rename is refused", [](IWriter& w) { return WriteThen(w, [] { return true; }); }, "Is a directory",
				nullptr, &BlockTheRename },
		};
		return failures;
	}

	/// What is wrong after the failed save of `failure` ("" when nothing is).
	std::string AfterFailure(const Failure& failure, const bool unnamed)
	{
		const test::TempFolder temp;
		g_folder = temp.path();
		const std::string path = temp / "picture.bin";
		test::WriteFile(path, OldBytes);
		const std::size_t descriptors = OpenDescriptors();
		const test::LogCapture log;
		detail::SetUnnamedTemporariesAllowed(unnamed);
		detail::SetSaveWriteHook(failure.writeHook);
		detail::SetSaveStepHook(failure.stepHook);
		bool saved = true;
		std::string found;
		try
		{
			saved = detail::SaveWholeFile(S(path), failure.write);
		}
		catch (...)
		{
			saved = false;
			found += "the save threw; ";
		}
		detail::SetSaveStepHook(nullptr);
		detail::SetSaveWriteHook(nullptr);
		detail::SetUnnamedTemporariesAllowed(true);

		found += saved ? "the save answered true; " : "";
		found += (OpenDescriptors() != descriptors) ? "a descriptor is left open; " : "";
		const bool moved = (failure.stepHook != nullptr);
		found += (test::ReadFile(path + (moved ? ".old" : "")) != OldBytes) ? "the old file changed; " : "";
		const std::vector<std::string> expected = moved ? std::vector<std::string>{ "picture.bin", "picture.bin.old" }
														: std::vector<std::string>{ "picture.bin" };
		if (NamesIn(temp.path()) != expected)
		{
			found += "the folder holds:";
			for (const std::string& name : NamesIn(temp.path()))
			{
				found += " " + name;
			}
			found += "; ";
		}
		std::vector<std::string> lines;
		for (const auto& line : log.lines())
		{
			if (line.severity != LogSeverity::Info)
			{
				lines.push_back(line.text.toUTF8());
			}
		}
		const std::vector<std::string> expectedLines = failure.reason
			? std::vector<std::string>{ "❌ Failed to save the file `" + path + "`. " + *failure.reason }
			: std::vector<std::string>{};
		if (lines != expectedLines)
		{
			found += "it logged:";
			for (const std::string& line : lines)
			{
				found += " \"" + line + "\"";
			}
			found += "; ";
		}
		return found;
	}

	class WholeFileSaveFailures : public ::testing::TestWithParam<bool>
	{};
}

// The temporary of each of these is the save's own to remove: nobody sweeps a user's folder.
TEST_P(WholeFileSaveFailures, EachKeepsTheOldFileAndLeavesNothingOpenOrBehind)
{
	for (const Failure& failure : Failures())
	{
		EXPECT_EQ(AfterFailure(failure, GetParam()), "") << failure.name;
	}
}

INSTANTIATE_TEST_SUITE_P(Temporaries, WholeFileSaveFailures, ::testing::Values(true, false),
	[](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Unnamed" : "Named"; });
