#include "engine/window/CClipboard.hpp"
#include <string>
#include <SDL.h>
#include "engine/image/Image.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/MainThreadQueue.hpp"

namespace vlk
{
	void CClipboard::init()
	{
		takeCount();
	}

	bool CClipboard::hasChanged()
	{
		const uint64 current = m_updates.load(std::memory_order_acquire);
		const bool changed = (current != m_seen);
		m_seen = current;
		return changed;
	}

	bool CClipboard::getText(String& text)
	{
		text.clear();
		// SDL's clipboard belongs to the thread that owns the window.
		std::optional<std::string> bytes = detail::MainThreadQueue::Get().runFor([]() -> std::string {
			if (!SDL_HasClipboardText())
			{
				return {};
			}
			char* data = SDL_GetClipboardText();
			std::string result = data ? data : "";
			SDL_free(data);
			return result;
		});
		if (!bytes)
		{
			return false;
		}
		text = TextCodec::DecodeUTF8(*bytes);
		text.remove(U'\r');
		return !text.isEmpty();
	}

	bool CClipboard::getImage(Image& image)
	{
		// Not available: SDL's clipboard carries text only.
		image.clear();
		return false;
	}

	bool CClipboard::getFilePaths(Array<FilePath>& paths)
	{
		paths.clear();
		return false;
	}

	void CClipboard::setText(const String& text)
	{
		std::string bytes = TextCodec::EncodeUTF8(text);
		const std::optional<bool> set = detail::MainThreadQueue::Get().runFor(
			[bytes = std::move(bytes)] { return SDL_SetClipboardText(bytes.c_str()) == 0; });
		// A write that did not happen leaves the count as it was, like the old contents.
		if (set.value_or(false))
		{
			takeCount();
		}
	}

	void CClipboard::setImage(const Image&)
	{}

	void CClipboard::clear()
	{
		setText(String{});
	}

	void CClipboard::onClipboardUpdate()
	{
		m_updates.fetch_add(1, std::memory_order_acq_rel);
	}
}
