#include "engine/window/Clipboard.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/window/IVelkorClipboard.hpp"

namespace vlk::Clipboard
{
	bool GetText(String& text)
	{
		const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
		IVelkorClipboard* component = engine ? engine->get<IVelkorClipboard>() : nullptr;
		if (!component)
		{
			text.clear();
			return false;
		}
		return component->getText(text);
	}
}
