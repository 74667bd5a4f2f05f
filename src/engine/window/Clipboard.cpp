#include "engine/window/Clipboard.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/text/String.hpp"
#include "engine/window/IVelkorClipboard.hpp"

namespace vlk::Clipboard
{
	bool GetText(String& text)
	{
		const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
		if (!engine)
		{
			text.clear();
			return false;
		}
		return engine->get<IVelkorClipboard>()->getText(text);
	}
}
