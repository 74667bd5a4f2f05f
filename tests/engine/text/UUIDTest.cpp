/*
 * Checks that generated UUIDs are distinct and well formed, that text and equality follow the
 * bytes, and which error comes out when the kernel refuses random bytes. Generated values pass bit
 * tests, and a sample also passes a pattern and Python's own uuid module. The refusal is made with
 * a seccomp filter, which a process cannot take off again, so each errno is tried in a forked
 * child that sends its result back through a pipe.
 */
#include <gtest/gtest.h>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <regex>
#include <set>
#include "engine/text/String.hpp"
#include "engine/text/UUID.hpp"
#include "../../support/TempFolder.hpp"

using namespace vlk;

TEST(UUID, RandomUUIDsAreDistinctVersion4AndRFC4122)
{
	std::set<std::array<uint8, 16>> seen;
	const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
	std::string sample;
	for (int i = 0; i < 100000; ++i)
	{
		const UUID uuid = UUID::Generate();
		ASSERT_TRUE(seen.insert(uuid.bytes()).second);
		// The version is the high half of byte 6, the first digit of the third group in the text.
		// The variant is the top two bits of byte 8, binary 10, so the fourth group starts with 8,
		// 9, a or b.
		EXPECT_EQ(uuid.bytes()[6] >> 4, 4);
		EXPECT_EQ(uuid.bytes()[8] & 0xC0, 0x80);
		if (i < 20)
		{
			const std::string text = uuid.str().toUTF8();
			ASSERT_TRUE(std::regex_match(text, form)) << text;
			sample += text + "\n";
		}
	}
	const auto python = test::RunProgram(
		{ "python3", "-c",
			"import sys, uuid\nfor line in sys.stdin:\n"
			"    u = uuid.UUID(line.strip())\n"
			"    assert str(u) == line.strip() and u.version == 4 and u.variant == uuid.RFC_4122, line\n"
			"print('ok')\n" },
		{}, sample);
	EXPECT_EQ(python.exitCode, 0);
	EXPECT_EQ(python.output, "ok\n");
}

TEST(UUID, TextAndEquality)
{
	std::array<uint8, 16> bytes{};
	for (std::size_t i = 0; i < bytes.size(); ++i)
	{
		// Each byte repeats its index as both hex digits: 1 gives 0x11, 15 gives 0xFF. A swapped
		// byte or digit group would therefore show in the text.
		bytes[i] = uint8(0x10 * i + i);
	}
	const UUID uuid{ bytes };
	EXPECT_EQ(uuid.str(), U"00112233-4455-6677-8899-aabbccddeeff");
	EXPECT_EQ(uuid, UUID{ bytes });
	EXPECT_NE(uuid, UUID{});
	EXPECT_TRUE(UUID{}.isNil());
	EXPECT_EQ(UUID{}.str(), U"00000000-0000-0000-0000-000000000000");
}

namespace
{
	// Makes every later getrandom call of this process fail with the given errno.
	bool RefuseGetrandom(const int error)
	{
		// The two numbers of a jump count the instructions to skip on a match and on a mismatch.
		// The architecture is compared first because system call numbers differ between
		// architectures; a foreign one falls into the first ALLOW.
		sock_filter filter[] = {
			BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
			BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
			BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
			BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
			BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_getrandom, 0, 1),
			BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
			BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
		};
		sock_fprog program{ static_cast<unsigned short>(std::size(filter)), filter };
		// An unprivileged process may install a filter only after it has set no-new-privileges, so
		// the order matters.
		return (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0) &&
			(::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0);
	}

	// In a child whose getrandom fails: what Generate threw, as "<what>|<code>", or what went wrong instead.
	std::string GenerateWithoutRandomBytes(const int error)
	{
		int fds[2];
		if (::pipe(fds) != 0)
		{
			return "pipe failed";
		}
		const pid_t child = ::fork();
		if (child == 0)
		{
			::close(fds[0]);
			std::string result;
			if (not RefuseGetrandom(error))
			{
				result = std::string{ "seccomp refused: " } + std::strerror(errno);
			}
			else
			{
				try
				{
					static_cast<void>(UUID::Generate());
					result = "no exception";
				}
				catch (const std::system_error& e)
				{
					result = std::string{ e.what() } + "|" + std::to_string(e.code().value());
				}
			}
			static_cast<void>(::write(fds[1], result.data(), result.size()));
			::_exit(0);
		}
		::close(fds[1]);
		std::string result;
		char buffer[256];
		// The read returns 0 once no write end is open. The parent has closed its own copy above;
		// with that still open this loop would never end.
		for (ssize_t n; (n = ::read(fds[0], buffer, sizeof(buffer))) > 0;)
		{
			result.append(buffer, static_cast<std::size_t>(n));
		}
		::close(fds[0]);
		int status = 0;
		::waitpid(child, &status, 0);
		return result;
	}
}

TEST(UUID, GenerationFailureSaysExactlyGetrandomFailed)
{
	for (const int error : { EIO, ENOSYS, EPERM, EFAULT })
	{
		EXPECT_EQ(GenerateWithoutRandomBytes(error), "getrandom failed|" + std::to_string(error)) << error;
	}
}
