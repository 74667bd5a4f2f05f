// The reference callbacks. SDL's mixing volume comes in steps of 1/128, too coarse for quiet voices, so every voice's
// samples carry its volume and are added at SDL_MIX_MAXVOLUME, which runs the same multiply.
#include "sdl_reference.h"
#include <stdio.h>
#include <stdlib.h>

// Two SDL audio callbacks that mix looping stereo float voices, each with its own create and
// destroy functions. The stream form resamples each voice through an SDL_AudioStream into scratch
// and then adds it to the output; the add form mixes straight from samples already at the output
// rate. Both clear the block first, because mixing adds to what is there, and both keep a
// per-voice cursor in frames that carries the loop position from one callback to the next.
struct SdlStreamReference
{
	SdlReferenceVoices voices;
	SDL_AudioStream** streams;
	size_t* cursor;
	float* scratch;
};

SdlStreamReference* SdlStreamReferenceCreate(
	const SdlReferenceVoices* voices, const int* inputRates, int outputRate, int maxBlockBytes)
{
	// Zeroed memory lets SdlStreamReferenceDestroy clean up a half-built object, since pointers
	// not yet set read as NULL.
	SdlStreamReference* reference = calloc(1, sizeof(SdlStreamReference));
	if (reference == NULL)
	{
		return NULL;
	}
	// Copies only the pointers, so the caller's sample and frame arrays must outlive the
	// reference.
	reference->voices = *voices;
	reference->streams = calloc(voices->count, sizeof(SDL_AudioStream*));
	reference->cursor = calloc(voices->count, sizeof(size_t));
	reference->scratch = malloc((size_t)maxBlockBytes);
	if (reference->streams == NULL || reference->cursor == NULL || reference->scratch == NULL)
	{
		SdlStreamReferenceDestroy(reference);
		return NULL;
	}
	for (size_t v = 0; v < voices->count; ++v)
	{
		// The ratio of the rates sets the speed: input at 88200 with output at 44100 plays a voice
		// twice as fast.
		reference->streams[v] = SDL_NewAudioStream(AUDIO_F32SYS, 2, inputRates[v], AUDIO_F32SYS, 2, outputRate);
		if (reference->streams[v] == NULL)
		{
			fprintf(stderr, "SDL_NewAudioStream failed: %s\n", SDL_GetError());
			SdlStreamReferenceDestroy(reference);
			return NULL;
		}
	}
	return reference;
}

void SdlStreamReferenceDestroy(SdlStreamReference* reference)
{
	if (reference == NULL)
	{
		return;
	}
	// Create also comes here when this very allocation failed, so the array may be missing.
	if (reference->streams != NULL)
	{
		for (size_t v = 0; v < reference->voices.count; ++v)
		{
			if (reference->streams[v] != NULL)
			{
				SDL_FreeAudioStream(reference->streams[v]);
			}
		}
	}
	free(reference->streams);
	free(reference->cursor);
	free(reference->scratch);
	free(reference);
}

// Each stream is fed from its looping source in 1024-frame chunks as it runs dry.
void SdlStreamReferenceCallback(void* userdata, Uint8* stream, int len)
{
	const size_t chunk = 1024;
	SdlStreamReference* reference = userdata;
	SDL_memset(stream, 0, (size_t)len);
	for (size_t v = 0; v < reference->voices.count; ++v)
	{
		SDL_AudioStream* voice = reference->streams[v];
		const float* source = reference->voices.samples[v];
		const size_t frames = reference->voices.frames[v];
		// Available counts converted bytes, the same unit as len, so feeding goes on until a whole
		// block can be taken.
		while (SDL_AudioStreamAvailable(voice) < len)
		{
			// A chunk stops at the end of the source and the cursor then wraps to 0: 2500 frames
			// go in as 1024, 1024 and 452. The frame count must not be zero, as it is the divisor
			// below.
			size_t n = frames - reference->cursor[v];
			if (n > chunk)
			{
				n = chunk;
			}
			SDL_AudioStreamPut(voice, source + reference->cursor[v] * 2, (int)(n * 2 * sizeof(float)));
			reference->cursor[v] = (reference->cursor[v] + n) % frames;
		}
		// scratch holds maxBlockBytes, so len must not exceed that. A negative result signals an
		// error and mixes nothing.
		const int got = SDL_AudioStreamGet(voice, reference->scratch, len);
		SDL_MixAudioFormat(
			stream, (const Uint8*)reference->scratch, AUDIO_F32SYS, got > 0 ? (Uint32)got : 0, SDL_MIX_MAXVOLUME);
	}
}

struct SdlAddReference
{
	SdlReferenceVoices voices;
	size_t* cursor;
};

SdlAddReference* SdlAddReferenceCreate(const SdlReferenceVoices* converted)
{
	SdlAddReference* reference = calloc(1, sizeof(SdlAddReference));
	if (reference == NULL)
	{
		return NULL;
	}
	reference->voices = *converted;
	reference->cursor = calloc(converted->count, sizeof(size_t));
	if (reference->cursor == NULL)
	{
		free(reference);
		return NULL;
	}
	return reference;
}

void SdlAddReferenceDestroy(SdlAddReference* reference)
{
	if (reference != NULL)
	{
		free(reference->cursor);
		free(reference);
	}
}

void SdlAddReferenceCallback(void* userdata, Uint8* stream, int len)
{
	SdlAddReference* reference = userdata;
	SDL_memset(stream, 0, (size_t)len);
	// One stereo float frame is 8 bytes, so a 4096-byte block holds 512 frames.
	const size_t want = (size_t)len / (2 * sizeof(float));
	for (size_t v = 0; v < reference->voices.count; ++v)
	{
		const float* data = reference->voices.samples[v];
		const size_t frames = reference->voices.frames[v];
		for (size_t done = 0; done < want;)
		{
			// A voice shorter than the block wraps within it: with 300 frames and 512 wanted, it
			// adds 300, then 212, and leaves the cursor at 212.
			size_t n = frames - reference->cursor[v];
			if (n > want - done)
			{
				n = want - done;
			}
			SDL_MixAudioFormat(stream + done * 2 * sizeof(float), (const Uint8*)(data + reference->cursor[v] * 2),
				AUDIO_F32SYS, (Uint32)(n * 2 * sizeof(float)), SDL_MIX_MAXVOLUME);
			reference->cursor[v] = (reference->cursor[v] + n) % frames;
			done += n;
		}
	}
}
