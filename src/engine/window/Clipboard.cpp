/*
 * Forwards the text query to the clipboard component, and reports no text, with `text` emptied,
 * when no engine is available.
 */
#include "engine/window/Clipboard.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/text/String.hpp"
#include "engine/window/IVelkorClipboard.hpp"

namespace vlk::Clipboard
{
	bool GetText(String& text)
	{
		const bool hasEngine = detail::EngineAvailable();
		if (!hasEngine)
		{
			text.clear();
			return false;
		}
		return detail::EngineComponent<IVelkorClipboard>()->getText(text);
	}
}
