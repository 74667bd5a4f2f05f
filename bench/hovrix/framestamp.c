// Preloaded into a program (LD_PRELOAD), wraps SDL_GL_SwapWindow and writes one line per swap to the file named by
// FRAMESTAMP_OUT: CLOCK_MONOTONIC in nanoseconds before and after the swap. Lines are written as they come, so a
// program that is killed still leaves every swap it made.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

static long long Now(void)
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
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
	const long long before = Now();
	if (real != NULL)
	{
		real(window);
	}
	const long long after = Now();
	if (out >= 0)
	{
		char line[64];
		const int n = snprintf(line, sizeof line, "%lld %lld\n", before, after);
		if (n > 0 && write(out, line, (size_t)n) < 0)
		{
			out = -1;
		}
	}
}
