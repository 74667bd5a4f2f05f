#pragma once
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/ResizeMode.hpp"

namespace vlk
{
	/// The scene: the application's drawing area, placed into the window with scaling and letterbox bars, and the
	/// frame clock. Engine thread only.
	namespace Scene
	{
		inline constexpr double DefaultMaxDeltaTime = 0.1;

		/// The scene buffer's size.
		[[nodiscard]] Point Size();

		[[nodiscard]] int32 Width();

		[[nodiscard]] int32 Height();

		/// Half the size, truncated.
		[[nodiscard]] Point Center();

		[[nodiscard]] Vec2 CenterF();

		/// (0, 0) with the scene size.
		[[nodiscard]] vlk::Rect Rect();

		void Resize(int32 width, int32 height);

		void Resize(Point size);

		void SetResizeMode(ResizeMode mode);

		[[nodiscard]] ResizeMode GetResizeMode();

		/// The colour the scene is cleared to every frame.
		void SetBackground(const ColorF& color);

		[[nodiscard]] ColorF GetBackground();

		/// The colour of the window area outside the scene.
		void SetLetterbox(const ColorF& color);

		[[nodiscard]] ColorF GetLetterBox();

		/// A window-client position in scene coordinates.
		[[nodiscard]] Vec2 ClientToScene(Vec2 position);

		/// Seconds between the last two frames, capped at the maximum delta time.
		[[nodiscard]] double DeltaTime();

		/// Sum of all frame deltas, in seconds.
		[[nodiscard]] double Time();

		[[nodiscard]] int32 FrameCount();

		[[nodiscard]] double GetMaxDeltaTime();

		/// A negative or NaN value stores 0.
		void SetMaxDeltaTime(double maxDeltaTime);
	}
}
