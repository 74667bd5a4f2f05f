// Plain SDL2 audio callbacks, in C, that mix the benchmark's voices as a program without the engine would.
#ifndef VELKOR_BENCH_SDL_REFERENCE_H
#define VELKOR_BENCH_SDL_REFERENCE_H
#include <SDL.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C"
{
#endif

	// Interleaved stereo float voices, each looping over `frames[v]` frames; `volume` is already in the samples.
	typedef struct SdlReferenceVoices
	{
		const float* const* samples;
		const size_t* frames;
		size_t count;
	} SdlReferenceVoices;

	// (a) one SDL_AudioStream per voice, its speed as the stream's input rate, added with SDL_MixAudioFormat.
	typedef struct SdlStreamReference SdlStreamReference;
	SdlStreamReference* SdlStreamReferenceCreate(
		const SdlReferenceVoices* voices, const int* inputRates, int outputRate, int maxBlockBytes);
	void SdlStreamReferenceDestroy(SdlStreamReference* reference);
	void SdlStreamReferenceCallback(void* userdata, Uint8* stream, int len);

	// (b) voices converted to the output rate beforehand, only added with SDL_MixAudioFormat.
	typedef struct SdlAddReference SdlAddReference;
	SdlAddReference* SdlAddReferenceCreate(const SdlReferenceVoices* converted);
	void SdlAddReferenceDestroy(SdlAddReference* reference);
	void SdlAddReferenceCallback(void* userdata, Uint8* stream, int len);

#ifdef __cplusplus
}
#endif
#endif
