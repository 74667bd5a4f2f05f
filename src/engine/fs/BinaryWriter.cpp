// BinaryWriter's shared detail: a disk file opened without blocking (a FIFO without a reader fails instead of
// hanging), locked exclusively before it is truncated, then written through an 8192-byte buffer. TextWriter and the
// audio and image encoders write through it. The first failed write, flush or truncation is logged once and kept
// until close() answers it. The detail takes no lock: a writer and its copies belong to one thread at a time.
#include "engine/fs/BinaryWriter.hpp"
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/core/LastErrorMessage.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/NativePath.hpp"

namespace vlk
{
	struct BinaryWriter::BinaryWriterDetail
	{
		int fd = -1;
		String path;
		bool isOpen = false;
		std::unique_ptr<uint8[]> buffer;
		int64 waiting = 0;
		bool failed = false;

		~BinaryWriterDetail() { close(); }

		void fail(const int errorNumber)
		{
			if (!failed)
			{
				failed = true;
				WriteEngineLog(LogSeverity::Fail, U"❌ BinaryWriter: Failed to write the file `{0}`. {1}", path,
					GetErrorMessage(errorNumber));
			}
		}

		// Writes until every byte landed or the platform refuses; returns the bytes that landed.
		[[nodiscard]] int64 writeAll(const uint8* data, const int64 count)
		{
			int64 done = 0;
			while (done < count)
			{
				const ssize_t written = ::write(fd, data + done, std::size_t(count - done));
				if (written < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					fail(errno);
					break;
				}
				if (written == 0)
				{
					fail(EIO);
					break;
				}
				done += written;
			}
			return done;
		}

		bool flush()
		{
			if (waiting == 0)
			{
				return true;
			}
			const int64 count = waiting;
			waiting = 0;
			return writeAll(buffer.get(), count) == count;
		}

		bool close()
		{
			// Nothing reached a file when none was open, also after a failed open.
			if (!isOpen)
			{
				return false;
			}
			flush();
			buffer.reset();
			if (::close(fd) != 0 && errno != EINTR)
			{
				fail(errno);
			}
			fd = -1;
			WriteEngineLog(LogSeverity::Info, U"📥 BinaryWriter: File `{0}` closed", path);
			path.clear();
			isOpen = false;
			const bool complete = !failed;
			failed = false;
			return complete;
		}

		bool open(const StringView newPath, const OpenMode openMode)
		{
			close();
			if (newPath.empty())
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ BinaryWriter: path is empty");
				return false;
			}
			if (FileSystem::IsResourcePath(newPath))
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ BinaryWriter: path is a resource path");
				return false;
			}
			const auto native = detail::ToNativePath(newPath);
			if (!native)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ BinaryWriter: Failed to open the file `{0}`. {1}", newPath,
					GetErrorMessage(EINVAL));
				return false;
			}

			String fullPath;
			String parent;
			try
			{
				parent = FileSystem::ParentPath(newPath, 0, fullPath);
				if (!parent.empty() && !detail::DiskPathExists(parent) && !FileSystem::CreateDirectories(parent))
				{
					WriteEngineLog(
						LogSeverity::Fail, U"❌ BinaryWriter: Failed to create parent directories \"{0}\"", parent);
					return false;
				}
			}
			catch (const std::filesystem::filesystem_error&)
			{
				WriteEngineLog(
					LogSeverity::Fail, U"❌ BinaryWriter: Failed to create parent directories \"{0}\"", parent);
				return false;
			}

			// Non-blocking so that a FIFO without a reader fails instead of hanging; the lock comes before any
			// truncation, so a second writer empties nothing.
			const int file = ::open(native->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
			int error = (file < 0) ? errno : 0;
			if (file >= 0)
			{
				struct stat status;
				if (::flock(file, LOCK_EX | LOCK_NB) != 0 || ::fstat(file, &status) != 0)
				{
					error = errno;
				}
				else if (openMode == OpenMode::Append)
				{
					if (::lseek(file, 0, SEEK_END) < 0 && S_ISREG(status.st_mode))
					{
						error = errno;
					}
				}
				else if (S_ISREG(status.st_mode) && ::ftruncate(file, 0) != 0)
				{
					error = errno;
				}
				if (error == 0)
				{
					::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK);
				}
				else
				{
					::close(file);
				}
			}
			if (error != 0)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ BinaryWriter: Failed to open the file `{0}`. {1}", newPath,
					GetErrorMessage(error));
				return false;
			}
			fd = file;
			path = std::move(fullPath);
			isOpen = true;
			failed = false;
			WriteEngineLog(LogSeverity::Info, U"📤 BinaryWriter: File `{0}` opened", path);
			return true;
		}

		int64 write(const uint8* src, const int64 count)
		{
			if (count > BufferSize - waiting)
			{
				if (!flush())
				{
					return 0;
				}
				if (count > BufferSize)
				{
					return writeAll(src, count);
				}
			}
			if (!buffer)
			{
				buffer = std::make_unique<uint8[]>(std::size_t(BufferSize));
			}
			std::memcpy(buffer.get() + waiting, src, std::size_t(count));
			waiting += count;
			return count;
		}
	};

	BinaryWriter::BinaryWriter()
		: m_detail{ std::make_shared<BinaryWriterDetail>() }
	{}

	BinaryWriter::BinaryWriter(const StringView path, const OpenMode openMode)
		: BinaryWriter()
	{
		m_detail->open(path, openMode);
	}

	BinaryWriter::~BinaryWriter() = default;

	bool BinaryWriter::open(const StringView path, const OpenMode openMode)
	{
		return m_detail->open(path, openMode);
	}

	bool BinaryWriter::close()
	{
		return m_detail->close();
	}

	void BinaryWriter::clear()
	{
		BinaryWriterDetail& d = *m_detail;
		if (!d.isOpen)
		{
			return;
		}
		d.waiting = 0;
		struct stat status;
		const bool regular = (::fstat(d.fd, &status) == 0) && S_ISREG(status.st_mode);
		if (regular && (::lseek(d.fd, 0, SEEK_SET) < 0 || ::ftruncate(d.fd, 0) != 0))
		{
			d.fail(errno);
			return;
		}
		if (!regular)
		{
			::lseek(d.fd, 0, SEEK_SET);
		}
		// The file is empty and whole again.
		d.failed = false;
	}

	bool BinaryWriter::isOpen() const
	{
		return m_detail->isOpen;
	}

	int64 BinaryWriter::size() const
	{
		if (!m_detail->isOpen)
		{
			return 0;
		}
		m_detail->flush();
		struct stat status;
		return (::fstat(m_detail->fd, &status) == 0) ? int64(status.st_size) : 0;
	}

	int64 BinaryWriter::getPos() const
	{
		if (!m_detail->isOpen)
		{
			return 0;
		}
		m_detail->flush();
		const off_t pos = ::lseek(m_detail->fd, 0, SEEK_CUR);
		return (pos < 0) ? 0 : int64(pos);
	}

	bool BinaryWriter::setPos(const int64 pos)
	{
		if (!m_detail->isOpen || pos < 0 || pos > size())
		{
			return false;
		}
		return ::lseek(m_detail->fd, off_t(pos), SEEK_SET) == off_t(pos);
	}

	int64 BinaryWriter::write(const void* src, const int64 size)
	{
		if (!src || size <= 0 || !m_detail->isOpen)
		{
			return 0;
		}
		return m_detail->write(static_cast<const uint8*>(src), size);
	}

	bool BinaryWriter::hasFailed() const noexcept
	{
		return m_detail->failed;
	}

	const String& BinaryWriter::path() const noexcept
	{
		return m_detail->path;
	}
}
