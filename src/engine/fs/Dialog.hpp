#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/fs/DialogFilter.hpp"
#include "engine/fs/FilePath.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class Image;
	class Texture;
	class Wave;
	enum class TextureDesc : uint8;

	/// Modal open-file and save-file dialogs. Each call blocks the calling thread until the dialog closes (frames stop
	/// meanwhile) and gives the chosen path with '/' separators, or none: for a cancel, in a non-interactive run
	/// (VELKOR_NONINTERACTIVE=1 or no display), and when no dialog can open. Nothing is logged or thrown.
	///
	/// The filters' order is the order of the type list, and the first is selected when the dialog opens. A default
	/// path naming a folder opens the dialog there, one naming a file opens its folder; a missing one opens the usual
	/// place.
	namespace Dialog
	{
		/// "All Audio Files", "WAVE", "MP3", "AAC", "Ogg Vorbis", "Opus", "MIDI", "WMA", "FLAC".
		extern const Array<DialogFilter> AudioOpenFilters;

		/// "All Picture Files", "PNG", "JPEG", "BMP", "GIF", "TGA", "SVG", "WebP", "PPM".
		extern const Array<DialogFilter> ImageOpenFilters;

		/// "PNG", "JPEG", "BMP", "GIF", "TGA", "WebP", "PPM".
		extern const Array<DialogFilter> ImageSaveFilters;

		/// "WAVE", "Ogg Vorbis".
		extern const Array<DialogFilter> WaveSaveFilters;

		/// An existing file chosen by the user.
		[[nodiscard]] Optional<FilePath> OpenFile(
			const Array<DialogFilter>& filters = {}, StringView defaultPath = U"", StringView title = U"");

		/// A file name to save to; replacing an existing file was confirmed by the user. A name typed without an
		/// extension gets the first filter's first one, unless a file of that name exists already.
		[[nodiscard]] Optional<FilePath> SaveFile(const Array<DialogFilter>& filters = {}, StringView defaultPath = U"",
			StringView title = U"", StringView defaultFileName = U"");

		/// The image chosen in an open dialog with ImageOpenFilters; the empty image for none, or when the file does not
		/// load.
		[[nodiscard]] Image OpenImage(StringView defaultPath = U"", StringView title = U"");

		/// The texture of the image chosen in an open dialog with ImageOpenFilters, Unmipped; the null texture for
		/// none, or when the file does not load. Needs the engine, like every texture.
		[[nodiscard]] Texture OpenTexture(StringView defaultPath = U"", StringView title = U"");

		/// The same with the given texture description.
		[[nodiscard]] Texture OpenTexture(TextureDesc desc, StringView defaultPath = U"", StringView title = U"");

		/// The sound chosen in an open dialog with AudioOpenFilters, decoded; the empty wave (no frames, 44100 Hz) for
		/// none, or when the file does not decode.
		[[nodiscard]] Wave OpenWave(StringView defaultPath = U"", StringView title = U"");

		/// SaveFile with ImageSaveFilters and no default file name.
		[[nodiscard]] Optional<FilePath> SaveImage(StringView defaultPath = U"", StringView title = U"");

		/// SaveFile with WaveSaveFilters and no default file name.
		[[nodiscard]] Optional<FilePath> SaveWave(StringView defaultPath = U"", StringView title = U"");
	}
}
