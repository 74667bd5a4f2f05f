// Preloaded into the simulator (LD_PRELOAD): a virtual game controller driven from outside through the FIFO named by
// TEST_PAD_FIFO, one command a line: "attach", "axis <n> <value>", "detach". Its thread waits until the program has
// started SDL's joystick subsystem; SDL's joystick lock makes the calls from here safe, and the values apply at the
// program's next joystick update. It also counts the program's buffer swaps into the file named by TEST_PAD_FRAMES
// (eight bytes, rewritten in place), so that a test can hold a key for a number of frames rather than for a time,
// and appends each swap's CLOCK_MONOTONIC time in nanoseconds (eight bytes) to the file named by TEST_PAD_SWAPS, so
// that a test can follow the program's own clock. With TEST_PAD_PIXELS it appends, for each swap, two pixels of the
// frame about to be shown (RGBA at client (5, 5), then at the client's centre), so that a test can tell every frame
// from the next.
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

#define PAD_GL_READ_FRAMEBUFFER 0x8CA8
#define PAD_GL_READ_FRAMEBUFFER_BINDING 0x8CAA
#define PAD_GL_READ_BUFFER 0x0C02
#define PAD_GL_BACK 0x0405
#define PAD_GL_PACK_ALIGNMENT 0x0D05
#define PAD_GL_PACK_ROW_LENGTH 0x0D02
#define PAD_GL_PIXEL_PACK_BUFFER 0x88EB
#define PAD_GL_PIXEL_PACK_BUFFER_BINDING 0x88ED
#define PAD_GL_RGBA 0x1908
#define PAD_GL_UNSIGNED_BYTE 0x1401

typedef void (*GetIntegervFn)(unsigned int, int*);
typedef void (*BindFramebufferFn)(unsigned int, unsigned int);
typedef void (*ReadBufferFn)(unsigned int);
typedef void (*PixelStoreiFn)(unsigned int, int);
typedef void (*BindBufferFn)(unsigned int, unsigned int);
typedef void (*ReadPixelsFn)(int, int, int, int, unsigned int, unsigned int, void*);

/// Two pixels of the back buffer, read with the program's own bindings put back afterwards.
static void ReadBackPixels(SDL_Window* window, int out)
{
	static GetIntegervFn getIntegerv = NULL;
	static BindFramebufferFn bindFramebuffer = NULL;
	static ReadBufferFn readBuffer = NULL;
	static PixelStoreiFn pixelStorei = NULL;
	static BindBufferFn bindBuffer = NULL;
	static ReadPixelsFn readPixels = NULL;
	if (readPixels == NULL)
	{
		getIntegerv = (GetIntegervFn)SDL_GL_GetProcAddress("glGetIntegerv");
		bindFramebuffer = (BindFramebufferFn)SDL_GL_GetProcAddress("glBindFramebuffer");
		readBuffer = (ReadBufferFn)SDL_GL_GetProcAddress("glReadBuffer");
		pixelStorei = (PixelStoreiFn)SDL_GL_GetProcAddress("glPixelStorei");
		bindBuffer = (BindBufferFn)SDL_GL_GetProcAddress("glBindBuffer");
		readPixels = (ReadPixelsFn)SDL_GL_GetProcAddress("glReadPixels");
	}
	unsigned char pixels[8] = { 0 };
	if (getIntegerv && bindFramebuffer && readBuffer && pixelStorei && bindBuffer && readPixels)
	{
		int width = 0;
		int height = 0;
		SDL_GL_GetDrawableSize(window, &width, &height);
		int framebuffer = 0;
		int buffer = 0;
		int alignment = 4;
		int rowLength = 0;
		int packBuffer = 0;
		getIntegerv(PAD_GL_READ_FRAMEBUFFER_BINDING, &framebuffer);
		getIntegerv(PAD_GL_READ_BUFFER, &buffer);
		getIntegerv(PAD_GL_PACK_ALIGNMENT, &alignment);
		getIntegerv(PAD_GL_PACK_ROW_LENGTH, &rowLength);
		getIntegerv(PAD_GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
		bindFramebuffer(PAD_GL_READ_FRAMEBUFFER, 0);
		readBuffer(PAD_GL_BACK);
		pixelStorei(PAD_GL_PACK_ALIGNMENT, 1);
		pixelStorei(PAD_GL_PACK_ROW_LENGTH, 0);
		bindBuffer(PAD_GL_PIXEL_PACK_BUFFER, 0);
		// Rows count from the bottom in OpenGL.
		readPixels(5, height - 1 - 5, 1, 1, PAD_GL_RGBA, PAD_GL_UNSIGNED_BYTE, pixels);
		readPixels(width / 2, height - 1 - height / 2, 1, 1, PAD_GL_RGBA, PAD_GL_UNSIGNED_BYTE, pixels + 4);
		bindBuffer(PAD_GL_PIXEL_PACK_BUFFER, (unsigned int)packBuffer);
		pixelStorei(PAD_GL_PACK_ROW_LENGTH, rowLength);
		pixelStorei(PAD_GL_PACK_ALIGNMENT, alignment);
		readBuffer((unsigned int)buffer);
		bindFramebuffer(PAD_GL_READ_FRAMEBUFFER, (unsigned int)framebuffer);
	}
	(void)!write(out, pixels, sizeof pixels);
}

void SDL_GL_SwapWindow(SDL_Window* window)
{
	static void (*real)(SDL_Window*) = NULL;
	static int out = -2;
	static int swaps = -2;
	static unsigned long long frames = 0;
	static int pixels = -2;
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
		const char* shown = getenv("TEST_PAD_PIXELS");
		pixels = (shown != NULL) ? open(shown, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644) : -1;
	}
	if (pixels >= 0)
	{
		ReadBackPixels(window, pixels);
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
