// velkor: internal
#pragma once
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	/// The cursor's positions of this frame and the last, in the window's client area, the scene and the screen.
	/// Deltas are current minus previous; the integer scene positions are the Vec2 ones truncated toward zero.
	struct CursorState
	{
		Point previousClient{ 0, 0 };
		Point client{ 0, 0 };
		Point clientDelta{ 0, 0 };

		Vec2 previousSceneF{ 0.0, 0.0 };
		Vec2 sceneF{ 0.0, 0.0 };
		Vec2 sceneDeltaF{ 0.0, 0.0 };

		Point previousScene{ 0, 0 };
		Point scene{ 0, 0 };
		Point sceneDelta{ 0, 0 };

		Point previousScreen{ 0, 0 };
		Point screen{ 0, 0 };
		Point screenDelta{ 0, 0 };
	};
}
