// A glyph as geometry: "Velkor 機体設定" in M PLUS 1 at 96 px, drawn three times in one 1000 × 480 window: its
// outline rings as closed line strings, its polygons filled, and the holes of those polygons outlined. The ring,
// polygon and hole counts of every glyph are printed.
// The window's close button ends it; with VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames.
// It needs a display for its window.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include "engine/Velkor.hpp"
#include "engine/core/component/EngineComponents.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	[[nodiscard]] const char* Plural(const std::size_t n, const char* one, const char* many)
	{
		return (n == 1) ? one : many;
	}
}

void Main()
{
	Window::Resize(1000, 480);
	Scene::SetBackground(ColorF{ 0.12, 0.14, 0.18 });

	const String text = U"Velkor 機体設定";
	const Font font{ 96, Typeface::Mplus_Regular };
	IVelkorFont& fonts = *VELKOR_ENGINE(Font);
	// Each glyph comes in its own coordinates, from the top-left corner of its ink.
	const Array<GlyphOutline> outlines = fonts.getTextOutlines(font.id(), text, true, true);
	const Array<GlyphPolygons> polygons = fonts.getTextPolygons(font.id(), text, true);

	bool ok = !font.isEmpty() && !outlines.empty() && (outlines.size() == polygons.size());
	for (std::size_t i = 0; ok && (i < outlines.size()); ++i)
	{
		std::size_t holes = 0;
		for (const Polygon& polygon : polygons[i].polygons)
		{
			holes += polygon.num_holes();
		}
		const std::size_t pos = font.shapeText(text, false, true)[i].pos;
		std::cout << TextCodec::EncodeUTF8(String(1, text[pos])) << ": " << outlines[i].rings.size() << ' '
				  << Plural(outlines[i].rings.size(), "ring", "rings") << ", " << polygons[i].polygons.size() << ' '
				  << Plural(polygons[i].polygons.size(), "polygon", "polygons") << ", " << holes << ' '
				  << Plural(holes, "hole", "holes") << '\n';
		// Every glyph but the space has ink.
		ok = (text[pos] == U' ') ? outlines[i].rings.empty() : !polygons[i].polygons.empty();
	}
	std::cout << (ok ? "Every glyph was drawn three ways" : "Some glyph has no outline") << std::endl;

	for (int frame = 0; System::Update(); ++frame)
	{
		for (int row = 0; row < 3; ++row)
		{
			const double baseline = 120.0 + row * 150.0;
			double penX = 30.0;
			for (std::size_t i = 0; i < outlines.size(); ++i)
			{
				const Vec2 topLeft{ penX + outlines[i].left, baseline - outlines[i].top };
				if (row == 0)
				{
					for (const LineString& ring : outlines[i].rings)
					{
						ring.movedBy(topLeft).drawClosed(2.0, Palette::Skyblue);
					}
				}
				for (const Polygon& polygon : polygons[i].polygons)
				{
					if (row >= 1)
					{
						polygon.draw(topLeft, (row == 1) ? ColorF{ Palette::Orange } : ColorF{ 0.3, 0.3, 0.35 });
					}
					if (row == 2)
					{
						for (const Array<Vec2>& hole : polygon.holes())
						{
							LineString{ hole }.movedBy(topLeft).drawClosed(2.0, Palette::Lightgreen);
						}
					}
				}
				penX += outlines[i].xAdvance;
			}
		}
		if (NonInteractive() && (frame == 5))
		{
			System::Exit();
		}
	}
}
