// The SFML 2.5 twin of example-shapes for the start-up benchmark: the same 800 x 600 window with 4 samples, the same
// kinds of shapes, a 64 x 64 checker texture made from an image and drawn plainly, scaled and rotated, 60 frames a
// second, and the same end: with VELKOR_NONINTERACTIVE=1 it stops after 6 frames.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <SFML/Graphics.hpp>

namespace
{
	// Gives true just for the exact text "1"; an unset variable, an empty one or "true" leaves the
	// window open until the user closes it. The null test has to come before strcmp, since getenv
	// returns null for an unset name.
	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	// Cells of 8 x 8 pixels alternate by the parity of their column plus row: pixel (8, 0) is in
	// cell (1, 0), the sum is odd, so it turns blue.
	[[nodiscard]] sf::Image CheckerImage()
	{
		sf::Image image;
		image.create(64, 64, sf::Color{ 240, 240, 240 });
		for (unsigned y = 0; y < 64; ++y)
		{
			for (unsigned x = 0; x < 64; ++x)
			{
				if (((x / 8) + (y / 8)) % 2)
				{
					image.setPixel(x, y, sf::Color{ 40, 90, 160 });
				}
				// Runs after the cell colour so that the one-pixel red border wins: (8, 0), just
				// made blue, ends up red.
				if ((x == 0) || (y == 0) || (x == 63) || (y == 63))
				{
					image.setPixel(x, y, sf::Color::Red);
				}
			}
		}
		return image;
	}

	// Draws the line as a rectangle as long as the segment, turned about the middle of its
	// starting short side, so the thickness spreads evenly to both sides. From (20, 300) to (70,
	// 250) it is about 70.7 long and turned by -45 degrees, which points up because y grows
	// downwards.
	void Line(sf::RenderWindow& window, float x0, float y0, float x1, float y1, float thickness, sf::Color color)
	{
		const float dx = x1 - x0;
		const float dy = y1 - y0;
		sf::RectangleShape line{ sf::Vector2f{ std::hypot(dx, dy), thickness } };
		line.setOrigin(0.0f, thickness / 2.0f);
		line.setPosition(x0, y0);
		line.setRotation(std::atan2(dy, dx) * 180.0f / 3.14159265f);
		line.setFillColor(color);
		window.draw(line);
	}

	// A frame above 0 turns the fill colour into the outline colour and leaves the inside
	// transparent. SFML lays a positive outline outside the shape, so radius 40 with frame 6
	// reaches out to 46.
	void Circle(sf::RenderWindow& window, float x, float y, float r, sf::Color fill, float frame = 0.0f)
	{
		sf::CircleShape circle{ r, 64 };
		circle.setOrigin(r, r);
		circle.setPosition(x, y);
		circle.setFillColor(frame > 0.0f ? sf::Color::Transparent : fill);
		if (frame > 0.0f)
		{
			circle.setOutlineThickness(frame);
			circle.setOutlineColor(fill);
		}
		window.draw(circle);
	}

	// A CircleShape with few points is a regular polygon whose corners lie on the circle of radius
	// r, so the origin (r, r) is still its centre.
	void Polygon(sf::RenderWindow& window, float x, float y, float r, std::size_t corners, sf::Color color)
	{
		sf::CircleShape polygon{ r, corners };
		polygon.setOrigin(r, r);
		polygon.setPosition(x, y);
		polygon.setFillColor(color);
		window.draw(polygon);
	}
}

int main()
{
	sf::ContextSettings settings;
	// Must be set before the window is made, because the context takes its sample count at
	// creation.
	settings.antialiasingLevel = 4;
	sf::RenderWindow window{ sf::VideoMode{ 800, 600 }, "shapes sfml", sf::Style::Titlebar | sf::Style::Close,
		settings };
	window.setFramerateLimit(60);

	sf::Texture checker;
	checker.loadFromImage(CheckerImage());
	sf::Clock clock;

	for (int frame = 0; window.isOpen(); ++frame)
	{
		sf::Event event;
		while (window.pollEvent(event))
		{
			if (event.type == sf::Event::Closed)
			{
				window.close();
			}
		}
		window.clear(sf::Color{ 38, 43, 51 });

		sf::RectangleShape rect{ sf::Vector2f{ 120, 80 } };
		rect.setPosition(20, 20);
		rect.setFillColor(sf::Color{ 135, 206, 235 });
		window.draw(rect);
		rect.setPosition(300, 20);
		rect.setFillColor(sf::Color::Transparent);
		rect.setOutlineThickness(4);
		rect.setOutlineColor(sf::Color::White);
		window.draw(rect);
		Circle(window, 500, 60, 40, sf::Color::Yellow);
		Circle(window, 600, 60, 40, sf::Color::Green, 6);
		sf::ConvexShape triangle{ 3 };
		triangle.setPoint(0, sf::Vector2f{ 220, 130 });
		triangle.setPoint(1, sf::Vector2f{ 280, 210 });
		triangle.setPoint(2, sf::Vector2f{ 160, 210 });
		triangle.setFillColor(sf::Color::Red);
		window.draw(triangle);

		for (int i = 0; i < 4; ++i)
		{
			Line(window, 460, 130 + 20 * i, 760, 130 + 20 * i, 2 + 2 * i, sf::Color{ 255, 165, 0 });
		}
		for (int i = 0; i < 4; ++i)
		{
			// Odd and even steps swap the two heights, which joins the pieces into a zigzag: (20,
			// 300) to (70, 250), then (70, 250) to (120, 300).
			Line(window, 20 + 50 * i, 300 - 50 * (i % 2), 70 + 50 * i, 250 + 50 * (i % 2), 6, sf::Color{ 238, 130, 238 });
		}

		Circle(window, 200, 380, 34, sf::Color{ 255, 127, 80 });
		Polygon(window, 300, 380, 40, 5, sf::Color{ 255, 215, 0 });
		Polygon(window, 390, 380, 36, 6, sf::Color{ 144, 238, 144 });
		Polygon(window, 650, 385, 36, 5, sf::Color{ 220, 20, 60 });

		// The sprite keeps only a pointer to the texture, so checker has to outlive it.
		sf::Sprite sprite{ checker };
		sprite.setPosition(20, 450);
		window.draw(sprite);
		sprite.setScale(1.5f, 1.5f);
		sprite.setPosition(100, 440);
		window.draw(sprite);
		sprite.setScale(1.0f, 1.0f);
		// The origin is in unscaled texture pixels, here the centre of the 64 x 64 image, so the
		// position now places the centre and the sprite spins in place, one radian a second.
		sprite.setOrigin(32, 32);
		sprite.setPosition(240, 490);
		sprite.setRotation(clock.getElapsedTime().asSeconds() * 180.0f / 3.14159265f);
		window.draw(sprite);

		sf::RectangleShape view{ sf::Vector2f{ 760, 50 } };
		view.setPosition(20, 540);
		view.setFillColor(sf::Color{ 25, 25, 112 });
		window.draw(view);
		for (int i = 0; i < 19; ++i)
		{
			sf::RectangleShape cell{ sf::Vector2f{ 30, 30 } };
			cell.setPosition(25.0f + i * 40.0f, 550);
			// The channels stay within 0 to 255: the last cell, i = 18, gets 228 and 122.
			cell.setFillColor(sf::Color(120 + 6 * i, 200, 230 - 6 * i));
			window.draw(cell);
		}

		window.display();
		// Frames count from 0, so 5 is the sixth; tested after display(), it is still presented
		// before the window closes and the loop ends.
		if (NonInteractive() && (frame == 5))
		{
			window.close();
		}
	}
	return 0;
}
