#pragma once
// Runs a part of a test as a user whom file permissions bind: tests often run as root, whom they do not.
#include <functional>
#include <optional>
#include <string>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Tarnwick::test
{
	/// What became of the part run by RunAsUnprivilegedUser.
	struct UnprivilegedRun
	{
		/// The part's result (its exit status), when it ran.
		std::optional<int> result;

		/// Why it could not run (for a skip message).
		std::string refused;
	};

	/// Runs `part` in a forked child: as "nobody" when this process is root, as this user otherwise. `part` returns
	/// the child's exit status (0 to 63); the child touches nothing of the test's own state. `beside` runs in this
	/// process meanwhile, before the child is waited for.
	[[nodiscard]] inline UnprivilegedRun RunAsUnprivilegedUser(
		const std::function<int()>& part, const std::function<void()>& beside = {})
	{
		constexpr int CannotDrop = 100;
		uid_t uid = 0;
		gid_t gid = 0;
		if (::geteuid() == 0)
		{
			const passwd* nobody = ::getpwnam("nobody");
			if (!nobody || (nobody->pw_uid == 0))
			{
				return { std::nullopt, "no user \"nobody\" to drop to" };
			}
			uid = nobody->pw_uid;
			gid = nobody->pw_gid;
		}
		const pid_t pid = ::fork();
		if (pid < 0)
		{
			return { std::nullopt, "fork failed" };
		}
		if (pid == 0)
		{
			if ((uid != 0) && ((::setgroups(0, nullptr) != 0) || (::setgid(gid) != 0) || (::setuid(uid) != 0)))
			{
				::_exit(CannotDrop);
			}
			::_exit(part());
		}
		if (beside)
		{
			beside();
		}
		int status = 0;
		if (::waitpid(pid, &status, 0) != pid)
		{
			return { std::nullopt, "waitpid failed" };
		}
		if (WIFEXITED(status) && (WEXITSTATUS(status) == CannotDrop))
		{
			return { std::nullopt, "this process may not change its user (no CAP_SETUID)" };
		}
		if (!WIFEXITED(status))
		{
			return { 128 + WTERMSIG(status), "" };
		}
		return { WEXITSTATUS(status), "" };
	}
}
