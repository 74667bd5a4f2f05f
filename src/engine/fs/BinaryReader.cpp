// BinaryReader's shared detail: a disk file read with pread through a 64 KiB buffer, or an embedded resource read in
// place from the executable's table. The decoders, the audio streams, the text reader and the script builder read
// through it. A file that reports size 0 (those of /proc) is read whole at the open and served from that snapshot.
// Opens and closes are logged as information, failures as failures. The detail takes no lock: a reader and its
// copies belong to one thread at a time.
#include "engine/fs/BinaryReader.hpp"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/EmbeddedFiles.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/NativePath.hpp"

namespace vlk
{
	namespace
	{
		// The text reader asks for a byte or a few at a time; this keeps it from making one system call each.
		constexpr int64 ReadBufferSize = 64 * 1024;

		// Reads an open file to its end; a file that would block ends there. False on a read failure.
		[[nodiscard]] bool ReadToEnd(const int fd, std::vector<uint8>& bytes)
		{
			bytes.clear();
			std::size_t length = 0;
			for (;;)
			{
				if (bytes.size() - length < 4096)
				{
					bytes.resize(std::max<std::size_t>(2 * bytes.size(), 16 * 1024));
				}
				const ssize_t got = ::read(fd, bytes.data() + length, bytes.size() - length);
				if (got > 0)
				{
					length += std::size_t(got);
					continue;
				}
				if (got == 0)
				{
					bytes.resize(length);
					return true;
				}
				if (errno == EINTR)
				{
					continue;
				}
				const bool wouldBlock = (errno == EAGAIN);
				bytes.resize(length);
				return wouldBlock;
			}
		}
	}

	struct BinaryReader::BinaryReaderDetail
	{
		int fd = -1;
		int64 filePos = 0;
		const uint8* resourceData = nullptr;
		int64 resourcePos = 0;
		bool isOpen = false;
		int64 size = 0;
		String path;

		std::unique_ptr<uint8[]> buffer;
		int64 bufferStart = 0;
		int64 bufferLength = 0;

		// The whole contents of a file that reports no size (those of /proc), read once at the open.
		std::vector<uint8> snapshot;
		bool fromSnapshot = false;

		~BinaryReaderDetail() { close(); }

		[[nodiscard]] bool isResource() const noexcept { return resourceData != nullptr || (isOpen && fd < 0); }

		[[nodiscard]] int64 position() const noexcept { return isResource() ? resourcePos : filePos; }

		void setPosition(const int64 pos) noexcept { (isResource() ? resourcePos : filePos) = pos; }

		void close()
		{
			if (!isOpen)
			{
				return;
			}
			if (fd < 0)
			{
				resourceData = nullptr;
				resourcePos = 0;
				WriteEngineLog(LogSeverity::Info, U"📥 BinaryReader: Resource `{0}` closed", path);
			}
			else
			{
				::close(fd);
				fd = -1;
				filePos = 0;
				buffer.reset();
				bufferLength = 0;
				snapshot = {};
				fromSnapshot = false;
				WriteEngineLog(LogSeverity::Info, U"📥 BinaryReader: File `{0}` closed", path);
			}
			isOpen = false;
			size = 0;
			path.clear();
		}

