// Preloaded into the simulator (LD_PRELOAD): a virtual game controller driven from outside through the FIFO named by
// TEST_PAD_FIFO, one command a line: "attach", "axis <n> <value>", "detach". Its thread waits until the program has
// started SDL's joystick subsystem; SDL's joystick lock makes the calls from here safe, and the values apply at the
// program's next joystick update. It also counts the program's buffer swaps into the file named by TEST_PAD_FRAMES
// (eight bytes, rewritten in place), so that a test can hold a key for a number of frames rather than for a time,
// and appends each swap's CLOCK_MONOTONIC time in nanoseconds (eight bytes) to the file named by TEST_PAD_SWAPS, so
// that a test can follow the program's own clock.
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static SDL_Joystick* g_pad = NULL;

static void Attach(void)
{
	if (g_pad != NULL)
	{
		return;
	}
	// The controller of the in-process tests: every SDL button and axis, the triggers released.
	SDL_VirtualJoystickDesc desc;
	memset(&desc, 0, sizeof desc);
	desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
	desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
	desc.naxes = SDL_CONTROLLER_AXIS_MAX;
	desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
	desc.name = "Virtual Pad";
	const int index = SDL_JoystickAttachVirtualEx(&desc);
	if (index < 0)
	{
		fprintf(stderr, "test pad: SDL_JoystickAttachVirtualEx failed: %s\n", SDL_GetError());
		return;
	}
	g_pad = SDL_JoystickOpen(index);
	if (g_pad == NULL)
	{
		fprintf(stderr, "test pad: SDL_JoystickOpen failed: %s\n", SDL_GetError());
		return;
	}
	SDL_JoystickSetVirtualAxis(g_pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
	SDL_JoystickSetVirtualAxis(g_pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
}

static void Detach(void)
{
	if (g_pad == NULL)
	{
		return;
	}
	const SDL_JoystickID id = SDL_JoystickInstanceID(g_pad);
	SDL_JoystickClose(g_pad);
	g_pad = NULL;
	// Device indices move as devices come and go; find this one by its instance ID.
	for (int i = 0; i < SDL_NumJoysticks(); ++i)
	{
		if (SDL_JoystickGetDeviceInstanceID(i) == id)
		{
			SDL_JoystickDetachVirtual(i);
			break;
		}
	}
}

static void Run(const char* line)
{
	int axis = 0;
	int value = 0;
	if (strncmp(line, "attach", 6) == 0)
	{
		Attach();
	}
	else if (strncmp(line, "detach", 6) == 0)
	{
		Detach();
	}
	else if (sscanf(line, "axis %d %d", &axis, &value) == 2)
	{
		if (g_pad != NULL && axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX && value >= -32768 && value <= 32767)
		{
			SDL_JoystickSetVirtualAxis(g_pad, axis, (Sint16)value);
		}
		else
		{
			fprintf(stderr, "test pad: ignored \"%s\"\n", line);
		}
	}
	else
	{
		fprintf(stderr, "test pad: unknown command \"%s\"\n", line);
	}
}

static void* Listen(void* argument)
{
	const char* path = (const char*)argument;
	// The program initialises SDL on its own schedule; nothing here may touch SDL before that.
	const struct timespec step = { 0, 10 * 1000 * 1000 };
	while (SDL_WasInit(SDL_INIT_JOYSTICK) == 0)
	{
		nanosleep(&step, NULL);
	}
	for (;;)
	{
		// Opening blocks until a writer opens its end; a writer that closes ends this round.
		FILE* fifo = fopen(path, "r");
		if (fifo == NULL)
		{
			fprintf(stderr, "test pad: cannot open %s\n", path);
			return NULL;
		}
		char line[128];
		while (fgets(line, sizeof line, fifo) != NULL)
		{
			line[strcspn(line, "\r\n")] = '\0';
			if (line[0] != '\0')
			{
				Run(line);
			}
		}
		fclose(fifo);
	}
}

__attribute__((constructor)) static void Start(void)
{
	const char* path = getenv("TEST_PAD_FIFO");
	if (path == NULL || path[0] == '\0')
	{
		return;
	}
	static char copy[4096];
	snprintf(copy, sizeof copy, "%s", path);
	pthread_t thread;
	if (pthread_create(&thread, NULL, &Listen, copy) == 0)
	{
		pthread_detach(thread);
	}
}

void SDL_GL_SwapWindow(SDL_Window* window)
{
	static void (*real)(SDL_Window*) = NULL;
	static int out = -2;
	static int swaps = -2;
	static unsigned long long frames = 0;
	if (real == NULL)
	{
		real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
	}
	if (out == -2)
	{
		const char* path = getenv("TEST_PAD_FRAMES");
		out = (path != NULL) ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
		const char* times = getenv("TEST_PAD_SWAPS");
		swaps = (times != NULL) ? open(times, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644) : -1;
	}
	if (real != NULL)
	{
		real(window);
	}
	++frames;
	if (out >= 0 && pwrite(out, &frames, sizeof frames, 0) != (ssize_t)sizeof frames)
	{
		out = -1;
	}
	struct timespec now;
	if (swaps >= 0 && clock_gettime(CLOCK_MONOTONIC, &now) == 0)
	{
		const unsigned long long ns = (unsigned long long)now.tv_sec * 1000000000ull + (unsigned long long)now.tv_nsec;
		if (write(swaps, &ns, sizeof ns) != (ssize_t)sizeof ns)
		{
			swaps = -1;
		}
	}
}
