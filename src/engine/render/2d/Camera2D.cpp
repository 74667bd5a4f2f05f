// The 2D camera's frame step, its matrices and the drag marker it draws. `update` reads the keyboard, the mouse and
// the cursor in scene pixels, so a game calls it on the engine thread once per frame, before it draws the world
// through `createTransformer()`; the camera itself holds no engine resource and can be copied freely.
#include "engine/render/2d/Camera2D.hpp"
#include <algorithm>
#include <optional>
#include "engine/core/Math.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/ScalarMath.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/render/2d/Graphics2D.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] bool Held(const std::function<bool()>& control)
		{
			return (control && control());
		}

		/// Drawing and cursor reads in untransformed scene pixels.
		struct ScreenSpace
		{
			Transformer2D local{ Mat3x2::Identity(), TransformCursor::Yes, Transformer2D::Target::SetLocal };

			Transformer2D camera{ Mat3x2::Identity(), TransformCursor::Yes, Transformer2D::Target::SetCamera };
		};
	}

	Camera2DParameters::Camera2DParameters()
		: moveUpControl{ [] { return KeyW.pressed(); } },
		  moveLeftControl{ [] { return KeyA.pressed(); } },
		  moveDownControl{ [] { return KeyS.pressed(); } },
		  moveRightControl{ [] { return KeyD.pressed(); } },
		  zoomInControl{ [] { return KeyUp.pressed(); } },
		  zoomOutControl{ [] { return KeyDown.pressed(); } }
	{}

	Camera2DParameters Camera2DParameters::Make(const CameraControl cameraControl)
	{
		const Camera2DParameters all;
		Camera2DParameters p;
		p.wheelScaleFactor = 1.0;
		p.grabSpeedFactor = 0.0;
		p.moveUpControl = p.moveLeftControl = p.moveDownControl = p.moveRightControl = nullptr;
		p.zoomInControl = p.zoomOutControl = nullptr;

		if (HasControl(cameraControl, CameraControl::WASDKeys))
		{
			p.moveUpControl = all.moveUpControl;
			p.moveLeftControl = all.moveLeftControl;
			p.moveDownControl = all.moveDownControl;
			p.moveRightControl = all.moveRightControl;
		}
		if (HasControl(cameraControl, CameraControl::UpDownKeys))
		{
			p.zoomInControl = all.zoomInControl;
			p.zoomOutControl = all.zoomOutControl;
		}
		if (HasControl(cameraControl, CameraControl::RightClick))
		{
			p.grabSpeedFactor = all.grabSpeedFactor;
		}
		if (HasControl(cameraControl, CameraControl::Wheel))
		{
			p.wheelScaleFactor = all.wheelScaleFactor;
		}
		return p;
	}

	Camera2D::Camera2D(const Vec2& center, const double scale, const CameraControl cameraControl)
		: Camera2D{ center, scale, Camera2DParameters::Make(cameraControl) }
	{}

	Camera2D::Camera2D(const Vec2& center, const double scale, const Camera2DParameters& parameters)
		: m_center{ center },
		  m_scale{ scale },
		  m_targetScale{ scale },
		  m_targetCenter{ center },
		  m_parameters{ parameters }
	{}

	void Camera2D::setTargetCenter(const Vec2& targetCenter) noexcept
	{
		m_targetCenter = targetCenter;
		m_grabbing = false;
		m_zoomAnchored = false;
	}

	void Camera2D::setTargetScale(const double targetScale) noexcept
	{
		m_targetScale = targetScale;
		m_grabbing = false;
		m_zoomAnchored = false;
	}

	void Camera2D::jumpTo(const Vec2& center, const double scale) noexcept
	{
		m_center = m_targetCenter = center;
		m_scale = m_targetScale = scale;
		m_scaleVelocity = 0.0;
		m_positionVelocity = Vec2{ 0.0, 0.0 };
		m_grabbing = false;
		m_zoomAnchored = false;
	}

	Mat3x2 Camera2D::getMat3x2() const
	{
		return getMat3x2(Graphics2D::GetRenderTargetSize());
	}

	Mat3x2 Camera2D::getMat3x2(const Point& renderTargetSize) const noexcept
	{
		// The translation in double, then rounded once.
		const float s = static_cast<float>(m_scale);
		return { s, 0.0f, 0.0f, s, static_cast<float>(renderTargetSize.x * 0.5 - m_scale * m_center.x),
			static_cast<float>(renderTargetSize.y * 0.5 - m_scale * m_center.y) };
	}

	RectF Camera2D::getRegion() const
	{
		return getRegion(Graphics2D::GetRenderTargetSize());
	}

	RectF Camera2D::getRegion(const Point& renderTargetSize) const noexcept
	{
		const double w = renderTargetSize.x, h = renderTargetSize.y;
		return { (m_center.x - (w * 0.5) / m_scale), (m_center.y - (h * 0.5) / m_scale), (w / m_scale), (h / m_scale) };
	}

	Transformer2D Camera2D::createTransformer() const
	{
		return Transformer2D{ getMat3x2(), TransformCursor::Yes, Transformer2D::Target::PushCamera };
	}

	void Camera2D::update()
	{
		update(Scene::DeltaTime());
	}

	void Camera2D::update(const double deltaTime)
	{
		update(deltaTime, Vec2{ Graphics2D::GetRenderTargetSize() });
	}

	// The inputs move the targets; the scale and the centre then follow them by critically damped smoothing
	// (SmoothDamp: a spring that reaches its target without overshoot, whatever the frame time). A step that rounds to
	// no change takes the target at once, so the camera comes to rest exactly on it instead of stalling a bit short.
	// While a wheel zoom is anchored the centre is not smoothed but solved from the anchor each frame, so the world
	// point under the cursor stays there however the scale moves; a move key, a drag or a new target ends the anchor.
	void Camera2D::update(const double deltaTime, const Vec2& sceneSize)
	{
		const Camera2DParameters& p = m_parameters;

		// 1. The wheel zooms about the cursor.
		if (p.wheelScaleFactor != 1.0)
		{
			if (const double wheel = Mouse::Wheel(); wheel != 0.0)
			{
				m_positionVelocity = Vec2{ 0.0, 0.0 };
				m_targetScale =
					((wheel < 0.0) ? (m_targetScale * p.wheelScaleFactor) : (m_targetScale / p.wheelScaleFactor));
				// Upper bound first: bounds given the wrong way round still give a defined scale.
				m_targetScale = Math::Clamp(m_targetScale, p.minScale, p.maxScale);
				{
					const ScreenSpace screen;
					m_zoomCursorPos = Cursor::PosF();
				}
				m_zoomAnchor = ((m_zoomCursorPos - sceneSize * 0.5) / m_scale + m_center);
				m_zoomAnchored = true;
			}
		}

		// 2. Keys, read in the order up, left, down, right.
		{
			const bool up = Held(p.moveUpControl);
			const bool left = Held(p.moveLeftControl);
			const bool down = Held(p.moveDownControl);
			const bool right = Held(p.moveRightControl);
			Vec2 move{ ((left ? -1.0 : 0.0) + (right ? 1.0 : 0.0)), ((up ? -1.0 : 0.0) + (down ? 1.0 : 0.0)) };
			if (!move.isZero())
			{
				m_zoomAnchored = false;
				move /= move.length();
				m_targetCenter += (move / m_targetScale * (deltaTime * p.controlSpeedFactor));
			}
			const double zoomStep = ((p.controlScaleFactor - 1.0) * deltaTime + 1.0);
			if (Held(p.zoomInControl))
			{
				m_targetScale = std::min(p.maxScale, (m_targetScale * zoomStep));
			}
			if (Held(p.zoomOutControl))
			{
				m_targetScale = std::max(p.minScale, (m_targetScale / zoomStep));
			}
		}

		// 3. The drag is a velocity: the further the cursor from the start, the faster the camera moves.
		{
			const ScreenSpace screen;
			if (MouseR.down())
			{
				m_grabPos = Cursor::PosF();
				m_grabbing = true;
				m_zoomAnchored = false;
			}
			else if (m_grabbing)
			{
				m_targetCenter += ((Cursor::PosF() - m_grabPos) / m_targetScale * (deltaTime * p.grabSpeedFactor));
				if (MouseR.up())
				{
					m_grabbing = false;
				}
			}
		}

		// 4. Scale; a step that makes no progress takes the target.
		{
			double scale =
				Math::SmoothDamp(m_scale, m_targetScale, m_scaleVelocity, p.scaleSmoothTime, std::nullopt, deltaTime);
			if ((deltaTime != 0.0) && (scale != m_targetScale) && (scale == m_scale))
			{
				scale = m_targetScale;
			}
			m_scale = scale;
		}

		// 5. The world point under the cursor stays under it while the scale moves.
		if (m_zoomAnchored)
		{
			m_center = (m_zoomAnchor - (m_zoomCursorPos - sceneSize * 0.5) / m_scale);
			m_targetCenter = m_center;
			return;
		}

		// 6. Centre.
		const Vec2 old = m_center;
		m_center =
			Math::SmoothDamp(m_center, m_targetCenter, m_positionVelocity, p.positionSmoothTime, none, deltaTime);
		if ((deltaTime == 0.0) || (m_center == m_targetCenter))
		{
			return;
		}
		if (m_center == old)
		{
			m_center = m_targetCenter;
		}
	}

	void Camera2D::draw(const ColorF& color) const
	{
		if (!m_grabbing || m_zoomAnchored)
		{
			return;
		}

		const ScreenSpace screen;
		Circle{ m_grabPos, 12.0 }.drawFrame(4.0, 2.0, color);

		const Vec2 cursor = Cursor::PosF();
		const Vec2 d = (cursor - m_grabPos);
		if (const double length = d.length(); length >= 24.0)
		{
			const Vec2 u = (d / length);
			const Vec2 n{ -u.y, u.x };
			Quad{ (m_grabPos + u * 14.4 + n * 10.0), (m_grabPos + u * 21.6), (m_grabPos + u * 14.4 - n * 10.0), cursor }
				.draw(color);
		}
	}
}
