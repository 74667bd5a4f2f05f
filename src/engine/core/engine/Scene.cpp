/*
 * Gives the application free functions over two engine components and stores nothing itself.
 * Sizes, resize mode and colours go to the renderer, while the frame clock and frame counter come
 * from the scene component. The size helpers all derive from Size(), so they follow the scene
 * buffer, not the window.
 */
#include "engine/core/engine/Scene.hpp"
#include <cmath>
#include "engine/core/engine/IVelkorScene.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/IVelkorRenderer.hpp"

namespace vlk::Scene
{
	Point Size()
	{
		return VELKOR_ENGINE(Renderer)->sceneBufferSize();
	}

	int32 Width()
	{
		return Size().x;
	}

	int32 Height()
	{
		return Size().y;
	}

	Point Center()
	{
		const Point size = Size();
		// Integer division drops the half pixel: a 1281x721 scene gives (640, 360), where
		// CenterF() gives (640.5, 360.5).
		return Point{ size.x / 2, size.y / 2 };
	}

	Vec2 CenterF()
	{
		const Point size = Size();
		return Vec2{ size.x * 0.5, size.y * 0.5 };
	}

	vlk::Rect Rect()
	{
		const Point size = Size();
		return vlk::Rect{ 0, 0, size.x, size.y };
	}

	void Resize(const int32 width, const int32 height)
	{
		Resize(Point{ width, height });
	}

	void Resize(const Point size)
	{
		VELKOR_ENGINE(Renderer)->Resize(size);
	}

	void SetResizeMode(const ResizeMode mode)
	{
		VELKOR_ENGINE(Renderer)->SetResizeMode(mode);
	}

	ResizeMode GetResizeMode()
	{
		return VELKOR_ENGINE(Renderer)->GetResizeMode();
	}

	void SetBackground(const ColorF& color)
	{
		VELKOR_ENGINE(Renderer)->SetBackground(color);
	}

	ColorF GetBackground()
	{
		return VELKOR_ENGINE(Renderer)->GetBackground();
	}

	void SetLetterbox(const ColorF& color)
	{
		VELKOR_ENGINE(Renderer)->SetLetterbox(color);
	}

	ColorF GetLetterBox()
	{
		return VELKOR_ENGINE(Renderer)->GetLetterBox();
	}

	Vec2 ClientToScene(const Vec2 position)
	{
		const LetterboxComposition composition = VELKOR_ENGINE(Renderer)->getLetterboxComposition();
		// Undoes the letterbox placement by removing the scene rectangle's offset first, then the
		// scale: with offset (100, 0) and scale 2, client (300, 50) becomes (100, 25). Nothing is
		// clamped, so a position over the bars lands outside the scene, for example at a negative
		// x.
		const double inverseScale = 1.0 / composition.scale;
		return Vec2{ (position.x - composition.sceneRect.x) * inverseScale,
			(position.y - composition.sceneRect.y) * inverseScale };
	}

	double DeltaTime()
	{
		return VELKOR_ENGINE(Scene)->getClock().deltaTime;
	}

	double Time()
	{
		return VELKOR_ENGINE(Scene)->getClock().time;
	}

	int32 FrameCount()
	{
		return VELKOR_ENGINE(Scene)->getFrameCounter().frameCount;
	}

	double GetMaxDeltaTime()
	{
		return VELKOR_ENGINE(Scene)->getClock().maxDeltaTime;
	}

	void SetMaxDeltaTime(const double maxDeltaTime)
	{
		// max(0, NaN) would keep the NaN and poison every later delta.
		VELKOR_ENGINE(Scene)->getClock().maxDeltaTime = (maxDeltaTime > 0.0) ? maxDeltaTime : 0.0;
	}
}
