#pragma once
#include <chrono>

namespace Tarnwick
{
	/// An advisory lock (flock) on a file beside the settings file, which orders the saves and loads of several
	/// programs in one folder: a program started while another still saves reads the saved file, not the old one.
	/// Readers share it, a writer holds it alone. The lock file stays: removing it would let two programs lock two
	/// different files of one name.
	class SettingsFileLock
	{
	public:
		/// Holds nothing.
		SettingsFileLock() = default;

		/// Waits up to `bound` for the lock on `path` (made when missing); held() tells whether it was taken. A file
		/// that this user may only read is locked all the same (flock needs no write access).
		SettingsFileLock(const char* path, bool exclusive, std::chrono::milliseconds bound);

		SettingsFileLock(SettingsFileLock&& other) noexcept;
		SettingsFileLock& operator=(SettingsFileLock&& other) noexcept;
		SettingsFileLock(const SettingsFileLock&) = delete;
		SettingsFileLock& operator=(const SettingsFileLock&) = delete;

		~SettingsFileLock();

		[[nodiscard]] bool held() const noexcept { return (m_fd >= 0); }

		/// Whether the wait ran out while another process held the lock (not: the file could not be opened).
		[[nodiscard]] bool timedOut() const noexcept { return m_timedOut; }

		/// Why no lock could be had at all (the errno of the failed open or flock: a folder or a dangling link at the
		/// path, a folder this user may not write), or 0.
		[[nodiscard]] int failure() const noexcept { return m_failure; }

		void release() noexcept;

	private:
		int m_fd = -1;
		bool m_timedOut = false;
		int m_failure = 0;
	};
}
