/*
 * Turns every open or save call into a request for the Zenity dialog and hands back the chosen
 * path. OpenFile and SaveFile build the request and pass it through Show; the helpers for images,
 * textures and waves add a fixed filter list, and the opening ones then construct the object from
 * the path.
 */
#include "engine/fs/Dialog.hpp"
#include "engine/core/engine/MessageBox.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/fs/ZenityFileDialog.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk::Dialog
{
	namespace
	{
		[[nodiscard]] Optional<FilePath> Show(const detail::FileDialogRequest& request)
		{
			// Checked before any dialog is asked for, so a run with nobody to answer gets the same
			// none as a cancel.
			if (detail::IsNonInteractive())
			{
				return none;
			}
			return detail::ShowZenityFileDialog(request);
		}
	}

	Optional<FilePath> OpenFile(
		const Array<DialogFilter>& filters, const StringView defaultPath, const StringView title)
	{
		// The request only points at the filter list, which the caller must keep alive until the
		// dialog closes; a default-argument temporary lives that long.
		return Show({ .kind = detail::FileDialogKind::Open,
			.filters = &filters,
			.defaultPath = defaultPath,
			.title = title,
			.defaultFileName = {} });
	}

	Optional<FilePath> SaveFile(const Array<DialogFilter>& filters, const StringView defaultPath,
		const StringView title, const StringView defaultFileName)
	{
		return Show({ .kind = detail::FileDialogKind::Save,
			.filters = &filters,
			.defaultPath = defaultPath,
			.title = title,
			.defaultFileName = defaultFileName });
	}

	Image OpenImage(const StringView defaultPath, const StringView title)
	{
		if (const Optional<FilePath> path = OpenFile(ImageOpenFilters, defaultPath, title))
		{
			return Image{ *path };
		}
		return {};
	}

	Texture OpenTexture(const StringView defaultPath, const StringView title)
	{
		return OpenTexture(TextureDesc::Unmipped, defaultPath, title);
	}

	Texture OpenTexture(const TextureDesc desc, const StringView defaultPath, const StringView title)
	{
		if (const Optional<FilePath> path = OpenFile(ImageOpenFilters, defaultPath, title))
		{
			return Texture{ *path, desc };
		}
		return {};
	}

	Wave OpenWave(const StringView defaultPath, const StringView title)
	{
		if (const Optional<FilePath> path = OpenFile(AudioOpenFilters, defaultPath, title))
		{
			// The view borrows the characters of `path`, which lives until the wave is built.
			return Wave{ StringView{ *path } };
		}
		return {};
	}

	Optional<FilePath> SaveImage(const StringView defaultPath, const StringView title)
	{
		// Only a path comes back; writing the image is left to the caller.
		return SaveFile(ImageSaveFilters, defaultPath, title);
	}

	Optional<FilePath> SaveWave(const StringView defaultPath, const StringView title)
	{
		return SaveFile(WaveSaveFilters, defaultPath, title);
	}
}
