/*
 * Defines one shared object per system library; defining them opens nothing, and constinit makes
 * each ready before any dynamic initializer runs, so start-up code can already use them.
 */
#include "engine/core/lazy/LazyLibraries.hpp"

// By soname, as the Debian packages install them; tools/licenses/check_needed.py reads these names too.
namespace vlk::detail::lazy
{
	constinit LazyLibrary CurlLibrary{ "libcurl.so.4", U"HTTP (libcurl)" };

	// Release calls and g_object_get do nothing until this very object has opened the library,
	// even if another library has already loaded it.
	constinit LazyLibrary GObjectLibrary{ "libgobject-2.0.so.0", U"GLib's object system" };

	constinit LazyLibrary CairoLibrary{ "libcairo.so.2", U"SVG images (cairo)" };

	constinit LazyLibrary RSVGLibrary{ "librsvg-2.so.2", U"SVG images (librsvg)" };

	constinit LazyLibrary NotifyLibrary{ "libnotify.so.4", U"ToastNotification (libnotify)" };

	// The five FFmpeg numbers belong together and change as a set: libavcodec.so.59 itself needs
	// libavutil.so.57.
	constinit LazyLibrary AVUtilLibrary{ "libavutil.so.57", U"FFmpeg (libavutil)" };

	constinit LazyLibrary AVCodecLibrary{ "libavcodec.so.59", U"FFmpeg (libavcodec)" };

	constinit LazyLibrary AVFormatLibrary{ "libavformat.so.59", U"FFmpeg (libavformat)" };

	constinit LazyLibrary SwScaleLibrary{ "libswscale.so.6", U"FFmpeg (libswscale)" };

	constinit LazyLibrary SwResampleLibrary{ "libswresample.so.4", U"FFmpeg (libswresample)" };

	constinit LazyLibrary FluidSynthLibrary{ "libfluidsynth.so.3", U"SoundFont (FluidSynth)" };

	constinit LazyLibrary SPIRVCrossLibrary{ "libspirv-cross-c-shared.so.0", U"HLSL compiler (SPIRV-Cross)" };

	// Each object opens separately, so a missing library here leaves the others usable.
	constinit LazyLibrary TIFFLibrary{ "libtiff.so.6", U"TIFF images (libtiff)" };
}
