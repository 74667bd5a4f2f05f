/*
 * Runs the flight scene's opening as a timed state machine. Update advances the clock and derives
 * the alphas, the title's scale and the camera zoom from it; Draw only reads them. The two
 * callbacks fire once each, at the start and when the duration has passed.
 */
#include "app/scenes/TitleSequence.hpp"
#include "app/core/PicturePreload.hpp"
#include <algorithm>
#include "engine/core/engine/Scene.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/2d/Transformer2D.hpp"

namespace Tarnwick
{
	TitleSequence::TitleSequence()
		: titleImage{ PicturePreload::Get(ImagePath, vlk::TextureDesc::Unmipped) }
	{}

	void TitleSequence::Update(const double deltaTime)
	{
		if (state == 3)
		{
			return;
		}
		if (state == 0)
		{
			// No return follows the reset: the first call also counts its own deltaTime.
			state = 1;
			scale = 1.0;
			backgroundAlpha = 1.0;
			titleAlpha = 1.0;
			elapsed = 0.0;
			duration = 4.0;
			cameraZoom = 0.1;
			onStart();
		}
		elapsed += deltaTime;
		if (state == 1)
		{
			// The growth is a step per frame, so it speeds up with time.
			if (elapsed >= 0.7)
			{
				scale += (elapsed - 0.7) / 0.8 * 0.04;
			}
			// The last running frame passes the duration: clamped, the alphas end at 0 and not below.
			if (elapsed > 1.5)
			{
				// At 2.75 s, k is 1.25 / 2.5 = 0.5, so the white is half clear and the zoom is
				// 0.55.
				const double k = std::clamp((elapsed - 1.5) / (duration - 1.5), 0.0, 1.0);
				backgroundAlpha = 1.0 - k;
				cameraZoom = 0.9 * k + 0.1;
			}
			if (elapsed > 2.4)
			{
				titleAlpha = 1.0 - std::clamp((elapsed - 2.4) / (duration - 2.4), 0.0, 1.0);
			}
			if (elapsed > duration)
			{
				state = 2;
				cameraZoom = 1.0;
				onEnd();
			}
		}
		else if ((state == 2) && (elapsed > duration + 0.7))
		{
			// Reached one call after onEnd at the earliest.
			state = 3;
			cameraZoom = 1.0;
		}
	}

	void TitleSequence::Draw() const
	{
		vlk::Scene::Rect().draw(vlk::ColorF{ 1.0, 1.0, 1.0, backgroundAlpha });
		const vlk::Point center = vlk::Scene::Center();
		const double height = vlk::Scene::Height();
		// Made after the white rectangle is drawn, so only the title grows.
		const vlk::Transformer2D zoom{ vlk::Mat3x2::Scale(
			scale, vlk::Float2{ static_cast<float>(center.x), static_cast<float>(center.y) }) };
		titleImage.scaled(height * 0.00025)
			.drawAt(center.x, center.y - height * 0.092, vlk::ColorF{ 1.0, 1.0, 1.0, titleAlpha });
	}
}
