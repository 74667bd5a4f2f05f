/*
 * Puts a file or folder into the home trash by renaming it, not by copying. MoveToTrash makes the
 * folders, builds the record text once, and then tries numbered names until one is free. For each
 * name the record is created, filled and closed before the item moves, and a rename that fails
 * takes its record away again.
 */
#include "engine/fs/Trash.hpp"
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "engine/fs/UserFolders.hpp"

namespace vlk::detail
{
	namespace
	{
		// Path= holds the path percent-encoded; only unreserved characters and '/' stay as they are.
		[[nodiscard]] std::string PercentEncoded(const std::string& path)
		{
			constexpr char hex[] = "0123456789ABCDEF";
			std::string result;
			for (const char ch : path)
			{
				// As a signed char, a byte such as 0xC3 would be negative, and the shift below
				// would index outside hex.
				const unsigned char byte = static_cast<unsigned char>(ch);
				const bool plain =
					(('A' <= byte && byte <= 'Z') || ('a' <= byte && byte <= 'z') || ('0' <= byte && byte <= '9') ||
						byte == '-' || byte == '_' || byte == '.' || byte == '~' || byte == '/');
				if (plain)
				{
					result.push_back(ch);
				}
				else
				{
					result.push_back('%');
					// High digit first: a space (0x20) becomes "%20".
					result.push_back(hex[byte >> 4]);
					result.push_back(hex[byte & 0xF]);
				}
			}
			return result;
		}

		[[nodiscard]] std::string LocalDeletionDate()
		{
			const std::time_t now = std::time(nullptr);
			std::tm local{};
			::localtime_r(&now, &local);
			char text[32];
			const std::size_t length = std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &local);
			return std::string(text, length);
		}

		[[nodiscard]] bool MakeFolder(const std::string& path)
		{
			// An existing entry counts as success, so an earlier trash is reused. mkdir makes one
			// level only, which is why the caller creates the trash folder before its subfolders.
			return (::mkdir(path.c_str(), 0700) == 0) || (errno == EEXIST);
		}

		[[nodiscard]] bool WriteAll(const int fd, const std::string& text)
		{
			std::size_t done = 0;
			while (done < text.size())
			{
				const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
				if (written < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					return false;
				}
				// write may take fewer bytes than asked; the next round goes on from here.
				done += std::size_t(written);
			}
			return true;
		}
	}

	bool MoveToTrash(const std::string& fullPath)
	{
		const auto data = NativeXDGFolder("XDG_DATA_HOME", ".local/share");
		const std::size_t slash = fullPath.rfind('/');
		if (!data || fullPath.empty() || fullPath == "/" || slash == std::string::npos)
		{
			return false;
		}
		const std::string name = fullPath.substr(slash + 1);
		const std::string trash = *data + "/Trash";
		std::error_code error;
		std::filesystem::create_directories(*data, error);
		if (error || !MakeFolder(trash) || !MakeFolder(trash + "/files") || !MakeFolder(trash + "/info"))
		{
			return false;
		}

		const std::string record =
			"[Trash Info]\nPath=" + PercentEncoded(fullPath) + "\nDeletionDate=" + LocalDeletionDate() + "\n";
		for (int number = 1; number < 10000; ++number)
		{
			// For "a.txt" the tries are "a.txt", "a.txt 2", "a.txt 3" and so on; record and item
			// share the name.
			const std::string entry = (number == 1) ? name : name + " " + std::to_string(number);
			const std::string info = trash + "/info/" + entry + ".trashinfo";
			const std::string target = trash + "/files/" + entry;
			// Claiming the record first keeps two trashing processes from taking the same name.
			const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
			if (fd < 0)
			{
				if (errno == EEXIST)
				{
					continue;
				}
				return false;
			}
			const bool written = WriteAll(fd, record);
			// Closed even after a failed write, so the descriptor does not leak.
			const bool closed = (::close(fd) == 0);
			if (!written || !closed)
			{
				::unlink(info.c_str());
				return false;
			}
			if (::renameat2(AT_FDCWD, fullPath.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
			{
				return true;
			}
			// Saved at once, because unlink can overwrite errno.
			const int renameError = errno;
			::unlink(info.c_str());
			// EEXIST means files/ already holds this name without a record having claimed it, so
			// the next number is tried.
			if (renameError != EEXIST)
			{
				// EXDEV among others: the trash is on another file system; nothing is deleted.
				return false;
			}
		}
		return false;
	}
}
