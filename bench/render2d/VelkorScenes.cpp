// The engine's side of the 2D rendering benchmark: the shared scenes drawn through the public drawing API on the
// OpenGL back end (a 4-sample scene, resolved and drawn into the window), vsync off, glFinish after each present.
#include <GL/glew.h>
#include "Scenes.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/2d/ScopedRenderStates2D.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/window/Window.hpp"

using namespace vlk;

void Main()
{
	const render2d::Options options = render2d::ReadOptions();
	if (IVelkorRenderer* renderer = detail::g_engine.load(std::memory_order_acquire)->get<IVelkorRenderer>())
	{
		renderer->SetVSyncEnabled(false);
	}
	Window::Resize(render2d::WindowWidth, render2d::WindowHeight);
	Scene::SetBackground(ColorF{ 30 / 255.0, 60 / 255.0, 30 / 255.0 });

	const std::vector<uint8> pixels = render2d::DiscPixels();
	Image disc{ 32, 32 };
	std::memcpy(disc.data(), pixels.data(), pixels.size());
	const Texture texture{ disc };
	const TextureRegion small = texture.resized(4);
	const ColorF rectColor{ 0.9, 0.3, 0.2, 0.8 };
	const ColorF circleColor{ 0.2, 0.5, 0.9, 0.8 };

	// The 2D default samples linearly; RENDER2D_FILTER=nearest draws what SFML draws by default.
	Optional<ScopedRenderStates2D> nearest;
	if (options.filter == render2d::Options::Filter::Nearest)
	{
		nearest.emplace(BlendState::AlphaBlend, RasterizerState::SolidCullNone, SamplerState::ClampNearest);
	}

	render2d::Movers movers{ options.count, render2d::ItemSize(options.kind) };
	render2d::FrameClock clock;
	for (int frame = 0; frame < options.frames; ++frame)
	{
		movers.step();
		const auto& items = movers.items();
		switch (options.kind)
		{
		case render2d::SceneKind::Sprites32:
			for (const auto& item : items)
			{
				texture.draw(item.x, item.y);
			}
			break;
		case render2d::SceneKind::Sprites4:
			for (const auto& item : items)
			{
				small.draw(item.x, item.y);
			}
			break;
		case render2d::SceneKind::Shapes:
			for (std::size_t i = 0; i < items.size(); ++i)
			{
				if ((i % 2) == 0)
				{
					RectF{ items[i].x, items[i].y, 4, 4 }.draw(rectColor);
				}
				else
				{
					Circle{ items[i].x + 3.0, items[i].y + 3.0, 3.0 }.draw(circleColor);
				}
			}
			break;
		}
		if (!System::Update())
		{
			break;
		}
		glFinish();
		clock.tick();
	}
	clock.report("velkor", options);
}
