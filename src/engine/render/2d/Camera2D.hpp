#pragma once
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/2d/Camera2DParameters.hpp"
#include "engine/render/2d/Transformer2D.hpp"

namespace vlk
{
	/// A 2D camera: a centre and a scale that follow a target centre and scale with critically damped smoothing,
	/// moved by keys, zoomed by the wheel about the cursor and dragged with the right button. A plain value: call
	/// `update` once per frame and draw the world inside `createTransformer()`.
	class Camera2D
	{
	public:
		Camera2D() = default;

		explicit Camera2D(const Vec2& center, double scale = 1.0, CameraControl cameraControl = CameraControl::Default);

		Camera2D(const Vec2& center, double scale, const Camera2DParameters& parameters);

		/// The current centre only (the target stays).
		void setCenter(const Vec2& center) noexcept { m_center = center; }

		[[nodiscard]] const Vec2& getCenter() const noexcept { return m_center; }

		/// The current scale only.
		void setScale(const double scale) noexcept { m_scale = scale; }

		[[nodiscard]] double getScale() const noexcept { return m_scale; }

		/// Ends a drag and a zoom anchor.
		void setTargetCenter(const Vec2& targetCenter) noexcept;

		[[nodiscard]] const Vec2& getTargetCenter() const noexcept { return m_targetCenter; }

		/// Ends a drag and a zoom anchor.
		void setTargetScale(double targetScale) noexcept;

		[[nodiscard]] double getTargetScale() const noexcept { return m_targetScale; }

		/// Centre and scale and their targets at once, with no motion left.
		void jumpTo(const Vec2& center, double scale) noexcept;

		void setParameters(const Camera2DParameters& parameters) { m_parameters = parameters; }

		[[nodiscard]] const Camera2DParameters& getParameters() const noexcept { return m_parameters; }

		/// World to render target: a world point p lands at s (p - centre) + size / 2.
		[[nodiscard]] Mat3x2 getMat3x2() const;

		[[nodiscard]] Mat3x2 getMat3x2(const Point& renderTargetSize) const noexcept;

		/// The world rectangle seen.
		[[nodiscard]] RectF getRegion() const;

		[[nodiscard]] RectF getRegion(const Point& renderTargetSize) const noexcept;

		/// Pushes the camera matrix for the current render target, with the cursor transformed.
		[[nodiscard]] Transformer2D createTransformer() const;

		/// One frame of controls and smoothing, with the scene's time step and the render target's size.
		void update();

		void update(double deltaTime);

		void update(double deltaTime, const Vec2& sceneSize);

		/// While dragging: the ring at the drag start and a kite pointing to the cursor, in screen space.
		void draw(const ColorF& color = ColorF{ 1.0 }) const;

		[[nodiscard]] bool isGrabbing() const noexcept { return m_grabbing; }

		[[nodiscard]] bool isZoomAnchored() const noexcept { return m_zoomAnchored; }

	private:
		Vec2 m_center{ 0.0, 0.0 };

		double m_scale = 1.0;

		double m_targetScale = 1.0;

		double m_scaleVelocity = 0.0;

		Vec2 m_targetCenter{ 0.0, 0.0 };

		Vec2 m_positionVelocity{ 0.0, 0.0 };

		/// Screen space.
		Vec2 m_grabPos{ 0.0, 0.0 };

		bool m_grabbing = false;

		/// Screen space.
		Vec2 m_zoomCursorPos{ 0.0, 0.0 };

		/// World point under the cursor at the last wheel zoom.
		Vec2 m_zoomAnchor{ 0.0, 0.0 };

		bool m_zoomAnchored = false;

		Camera2DParameters m_parameters;
	};
}
