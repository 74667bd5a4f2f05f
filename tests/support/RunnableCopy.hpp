#pragma once
// A copy of the running test program that any user can start. Tests that drop to a user without a password entry
// re-execute their own program in the child; the build folder may lie where other users cannot reach (a home
// folder of mode 0700), and the execve fails there. The copy goes into a fresh folder below the first temporary
// folder that every user can pass through, and is removed with it.
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vlk::test
{
	class RunnableCopy
	{
	public:
		RunnableCopy()
		{
			namespace fs = std::filesystem;
			for (const char* base : { "/tmp", "/var/tmp", "/dev/shm" })
			{
				if (!OthersCanPass(base))
				{
					continue;
				}
				std::string pattern = std::string{ base } + "/velkor-runnable-XXXXXX";
				if (!::mkdtemp(pattern.data()))
				{
					continue;
				}
				std::error_code error;
				const fs::path copy = fs::path{ pattern } / fs::read_symlink("/proc/self/exe", error).filename();
				if (!error && (::chmod(pattern.c_str(), 0755) == 0)
					&& fs::copy_file("/proc/self/exe", copy, error) && (::chmod(copy.c_str(), 0755) == 0))
				{
					m_folder = pattern;
					m_path = copy.string();
					return;
				}
				fs::remove_all(pattern, error);
			}
			m_reason = "no temporary folder that every user can reach takes a copy of the test program";
		}

		RunnableCopy(const RunnableCopy&) = delete;
		RunnableCopy& operator=(const RunnableCopy&) = delete;

		~RunnableCopy()
		{
			if (!m_folder.empty())
			{
				std::error_code error;
				std::filesystem::remove_all(m_folder, error);
			}
		}

		/// The copy; empty when none could be made.
		[[nodiscard]] const std::string& path() const noexcept { return m_path; }

		/// Why there is no copy.
		[[nodiscard]] const std::string& reason() const noexcept { return m_reason; }

		/// Whether a user who is neither the owner nor in the group can pass through every folder of the path.
		[[nodiscard]] static bool OthersCanPass(const std::filesystem::path& folder)
		{
			std::filesystem::path walked;
			for (const std::filesystem::path& part : std::filesystem::absolute(folder))
			{
				walked /= part;
				struct stat status{};
				if ((::stat(walked.c_str(), &status) != 0) || !S_ISDIR(status.st_mode) || ((status.st_mode & S_IXOTH) == 0))
				{
					return false;
				}
			}
			return true;
		}

	private:
		std::string m_folder;
		std::string m_path;
		std::string m_reason;
	};
}
