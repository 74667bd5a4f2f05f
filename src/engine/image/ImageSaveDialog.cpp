/*
 * Forwards the folder and title to the image save dialog, returning its answer unchanged.
 */
#include "engine/image/ImageSaveDialog.hpp"
#include "engine/fs/Dialog.hpp"

namespace vlk::detail
{
	Optional<String> AskImageSavePath(const StringView defaultDirectory, const StringView title)
	{
		return Dialog::SaveImage(defaultDirectory, title);
	}
}
