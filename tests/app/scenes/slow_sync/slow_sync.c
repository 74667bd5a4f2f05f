// Preloaded into the simulator (LD_PRELOAD): a disk busy with other programs' writes. Each fsync and fdatasync of a
// file or folder below the folder named by TEST_SLOW_SYNC_FOLDER first writes "slow sync <path>" to standard error,
// then waits TEST_SLOW_SYNC_MS milliseconds (1000 when unset), then syncs.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

// The descriptor's path when it lies below the folder (an unnamed file's too: "<folder>/#123 (deleted)").
static int Below(const int fd, char* path, const size_t size)
{
	const char* folder = getenv("TEST_SLOW_SYNC_FOLDER");
	if ((folder == NULL) || (*folder == '\0'))
	{
		return 0;
	}
	char link[64];
	snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
	const ssize_t n = readlink(link, path, size - 1);
	if (n <= 0)
	{
		return 0;
	}
	path[n] = '\0';
	const size_t length = strlen(folder);
	return (strncmp(path, folder, length) == 0) && ((path[length] == '/') || (path[length] == '\0'));
}

static void WaitBefore(const int fd)
{
	char path[4096];
	if (!Below(fd, path, sizeof path))
	{
		return;
	}
	const char* text = getenv("TEST_SLOW_SYNC_MS");
	const long ms = (text != NULL) ? atol(text) : 1000;
	char line[4200];
	const int length = snprintf(line, sizeof line, "slow sync %s\n", path);
	if (length > 0)
	{
		(void)!write(STDERR_FILENO, line, ((size_t)length < sizeof line) ? (size_t)length : sizeof line - 1);
	}
	struct timespec left = { ms / 1000, (ms % 1000) * 1000000L };
	while ((nanosleep(&left, &left) != 0) && (errno == EINTR))
	{
	}
}

typedef int (*SyncCall)(int);

static int SlowSync(const int fd, SyncCall* real, const char* name)
{
	if (*real == NULL)
	{
		*real = (SyncCall)dlsym(RTLD_NEXT, name);
	}
	const int saved = errno;
	WaitBefore(fd);
	errno = saved;
	return (*real)(fd);
}

int fsync(const int fd)
{
	static SyncCall real = NULL;
	return SlowSync(fd, &real, "fsync");
}

int fdatasync(const int fd)
{
	static SyncCall real = NULL;
	return SlowSync(fd, &real, "fdatasync");
}
