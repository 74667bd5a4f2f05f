// Shape-pair tests in one window: shapes of every kind drift across the window and bounce off its sides. Each
// turns red while it intersects another, and where an outline crosses the ellipse its contact points are marked.
// The window's close button ends it; with VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames.
// It needs a display for its window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <variant>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	using AnyShape =
		std::variant<Circle, Ellipse, RectF, Triangle, Quad, RoundRect, Line, Bezier2, LineString, Polygon>;

	/// A shape and its velocity; shapes are kept around the origin and drawn moved to their position.
	struct Body
	{
		AnyShape shape;
		Vec2 position;
		Vec2 velocity;
	};

	template <class Shape>
	[[nodiscard]] Shape Moved(const Shape& s, const Vec2& v)
	{
		if constexpr (std::is_same_v<Shape, Circle>)
		{
			return Circle{ (s.center + v), s.r };
		}
		else if constexpr (std::is_same_v<Shape, Ellipse>)
		{
			return Ellipse{ (s.center + v), s.a, s.b };
		}
		else if constexpr (std::is_same_v<Shape, RectF>)
		{
			return RectF{ (s.pos + v), s.size };
		}
		else if constexpr (std::is_same_v<Shape, Triangle>)
		{
			return Triangle{ (s.p0 + v), (s.p1 + v), (s.p2 + v) };
		}
		else if constexpr (std::is_same_v<Shape, Quad>)
		{
			return Quad{ (s.p0 + v), (s.p1 + v), (s.p2 + v), (s.p3 + v) };
		}
		else if constexpr (std::is_same_v<Shape, RoundRect>)
		{
			return RoundRect{ (s.rect.pos + v), s.w, s.h, s.r };
		}
		else if constexpr (std::is_same_v<Shape, Line>)
		{
			return Line{ (s.begin + v), (s.end + v) };
		}
		else if constexpr (std::is_same_v<Shape, Bezier2>)
		{
			return Bezier2{ (s.p0 + v), (s.p1 + v), (s.p2 + v) };
		}
		else if constexpr (std::is_same_v<Shape, LineString>)
		{
			return s.movedBy(v);
		}
		else
		{
			return s.movedBy(v);
		}
	}

	/// Whether two placed shapes meet, through the shapes' own members (or the kernel for the curve).
	[[nodiscard]] bool Meet(const AnyShape& a, const AnyShape& b)
	{
		return std::visit(
			[](const auto& x, const auto& y) -> bool {
				using X = std::decay_t<decltype(x)>;
				using Y = std::decay_t<decltype(y)>;

				if constexpr (requires { x.intersects(y); })
				{
					return x.intersects(y);
				}
				else if constexpr (requires { y.intersects(x); })
				{
					return y.intersects(x);
				}
				else if constexpr (std::is_same_v<X, Line> && std::is_same_v<Y, Line>)
				{
					return ShapeMath::Intersects_Line_Line(x, y);
				}
				else if constexpr (std::is_same_v<X, Line> && std::is_same_v<Y, RectF>)
				{
					return ShapeMath::Intersects_Line_RectF(x, y);
				}
				else if constexpr (std::is_same_v<X, RectF> && std::is_same_v<Y, Line>)
				{
					return ShapeMath::Intersects_Line_RectF(y, x);
				}
				else if constexpr (std::is_same_v<X, RectF> && std::is_same_v<Y, RectF>)
				{
					return x.intersects(Rect{ static_cast<int32>(y.x), static_cast<int32>(y.y), static_cast<int32>(y.w),
						static_cast<int32>(y.h) });
				}
				else
				{
					// Curve pairs the kernel has no test for (a curve with a curve, a rectangle or a quad with a
					// cubic) are shown as apart.
					return false;
				}
			},
			a, b);
	}

	/// The crossings of a placed shape's outline with the ellipse, for the shapes that have them.
	[[nodiscard]] Array<Vec2> ContactsWith(const AnyShape& shape, const Ellipse& ellipse)
	{
		Optional<Array<Vec2>> points;

		if (const auto* line = std::get_if<Line>(&shape))
		{
			points = ShapeMath::IntersectAt_Line_Ellipse(*line, ellipse);
		}
		else if (const auto* curve = std::get_if<Bezier2>(&shape))
		{
			points = ShapeMath::IntersectAt_Bezier2_Ellipse(*curve, ellipse);
		}
		else if (const auto* circle = std::get_if<Circle>(&shape))
		{
			points = ShapeMath::IntersectAt_Ellipse_Ellipse(Ellipse{ circle->center, circle->r, circle->r }, ellipse);
		}
		else if (const auto* rr = std::get_if<RoundRect>(&shape))
		{
			points = ShapeMath::IntersectAt_Ellipse_RoundRect(ellipse, *rr);
		}

		return points.value_or(Array<Vec2>{});
	}

	void Draw(const AnyShape& shape, const ColorF& color)
	{
		std::visit(
			[&](const auto& s) {
				using S = std::decay_t<decltype(s)>;

				if constexpr (std::is_same_v<S, Line>)
				{
					s.draw(4, color);
				}
				else if constexpr (std::is_same_v<S, Bezier2>)
				{
					s.draw(4, color);
				}
				else if constexpr (std::is_same_v<S, LineString>)
				{
					s.draw(4, color);
				}
				else
				{
					s.draw(color);
				}
			},
			shape);
	}
}

