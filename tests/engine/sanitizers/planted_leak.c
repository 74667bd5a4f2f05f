// Run by check_planted_leaks.py in an address-sanitized build: each mode either loses a block that the caller was
// given and had to free (the judge must count it), or feeds a library the saved input on which the library loses
// memory of its own (the leak suppressions must let it pass).
//   sanitizers_planted_leak <mode> [input file]
#include <SDL.h>
#include <fluidsynth.h>
#include <opusfile.h>
#include <stdio.h>
#include <string.h>
#include <vorbis/vorbisfile.h>

// Not inlined, and the stack scrubbed afterwards, so that no stale copy of a lost pointer keeps its block reachable.
__attribute__((noinline)) static int run(const char* mode, const char* input)
{
	if (strcmp(mode, "sdl-surface") == 0)
	{
		SDL_Surface* volatile surface = SDL_CreateRGBSurface(0, 16, 16, 32, 0, 0, 0, 0);
		return (surface != NULL) ? 0 : 1;
	}
	if (strcmp(mode, "fluid-synth") == 0)
	{
		fluid_settings_t* volatile settings = new_fluid_settings();
		fluid_synth_t* volatile synth = new_fluid_synth(settings);
		return (synth != NULL) ? 0 : 1;
	}
	if (strcmp(mode, "soundfont-refused") == 0)
	{
		fluid_settings_t* settings = new_fluid_settings();
		fluid_synth_t* synth = new_fluid_synth(settings);
		const int id = fluid_synth_sfload(synth, input, 1);
		delete_fluid_synth(synth);
		delete_fluid_settings(settings);
		return (id == FLUID_FAILED) ? 0 : 1;
	}
	static unsigned char bytes[1 << 20];
	FILE* file = fopen(input, "rb");
	const size_t size = (file != NULL) ? fread(bytes, 1, sizeof bytes, file) : 0;
	if (file != NULL)
	{
		fclose(file);
	}
	if (strcmp(mode, "opus-refused") == 0)
	{
		int error = 0;
		OggOpusFile* opus = op_open_memory(bytes, size, &error);
		if (opus != NULL)
		{
			op_free(opus);
		}
		return (opus == NULL) ? 0 : 1;
	}
	if (strcmp(mode, "vorbis-refused") == 0)
	{
		OggVorbis_File vorbis;
		const int result = ov_fopen(input, &vorbis);
		if (result == 0)
		{
			ov_clear(&vorbis);
		}
		return (result != 0) ? 0 : 1;
	}
	fprintf(stderr, "unknown mode %s\n", mode);
	return 2;
}

__attribute__((noinline)) static void scrub(void)
{
	volatile char stack[1 << 16];
	memset((char*)stack, 0, sizeof stack);
}

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		fprintf(stderr, "usage: %s <mode> [input file]\n", argv[0]);
		return 2;
	}
	const int status = run(argv[1], (argc > 2) ? argv[2] : "");
	scrub();
	return status;
}
