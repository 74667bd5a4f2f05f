// FluidSynth, for the SoundFont renders: opened with the first render or rate query (it brings JACK, PulseAudio,
// libsndfile and readline with it). While it cannot be opened, settings and synthesizers give null, which leaves the
// SoundFont closed and every render empty.
#include <fluidsynth.h>
#include "engine/core/lazy/LazyLibraries.hpp"

namespace lazy = vlk::detail::lazy;

extern "C"
{
	// This is a forward, so installing a handler opens the library even if no settings exist yet.
	// The null fallback stands where the previous handler would be returned.
	fluid_log_function_t fluid_set_log_function(int level, fluid_log_function_t function, void* data)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_set_log_function, nullptr, level, function, data);
	}

	// The argument list after the fallback is empty, so the macro ends in a call without
	// arguments.
	fluid_settings_t* new_fluid_settings(void)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, new_fluid_settings, nullptr);
	}

	// Uses the release form, which does nothing while the library is closed and so never loads
	// FluidSynth merely to clean up.
	void delete_fluid_settings(fluid_settings_t* settings)
	{
		VELKOR_LAZY_RELEASE(lazy::FluidSynthLibrary, delete_fluid_settings, settings);
	}

	// FLUID_FAILED is the library's own error result, so one check covers both a rejected setting
	// and a library that is not there.
	int fluid_settings_setnum(fluid_settings_t* settings, const char* name, double value)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_settings_setnum, FLUID_FAILED, settings, name, value);
	}

	int fluid_settings_setint(fluid_settings_t* settings, const char* name, int value)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_settings_setint, FLUID_FAILED, settings, name, value);
	}

	// On the fallback path low and high are not written, so the result has to be checked before
	// either is read.
	int fluid_settings_getnum_range(fluid_settings_t* settings, const char* name, double* low, double* high)
	{
		VELKOR_LAZY_FORWARD(
			lazy::FluidSynthLibrary, fluid_settings_getnum_range, FLUID_FAILED, settings, name, low, high);
	}

	fluid_synth_t* new_fluid_synth(fluid_settings_t* settings)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, new_fluid_synth, nullptr, settings);
	}

	// The synthesizer works on the settings it was created from, so it has to be deleted before
	// them.
	void delete_fluid_synth(fluid_synth_t* synth)
	{
		VELKOR_LAZY_RELEASE(lazy::FluidSynthLibrary, delete_fluid_synth, synth);
	}

	fluid_sfloader_t* new_fluid_defsfloader(fluid_settings_t* settings)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, new_fluid_defsfloader, nullptr, settings);
	}

	// The five callbacks are passed on by position and must keep this order: open, read, seek,
	// tell, close.
	int fluid_sfloader_set_callbacks(fluid_sfloader_t* loader, fluid_sfloader_callback_open_t open,
		fluid_sfloader_callback_read_t read, fluid_sfloader_callback_seek_t seek, fluid_sfloader_callback_tell_t tell,
		fluid_sfloader_callback_close_t close)
	{
		VELKOR_LAZY_FORWARD(
			lazy::FluidSynthLibrary, fluid_sfloader_set_callbacks, FLUID_FAILED, loader, open, read, seek, tell, close);
	}

	void fluid_synth_add_sfloader(fluid_synth_t* synth, fluid_sfloader_t* loader)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_synth_add_sfloader, , synth, loader);
	}

	// Success gives the font's id, which is what fluid_synth_program_select takes as font. Ids are
	// not negative, so FLUID_FAILED (-1) cannot be mistaken for one.
	int fluid_synth_sfload(fluid_synth_t* synth, const char* filename, int resetPresets)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_synth_sfload, FLUID_FAILED, synth, filename, resetPresets);
	}

	// Offsets and increments count samples, not bytes. For interleaved stereo both pointers are
	// the same buffer with offsets 0 and 1 and increments of 2, so frame 3 lands at indexes 6 and
	// 7. On the fallback path the buffers are left as they were, not filled with silence.
	int fluid_synth_write_float(fluid_synth_t* synth, int length, void* left, int leftOffset, int leftIncrement,
		void* right, int rightOffset, int rightIncrement)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_synth_write_float, FLUID_FAILED, synth, length, left,
			leftOffset, leftIncrement, right, rightOffset, rightIncrement);
	}

	int fluid_synth_noteon(fluid_synth_t* synth, int channel, int key, int velocity)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_synth_noteon, FLUID_FAILED, synth, channel, key, velocity);
	}

	int fluid_synth_noteoff(fluid_synth_t* synth, int channel, int key)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_synth_noteoff, FLUID_FAILED, synth, channel, key);
	}

	int fluid_synth_cc(fluid_synth_t* synth, int channel, int control, int value)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_synth_cc, FLUID_FAILED, synth, channel, control, value);
	}

	// The value is the 14-bit MIDI one, 0 to 16383, with 8192 as no bend.
	int fluid_synth_pitch_bend(fluid_synth_t* synth, int channel, int value)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_synth_pitch_bend, FLUID_FAILED, synth, channel, value);
	}

	int fluid_synth_program_change(fluid_synth_t* synth, int channel, int program)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_synth_program_change, FLUID_FAILED, synth, channel, program);
	}

	// Unlike a program change, this names the font as well as the bank and preset.
	int fluid_synth_program_select(fluid_synth_t* synth, int channel, int font, int bank, int preset)
	{
		VELKOR_LAZY_FORWARD(
			lazy::FluidSynthLibrary, fluid_synth_program_select, FLUID_FAILED, synth, channel, font, bank, preset);
	}

	int fluid_synth_system_reset(fluid_synth_t* synth)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_synth_system_reset, FLUID_FAILED, synth);
	}

	int fluid_synth_set_channel_type(fluid_synth_t* synth, int channel, int type)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_synth_set_channel_type, FLUID_FAILED, synth, channel, type);
	}

	// The fallback is 0 and not FLUID_FAILED because the result is a count: a caller that waits
	// for the voices to die away sees none left.
	int fluid_synth_get_active_voice_count(fluid_synth_t* synth)
	{
		VELKOR_LAZY_FORWARD(lazy::FluidSynthLibrary, fluid_synth_get_active_voice_count, 0, synth);
	}
}