void Main()
{
	Window::SetTitle(U"Velkor collisions");
	Scene::SetBackground(ColorF{ 0.12, 0.14, 0.18 });

	const Array<Vec2> star{ Vec2{ 0, -40 }, Vec2{ 12, -12 }, Vec2{ 40, -10 }, Vec2{ 18, 8 }, Vec2{ 25, 38 },
		Vec2{ 0, 20 }, Vec2{ -25, 38 }, Vec2{ -18, 8 }, Vec2{ -40, -10 }, Vec2{ -12, -12 } };
	Array<Body> bodies{
		Body{ Circle{ 0, 0, 40 }, Vec2{ 120, 120 }, Vec2{ 90, 60 } },
		Body{ Ellipse{ 0, 0, 80, 40 }, Vec2{ 400, 300 }, Vec2{ -50, 35 } },
		Body{ RectF{ -40, -30, 80, 60 }, Vec2{ 650, 120 }, Vec2{ -70, 80 } },
		Body{ Triangle{ 0, -45, 40, 30, -40, 30 }, Vec2{ 200, 450 }, Vec2{ 60, -70 } },
		Body{ Quad{ Vec2{ -40, -20 }, Vec2{ 35, -35 }, Vec2{ 45, 25 }, Vec2{ -30, 35 } }, Vec2{ 600, 450 },
			Vec2{ -80, -40 } },
		Body{ RoundRect{ -50, -30, 100, 60, 18 }, Vec2{ 350, 100 }, Vec2{ 40, 90 } },
		Body{ Line{ -60, -20, 60, 20 }, Vec2{ 100, 300 }, Vec2{ 100, -30 } },
		Body{ Bezier2{ Vec2{ -60, 20 }, Vec2{ 0, -60 }, Vec2{ 60, 20 } }, Vec2{ 500, 250 }, Vec2{ 45, -85 } },
		Body{ LineString{ Vec2{ -50, 0 }, Vec2{ -20, -30 }, Vec2{ 10, 20 }, Vec2{ 50, -10 } }, Vec2{ 700, 300 },
			Vec2{ -60, 55 } },
		Body{ Polygon{ star }, Vec2{ 300, 500 }, Vec2{ 75, -45 } },
	};
	std::printf("collisions: %zu shapes\n", bodies.size());
	std::fflush(stdout);

	for (int frame = 0; System::Update(); ++frame)
	{
		const double dt = (NonInteractive() ? (1.0 / 60.0) : Scene::DeltaTime());
		const Vec2 size{ static_cast<double>(Scene::Width()), static_cast<double>(Scene::Height()) };
		Array<AnyShape> placed;

		for (Body& body : bodies)
		{
			body.position += (body.velocity * dt);

			for (int axis = 0; axis < 2; ++axis)
			{
				double& p = ((axis == 0) ? body.position.x : body.position.y);
				double& v = ((axis == 0) ? body.velocity.x : body.velocity.y);
				const double limit = ((axis == 0) ? size.x : size.y);

				if (((p < 60) && (v < 0)) || (((limit - 60) < p) && (0 < v)))
				{
					v = -v;
				}
			}

			placed.push_back(
				std::visit([&](const auto& s) { return AnyShape{ Moved(s, body.position) }; }, body.shape));
		}

		for (size_t i = 0; i < placed.size(); ++i)
		{
			bool hit = false;

			for (size_t k = 0; (k < placed.size()) && (not hit); ++k)
			{
				hit = ((k != i) && Meet(placed[i], placed[k]));
			}

			Draw(placed[i], (hit ? ColorF{ 0.9, 0.2, 0.2, 0.85 } : ColorF{ 0.5, 0.75, 0.95, 0.7 }));
		}

		const Ellipse& ellipse = std::get<Ellipse>(placed[1]);
		ellipse.drawFrame(2, Palette::White);

		for (const AnyShape& shape : placed)
		{
			for (const Vec2& p : ContactsWith(shape, ellipse))
			{
				Circle{ p, 5 }.draw(Palette::Yellow);
			}
		}

		if (NonInteractive() && (frame == 5))
		{
			System::Exit();
		}
	}
}
