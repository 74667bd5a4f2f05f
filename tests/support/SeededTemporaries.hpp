#pragma once
// Temporaries like those of writers killed before their rename, laid out in folders before a program starts: which
// ones its sweep must remove and which it must keep. A live writer's temporary is no file of these: the tests of two
// programs at once start a real extraction for that.
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlk::test
{
	class SeededTemporaries
	{
	public:
		/// The cases in each of `folders` (made when missing).
		explicit SeededTemporaries(const std::vector<std::string>& folders)
		{
			for (const std::string& folder : folders)
			{
				std::filesystem::create_directories(folder);
				for (const Case& c : Cases)
				{
					const std::string path = folder + "/" + c.name;
					const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
					if ((fd < 0) || (::write(fd, "part", 4) != 4))
					{
						m_problems += "cannot write " + path + ": " + std::strerror(errno) + "; ";
					}
					const timespec when{ std::time(nullptr) - c.ageSeconds, 0 };
					const timespec times[2] = { when, when };
					(void)::futimens(fd, times);
					if (fd >= 0)
					{
						::close(fd);
					}
					m_paths.push_back({ path, c.removed });
				}
			}
		}

		SeededTemporaries(const SeededTemporaries&) = delete;
		SeededTemporaries& operator=(const SeededTemporaries&) = delete;

		/// What is wrong after the sweep, "" when nothing is.
		[[nodiscard]] std::string check() const
		{
			std::string found = m_problems;
			for (const auto& [path, removed] : m_paths)
			{
				if (std::filesystem::exists(path) == removed)
				{
					found += path + (removed ? " is left; " : " was removed; ");
				}
			}
			return found;
		}

	private:
		struct Case
		{
			const char* name;
			long ageSeconds;
			bool removed;
		};

		static constexpr std::array<Case, 4> Cases{ {
			// Left by a writer killed long ago.
			{ "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d.tmp", 120, true },
			// Left by a writer killed a moment ago: no process holds it.
			{ "1a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d.tmp", 10, true },
			// Within the grace, as a writer's between its creation and its lock: its time lies ahead, so that a
			// slow start of the program still finds it that young.
			{ "2a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d.tmp", -60, false },
			// Not a name of the engine's temporaries.
			{ "notes.tmp", 120, false },
		} };

		std::vector<std::pair<std::string, bool>> m_paths;
		std::string m_problems;
	};
}
