// startlaunch <program> [arguments...]: sets STARTSTAMP_T0 to CLOCK_MONOTONIC in nanoseconds and LD_PRELOAD to
// STARTSTAMP_PRELOAD, and executes the program in its place, so that the stamp is preloaded into the program alone
// and counts its start-up from the exec on.
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		fputs("usage: startlaunch <program> [arguments...]\n", stderr);
		return 2;
	}
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	char t0[32];
	snprintf(t0, sizeof t0, "%lld", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
	setenv("STARTSTAMP_T0", t0, 1);
	const char* preload = getenv("STARTSTAMP_PRELOAD");
	if (preload != NULL)
	{
		setenv("LD_PRELOAD", preload, 1);
	}
	execvp(argv[1], argv + 1);
	perror(argv[1]);
	return 127;
}
