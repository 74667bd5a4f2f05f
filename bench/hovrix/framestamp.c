// Preloaded into a program (LD_PRELOAD), wraps SDL_GL_SwapWindow and writes one line per swap to the file named by
// FRAMESTAMP_OUT: CLOCK_MONOTONIC in nanoseconds before and after the swap, the calling thread's CPU clock before and
// after it, and the process's CPU clock after it. Lines are written as they come, so a program that is killed still
// leaves every swap it made, and the line count is the number of frames so far.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

static long long Now(clockid_t clock)
{
	struct timespec now;
	clock_gettime(clock, &now);
	return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

void SDL_GL_SwapWindow(SDL_Window* window)
{
	static void (*real)(SDL_Window*) = NULL;
	static int out = -2;
	if (real == NULL)
	{
		real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
	}
	if (out == -2)
	{
		const char* path = getenv("FRAMESTAMP_OUT");
		out = (path != NULL) ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
	}
	const long long cpuBefore = Now(CLOCK_THREAD_CPUTIME_ID);
	const long long before = Now(CLOCK_MONOTONIC);
	if (real != NULL)
	{
		real(window);
	}
	const long long after = Now(CLOCK_MONOTONIC);
	const long long cpuAfter = Now(CLOCK_THREAD_CPUTIME_ID);
	const long long process = Now(CLOCK_PROCESS_CPUTIME_ID);
	if (out >= 0)
	{
		char line[128];
		const int n =
			snprintf(line, sizeof line, "%lld %lld %lld %lld %lld\n", before, after, cpuBefore, cpuAfter, process);
		if (n > 0 && write(out, line, (size_t)n) < 0)
		{
			out = -1;
		}
	}
}
