// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/fs/FilePath.hpp"

namespace vlk
{
	class Image;
	class String;

	/// Clipboard component (engine slot 27): the system clipboard's text, and whether another program changed it.
	class IVelkorClipboard : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Clipboard;

		virtual void init() = 0;

		/// True when another program took the clipboard since the last call (or since the engine's own last write).
		[[nodiscard]] virtual bool hasChanged() = 0;

		/// The clipboard's text with carriage returns removed; false when it holds none.
		virtual bool getText(String& text) = 0;

		virtual bool getImage(Image& image) = 0;

		virtual bool getFilePaths(Array<FilePath>& paths) = 0;

		virtual void setText(const String& text) = 0;

		virtual void setImage(const Image& image) = 0;

		/// Leaves an empty text on the clipboard.
		virtual void clear() = 0;

		/// Main thread (the event translator): another program took a selection the engine owned.
		virtual void onClipboardUpdate() = 0;
	};
}
