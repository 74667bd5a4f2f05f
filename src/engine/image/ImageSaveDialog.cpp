#include "engine/image/ImageSaveDialog.hpp"

namespace vlk::detail
{
	// The file dialogs are not part of the engine yet. Until they are, every run behaves as a non-interactive
	// one, whose dialog gives none; this function then hands its arguments and the image filters to the image
	// save dialog.
	Optional<String> AskImageSavePath(StringView, StringView)
	{
		return none;
	}
}
