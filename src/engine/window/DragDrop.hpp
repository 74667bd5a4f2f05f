#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/window/DroppedItems.hpp"

namespace vlk::DragDrop
{
	/// Whether dropped files and folders are recorded (on by default).
	void AcceptFilePaths(bool accept);

	/// Whether dropped text is recorded (off by default).
	void AcceptText(bool accept);

	/// What is dragged over the window; none on this platform, which reports only the drop.
	[[nodiscard]] Optional<DragOverState> DragOver();

	/// Whether files were dropped that have not been taken or cleared.
	[[nodiscard]] bool HasNewFilePaths();

	/// Whether texts were dropped that have not been taken or cleared.
	[[nodiscard]] bool HasNewText();

	/// Forgets the dropped files and texts not taken yet.
	void ClearDropped();

	/// The dropped files and folders since the last take, in drop order; the list is then empty.
	[[nodiscard]] Array<DroppedPath> TakeFilePaths();

	/// The dropped texts since the last take, in drop order; the list is then empty.
	[[nodiscard]] Array<DroppedTextItem> TakeText();

	/// Dragging files out of the window; not available on this platform (logged once).
	void MakeDragDrop(const Array<FilePath>& paths);
}
