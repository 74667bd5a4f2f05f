/*
 * Free functions that pass drag-and-drop calls on to the engine's component, which is looked up
 * again on each call rather than kept here. While the lookup gives null, the setters do nothing
 * and the queries answer none, false or an empty array, so callers need no check of their own.
 */
#include "engine/window/DragDrop.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/window/IVelkorDragDrop.hpp"

namespace vlk::DragDrop
{
	namespace
	{
		[[nodiscard]] IVelkorDragDrop* Component() noexcept
		{
			return detail::EngineComponent<IVelkorDragDrop>();
		}
	}

	void AcceptFilePaths(const bool accept)
	{
		if (IVelkorDragDrop* dragDrop = Component())
		{
			dragDrop->acceptFilePaths(accept);
		}
	}

	void AcceptText(const bool accept)
	{
		if (IVelkorDragDrop* dragDrop = Component())
		{
			dragDrop->acceptText(accept);
		}
	}

	Optional<DragOverState> DragOver()
	{
		IVelkorDragDrop* dragDrop = Component();
		return dragDrop ? dragDrop->dragOver() : std::nullopt;
	}

	bool HasNewFilePaths()
	{
		IVelkorDragDrop* dragDrop = Component();
		// The null test comes first and short-circuits, so a missing component reads as nothing
		// dropped.
		return dragDrop && dragDrop->hasNewFilePaths();
	}

	bool HasNewText()
	{
		IVelkorDragDrop* dragDrop = Component();
		return dragDrop && dragDrop->hasNewText();
	}

	void ClearDropped()
	{
		if (IVelkorDragDrop* dragDrop = Component())
		{
			dragDrop->clearDropped();
		}
	}

	Array<DroppedPath> TakeFilePaths()
	{
		IVelkorDragDrop* dragDrop = Component();
		return dragDrop ? dragDrop->takeFilePaths() : Array<DroppedPath>{};
	}

	Array<DroppedTextItem> TakeText()
	{
		IVelkorDragDrop* dragDrop = Component();
		return dragDrop ? dragDrop->takeText() : Array<DroppedTextItem>{};
	}

	void MakeDragDrop(const Array<FilePath>& paths)
	{
		if (IVelkorDragDrop* dragDrop = Component())
		{
			// With no component the request is dropped silently, and the caller gets no result to
			// test.
			dragDrop->makeDragDrop(paths);
		}
	}
}
