// The lock beside the settings file as another user meets it: a lock file this user may only read (another user's,
// mode 0444) still orders the saves and loads of two programs.
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "app/core/SettingsFileLock.hpp"
#include "AsUnprivilegedUser.hpp"
#include "../../support/TempFolder.hpp"

using namespace Tarnwick;
using namespace std::chrono_literals;

namespace
{
	/// One byte through a pipe; false when the other side has gone.
	bool Send(const int fd, const char c)
	{
		return ::write(fd, &c, 1) == 1;
	}

	bool Receive(const int fd, const char expected)
	{
		char c = 0;
		return (::read(fd, &c, 1) == 1) && (c == expected);
	}
}

TEST(SettingsFileLock, AFileThisUserMayOnlyReadIsLockedAllTheSame)
{
	const vlk::test::TempFolder temp;
	ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);
	const std::string path = temp / "config.json.lock";
	vlk::test::WriteFile(path, "");
	ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
	// The test's own hold, as the other program's.
	const int other = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	ASSERT_GE(other, 0);

	int toParent[2];
	int toChild[2];
	ASSERT_EQ(::pipe(toParent), 0);
	ASSERT_EQ(::pipe(toChild), 0);
	int refusedWhileHeld = -2;
	int takenOnceLetGo = -2;
	const auto run = test::RunAsUnprivilegedUser(
		[&] {
			::close(toParent[0]);
			::close(toChild[1]);
			if (::access(path.c_str(), W_OK) == 0)
			{
				return 9;
			}
			{
				const SettingsFileLock lock{ path.c_str(), true, 0ms };
				if (!lock.held())
				{
					return 1;
				}
				if (!Send(toParent[1], 'L') || !Receive(toChild[0], 'g'))
				{
					return 2;
				}
			}
			// Let go: the other program takes it and holds it while this one waits in vain.
			if (!Send(toParent[1], 'R') || !Receive(toChild[0], 'g'))
			{
				return 3;
			}
			const SettingsFileLock second{ path.c_str(), true, 300ms };
			return (!second.held() && second.timedOut()) ? 0 : 4;
		},
		[&] {
			::close(toParent[1]);
			::close(toChild[0]);
			if (Receive(toParent[0], 'L'))
			{
				refusedWhileHeld = ::flock(other, LOCK_EX | LOCK_NB);
				Send(toChild[1], 'g');
			}
			if (Receive(toParent[0], 'R'))
			{
				takenOnceLetGo = ::flock(other, LOCK_EX | LOCK_NB);
				Send(toChild[1], 'g');
			}
			::close(toParent[0]);
			::close(toChild[1]);
		});
	::close(other);
	if (!run.result)
	{
		GTEST_SKIP() << "cannot run as a user without write access: " << run.refused;
	}
	EXPECT_EQ(*run.result, 0) << "1: not locked, 2-3: the exchange broke off, 4: the second holder did not wait, "
								 "9: the user may write the file";
	EXPECT_EQ(refusedWhileHeld, -1) << "the other program's try while the lock is held";
	EXPECT_EQ(takenOnceLetGo, 0) << "the other program's try once it was let go";
	EXPECT_EQ(*run.result, 0);
}