		bool open(const StringView newPath)
		{
			close();
			if (FileSystem::IsResourcePath(newPath))
			{
				const auto file = detail::FindEmbeddedFile(newPath);
				if (!file)
				{
					WriteEngineLog(LogSeverity::Fail, U"❌ BinaryReader: Failed to open resource \"{0}\"", newPath);
					return false;
				}
				// An empty resource still needs a non-null marker: its span may hold any pointer.
				static const uint8 emptyResource = 0;
				resourceData = file->empty() ? &emptyResource : file->data();
				resourcePos = 0;
				size = int64(file->size());
				path = String{ newPath };
				isOpen = true;
				WriteEngineLog(LogSeverity::Info, U"📤 BinaryReader: Opened resource \"{0}\" size: {1}", path, size);
				return true;
			}

			const auto native = detail::ToNativePath(newPath);
			// Non-blocking, so that a FIFO cannot hold the open; only regular files are read.
			const int file = native ? ::open(native->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
			struct stat status;
			if (file < 0 || ::fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
			{
				if (file >= 0)
				{
					::close(file);
				}
				WriteEngineLog(LogSeverity::Fail, U"❌ BinaryReader: Failed to open the file `{0}`", newPath);
				return false;
			}
			if ((status.st_size == 0) && !ReadToEnd(file, snapshot))
			{
				::close(file);
				WriteEngineLog(LogSeverity::Fail, U"❌ BinaryReader: Failed to open the file `{0}`", newPath);
				return false;
			}
			fd = file;
			filePos = 0;
			fromSnapshot = (status.st_size == 0);
			size = fromSnapshot ? int64(snapshot.size()) : int64(status.st_size);
			path = FileSystem::FullPath(newPath);
			isOpen = true;
			WriteEngineLog(LogSeverity::Info, U"📤 BinaryReader: File `{0}` opened (size: {1})", path, size);
			return true;
		}

		// Copies `count` bytes of the file from `pos`, through the read buffer; short when the file shrank,
		// -1 on a read failure. What the buffer holds is served from it; a request of a whole buffer or more goes
		// straight into `dst`, a smaller one refills the buffer from the position it needs.
		[[nodiscard]] int64 readFile(uint8* dst, const int64 pos, const int64 count)
		{
			int64 done = 0;
			while (done < count)
			{
				const int64 at = pos + done;
				if (bufferStart <= at && at < bufferStart + bufferLength)
				{
					const int64 chunk = std::min(count - done, bufferStart + bufferLength - at);
					std::memcpy(dst + done, buffer.get() + (at - bufferStart), std::size_t(chunk));
					done += chunk;
					continue;
				}
				const bool direct = (count - done) >= ReadBufferSize;
				if (!direct && !buffer)
				{
					buffer = std::make_unique<uint8[]>(std::size_t(ReadBufferSize));
				}
				uint8* target = direct ? dst + done : buffer.get();
				const std::size_t want = direct ? std::size_t(count - done) : std::size_t(ReadBufferSize);
				const ssize_t got = ::pread(fd, target, want, off_t(at));
				if (got < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					return -1;
				}
				if (got == 0)
				{
					break;
				}
				if (direct)
				{
					done += got;
				}
				else
				{
					bufferStart = at;
					bufferLength = got;
				}
			}
			return done;
		}

		// Copies from `pos` without moving; count clamped to what the reader holds.
		[[nodiscard]] int64 copyAt(void* dst, const int64 pos, const int64 wanted)
		{
			const int64 count = std::min(wanted, size - pos);
			if (count <= 0)
			{
				return 0;
			}
			if ((fd < 0) || fromSnapshot)
			{
				std::memcpy(dst, ((fd < 0) ? resourceData : snapshot.data()) + pos, std::size_t(count));
				return count;
			}
			const int64 got = readFile(static_cast<uint8*>(dst), pos, count);
			if (got < 0)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ BinaryReader `{0}`: read() failed", path);
				return 0;
			}
			return got;
		}
	};

	BinaryReader::BinaryReader()
		: m_detail{ std::make_shared<BinaryReaderDetail>() }
	{}

	BinaryReader::BinaryReader(const StringView path)
		: BinaryReader()
	{
		m_detail->open(path);
	}

	BinaryReader::~BinaryReader() = default;

	bool BinaryReader::open(const StringView path)
	{
		return m_detail->open(path);
	}

	void BinaryReader::close()
	{
		m_detail->close();
	}

	bool BinaryReader::isOpen() const
	{
		return m_detail->isOpen;
	}

	int64 BinaryReader::size() const
	{
		return m_detail->size;
	}

	int64 BinaryReader::getPos() const
	{
		return m_detail->position();
	}

	bool BinaryReader::setPos(const int64 pos)
	{
		if (!m_detail->isOpen || pos < 0 || pos > m_detail->size)
		{
			return false;
		}
		m_detail->setPosition(pos);
		return true;
	}

	int64 BinaryReader::skip(const int64 offset)
	{
		if (!m_detail->isOpen)
		{
			return 0;
		}
		const int64 pos = m_detail->position();
		const int64 size = m_detail->size;
		const int64 target = (offset >= size - pos) ? size : (offset <= -pos) ? 0 : pos + offset;
		m_detail->setPosition(target);
		return target;
	}

	int64 BinaryReader::read(void* dst, const int64 pos, const int64 size)
	{
		if (!m_detail->isOpen || !dst || size <= 0 || pos < 0 || pos > m_detail->size)
		{
			return 0;
		}
		const int64 count = m_detail->copyAt(dst, pos, size);
		m_detail->setPosition(pos + count);
		return count;
	}

	int64 BinaryReader::read(void* dst, const int64 size)
	{
		if (!m_detail->isOpen || !dst || size <= 0)
		{
			return 0;
		}
		const int64 pos = m_detail->position();
		const int64 count = m_detail->copyAt(dst, pos, size);
		m_detail->setPosition(pos + count);
		return count;
	}

	int64 BinaryReader::peek(void* dst, const int64 pos, const int64 size)
	{
		if (!m_detail->isOpen || !dst || size <= 0 || pos < 0 || pos > m_detail->size)
		{
			return 0;
		}
		return m_detail->copyAt(dst, pos, size);
	}

	int64 BinaryReader::peek(void* dst, const int64 size)
	{
		if (!m_detail->isOpen || !dst || size <= 0)
		{
			return 0;
		}
		return m_detail->copyAt(dst, m_detail->position(), size);
	}

	const String& BinaryReader::path() const noexcept
	{
		return m_detail->path;
	}
}
