/*
 * Forwards the public cursor calls to the engine's cursor component, which is looked up again on
 * each call, so no pointer to it is kept here. Position and delta reads go through one shared
 * state lookup and pick a field from it; style, clipping and transform calls go to the component
 * directly. Without a component, positions read zero, transforms read identity, yes-or-no queries
 * read false and setters do nothing.
 */
#include "engine/input/Cursor.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/window/IVelkorCursor.hpp"
#include "engine/window/IVelkorWindow.hpp"

namespace vlk::Cursor
{
	namespace
	{
		// May return null, so callers test the result before using it.
		[[nodiscard]] IVelkorCursor* Component() noexcept
		{
			return detail::EngineComponent<IVelkorCursor>();
		}

		[[nodiscard]] const CursorState& State() noexcept
		{
			// Static because the function returns a reference: a local would be gone before the
			// caller reads it. Its default members make every position and delta (0, 0).
			static const CursorState NoEngine;
			const IVelkorCursor* cursor = Component();
			return cursor ? cursor->getState() : NoEngine;
		}

		[[nodiscard]] const Mat3x2& Identity() noexcept
		{
			// Built on the first call and kept, so the transform getters can return it by
			// reference.
			static const Mat3x2 Matrix = Mat3x2::Identity();
			return Matrix;
		}
	}

	Point Pos()
	{
		return State().scene;
	}

	Vec2 PosF()
	{
		return State().sceneF;
	}

	Point PreviousPos()
	{
		return State().previousScene;
	}

	Vec2 PreviousPosF()
	{
		return State().previousSceneF;
	}

	Point Delta()
	{
		return State().sceneDelta;
	}

	Vec2 DeltaF()
	{
		return State().sceneDeltaF;
	}

	Point PosRaw()
	{
		return State().client;
	}

	Point PreviousPosRaw()
	{
		return State().previousClient;
	}

	Point DeltaRaw()
	{
		return State().clientDelta;
	}

	Point ScreenPos()
	{
		return State().screen;
	}

	Point ScreenPreviousPos()
	{
		return State().previousScreen;
	}

	Point ScreenDelta()
	{
		return State().screenDelta;
	}

	void SetPos(const int32 x, const int32 y)
	{
		SetPos(Point{ x, y });
	}

	void SetPos(const Point pos)
	{
		if (IVelkorCursor* cursor = Component())
		{
			cursor->SetPos(pos);
		}
	}

	bool OnClientRect()
	{
		const bool hasEngine = detail::EngineAvailable();
		if (!hasEngine)
		{
			return false;
		}
		// The client position is compared, not the scene one, because the frame buffer is measured
		// in pixels and the 2D transforms move scene positions.
		const Point pos = detail::EngineComponent<IVelkorCursor>()->getState().client;
		const Point size = detail::EngineComponent<IVelkorWindow>()->getState().frameBufferSize;
		// The upper bounds are exclusive: with a width of 800, x = 799 is inside and x = 800 is
		// outside. A zero-sized frame buffer contains no position.
		return (0 <= pos.x) && (pos.x < size.x) && (0 <= pos.y) && (pos.y < size.y);
	}

	void ClipToWindow(const bool on)
	{
		if (IVelkorCursor* cursor = Component())
		{
			cursor->ClipToWindow(on);
		}
	}

	bool IsClippedToWindow()
	{
		const IVelkorCursor* cursor = Component();
		return cursor && cursor->IsClippedToWindow();
	}

	void SetDefaultStyle(const CursorStyle style)
	{
		if (IVelkorCursor* cursor = Component())
		{
			cursor->SetDefaultStyle(style);
		}
	}

	void RequestStyle(const CursorStyle style)
	{
		if (IVelkorCursor* cursor = Component())
		{
			cursor->RequestStyle(style);
		}
	}

	void RequestStyle(const StringView name)
	{
		if (IVelkorCursor* cursor = Component())
		{
			cursor->requestCustomStyle(name);
		}
	}

	bool RegisterCustomCursorStyle(const StringView name, const Image& image, const Point hotSpot)
	{
		IVelkorCursor* cursor = Component();
		// False also when there is no component, so it does not by itself mean that the name or
		// image was refused.
		return cursor && cursor->registerCursor(name, image, hotSpot);
	}

	const Mat3x2& GetLocalTransform()
	{
		const IVelkorCursor* cursor = Component();
		return cursor ? cursor->getLocalTransform() : Identity();
	}

	const Mat3x2& GetCameraTransform()
	{
		const IVelkorCursor* cursor = Component();
		return cursor ? cursor->getCameraTransform() : Identity();
	}

	const Mat3x2& GetScreenTransform()
	{
		const IVelkorCursor* cursor = Component();
		return cursor ? cursor->getScreenTransform() : Identity();
	}

	void SetLocalTransform(const Mat3x2& matrix)
	{
		if (IVelkorCursor* cursor = Component())
		{
			cursor->setLocalTransform(matrix);
		}
	}

	void SetCameraTransform(const Mat3x2& matrix)
	{
		if (IVelkorCursor* cursor = Component())
		{
			cursor->setCameraTransform(matrix);
		}
	}
}
