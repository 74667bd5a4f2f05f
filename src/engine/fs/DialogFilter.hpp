#pragma once
#include "engine/core/Array.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// One entry of a file dialog's type list: a display name and the extensions it shows, without the dot.
	/// No extensions shows every file.
	struct DialogFilter
	{
		String name;
		Array<String> extensions;

		static const DialogFilter AAC;
		static const DialogFilter AllAudioFiles;
		static const DialogFilter AllPictureFiles;
		static const DialogFilter BMP;
		static const DialogFilter FLAC;
		static const DialogFilter GIF;
		static const DialogFilter JPEG;
		static const DialogFilter MIDI;
		static const DialogFilter MP3;
		static const DialogFilter OggVorbis;
		static const DialogFilter Opus;
		static const DialogFilter PNG;
		static const DialogFilter PPM;
		static const DialogFilter SVG;
		static const DialogFilter TGA;
		static const DialogFilter WAVE;
		static const DialogFilter WMA;
		static const DialogFilter WebP;
	};
}
