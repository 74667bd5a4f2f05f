// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/input/CursorState.hpp"
#include "engine/input/CursorStyle.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class Image;

	/// Cursor component (engine slot 34): the cursor's positions in client, scene and screen coordinates, the
	/// transforms between them, clipping, and the cursor's shape. Updated first among the input components.
	class IVelkorCursor : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Cursor;

		virtual void init() = 0;

		virtual void update() = 0;

		[[nodiscard]] virtual const CursorState& getState() const = 0;

		/// Moves the cursor to a scene position and updates at once.
		virtual void SetPos(const Point& pos) = 0;

		[[nodiscard]] virtual const Mat3x2& getLocalTransform() const = 0;

		[[nodiscard]] virtual const Mat3x2& getCameraTransform() const = 0;

		[[nodiscard]] virtual const Mat3x2& getScreenTransform() const = 0;

		virtual void setLocalTransform(const Mat3x2& matrix) = 0;

		virtual void setCameraTransform(const Mat3x2& matrix) = 0;

		virtual void setScreenTransform(const Mat3x2& matrix) = 0;

		[[nodiscard]] virtual bool IsClippedToWindow() const = 0;

		virtual void ClipToWindow(bool on) = 0;

		virtual void SetDefaultStyle(CursorStyle style) = 0;

		virtual void requestCustomStyle(StringView name) = 0;

		virtual void RequestStyle(CursorStyle style) = 0;

		virtual bool registerCursor(StringView name, const Image& image, const Point& hotSpot) = 0;

		// Main thread (the event translator and the per-pass step).

		/// The pointer moved to a client position in pixels.
		virtual void onMouseMove(const Point& clientPos) = 0;

		/// After each event pass: shows the cursor the last update chose.
		virtual void applyCursor() = 0;

		/// After each event pass: publishes the pointer's screen position and the client area's origin.
		virtual void publishMainThreadState() = 0;
	};
}
