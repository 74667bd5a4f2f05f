#pragma once
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/input/CursorStyle.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class Image;

	namespace Cursor
	{
		/// Scene position (under the current 2D transforms), truncated.
		[[nodiscard]] Point Pos();

		/// Scene position under the current local, camera and letterbox transforms.
		[[nodiscard]] Vec2 PosF();

		[[nodiscard]] Point PreviousPos();

		[[nodiscard]] Vec2 PreviousPosF();

		[[nodiscard]] Point Delta();

		[[nodiscard]] Vec2 DeltaF();

		/// Position in the window's client area, in pixels.
		[[nodiscard]] Point PosRaw();

		[[nodiscard]] Point PreviousPosRaw();

		[[nodiscard]] Point DeltaRaw();

		[[nodiscard]] Point ScreenPos();

		[[nodiscard]] Point ScreenPreviousPos();

		[[nodiscard]] Point ScreenDelta();

		/// Moves the cursor to a scene position; the positions follow at once.
		void SetPos(int32 x, int32 y);

		void SetPos(Point pos);

		/// The cursor lies in the client area: [0, width) × [0, height) of the frame buffer.
		[[nodiscard]] bool OnClientRect();

		/// Keeps the cursor inside the client area while on.
		void ClipToWindow(bool on);

		[[nodiscard]] bool IsClippedToWindow();

		/// The style shown while no request is made.
		void SetDefaultStyle(CursorStyle style);

		/// The style of this frame only; the last request of a frame wins.
		void RequestStyle(CursorStyle style);

		/// A custom cursor for this frame only; nothing for a name not registered.
		void RequestStyle(StringView name);

		/// Makes a custom cursor from an image; false for a name in use, an empty image, a hot spot outside the
		/// image, or a cursor the system refuses.
		bool RegisterCustomCursorStyle(StringView name, const Image& image, Point hotSpot = Point{ 0, 0 });

		[[nodiscard]] const Mat3x2& GetLocalTransform();

		[[nodiscard]] const Mat3x2& GetCameraTransform();

		/// The letterbox placement of the scene in the window, set every frame.
		[[nodiscard]] const Mat3x2& GetScreenTransform();

		/// The positions read later in the same frame follow the new transform.
		void SetLocalTransform(const Mat3x2& matrix);

		void SetCameraTransform(const Mat3x2& matrix);
	}
}
