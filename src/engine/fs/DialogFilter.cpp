/*
 * Defines the file type presets and the four lists that Dialog's open and save helpers offer. The
 * lists hold DialogFilter values of their own, not references to the presets. C++ fixes no
 * construction order between source files, so a static initializer elsewhere must not rely on
 * either being ready.
 */
#include "engine/fs/DialogFilter.hpp"
#include "engine/fs/Dialog.hpp"

// The presets and the lists built from them live in this one file, presets first: within a file, static objects
// are built in the order they are defined, so every list finds its presets ready.
namespace vlk
{
	const DialogFilter DialogFilter::AAC{ U"AAC", { U"m4a" } };
	// Repeats by hand the extensions of the single audio presets; one added to a preset must be
	// added here too, or this entry will not show those files.
	const DialogFilter DialogFilter::AllAudioFiles{ U"All Audio Files",
		{ U"wav", U"mp3", U"m4a", U"ogg", U"opus", U"mid", U"wma", U"flac" } };
	// The same hand-kept union for the picture presets, including both JPEG spellings and the four
	// of PPM.
	const DialogFilter DialogFilter::AllPictureFiles{ U"All Picture Files",
		{ U"png", U"jpg", U"jpeg", U"bmp", U"gif", U"tga", U"svg", U"webp", U"ppm", U"pgm", U"pbm", U"pnm" } };
	const DialogFilter DialogFilter::BMP{ U"BMP", { U"bmp" } };
	const DialogFilter DialogFilter::FLAC{ U"FLAC", { U"flac" } };
	const DialogFilter DialogFilter::GIF{ U"GIF", { U"gif" } };
	const DialogFilter DialogFilter::JPEG{ U"JPEG", { U"jpg", U"jpeg" } };
	const DialogFilter DialogFilter::MIDI{ U"MIDI", { U"mid" } };
	const DialogFilter DialogFilter::MP3{ U"MP3", { U"mp3" } };
	const DialogFilter DialogFilter::OggVorbis{ U"Ogg Vorbis", { U"ogg" } };
	const DialogFilter DialogFilter::Opus{ U"Opus", { U"opus" } };
	const DialogFilter DialogFilter::PNG{ U"PNG", { U"png" } };
	const DialogFilter DialogFilter::PPM{ U"PPM", { U"ppm", U"pgm", U"pbm", U"pnm" } };
	const DialogFilter DialogFilter::SVG{ U"SVG", { U"svg" } };
	const DialogFilter DialogFilter::TGA{ U"TGA", { U"tga" } };
	const DialogFilter DialogFilter::WAVE{ U"WAVE", { U"wav" } };
	const DialogFilter DialogFilter::WMA{ U"WMA", { U"wma" } };
	const DialogFilter DialogFilter::WebP{ U"WebP", { U"webp" } };

	namespace Dialog
	{
		const Array<DialogFilter> AudioOpenFilters{ DialogFilter::AllAudioFiles, DialogFilter::WAVE, DialogFilter::MP3,
			DialogFilter::AAC, DialogFilter::OggVorbis, DialogFilter::Opus, DialogFilter::MIDI, DialogFilter::WMA,
			DialogFilter::FLAC };

		const Array<DialogFilter> ImageOpenFilters{ DialogFilter::AllPictureFiles, DialogFilter::PNG,
			DialogFilter::JPEG, DialogFilter::BMP, DialogFilter::GIF, DialogFilter::TGA, DialogFilter::SVG,
			DialogFilter::WebP, DialogFilter::PPM };

		// Order matters: PNG comes first, so "photo" typed without an extension becomes
		// "photo.png". SVG and the combined entry are offered for opening only.
		const Array<DialogFilter> ImageSaveFilters{ DialogFilter::PNG, DialogFilter::JPEG, DialogFilter::BMP,
			DialogFilter::GIF, DialogFilter::TGA, DialogFilter::WebP, DialogFilter::PPM };

		// WAVE comes first, so "take" becomes "take.wav".
		const Array<DialogFilter> WaveSaveFilters{ DialogFilter::WAVE, DialogFilter::OggVorbis };
	}
}
