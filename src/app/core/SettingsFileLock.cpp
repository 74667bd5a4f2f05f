#include "app/core/SettingsFileLock.hpp"
#include <cerrno>
#include <thread>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Tarnwick
{
	SettingsFileLock::SettingsFileLock(const char* const path, const bool exclusive,
		const std::chrono::milliseconds bound)
	{
		int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
		const int refused = (fd < 0) ? errno : 0;
		if ((refused == EACCES) || (refused == EPERM) || (refused == EROFS))
		{
			// Another user's file (mode 0444) or a read-only disk: flock works on a file open for reading. Not
			// blocking, should a FIFO be there.
			fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
		}
		if (fd < 0)
		{
			// The first refusal says more than the second (a missing file in a folder this user may not write).
			m_failure = refused;
			return;
		}
		// Polled rather than blocking, so that the wait has its bound without a signal.
		const auto deadline = std::chrono::steady_clock::now() + bound;
		const int operation = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
		while (::flock(fd, operation) != 0)
		{
			if (((errno != EWOULDBLOCK) && (errno != EINTR)) || (std::chrono::steady_clock::now() >= deadline))
			{
				m_timedOut = (errno == EWOULDBLOCK);
				m_failure = m_timedOut ? 0 : errno;
				::close(fd);
				return;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		m_fd = fd;
	}

	SettingsFileLock::SettingsFileLock(SettingsFileLock&& other) noexcept
		: m_fd{ std::exchange(other.m_fd, -1) }
		, m_timedOut{ other.m_timedOut }
		, m_failure{ other.m_failure }
	{}

	SettingsFileLock& SettingsFileLock::operator=(SettingsFileLock&& other) noexcept
	{
		if (this != &other)
		{
			release();
			m_fd = std::exchange(other.m_fd, -1);
			m_timedOut = other.m_timedOut;
			m_failure = other.m_failure;
		}
		return *this;
	}

	SettingsFileLock::~SettingsFileLock()
	{
		release();
	}

	void SettingsFileLock::release() noexcept
	{
		if (m_fd >= 0)
		{
			// Closing the only descriptor of the open file ends its lock.
			::close(m_fd);
			m_fd = -1;
		}
	}
}
