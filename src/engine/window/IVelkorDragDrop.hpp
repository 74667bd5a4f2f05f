// velkor: internal
#pragma once
#include <cstddef>
#include <string_view>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/window/DroppedItems.hpp"

namespace vlk
{
	/// Drag-and-drop component (engine slot 26): files and texts dropped on the window, taken once a frame.
	class IVelkorDragDrop : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::DragDrop;

		virtual void init() = 0;

		/// Engine thread, once a frame: moves what the main thread recorded to the lists the application takes.
		virtual void update() = 0;

		virtual void acceptFilePaths(bool accept) = 0;

		virtual void acceptText(bool accept) = 0;

		[[nodiscard]] virtual Optional<DragOverState> dragOver() = 0;

		[[nodiscard]] virtual bool hasNewFilePaths() = 0;

		[[nodiscard]] virtual bool hasNewText() = 0;

		virtual void clearDropped() = 0;

		[[nodiscard]] virtual Array<DroppedPath> takeFilePaths() = 0;

		[[nodiscard]] virtual Array<DroppedTextItem> takeText() = 0;

		virtual void makeDragDrop(const Array<String>& paths) = 0;

		/// Main thread (the event translator): a drop starts at `clientPos` (window pixels).
		virtual void onDropBegin(Point clientPos) = 0;

		/// Main thread: one dropped path (UTF-8); `clientPos` is used when no drop was begun.
		virtual void onDropFile(std::string_view path, Point clientPos) = 0;

		/// Main thread: one dropped line of text (UTF-8); `clientPos` is used when no drop was begun.
		virtual void onDropText(std::string_view text, Point clientPos) = 0;

		/// Main thread: the drop is complete; its lines of text become one text.
		virtual void onDropComplete() = 0;
	};
}
