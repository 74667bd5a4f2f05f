// Preloaded into a program (LD_PRELOAD) by bench/startup/run.sh. Wraps the two ways a program presents a frame,
// SDL_GL_SwapWindow (the engine) and glXSwapBuffers (SFML), and writes what the start-up cost when the first present
// has returned: its time since STARTSTAMP_T0 (CLOCK_MONOTONIC nanoseconds, set by startlaunch right before the exec),
// the process's CPU time and page faults so far, VmHWM and VmRSS. Into STARTSTAMP_OUT (one "key value" a line):
//   first_present_ns, first_present_cpu_ns, first_present_minflt, first_present_majflt, first_present_hwm_kib,
//   first_present_rss_kib, and at exit (or at STARTSTAMP_EXIT_AFTER swaps, which then ends the program) swaps,
//   exit_ns, exit_hwm_kib.
// Beside it, <out>.maps holds /proc/self/maps at the first present and <out>.smaps /proc/self/smaps at the end.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef struct _XDisplay Display;
typedef unsigned long GLXDrawable;

static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
static long g_swaps = 0;
static int g_done = 0;

static long long Now(clockid_t clock)
{
	struct timespec now;
	clock_gettime(clock, &now);
	return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static long long Since(void)
{
	const char* t0 = getenv("STARTSTAMP_T0");
	return Now(CLOCK_MONOTONIC) - (t0 ? atoll(t0) : 0);
}

/// The value of "<key>:" in /proc/self/status, in kiB.
static long StatusKiB(const char* key)
{
	FILE* status = fopen("/proc/self/status", "re");
	if (status == NULL)
	{
		return -1;
	}
	char line[256];
	long value = -1;
	const size_t length = strlen(key);
	while (fgets(line, sizeof line, status) != NULL)
	{
		if ((strncmp(line, key, length) == 0) && (line[length] == ':'))
		{
			value = atol(line + length + 1);
			break;
		}
	}
	fclose(status);
	return value;
}

static void Copy(const char* from, const char* suffix)
{
	const char* out = getenv("STARTSTAMP_OUT");
	if (out == NULL)
	{
		return;
	}
	char path[4096];
	snprintf(path, sizeof path, "%s%s", out, suffix);
	const int source = open(from, O_RDONLY | O_CLOEXEC);
	const int target = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	char buffer[65536];
	ssize_t n = 0;
	while ((source >= 0) && (target >= 0) && ((n = read(source, buffer, sizeof buffer)) > 0))
	{
		if (write(target, buffer, (size_t)n) != n)
		{
			break;
		}
	}
	if (source >= 0)
	{
		close(source);
	}
	if (target >= 0)
	{
		close(target);
	}
}

static void Append(const char* text)
{
	const char* out = getenv("STARTSTAMP_OUT");
	const int file = (out != NULL) ? open(out, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
	if (file >= 0)
	{
		if (write(file, text, strlen(text)) < 0)
		{
			// Nothing to report it to.
		}
		close(file);
	}
}

static void Finish(void)
{
	if (g_done)
	{
		return;
	}
	g_done = 1;
	char text[256];
	snprintf(text, sizeof text, "swaps %ld\nexit_ns %lld\nexit_hwm_kib %ld\n", g_swaps, Since(), StatusKiB("VmHWM"));
	Append(text);
	Copy("/proc/self/smaps", ".smaps");
}

static void Swapped(void)
{
	pthread_mutex_lock(&g_lock);
	++g_swaps;
	if (g_swaps == 1)
	{
		const long long at = Since();
		struct rusage usage;
		getrusage(RUSAGE_SELF, &usage);
		const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000000LL +
			(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1000LL;
		char text[512];
		snprintf(text, sizeof text,
			"first_present_ns %lld\nfirst_present_cpu_ns %lld\nfirst_present_minflt %ld\nfirst_present_majflt %ld\n"
			"first_present_hwm_kib %ld\nfirst_present_rss_kib %ld\n",
			at, cpu, usage.ru_minflt, usage.ru_majflt, StatusKiB("VmHWM"), StatusKiB("VmRSS"));
		Append(text);
		Copy("/proc/self/maps", ".maps");
	}
	const char* exitAfter = getenv("STARTSTAMP_EXIT_AFTER");
	if ((exitAfter != NULL) && (g_swaps >= atol(exitAfter)))
	{
		Finish();
		_exit(0);
	}
	pthread_mutex_unlock(&g_lock);
}

__attribute__((destructor)) static void AtExit(void)
{
	pthread_mutex_lock(&g_lock);
	Finish();
	pthread_mutex_unlock(&g_lock);
}

void SDL_GL_SwapWindow(SDL_Window* window)
{
	static void (*real)(SDL_Window*) = NULL;
	if (real == NULL)
	{
		real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
	}
	if (real != NULL)
	{
		real(window);
	}
	Swapped();
}

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
	static void (*real)(Display*, GLXDrawable) = NULL;
	if (real == NULL)
	{
		real = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
	}
	if (real != NULL)
	{
		real(display, drawable);
	}
	Swapped();
}
