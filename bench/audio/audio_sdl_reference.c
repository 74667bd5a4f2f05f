// The benchmark's scene mixed by plain SDL2 audio callbacks alone, without the engine: 71 voices of 2 s looping
// 44.1 kHz stereo sines, speeds over 0.9-1.1, 60 s at 48 kHz in 1024-frame blocks, the callback called in a loop.
// (a) an SDL_AudioStream per voice; (b) the voices converted beforehand, only added. Prints x real time, median of 5.
// audio_mixer runs the same callbacks beside the mixer for its ratios. Run on one core: taskset -c 2 ./audio_sdl_reference
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include "sdl_reference.h"

enum
{
	Voices = 71,
	SourceFrames = 2 * 44100,
	Block = 1024,
	Blocks = (60 * 48000) / Block,
	BlockBytes = Block * 2 * (int)sizeof(float),
	Runs = 5,
};

static double Now(void)
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (double)now.tv_sec + 1e-9 * (double)now.tv_nsec;
}

static int CompareDoubles(const void* a, const void* b)
{
	const double x = *(const double*)a;
	const double y = *(const double*)b;
	return (x > y) - (x < y);
}

static double TimeBlocks(SDL_AudioCallback callback, void* userdata, Uint8* out)
{
	const double start = Now();
	for (int b = 0; b < Blocks; ++b)
	{
		callback(userdata, out, BlockBytes);
	}
	return Now() - start;
}

int main(void)
{
	static float sources[Voices][SourceFrames * 2];
	static float converted[Voices][(SourceFrames / 441 * 480) * 2];
	const float* sourcePointers[Voices];
	const float* convertedPointers[Voices];
	size_t sourceFrames[Voices];
	size_t convertedFrames[Voices];
	int rates[Voices];
	const double pi = 3.14159265358979323846;
	for (int v = 0; v < Voices; ++v)
	{
		const float volume = (float)(0.005 + 0.0001 * v);
		for (int i = 0; i < SourceFrames; ++i)
		{
			const float s = (float)(0.5 * sin(2.0 * pi * (200.0 + 10.0 * v) * i / 44100.0)) * volume;
			sources[v][i * 2] = sources[v][i * 2 + 1] = s;
		}
		const size_t frames = (size_t)SourceFrames * 48000 / 44100;
		for (size_t i = 0; i < frames; ++i)
		{
			const double pos = (double)i * 44100.0 / 48000.0;
			const size_t index = (size_t)pos;
			const float frac = (float)(pos - (double)index);
			const float a = sources[v][index * 2];
			const float b = sources[v][((index + 1) % SourceFrames) * 2];
			converted[v][i * 2] = converted[v][i * 2 + 1] = a + (b - a) * frac;
		}
		sourcePointers[v] = sources[v];
		convertedPointers[v] = converted[v];
		sourceFrames[v] = SourceFrames;
		convertedFrames[v] = frames;
		rates[v] = (int)lround(44100.0 * (0.9 + 0.2 * v / (Voices - 1)));
	}
	const SdlReferenceVoices sourceVoices = { sourcePointers, sourceFrames, Voices };
	const SdlReferenceVoices convertedVoices = { convertedPointers, convertedFrames, Voices };
	static float out[Block * 2];
	double streamRuns[Runs];
	double addRuns[Runs];
	for (int run = 0; run < Runs; ++run)
	{
		SdlStreamReference* stream = SdlStreamReferenceCreate(&sourceVoices, rates, 48000, BlockBytes);
		SdlAddReference* add = SdlAddReferenceCreate(&convertedVoices);
		if (stream == NULL || add == NULL)
		{
			fprintf(stderr, "could not set up the references\n");
			return 1;
		}
		streamRuns[run] = TimeBlocks(SdlStreamReferenceCallback, stream, (Uint8*)out);
		addRuns[run] = TimeBlocks(SdlAddReferenceCallback, add, (Uint8*)out);
		SdlStreamReferenceDestroy(stream);
		SdlAddReferenceDestroy(add);
	}
	qsort(streamRuns, Runs, sizeof(double), CompareDoubles);
	qsort(addRuns, Runs, sizeof(double), CompareDoubles);
	const double seconds = (double)Blocks * Block / 48000.0;
	printf("(a) SDL_AudioStream per voice:         %.1fx real time\n", seconds / streamRuns[Runs / 2]);
	printf("(b) pre-converted, SDL_MixAudioFormat: %.1fx real time\n", seconds / addRuns[Runs / 2]);
	printf("(check: %g)\n", (double)out[0]);
	return 0;
}
