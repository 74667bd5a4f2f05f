// The SFML 2.5 twin of the 2D rendering benchmark: the same scenes through sf::Sprite, sf::RectangleShape and
// sf::CircleShape, vsync off, glFinish after each display; RENDER2D_SAMPLES asks for multisampling,
// RENDER2D_FILTER=linear for linear texture filtering.
#include <cstdlib>
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>
#include "Scenes.hpp"

// One timed frame is a step, the draws, the display and the wait for the GPU. The first tick only
// starts the clock, so 200 frames give 199 times; report drops the first 39 and takes the median
// of the other 160.
int main()
{
	const render2d::Options options = render2d::ReadOptions();
	sf::ContextSettings settings;
	settings.antialiasingLevel = unsigned(options.samples);
	sf::RenderWindow window{ sf::VideoMode{ render2d::WindowWidth, render2d::WindowHeight }, "render2d sfml",
		sf::Style::Titlebar | sf::Style::Close, settings };
	window.setVerticalSyncEnabled(false);

	const std::vector<std::uint8_t> pixels = render2d::DiscPixels();
	sf::Image disc;
	disc.create(32, 32, pixels.data());
	sf::Texture texture;
	texture.loadFromImage(disc);
	// SFML's default is nearest; linear is the engine's default 2D sampler.
	texture.setSmooth(options.filter == render2d::Options::Filter::Linear);
	// Both sprites only point at this one texture, so it must outlive them and stay in place.
	sf::Sprite sprite{ texture };
	sf::Sprite small{ texture };
	// A scale of 0.125 turns the 32-pixel texture into a 4-pixel sprite, the size ItemSize gives
	// for Sprites4.
	small.setScale(4.0f / 32.0f, 4.0f / 32.0f);
	sf::RectangleShape rect{ sf::Vector2f{ 4.0f, 4.0f } };
	rect.setFillColor(sf::Color{ 230, 77, 51, 204 });
	sf::CircleShape circle{ 3.0f };
	circle.setFillColor(sf::Color{ 51, 128, 230, 204 });

	render2d::Movers movers{ options.count, render2d::ItemSize(options.kind) };
	render2d::FrameClock clock;
	for (int frame = 0; (frame < options.frames) && window.isOpen(); ++frame)
	{
		sf::Event event;
		while (window.pollEvent(event))
		{
			if (event.type == sf::Event::Closed)
			{
				window.close();
			}
		}
		movers.step();
		window.clear(sf::Color{ 30, 60, 30 });
		const auto& items = movers.items();
		for (std::size_t i = 0; i < items.size(); ++i)
		{
			switch (options.kind)
			{
			case render2d::SceneKind::Sprites32:
				sprite.setPosition(items[i].x, items[i].y);
				window.draw(sprite);
				break;
			case render2d::SceneKind::Sprites4:
				small.setPosition(items[i].x, items[i].y);
				window.draw(small);
				break;
			case render2d::SceneKind::Shapes:
				if ((i % 2) == 0)
				{
					rect.setPosition(items[i].x, items[i].y);
					window.draw(rect);
				}
				else
				{
					// A CircleShape is placed by the top-left corner of its bounding box, not by
					// its centre, so the item's corner goes in unshifted.
					circle.setPosition(items[i].x, items[i].y);
					window.draw(circle);
				}
				break;
			}
		}
		window.display();
		// display may return before the GPU has finished; waiting here puts the frame's drawing
		// inside the interval that tick closes.
		glFinish();
		clock.tick();
	}
	clock.report("sfml", options);
}
