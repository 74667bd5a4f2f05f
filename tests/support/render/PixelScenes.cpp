#include "render/PixelScenes.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/render/2d/ScopedColor2D.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace vlk::test
{
	namespace
	{
		std::vector<PixelScene> ShapeScenes()
		{
			return {
				{ "empty", [] {}, true },
				{ "rectangles",
					[] {
						RectF{ 100, 50, 200, 100 }.draw(ColorF{ 1.0, 0.0, 0.0 });
						RectF{ 250, 100, 200, 100 }.draw(ColorF{ 0.0, 0.0, 1.0, 0.5 });
						RectF{ 0.5, 300.25, 99.5, 50.75 }.draw(ColorF{ 0.2, 0.9, 0.3 });
					} },
				{ "colour-multiply-and-add",
					[] {
						{
							const ScopedColorMul2D mul{ ColorF{ 0.5, 0.5, 0.5, 1.0 } };
							RectF{ 0, 0, 100, 100 }.draw(Palette::White);
						}
						const Texture grey{ Image{ 4, 4, Color{ 128, 128, 128 } } };
						grey.resized(100).draw(0, 200);
						grey.resized(100).draw(200, 200, ColorF{ 1.0, 0.5, 0.25 });
					} },
				{ "lines",
					[] {
						Line{ 100, 100, 200, 100 }.draw(LineStyle::SquareCap, 4, Palette::White);
						Line{ 100, 150, 400, 220 }.draw(LineStyle::RoundCap, 9, ColorF{ 1.0, 0.5, 0.0 });
						Line{ 50, 300, 700, 310 }.draw(LineStyle::SquareDot, 6, ColorF{ 0.0, 1.0, 1.0 });
						Line{ 50, 400, 700, 380 }.draw(LineStyle::RoundDot, 8, ColorF{ 1.0, 1.0, 0.0 });
					} },
				{ "circles",
					[] {
						Circle{ 400, 300, 50 }.draw(Palette::White);
						Circle{ 600.5, 200.25, 120 }.draw(ColorF{ 0.3, 0.6, 0.9, 0.7 });
						Circle{ 100, 500, 3 }.draw(ColorF{ 1.0, 0.0, 1.0 });
					} },
				{ "box-shadow",
					[] {
						RectF{ 300, 200, 200, 200 }.drawShadow(Vec2{ 0, 0 }, 20, 0, ColorF{ 0.0, 0.8 }, true);
						RectF{ 50, 50, 100, 60 }.drawShadow(Vec2{ 8, 8 }, 12, 4, ColorF{ 0.0, 0.0, 0.5, 0.6 }, true);
					} },
				{ "two-batches",
					[] {
						// 70,000 vertices, past the 65,535 of one batch.
						for (int32 i = 0; i < 17500; ++i)
						{
							const ColorF color = ((i < 8000) ? ColorF{ 1.0, 0.0, 0.0 } : ColorF{ 0.0, 0.0, 1.0 });
							RectF{ double(i % 800), double(i / 800), 1, 1 }.draw(color);
						}
					} },
			};
		}
	}

	std::vector<PixelScene> PixelScenesOf(const std::string& group)
	{
		if (group == "shapes")
		{
			return ShapeScenes();
		}
		return {};
	}
}
