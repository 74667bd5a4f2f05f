// The SFML 2.5 twin of the warm-cache text benchmark: sf::Text of the same lines from the same font file at 20 px,
// built once and drawn every frame, 1280 x 720, vsync off, glFinish after each display. TEXT_SFML_SAMPLES asks for
// multisampling (the engine draws its scene at 4 samples). Prints "FRAME <glyphs> <median frame ms>" per glyph
// count, the median of the last 80 % of the frames; 0 glyphs is the empty frame.
#include <SFML/Graphics.hpp>
#include <GL/gl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>
#include "TextLines.hpp"

int main()
{
	sf::ContextSettings settings;
	const char* samples = std::getenv("TEXT_SFML_SAMPLES");
	settings.antialiasingLevel = samples ? unsigned(std::atoi(samples)) : 0u;
	sf::RenderWindow window{ sf::VideoMode{ 1280, 720 }, "text sfml", sf::Style::Titlebar | sf::Style::Close,
		settings };
	window.setVerticalSyncEnabled(false);
	std::fprintf(stderr, "SFML context: %u samples\n", window.getSettings().antialiasingLevel);
	sf::Font font;
	if (!font.loadFromFile(textbench::MplusLight))
	{
		std::fprintf(stderr, "cannot open %s\n", textbench::MplusLight);
		return 1;
	}
	std::vector<std::size_t> counts{ 0 };
	counts.insert(counts.end(), std::begin(textbench::GlyphCounts), std::end(textbench::GlyphCounts));
	for (const std::size_t glyphs : counts)
	{
		std::vector<sf::Text> texts;
		float y = 0;
		for (const std::u32string& line : textbench::Lines(glyphs))
		{
			sf::Text text{ sf::String::fromUtf32(line.begin(), line.end()), font, 20 };
			text.setPosition(0, y);
			texts.push_back(text);
			y = (y > 680) ? 0 : y + 24;
		}
		std::vector<double> frames;
		for (int frame = 0; frame < textbench::Frames; ++frame)
		{
			const auto start = std::chrono::steady_clock::now();
			sf::Event event;
			while (window.pollEvent(event))
			{
				if (event.type == sf::Event::Closed)
				{
					return 0;
				}
			}
			window.clear(sf::Color{ 0, 0, 0 });
			for (const sf::Text& text : texts)
			{
				window.draw(text);
			}
			window.display();
			glFinish();
			frames.push_back(
				std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
		}
		std::printf("FRAME %zu %.3f\n", glyphs, textbench::Median(frames));
		std::fflush(stdout);
	}
	return 0;
}
