#pragma once
#include "engine/core/Types.hpp"
#include "engine/fs/FilePath.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// A file or folder dropped on the window: its full path (a folder's ends with '/'), the drop point in scene
	/// coordinates and the time of the drop (Time::GetMillisec).
	struct DroppedPath
	{
		FilePath path;
		Point pos;
		uint64 timeMillisec = 0;
	};

	/// A text dropped on the window, with the drop point in scene coordinates and the time of the drop.
	struct DroppedTextItem
	{
		String text;
		Point pos;
		uint64 timeMillisec = 0;
	};

	enum class DragKind : uint8
	{
		Files,
		Text,
	};

	/// What is being dragged over the window and where.
	struct DragOverState
	{
		DragKind kind = DragKind::Files;
		Point cursorPos;
	};
}
