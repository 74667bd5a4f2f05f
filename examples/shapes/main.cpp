// The 2D drawing API in one window: filled and framed shapes, lines and line strings, rounded rectangles,
// polygons, shadows, a texture made from an image, a spinning group under a Transformer2D, a world under a
// Camera2D and scoped render states. The white card answers the mouse (a hand over it, a left click changes its
// colour); the right mouse button drags the camera's world, the wheel zooms it.
// The window's close button ends it; with VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames.
// It needs a display for its window.
#include <cstdlib>
#include <cstring>
#include <numbers>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	/// A 64 × 64 checkerboard of 8-pixel cells with a red border, painted pixel by pixel.
	[[nodiscard]] Image CheckerImage()
	{
		Image image{ 64, 64, Color{ 240, 240, 240 } };
		for (int32 y = 0; y < image.height(); ++y)
		{
			for (int32 x = 0; x < image.width(); ++x)
			{
				if (((x / 8) + (y / 8)) % 2)
				{
					image[y][x] = Color{ 40, 90, 160 };
				}
				if ((x == 0) || (y == 0) || (x == 63) || (y == 63))
				{
					image[y][x] = Palette::Red;
				}
			}
		}
		return image;
	}

	/// Row 1: the basic shapes, filled, framed and with gradients.
	void DrawBasicShapes()
	{
		Rect{ 20, 20, 120, 80 }.draw(Palette::Skyblue);
		Rect{ 160, 20, 120, 80 }.draw(Palette::Orange, Palette::Purple);
		Rect{ 300, 20, 120, 80 }.drawFrame(4, 2, Palette::White);

		Circle{ 500, 60, 40 }.draw(Palette::Yellow, Palette::Red);
		Circle{ 600, 60, 40 }.drawFrame(6, Palette::Lime);
		Circle{ 700, 60, 40 }.drawPie(0.0, std::numbers::pi * 1.5, Palette::Hotpink);
		Circle{ 700, 60, 46 }.drawArc(LineStyle::RoundCap, 0.0, std::numbers::pi * 1.5, 0.0, 4.0, Palette::White);

		Ellipse{ 80, 170, 60, 30 }.draw(Palette::Seagreen);
		Triangle{ 220, 130, 280, 210, 160, 210 }.draw(Palette::Red, Palette::Lime, Palette::Blue);
		Quad{ Vec2{ 320, 140 }, Vec2{ 420, 130 }, Vec2{ 400, 210 }, Vec2{ 340, 200 } }.drawFrame(3, Palette::Gold);
	}

	/// Row 2: lines in every style, a line string, curves and arrows.
	void DrawLines()
	{
		Line{ 460, 130, 760, 130 }.draw(2, Palette::White);
		Line{ 460, 150, 760, 150 }.draw(LineStyle::RoundCap, 8, Palette::Orange, Palette::Cyan);
		Line{ 460, 170, 760, 170 }.draw(LineStyle::SquareDot, 4, Palette::Yellow);
		Line{ 460, 190, 760, 190 }.draw(LineStyle::RoundDot, 6, Palette::Pink);
		Line{ 460, 210, 600, 210 }.drawArrow(3, Vec2{ 12, 12 }, Palette::Lime);
		Line{ 620, 210, 760, 210 }.drawDoubleHeadedArrow(3, Vec2{ 12, 12 }, Palette::Lime);

		const LineString zigzag{ Vec2{ 20, 300 }, Vec2{ 70, 250 }, Vec2{ 120, 300 }, Vec2{ 170, 250 },
			Vec2{ 220, 300 } };
		zigzag.draw(LineStyle::RoundCap, 6, Palette::Violet);
		const LineString ring{ Vec2{ 260, 250 }, Vec2{ 340, 250 }, Vec2{ 360, 300 }, Vec2{ 240, 300 } };
		ring.drawClosed(3, Palette::Aqua);

		Bezier2{ Vec2{ 380, 300 }, Vec2{ 420, 220 }, Vec2{ 460, 300 } }.draw(3, Palette::Salmon);
		Bezier3{ Vec2{ 470, 300 }, Vec2{ 500, 220 }, Vec2{ 540, 340 }, Vec2{ 570, 260 } }.draw(3, Palette::Khaki);
	}

	/// Row 3: rounded rectangles, polygons (the ready-made shapes) and soft shadows under them.
	void DrawRoundedAndPolygons(bool& cardPicked)
	{
		const RoundRect card{ 600, 240, 160, 90, 16 };
		// Shapes answer the mouse themselves.
		if (card.leftClicked())
		{
			cardPicked = !cardPicked;
		}
		if (card.mouseOver())
		{
			Cursor::RequestStyle(CursorStyle::Hand);
		}
		card.drawShadow(Vec2{ 4, 6 }, 16, 2);
		card.draw(cardPicked ? Palette::Lightyellow : Palette::Ghostwhite);
		card.drawFrame((card.mouseOver() ? 4 : 2), Palette::Steelblue);

		const RectF panel{ 20, 340, 120, 80 };
		panel.drawShadow(Vec2{ 0, 4 }, 12, 1, ColorF{ 0.0, 0.6 });
		panel.draw(Palette::Lightgray);

		Circle{ 200, 380, 34 }.drawShadow(Vec2{ 3, 5 }, 10);
		Circle{ 200, 380, 34 }.draw(Palette::Coral);

		Shape2D::Star(40, Vec2{ 300, 380 }).draw(Palette::Gold);
		Shape2D::Hexagon(36, Vec2{ 390, 380 }).drawFrame(3, Palette::Lightgreen);
		Shape2D::Heart(34, Vec2{ 480, 380 }).draw(Palette::Crimson);
		Shape2D::Plus(30, 12, Vec2{ 560, 380 }).draw(Palette::White);

		// A polygon keeps a shape's triangulation; its triangles are drawn here one by one.
		const Polygon pentagon{ Shape2D::Pentagon(36, Vec2{ 650, 385 }) };
		for (size_t i = 0; i < pentagon.num_triangles(); ++i)
		{
			pentagon.triangle(i).draw(HSV{ 72.0 * static_cast<double>(i), 0.6, 1.0 });
		}
		RectF{ pentagon.boundingRect() }.drawFrame(1, Palette::Gray);
	}

	/// Row 4: the texture drawn plainly, scaled, rotated, rounded, repeated with a repeating sampler, and through
	/// an additive blend state.
	void DrawTexture(const Texture& checker)
	{
		checker.draw(20, 450);
		checker.scaled(1.5).draw(100, 440);
		checker.rotated(Scene::Time()).drawAt(240, 490);
		checker.rounded(16).draw(310, 450);
		{
			const ScopedRenderStates2D repeat{ BlendState::AlphaBlend, RasterizerState::SolidCullNone,
				SamplerState::RepeatNearest };
			checker.repeated(3, 1).resized(192, 64).draw(390, 450);
		}
		{
			const BlendState additive{ true, Blend::SrcAlpha, Blend::One };
			const ScopedRenderStates2D blend{ additive };
			Circle{ 640, 496, 28 }.draw(ColorF{ 1.0, 0.2, 0.2, 0.8 });
			Circle{ 676, 496, 28 }.draw(ColorF{ 0.2, 1.0, 0.2, 0.8 });
			Circle{ 658, 466, 28 }.draw(ColorF{ 0.2, 0.2, 1.0, 0.8 });
		}
		{
			// Every colour drawn in this block is multiplied by a half-transparent yellow.
			const ScopedColorMul2D tint{ ColorF{ 1.0, 1.0, 0.0, 0.5 } };
			checker.draw(720, 450);
		}
	}

	/// A small world of rectangles seen through the camera, clipped to a frame at the bottom.
	void DrawCameraView(const Camera2D& camera)
	{
		const Rect view{ 20, 540, 760, 50 };
		view.draw(Palette::Midnightblue);
		const ScopedRenderStates2D scissor{ BlendState::AlphaBlend, RasterizerState::SolidCullNoneScissor,
			SamplerState::ClampLinear };
		Graphics2D::SetScissorRect(view);
		const Transformer2D world = camera.createTransformer();
		for (int32 i = 0; i < 40; ++i)
		{
			RectF{ i * 40.0 - 815.0, -15.0, 30, 30 }.draw(HSV{ i * 9.0, 0.5, 0.9 });
		}
		Circle{ 0, 0, 6 }.draw(Palette::White);
	}
}

void Main()
{
	Scene::SetBackground(ColorF{ 0.15, 0.17, 0.2 });

	// The image becomes a texture once; the texture lives on the GPU until its last handle goes.
	const Texture checker{ CheckerImage() };

	// The camera looks at (0, 0) of its world from the middle of the bottom strip and follows the mouse.
	Camera2D camera{ Vec2{ 0, -565 + 300 }, 1.0 };

	bool cardPicked = false;
	for (int frame = 0; System::Update(); ++frame)
	{
		DrawBasicShapes();
		DrawLines();
		DrawRoundedAndPolygons(cardPicked);
		DrawTexture(checker);

		camera.update();
		DrawCameraView(camera);
		camera.draw(Palette::Orange);

		// A group spun about its centre: every shape in the block goes through the matrix.
		{
			const Transformer2D spin{ Mat3x2::Rotate(Scene::Time(), Float2{ 750, 385 }) };
			Rect{ 730, 365, 40, 40 }.drawFrame(2, Palette::White);
			Line{ 730, 385, 770, 385 }.draw(2, Palette::Orange);
		}

		if (NonInteractive() && (frame == 5))
		{
			System::Exit();
		}
	}
}
