// The saves that never lose the old file: SaveTextFile (JSON::save, INI::save), SaveWholeFile (the image and audio
// encoders' saves) and CopyFileSafely (FileSystem::Copy onto an existing file). All write a temporary beside the
// target, on its file system, and end with one rename over it; a folder that refuses the temporary or the rename for
// lack of permission gets the file written in place, as a plain writer would, but only once the new content is in
// hand and the disk has given the room for it, so that a full disk refuses the save and leaves the old file whole
// (CopyInPlace). They run on the caller's thread and take no lock: of two saves of one file at once the later rename
// wins, and either way the file is whole. A save never sweeps the folder it saves into: that is the user's, and only
// the engine's cache folders are swept (RemoveUnheldTemporaries). The test hooks are set only while no save runs.
#include "engine/fs/TextFileSave.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/LastErrorMessage.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/BinaryWriter.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/fs/NativePath.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/fs/detail/TextFileBytes.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		// As many links as the kernel follows in one path lookup.
		constexpr int MaxLinkHops = 40;

		// The file a save lands in: the path itself, or the end of its chain of symbolic links, which need not
		// exist yet. None for a loop or a link that cannot be read.
		[[nodiscard]] std::optional<std::string> FollowLinks(std::string path)
		{
			for (int hop = 0; hop <= MaxLinkHops; ++hop)
			{
				struct stat status;
				if ((::lstat(path.c_str(), &status) != 0) || !S_ISLNK(status.st_mode))
				{
					return path;
				}
				std::string target(std::size_t(PATH_MAX), '\0');
				const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
				if ((length <= 0) || (std::size_t(length) >= target.size()))
				{
					return std::nullopt;
				}
				target.resize(std::size_t(length));
				// A relative target is relative to the folder that holds the link, not to the current folder.
				const std::size_t slash = path.rfind('/');
				path = ((target.front() == '/') || (slash == std::string::npos)) ? target
																				 : path.substr(0, slash + 1) + target;
			}
			return std::nullopt;
		}

		// The folder part of a platform path, ending in '/' ("" for a bare name), taken as written: going
		// through ".." lexically would pick another folder when one on the way is a link.
		[[nodiscard]] std::string FolderOf(const std::string& path)
		{
			const std::size_t slash = path.rfind('/');
			return (slash == std::string::npos) ? std::string{} : path.substr(0, slash + 1);
		}

		[[nodiscard]] bool Sync(const std::string& path, const int flags)
		{
			const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
			if (fd < 0)
			{
				return false;
			}
			const bool synced = (::fsync(fd) == 0);
			::close(fd);
			return synced;
		}

		std::atomic<SaveStepHook> g_stepHook{ nullptr };

		std::atomic<bool> g_unnamedAllowed{ true };

		std::atomic<SaveWriteHook> g_writeHook{ nullptr };

		std::atomic<SaveReserveHook> g_reserveHook{ nullptr };

		[[nodiscard]] ssize_t Write(const int fd, const void* data, const std::size_t size)
		{
			const SaveWriteHook hook = g_writeHook.load(std::memory_order_acquire);
			return hook ? hook(fd, data, size) : ::write(fd, data, size);
		}

		void Reached(const SaveStep step)
		{
			if (const SaveStepHook hook = g_stepHook.load(std::memory_order_acquire))
			{
				hook(step);
			}
		}

		// A name UniqueFilePath gives: 36 characters of a UUID's text and ".tmp".
		[[nodiscard]] bool IsTemporaryName(const std::string_view name) noexcept
		{
			if ((name.size() != 40) || !name.ends_with(".tmp"))
			{
				return false;
			}
			for (std::size_t i = 0; i < 36; ++i)
			{
				const char c = name[i];
				const bool dash = (i == 8) || (i == 13) || (i == 18) || (i == 23);
				const bool hex = ((c >= '0') && (c <= '9')) || ((c >= 'a') && (c <= 'f'));
				if (dash ? (c != '-') : !hex)
				{
					return false;
				}
			}
			return true;
		}

		// An unheld temporary this fresh may be a writer's between its creation and its lock.
		constexpr std::time_t UnheldGraceSeconds = 2;

		// Whether no process holds the open file `name` of `dir` with flock.
		[[nodiscard]] bool Unheld(const int dir, const char* name)
		{
			const int fd = ::openat(dir, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
			if (fd < 0)
			{
				return false;
			}
			const bool free = (::flock(fd, LOCK_EX | LOCK_NB) == 0);
			::close(fd);
			return free;
		}

		// Removes the folder's temporaries that no live process holds and that are past the grace: those of writers
		// killed before their rename. A held one stays whatever its age: its writer may be syncing on a slow disk.
		void RemoveUnheld(const std::string& folder)
		{
			DIR* dir = ::opendir(folder.c_str());
			if (!dir)
			{
				return;
			}
			const std::time_t now = std::time(nullptr);
			while (const dirent* entry = ::readdir(dir))
			{
				if (!IsTemporaryName(entry->d_name))
				{
					continue;
				}
				struct stat status;
				if ((::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) ||
					!S_ISREG(status.st_mode) || (status.st_mtime + UnheldGraceSeconds >= now))
				{
					continue;
				}
				if (Unheld(::dirfd(dir), entry->d_name))
				{
					(void)::unlinkat(::dirfd(dir), entry->d_name, 0);
				}
			}
			::closedir(dir);
		}

		// 0, or the errno of the failed write.
		[[nodiscard]] int WriteAll(const int fd, const char* const data, const std::size_t size)
		{
			std::size_t done = 0;
			while (done < size)
			{
				const ssize_t n = Write(fd, data + done, size - done);
				if (n < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					return errno;
				}
				done += std::size_t(n);
			}
			return 0;
		}

		// A writer into a replacing save's temporary, through a buffer: encoders write a few bytes at a time.
		class DescriptorWriter final : public IWriter
		{
		public:
			explicit DescriptorWriter(const int fd) noexcept
				: m_fd{ fd }
			{}

			[[nodiscard]] bool isOpen() const override
			{
				return true;
			}

			[[nodiscard]] int64 size() const override
			{
				return m_size;
			}

			[[nodiscard]] int64 getPos() const override
			{
				return m_pos;
			}

			bool setPos(const int64 pos) override
			{
				if ((pos < 0) || !flush())
				{
					return false;
				}
				m_pos = pos;
				return true;
			}

			int64 write(const void* const src, const int64 size) override
			{
				if ((size <= 0) || (m_error != 0))
				{
					return 0;
				}
				if (m_buffer.empty())
				{
					m_bufferAt = m_pos;
				}
				m_buffer.append(static_cast<const char*>(src), std::size_t(size));
				m_pos += size;
				m_size = std::max(m_size, m_pos);
				return ((m_buffer.size() < BufferSize) || flush()) ? size : 0;
			}

			/// Writes what waits: 0, or the errno of the first failure.
			[[nodiscard]] int finish()
			{
				(void)flush();
				return m_error;
			}

		private:
			static constexpr std::size_t BufferSize = 65536;

			bool flush()
			{
				if (!m_buffer.empty() && (m_error == 0))
				{
					m_error = (::lseek(m_fd, off_t(m_bufferAt), SEEK_SET) < 0)
						? errno
						: WriteAll(m_fd, m_buffer.data(), m_buffer.size());
				}
				m_buffer.clear();
				return (m_error == 0);
			}

			int m_fd;
			std::string m_buffer;
			int64 m_bufferAt = 0;
			int64 m_pos = 0;
			int64 m_size = 0;
			int m_error = 0;
		};

		// A free "<uuid>.tmp" in the folder, or none.
		[[nodiscard]] std::optional<std::string> TemporaryName(const std::string& folder)
		{
			const String temporary = FileSystem::UniqueFilePath(detail::FromNativePath(folder));
			const auto native = detail::ToNativePath(temporary);
			if (temporary.empty() || !native || (FolderOf(*native) != folder))
			{
				return std::nullopt;
			}
			return native;
		}

		// Gives the unnamed file `fd` the name `name`; false when the name is taken or linking fails.
		[[nodiscard]] bool LinkUnnamed(const int fd, const std::string& name)
		{
			// Through /proc no capability is needed; AT_EMPTY_PATH needs CAP_DAC_READ_SEARCH.
			const std::string self = "/proc/self/fd/" + std::to_string(fd);
			if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
			{
				return true;
			}
			return (errno != EEXIST) && (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0);
		}

		// Writes the whole content into the temporary's descriptor: 0, or the errno of the failure. It may throw (an
		// encoder's own exception, std::bad_alloc).
		using ContentWriter = std::function<int(int fd)>;

		// A save's temporary: its descriptor, and its name once it has one. Whatever ends the save before the
		// rename, a failure or an exception of the content's writer, closes the one and unlinks the other.
		class Temporary
		{
		public:
			Temporary() = default;
			Temporary(const Temporary&) = delete;
			Temporary& operator=(const Temporary&) = delete;

			~Temporary()
			{
				if (m_fd >= 0)
				{
					::close(m_fd);
				}
				if (m_name)
				{
					::unlink(m_name->c_str());
				}
			}

			/// 0, or the errno of a failing close (network file systems report write errors there).
			[[nodiscard]] int close() noexcept
			{
				const int result = ::close(m_fd);
				m_fd = -1;
				return (result == 0) ? 0 : errno;
			}

			[[nodiscard]] const std::optional<std::string>& name() const noexcept { return m_name; }

			void named(std::string name) { m_name = std::move(name); }

			/// After the rename the name is the target's: nothing is left to remove.
			void renamed() noexcept { m_name.reset(); }

			[[nodiscard]] int fd() const noexcept { return m_fd; }

			void take(const int fd) noexcept { m_fd = fd; }

		private:
			int m_fd = -1;
			std::optional<std::string> m_name;
		};

		[[nodiscard]] int CopyContent(const int from, const int to)
		{
			char buffer[65536];
			for (;;)
			{
				const ssize_t n = ::read(from, buffer, sizeof(buffer));
				if (n == 0)
				{
					return 0;
				}
				if (n < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					return errno;
				}
				if (const int error = WriteAll(to, buffer, std::size_t(n)))
				{
					return error;
				}
			}
		}

		// Holds the room for `length` bytes from the start of `fd` without changing its length: 0, or the errno.
		[[nodiscard]] int Reserve(const int fd, const off_t length)
		{
			const SaveReserveHook hook = g_reserveHook.load(std::memory_order_acquire);
			int result;
			do
			{
				result =
					hook ? hook(fd, FALLOC_FL_KEEP_SIZE, 0, length) : ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length);
			} while ((result != 0) && (errno == EINTR));
			return (result == 0) ? 0 : errno;
		}

		// Makes sure that writing the `length` bytes of `from` over the file `to`, as `old` was, will not run out of
		// room, before any old byte is written over: 0, or the errno of why it cannot, and then `to` is as it was.
		//
		// fallocate holds the room of the new length (and of any hole in the old file). A file system without it
		// gets the part past the old end written and synced first; the old bytes are then written over where they
		// lie, which takes no new room. A hole in the old file is room that cannot be held that way: such a file is
		// refused there. (A file system that copies blocks on write, such as btrfs, needs room even to write over
		// old bytes, which no call holds beforehand.)
		[[nodiscard]] int HoldRoom(const int from, const int to, const off_t length, const struct stat& old)
		{
			if (length == 0)
			{
				return 0;
			}
			const int reserved = Reserve(to, length);
			if ((reserved == 0) || ((reserved != EOPNOTSUPP) && (reserved != ENOSYS)))
			{
				// A reservation that failed half way may hold blocks past the end (ext4 keeps them); cutting at the
				// old length gives them back. A file that gained none is left alone, its times too.
				struct stat now;
				if ((reserved != 0) && (::fstat(to, &now) == 0) && (now.st_blocks > old.st_blocks))
				{
					(void)::ftruncate(to, old.st_size);
				}
				return reserved;
			}
			const off_t hole = ::lseek(to, 0, SEEK_HOLE);
			if ((hole >= 0) && (hole < std::min(length, old.st_size)))
			{
				return EOPNOTSUPP;
			}
			if (length <= old.st_size)
			{
				return 0;
			}
			int error = ((::lseek(from, old.st_size, SEEK_SET) < 0) || (::lseek(to, old.st_size, SEEK_SET) < 0))
				? errno
				: CopyContent(from, to);
			if ((error == 0) && (::fsync(to) != 0))
			{
				// A network file system may tell of the lacking room only here.
				error = errno;
			}
			if (error != 0)
			{
				(void)::ftruncate(to, old.st_size);
			}
			return error;
		}

		// Writes the `length` bytes of `from` over the open file `to`: the room held first, the end cut where the
		// content is shorter, then synced. 0, or the errno of the failure.
		[[nodiscard]] int CopyOver(const int from, const int to, const off_t length)
		{
			struct stat old;
			if (::fstat(to, &old) != 0)
			{
				return errno;
			}
			if (const int error = HoldRoom(from, to, length, old))
			{
				return error;
			}
			if ((::lseek(from, 0, SEEK_SET) < 0) || (::lseek(to, 0, SEEK_SET) < 0))
			{
				return errno;
			}
			if (const int error = CopyContent(from, to))
			{
				return error;
			}
			// Where the copy ended, not the length seen first: the source may have changed meanwhile.
			const off_t end = ::lseek(to, 0, SEEK_CUR);
			if ((end < 0) || ((end < old.st_size) && (::ftruncate(to, end) != 0)) || (::fsync(to) != 0))
			{
				return errno;
			}
			return 0;
		}

		// Writes the content of `from` over the regular file `target` in place (its bits and owner stay): 0, or the
		// errno of the failure. The file is not cut first: the room for the new content is held, else the save is
		// refused with the old file whole.
		[[nodiscard]] int CopyInPlace(const int from, const std::string& target)
		{
			struct stat source;
			if (::fstat(from, &source) != 0)
			{
				return errno;
			}
			const int to = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
			if (to < 0)
			{
				return errno;
			}
			int error = CopyOver(from, to, source.st_size);
			if ((::close(to) != 0) && (error == 0))
			{
				error = errno;
			}
			return error;
		}

		// Writes the content over the regular file `target` in place, for a folder that takes no temporary: the
		// content is made in memory first, so that a failing encoder or a full disk leaves the old file whole. 0, or
		// the errno of the failure.
		[[nodiscard]] int WriteInPlace(const std::string& target, const std::function<int(int fd)>& write)
		{
			const int fd = ::memfd_create("velkor-save", MFD_CLOEXEC);
			if (fd < 0)
			{
				return errno;
			}
			const struct Closer
			{
				int fd;
				~Closer() { ::close(fd); }
			} closer{ fd };
			if (const int error = write(fd))
			{
				return error;
			}
			return CopyInPlace(fd, target);
		}

		// How a replacing save ended.
		struct Replaced
		{
			/// 0, or the errno of the failure.
			int error = 0;

			/// Whether the folder refused to hold the temporary for lack of permission (EACCES, EPERM: a read-only
			/// folder) before any content was written.
			bool refusedByFolder = false;
		};

		[[nodiscard]] bool IsPermission(const int error) noexcept
		{
			return (error == EACCES) || (error == EPERM);
		}

		// The new file, written and synced, renamed over the target; a failure leaves the target and no temporary.
		// `mode` is the target's own bits (none: there is no target yet); a new file gets `creation` less the
		// process's mask, narrowed to `narrow` when given.
		//
		// The steps: a temporary in the target's folder (unnamed through O_TMPFILE where the file system has that,
		// so that a process killed meanwhile leaves nothing; else a "<uuid>.tmp" made with O_EXCL), the content, the
		// permission bits, fsync; only then does an unnamed temporary get a name (linkat through /proc/self/fd), and
		// it is closed (a failing close is a failed save) and renamed over the target. The rename replaces the old
		// file in one step, so a reader and a crash meet the old file or the whole new one, never a part. A folder
		// that refuses the name or the rename for lack of permission (sticky, and the target another user's) gets
		// the written temporary copied over the existing target in place.
		[[nodiscard]] Replaced ReplaceFile(const std::string& target, const std::string& folder,
			const ContentWriter& write, const std::optional<mode_t> mode, const mode_t creation,
			const std::optional<mode_t> narrow)
		{
			Temporary temporary;
			if (g_unnamedAllowed.load(std::memory_order_relaxed))
			{
				temporary.take(::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, creation));
			}
			if (temporary.fd() < 0)
			{
				// This file system (or kernel) has no unnamed files: the temporary is named from the start.
				const std::optional<std::string> name = TemporaryName(folder);
				if (!name)
				{
					return { (errno != 0) ? errno : EEXIST };
				}
				temporary.take(::open(name->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, creation));
				if (temporary.fd() < 0)
				{
					return { errno, IsPermission(errno) };
				}
				temporary.named(*name);
			}
			const int fd = temporary.fd();
			const bool unnamed = !temporary.name();
			Reached(SaveStep::Created);

			std::optional<mode_t> bits = mode;
			if (!bits && narrow)
			{
				// The created bits are `creation` less the mask; the copy keeps only those of its source.
				struct stat created;
				if (::fstat(fd, &created) == 0)
				{
					bits = mode_t(created.st_mode & *narrow & 07777);
				}
			}
			if (const int error = write(fd))
			{
				return { error };
			}
			Reached(SaveStep::Written);
			if ((bits && (::fchmod(fd, *bits) != 0)) || (::fsync(fd) != 0))
			{
				return { errno };
			}
			Reached(SaveStep::Synced);
			if (unnamed)
			{
				// A name is taken between this and the rename, the only window for a stray temporary.
				int error = EEXIST;
				for (int attempt = 0; (attempt < 4) && !temporary.name(); ++attempt)
				{
					const std::optional<std::string> name = TemporaryName(folder);
					if (name && LinkUnnamed(fd, *name))
					{
						temporary.named(*name);
					}
					else if (name)
					{
						error = errno;
					}
				}
				if (!temporary.name())
				{
					return { (mode && IsPermission(error)) ? CopyInPlace(fd, target) : error };
				}
			}
			if (const int error = temporary.close())
			{
				return { error };
			}
			Reached(SaveStep::Linked);
			if (::rename(temporary.name()->c_str(), target.c_str()) != 0)
			{
				const int error = errno;
				if (!mode || !IsPermission(error))
				{
					return { error };
				}
				const int from = ::open(temporary.name()->c_str(), O_RDONLY | O_CLOEXEC);
				if (from < 0)
				{
					return { errno };
				}
				const int copied = CopyInPlace(from, target);
				::close(from);
				return { copied };
			}
			temporary.renamed();
			Reached(SaveStep::Renamed);
			return {};
		}

		/// The errno behind the last reason given on this thread.
		thread_local int t_reasonError = 0;

		[[nodiscard]] String Reason(const int error)
		{
			t_reasonError = error;
			return GetErrorMessage(error);
		}

		/// Writes the target in place, for a target that is not a regular file (`regular` false: a device) and for a
		/// writable file in a folder that refuses the temporary or the rename (`regular` true). None on success,
		/// else why it failed.
		using InPlaceWriter = std::function<std::optional<String>(const String& targetPath, bool regular)>;

		// The shared road of both saves: the target at the end of the path's links, checked, then replaced. None on
		// success, else why it failed.
		[[nodiscard]] std::optional<String> Replace(const StringView path, const ContentWriter& write,
			const mode_t creation, const std::optional<mode_t> narrow, const InPlaceWriter& inPlace)
		{
			const auto native = detail::ToNativePath(path);
			if (!native || native->empty() || FileSystem::IsResourcePath(path))
			{
				return String{ U"the path is not a file on the disk" };
			}
			const auto target = FollowLinks(*native);
			if (!target)
			{
				return String{ U"its symbolic links form a loop or cannot be read" };
			}
			const bool linked = (*target != *native);
			// Through a link the link's target is replaced, so the link stays a link.
			const String targetPath = linked ? detail::FromNativePath(*target) : String{ path };
			if ((detail::ToNativePath(targetPath) != *target) || FileSystem::IsResourcePath(targetPath))
			{
				return String{ U"its link leads to a path that is not a file on the disk" };
			}

			struct stat status;
			const bool exists = (::stat(target->c_str(), &status) == 0);
			if (exists && !S_ISREG(status.st_mode))
			{
				return inPlace(targetPath, false);
			}
			if (exists)
			{
				const int fd = ::open(target->c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
				if (fd < 0)
				{
					return Reason(errno);
				}
				::close(fd);
			}

			const std::string folder = FolderOf(*target);
			if (!folder.empty() && !FileSystem::Exists(detail::FromNativePath(folder)))
			{
				if (linked)
				{
					// A dangling link names a place that is not there; making folders for it would scatter files
					// wherever a stale link points.
					return String{ U"its link leads to `" } + targetPath + U"`, whose folder does not exist";
				}
				// As a writer would, a save makes the folders on the way.
				(void)FileSystem::CreateDirectories(detail::FromNativePath(folder));
			}
			const Replaced replaced = ReplaceFile(*target, folder, write,
				exists ? std::optional<mode_t>{ mode_t(status.st_mode & 07777) } : std::nullopt, creation, narrow);
			if (replaced.refusedByFolder && exists)
			{
				// The file is writable but its folder is not the user's to change (read-only, or sticky and
				// another's): it is written in place, as a save did before temporaries, and logs no more than that.
				return inPlace(targetPath, true);
			}
			if (replaced.error != 0)
			{
				return Reason(replaced.error);
			}
			// The rename itself lasts once the folder is on the disk; the save has happened either way.
			(void)Sync(folder.empty() ? std::string{ "." } : folder, O_RDONLY | O_DIRECTORY);
			return std::nullopt;
		}

	}

	void SetSaveStepHook(const SaveStepHook hook) noexcept
	{
		g_stepHook.store(hook, std::memory_order_release);
	}

	void SetUnnamedTemporariesAllowed(const bool allowed) noexcept
	{
		g_unnamedAllowed.store(allowed, std::memory_order_relaxed);
	}

	void SetSaveWriteHook(const SaveWriteHook hook) noexcept
	{
		g_writeHook.store(hook, std::memory_order_release);
	}

	void SetSaveReserveHook(const SaveReserveHook hook) noexcept
	{
		g_reserveHook.store(hook, std::memory_order_release);
	}

	namespace
	{
		// Runs a save, the reasons of the file system's exceptions taken as its own; one that an encoder throws (its
		// own, or std::bad_alloc) fails the save as any other failure.
		[[nodiscard]] std::optional<String> Guarded(const std::function<std::optional<String>()>& save)
		{
			try
			{
				return save();
			}
			catch (const std::filesystem::filesystem_error& error)
			{
				return Reason(error.code().value());
			}
			catch (const std::system_error& error)
			{
				return Reason(error.code().value());
			}
			catch (const std::bad_alloc&)
			{
				return Reason(ENOMEM);
			}
			catch (const std::exception& error)
			{
				t_reasonError = ECANCELED;
				return U"writing it threw an exception: " + TextCodec::DecodeUTF8(error.what());
			}
			catch (...)
			{
				t_reasonError = ECANCELED;
				return String{ U"writing it threw an exception" };
			}
		}

		[[nodiscard]] bool Logged(const StringView path, const std::optional<String>& failure)
		{
			if (failure)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ Failed to save the file `{0}`. {1}", path, *failure);
				return false;
			}
			return true;
		}

		const String NotWritableInPlace{ U"it is not a regular file and cannot be opened for writing" };

		const String InPlaceWriteFailed{ U"writing it in place failed" };

		// The content written over the regular file at `targetPath` in a folder that takes no temporary. None on
		// success, else why it failed.
		[[nodiscard]] std::optional<String> InPlace(const String& targetPath, const ContentWriter& content)
		{
			const auto native = detail::ToNativePath(targetPath);
			const int error = native ? WriteInPlace(*native, content) : EINVAL;
			return (error == 0) ? std::nullopt : std::optional<String>{ Reason(error) };
		}
	}

	bool SaveTextFile(const StringView path, const StringView text, const TextEncoding encoding)
	{
		return Logged(path, Guarded([&] {
			const std::string bytes = TextFileBytes(text, encoding);
			const ContentWriter content = [&](const int fd) { return WriteAll(fd, bytes.data(), bytes.size()); };
			return Replace(path, content, 0666, std::nullopt,
				[&](const String& targetPath, const bool regular) -> std::optional<String> {
					if (regular)
					{
						return InPlace(targetPath, content);
					}
					// A device is written in place, never replaced; a folder fails to open.
					TextWriter writer{ targetPath, OpenMode::Trunc, encoding };
					if (!writer.isOpen())
					{
						return NotWritableInPlace;
					}
					writer.write(text);
					return writer.close() ? std::nullopt : std::optional<String>{ InPlaceWriteFailed };
				});
		}));
	}

	bool SaveWholeFile(const StringView path, const std::function<bool(IWriter& writer)>& write)
	{
		// A refusal of `write` (an encoder's, which logs it) fails the save without a reason of this one's.
		bool refused = false;
		const ContentWriter content = [&](const int fd) {
			DescriptorWriter writer{ fd };
			const bool written = write(writer);
			const int error = writer.finish();
			refused = (error == 0) && !written;
			return refused ? ECANCELED : error;
		};
		const std::optional<String> failure = Guarded([&] {
			return Replace(path, content, 0666, std::nullopt,
				[&](const String& targetPath, const bool regular) -> std::optional<String> {
					if (regular)
					{
						return InPlace(targetPath, content);
					}
					BinaryWriter writer{ targetPath, OpenMode::Trunc };
					if (!writer.isOpen())
					{
						return NotWritableInPlace;
					}
					const bool written = write(writer);
					const bool closed = writer.close();
					refused = closed && !written;
					return (written && closed) ? std::nullopt : std::optional<String>{ InPlaceWriteFailed };
				});
		});
		return !refused && Logged(path, failure);
	}

	void RemoveUnheldTemporaries(const StringView folder)
	{
		if (const auto native = detail::ToNativePath(folder); native && !native->empty())
		{
			RemoveUnheld(*native);
		}
	}

	bool CopyFileSafely(const StringView from, const StringView to, String* reason)
	{
		t_reasonError = EINVAL;
		const std::optional<String> failure = Guarded([&]() -> std::optional<String> {
			const auto source = detail::ToNativePath(from);
			const int fd =
				(source && !FileSystem::IsResourcePath(from)) ? ::open(source->c_str(), O_RDONLY | O_CLOEXEC) : -1;
			if (fd < 0)
			{
				return source ? Reason(errno) : String{ U"the source is not a file on the disk" };
			}
			const struct Closer
			{
				int fd;
				~Closer() { ::close(fd); }
			} closer{ fd };
			struct stat status;
			if ((::fstat(fd, &status) != 0) || !S_ISREG(status.st_mode))
			{
				return String{ U"the source is not a regular file" };
			}
			return Replace(
				to, [&](const int target) { return (::lseek(fd, 0, SEEK_SET) < 0) ? errno : CopyContent(fd, target); },
				0777, mode_t(status.st_mode & 07777),
				[&](const String& targetPath, const bool regular) -> std::optional<String> {
					if (!regular)
					{
						return String{ U"the target is not a regular file" };
					}
					// As a plain copy does: the target's own bits and owner stay; the source is the content in hand.
					const auto native = detail::ToNativePath(targetPath);
					const int error = native ? CopyInPlace(fd, *native) : EINVAL;
					return (error == 0) ? std::nullopt : std::optional<String>{ Reason(error) };
				});
		});
		if (failure && reason)
		{
			*reason = *failure;
		}
		if (failure)
		{
			errno = t_reasonError;
		}
		return !failure;
	}
}
