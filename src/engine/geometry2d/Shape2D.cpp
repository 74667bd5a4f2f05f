// The Shape2D builders: arrows, plus and cross, regular polygons and stars, the heart, rhombus, balloon, stairs and
// squircle. Each writes its float vertices clockwise on screen and its own index triangles, without ear clipping;
// the 2D renderer draws them as they are, and Line's arrows are built here too. Bad input gives the empty shape
// before anything is allocated, and every count asked for is checked against the 16-bit index limit first.
#include "engine/geometry2d/Shape2D.hpp"
#include <algorithm>
#include <cmath>
#include <utility>
#include "engine/geometry2d/FastSinCos.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/RectF.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] bool Finite(const Vec2 v) noexcept
		{
			return detail::AllFinite(v.x, v.y);
		}

		[[nodiscard]] Array<TriangleIndex> Fan(const size_t count)
		{
			Array<TriangleIndex> indices;
			indices.reserve((count < 2) ? 0 : (count - 2));
			detail::AppendFan(indices, count);
			return indices;
		}

		[[nodiscard]] constexpr TriangleIndex Tri(const size_t i0, const size_t i1, const size_t i2) noexcept
		{
			return { static_cast<uint16>(i0), static_cast<uint16>(i1), static_cast<uint16>(i2) };
		}

		/// The vertex from + n * (scale) in double precision, rounded once.
		[[nodiscard]] Float2 OffsetFrom(const Vec2 from, const Float2 n, const double scale) noexcept
		{
			return Float2{ Vec2{ (from.x + (n.x * scale)), (from.y + (n.y * scale)) } };
		}
	}

	Shape2D::Shape2D(Array<Float2> vertices, Array<TriangleIndex> indices) noexcept
		: m_vertices{ std::move(vertices) },
		  m_indices{ std::move(indices) }
	{}

	Polygon Shape2D::asPolygon() const
	{
		return Polygon{ *this };
	}

	Shape2D Shape2D::Arrow(const Vec2& from, const Vec2& to, const double width, const Vec2& headSize)
	{
		const double length = from.distanceFrom(to);

		if ((length == 0.0) || (not(width > 0.0)) || (not(headSize.x > 0.0)) || (not(headSize.y > 0.0)) ||
			(not Finite(from)) || (not Finite(to)) || (not std::isfinite(width)) || (not Finite(headSize)))
		{
			return {};
		}

		// The head shrinks when the arrow is shorter than the head.
		const double m = (((length < headSize.y) ? length : headSize.y) / headSize.y);
		const float headLength = static_cast<float>(headSize.y * m);
		const float headWidth = static_cast<float>(headSize.x * m);
		const Float2 u{ static_cast<float>((to.x - from.x) / length), static_cast<float>((to.y - from.y) / length) };
		const Float2 n{ u.y, -u.x };
		const float w = static_cast<float>(width);
		const Float2 tip{ to };
		const Float2 neck = (tip - (u * headLength));

		Array<Float2> vertices = {
			OffsetFrom(from, n, (width / 2)),
			(neck + (n * (w / 2))),
			(neck + (n * ((w + headWidth) / 2))),
			tip,
			(neck - (n * ((w + headWidth) / 2))),
			(neck - (n * (w / 2))),
			OffsetFrom(from, n, -(width / 2)),
		};

		Array<TriangleIndex> indices = { Tri(1, 5, 0), Tri(0, 5, 6), Tri(3, 4, 2) };
		return { std::move(vertices), std::move(indices) };
	}

	Shape2D Shape2D::Arrow(const Line& line, const double width, const Vec2& headSize)
	{
		return Arrow(line.begin, line.end, width, headSize);
	}

	Shape2D Shape2D::DoubleHeadedArrow(const Vec2& from, const Vec2& to, const double width, const Vec2& headSize)
	{
		const double length = from.distanceFrom(to);

		if ((length == 0.0) || (not(width > 0.0)) || (not(headSize.x > 0.0)) || (not(headSize.y > 0.0)) ||
			(not Finite(from)) || (not Finite(to)) || (not std::isfinite(width)) || (not Finite(headSize)))
		{
			return {};
		}

		// Both heads shrink when the arrow is shorter than the two heads.
		const double twoHeads = (2 * headSize.y);
		const double m = (((length < twoHeads) ? length : twoHeads) / twoHeads);
		const float headLength = static_cast<float>(headSize.y * m);
		const float headWidth = static_cast<float>(headSize.x * m);
		const Float2 u{ static_cast<float>((to.x - from.x) / length), static_cast<float>((to.y - from.y) / length) };
		const Float2 n{ u.y, -u.x };
		const float w = static_cast<float>(width);
		const float shaft = (w / 2);
		const float head = ((w / 2) + (headWidth / 2));
		const Float2 tip{ to };
		const Float2 tail{ from };
		const Float2 neckTo = (tip - (u * headLength));
		const Float2 neckFrom = (tail + (u * headLength));

		Array<Float2> vertices = {
			(neckFrom + (n * shaft)),
			(neckTo + (n * shaft)),
			(neckTo + (n * head)),
			tip,
			(neckTo - (n * head)),
			(neckTo - (n * shaft)),
			(neckFrom - (n * shaft)),
			(neckFrom - (n * head)),
			tail,
			(neckFrom + (n * head)),
		};

		Array<TriangleIndex> indices = { Tri(8, 9, 7), Tri(0, 1, 6), Tri(6, 1, 5), Tri(3, 4, 2) };
		return { std::move(vertices), std::move(indices) };
	}

	Shape2D Shape2D::DoubleHeadedArrow(const Line& line, const double width, const Vec2& headSize)
	{
		return DoubleHeadedArrow(line.begin, line.end, width, headSize);
	}

	Shape2D Shape2D::Plus(const double r, const double width, const Vec2& center, const double angle)
	{
		if ((not(r > 0.0)) || (not(width > 0.0)) || (not detail::AllFinite(r, width, center.x, center.y, angle)))
		{
			return {};
		}

		const float a = static_cast<float>(angle);
		const float s = std::sin(a);
		const float k = std::cos(a);
		const float e = static_cast<float>(width / 2);
		const float rf = static_cast<float>(r);
		const Float2 c{ center };
		// From the lower edge of the right arm, clockwise.
		const Float2 local[12] = { { rf, e }, { e, e }, { e, rf }, { -e, rf }, { -e, e }, { -rf, e }, { -rf, -e },
			{ -e, -e }, { -e, -rf }, { e, -rf }, { e, -e }, { rf, -e } };

		Array<Float2> vertices;
		vertices.reserve(12);

		for (const Float2& p : local)
		{
			vertices.push_back(c + Float2{ ((p.x * k) - (p.y * s)), ((p.x * s) + (p.y * k)) });
		}

		Array<TriangleIndex> indices = { Tri(6, 11, 5), Tri(5, 11, 0), Tri(8, 9, 7), Tri(7, 9, 10), Tri(4, 1, 3),
			Tri(3, 1, 2) };
		return { std::move(vertices), std::move(indices) };
	}

	Shape2D Shape2D::Cross(const double r, const double width, const Vec2& center, const double angle)
	{
		return Plus(r, width, center, (angle + 0.7853981633974483));
	}

	Shape2D Shape2D::Ngon(const uint32 n, const double r, const Vec2& center, const double angle)
	{
		if ((n < 3) || (n > detail::MaxIndexedVertices) || (not(r > 0.0)) ||
			(not detail::AllFinite(r, center.x, center.y, angle)))
		{
			return {};
		}

		const Float2 c{ center };
		const double step = (6.283185307179586 / n);
		Array<Float2> vertices;
		vertices.reserve(n);

		for (uint32 i = 0; i < n; ++i)
		{
			const double t = ((i * step) + angle);
			vertices.push_back(c + Float2{ static_cast<float>(r * std::sin(t)), static_cast<float>(-r * std::cos(t)) });
		}

		return { std::move(vertices), Fan(n) };
	}

	Shape2D Shape2D::Pentagon(const double r, const Vec2& center, const double angle)
	{
		return Ngon(5, r, center, angle);
	}

	Shape2D Shape2D::Hexagon(const double r, const Vec2& center, const double angle)
	{
		return Ngon(6, r, center, angle);
	}

	Shape2D Shape2D::NStar(
		const uint32 n, const double rOuter, const double rInner, const Vec2& center, const double angle)
	{
		if ((n <= 1) || (n > (detail::MaxIndexedVertices / 2)) || (not(rOuter > 0.0)) || (not(rInner > 0.0)) ||
			(not detail::AllFinite(rOuter, rInner, center.x, center.y, angle)))
		{
			return {};
		}

		const size_t count = (2 * static_cast<size_t>(n));
		const Float2 c{ center };
		const double step = (3.141592653589793 / n);
		Array<Float2> vertices;
		vertices.reserve(count);

		for (size_t i = 0; i < count; ++i)
		{
			const double rho = (((i % 2) == 0) ? rOuter : rInner);
			const auto [s, k] = detail::FastSinCos((i * step) + angle);
			vertices.push_back(c + Float2{ static_cast<float>(s * rho), static_cast<float>(-k * rho) });
		}

		Array<TriangleIndex> indices;
		indices.reserve(count - 2);

		// The tips, then the inner polygon as a fan from the first inner corner.
		for (size_t j = 0; j < n; ++j)
		{
			indices.push_back(Tri(((2 * j) + 1), (((2 * j) + 2) % count), (((2 * j) + 3) % count)));
		}

		for (size_t j = 0; (j + 2) < n; ++j)
		{
			indices.push_back(Tri(1, ((2 * j) + 3), ((2 * j) + 5)));
		}

		return { std::move(vertices), std::move(indices) };
	}

	Shape2D Shape2D::Star(const double r, const Vec2& center, const double angle)
	{
		return NStar(5, r, (r * 0.38196601125010515), center, angle);
	}

	Shape2D Shape2D::Heart(const double r, const Vec2& center, const double angle)
	{
		if ((not(r > 0.0)) || (not detail::AllFinite(r, center.x, center.y, angle)))
		{
			return {};
		}

		const int64 lobes = std::min<int64>((2 * static_cast<int64>(detail::SaturatingInt32(r / 14))), 100);
		const int32 d = static_cast<int32>(lobes + 8);
		const int32 count = (d + 12);
		const float q = (static_cast<float>(r) * 1.1213202f);
		const float g = static_cast<float>(count + (2 * (d / 20)) - 4);
		const int32 arcCount = ((count / 2) - 2);

		// The left half from the bottom tip up to the top notch, in local coordinates.
		Array<Float2> local;
		local.reserve(count);
		local.push_back({ 0.0f, 0.0f });
		local.push_back({ (-0.64700276f * q), (-0.6363961f * q) });

		for (int32 i = 0; i < arcCount; ++i)
		{
			const float t = (((6.2831855f / g) * static_cast<float>(i)) + 4.101524f);
			const auto [s, c] = detail::FastSinCos(t);
			local.push_back({ ((0.5f * q * s) - (0.35355338f * q)), ((-1.0606602f * q) - (0.5f * q * c)) });
		}

		local.push_back({ 0.0f, (-1.4142135f * q) });

		// The right half mirrors the left one, walked back down to the tip.
		for (int32 i = (arcCount + 1); i >= 1; --i)
		{
			local.push_back({ -local[i].x, local[i].y });
		}

		// The tip lies r below the centre before the turn.
		const auto [s, k] = detail::FastSinCos(angle);
		const float rf = static_cast<float>(r);
		const Float2 c{ center };
		Array<Float2> vertices;
		vertices.reserve(count);

		for (const Float2& p : local)
		{
			vertices.push_back({ (((k * p.x) - (s * (p.y + rf))) + c.x), (((s * p.x) + (k * (p.y + rf))) + c.y) });
		}

		Array<TriangleIndex> indices = Fan(vertices.size());
		return { std::move(vertices), std::move(indices) };
	}

	Shape2D Shape2D::Rhombus(const double w, const double h, const Vec2& center, const double angle)
	{
		if ((not(w > 0.0)) || (not(h > 0.0)) || (not detail::AllFinite(w, h, center.x, center.y, angle)))
		{
			return {};
		}

		const float a = static_cast<float>(angle);
		const float s = std::sin(a);
		const float k = std::cos(a);
		const float hw = static_cast<float>(w / 2);
		const float hh = static_cast<float>(h / 2);
		const Float2 c{ center };
		const auto turn = [&](const float x, const float y) {
			return (c + Float2{ ((x * k) - (y * s)), ((x * s) + (y * k)) });
		};

		Array<Float2> vertices = { turn(0.0f, -hh), turn(hw, 0.0f), turn(0.0f, hh), turn(-hw, 0.0f) };
		Array<TriangleIndex> indices = { Tri(0, 1, 3), Tri(2, 3, 1) };
		return { std::move(vertices), std::move(indices) };
	}

	// The diagonals and the axes cut the directions from the centre into eight sectors; the pointer leaves from the
	// side that the target's sector faces, from the half of that side nearer the target, and each sector has its own
	// vertex ring with the pointer spliced in between the right corners.
	Shape2D Shape2D::RectBalloon(const RectF& rect, const Vec2& target, const double pointingRootRatio)
	{
		if ((not detail::AllFinite(rect.x, rect.y, rect.w, rect.h)) || (not Finite(target)) ||
			(not std::isfinite(pointingRootRatio)))
		{
			return {};
		}

		constexpr float TwoPi = 6.2831855f;
		constexpr float HalfPi = 1.5707964f;
		const Float2 c{ Vec2{ (rect.x + (rect.w / 2)), (rect.y + (rect.h / 2)) } };
		const float corner = std::atan2(static_cast<float>(rect.h), static_cast<float>(rect.w));
		float phi = std::atan2((static_cast<float>(target.y) - c.y), (static_cast<float>(target.x) - c.x));
		phi = std::fmod((phi + TwoPi), TwoPi);
		// The quadrant, kept below 4 where rounding reaches a full turn.
		const int32 quadrant = std::min(static_cast<int32>(phi / HalfPi), 3);
		const float within = std::fmod((phi + HalfPi), HalfPi);
		const bool second = (((quadrant % 2) == 0) ? (within > corner) : (within > (HalfPi - corner)));
		const int32 octant = ((2 * quadrant) + (second ? 1 : 0));

		const double x = rect.x, y = rect.y, w = rect.w, h = rect.h;
		const Float2 br{ Vec2{ (x + w), (y + h) } };
		const Float2 bl{ Vec2{ x, (y + h) } };
		const Float2 tl{ Vec2{ x, y } };
		const Float2 tr{ Vec2{ (x + w), y } };
		const Float2 tip{ target };

		// The pointer's root is centred on the middle of the chosen half side and is ratio x half the side wide;
		// its base points are ordered along the clockwise ring.
		const double rootV = ((pointingRootRatio * (h / 2)) / 2);
		const double rootH = ((pointingRootRatio * (w / 2)) / 2);
		const auto point = [](const double px, const double py) { return Float2{ Vec2{ px, py } }; };
		Array<Float2> vertices;
		Array<TriangleIndex> indices;

		switch (octant)
		{
		case 0:
		case 7:
		{
			const double yc = (y + (h * ((octant == 0) ? 0.75 : 0.25)));
			vertices = { point((x + w), (yc - rootV)), tip, point((x + w), (yc + rootV)), br, bl, tl, tr };
			indices = { Tri(0, 1, 2), Tri(3, 4, 5), Tri(3, 5, 6) };
			break;
		}
		case 1:
		case 2:
		{
			const double xc = (x + (w * ((octant == 1) ? 0.75 : 0.25)));
			vertices = { br, point((xc + rootH), (y + h)), tip, point((xc - rootH), (y + h)), bl, tl, tr };
			indices = { Tri(1, 2, 3), Tri(0, 4, 5), Tri(0, 5, 6) };
			break;
		}
		case 3:
		case 4:
		{
			const double yc = (y + (h * ((octant == 3) ? 0.75 : 0.25)));
			vertices = { br, bl, point(x, (yc + rootV)), tip, point(x, (yc - rootV)), tl, tr };
			indices = { Tri(2, 3, 4), Tri(0, 1, 5), Tri(0, 5, 6) };
			break;
		}
		default:
		{
			const double xc = (x + (w * ((octant == 5) ? 0.25 : 0.75)));
			vertices = { br, bl, tl, point((xc - rootH), y), tip, point((xc + rootH), y), tr };
			indices = { Tri(3, 4, 5), Tri(0, 1, 2), Tri(0, 2, 6) };
			break;
		}
		}

		return { std::move(vertices), std::move(indices) };
	}

	Shape2D Shape2D::Stairs(const Vec2& base, const double w, const double h, const uint32 steps, const bool upStairs)
	{
		if ((steps == 0) || (steps > 32767) || (not(w > 0.0)) || (not(h > 0.0)) ||
			(not detail::AllFinite(base.x, base.y, w, h)))
		{
			return {};
		}

		const float x1 = static_cast<float>(upStairs ? (base.x - w) : (base.x + w));
		const float baseY = static_cast<float>(base.y);
		const float stepW = static_cast<float>(w / steps);
		const float stepH = static_cast<float>(h / steps);
		const float dx = (upStairs ? stepW : -stepW);

		Array<Float2> vertices;
		vertices.reserve((2 * static_cast<size_t>(steps)) + 2);
		vertices.push_back(Float2{ base });
		vertices.push_back({ x1, baseY });

		for (uint32 i = 0; i < steps; ++i)
		{
			const float top = (baseY - (static_cast<float>(i + 1) * stepH));
			vertices.push_back({ (x1 + (static_cast<float>(i) * dx)), top });
			vertices.push_back({ (x1 + (static_cast<float>(i + 1) * dx)), top });
		}

		Array<TriangleIndex> indices;
		indices.reserve(2 * static_cast<size_t>(steps));

		for (size_t r = 2; r <= (2 * static_cast<size_t>(steps)); r += 2)
		{
			if (upStairs)
			{
				indices.push_back(Tri(0, (r - 1), r));
				indices.push_back(Tri(0, r, (r + 1)));
			}
			else
			{
				indices.push_back(Tri(0, r, (r - 1)));
				indices.push_back(Tri(0, (r + 1), r));
			}
		}

		return { std::move(vertices), std::move(indices) };
	}

	// The squircle x^4 + y^4 = r^4, sampled evenly in f = -(x + y) / 2 over the first octant, from 1/2 at the top to
	// 0 at the diagonal: with g = 8 f^4 + 1/2 and o = sqrt(sqrt(g) - 3 f^2), the point (o - f, -f - o) lies exactly on
	// the unit curve, so no root is searched for. The other seven octants are its mirror and quarter turns.
	Shape2D Shape2D::Squircle(const double r, const Vec2& center, const uint32 quality)
	{
		// Rounded up to a multiple of 8 in 64 bits, so the largest qualities are refused rather than wrapped.
		const uint64 count = (((static_cast<uint64>(quality) + 7) / 8) * 8);

		if ((not(r > 0.0)) || (count == 0) || (count > detail::MaxIndexedVertices) ||
			(not detail::AllFinite(r, center.x, center.y)))
		{
			return {};
		}

		const uint32 n = static_cast<uint32>(count);
		const uint32 b = (n / 8);
		Array<Float2> unit;
		unit.reserve(n);

		// The first octant from the top to the diagonal point.
		for (uint32 j = 0; j <= b; ++j)
		{
			const float f = ((static_cast<float>(b - j) * 4.0f) / static_cast<float>(n));
			const float g = ((8.0f * f * f * f * f) + 0.5f);
			const float o = std::sqrt(std::sqrt(g) - (3.0f * f * f));
			unit.push_back({ (o - f), (-f - o) });
		}

		// The second octant mirrors it about the diagonal, stopping short of the rightmost point.
		for (uint32 j = (b - 1); j >= 1; --j)
		{
			unit.push_back({ -unit[j].y, -unit[j].x });
		}

		// The other quarters are the first one turned clockwise by 90, 180 and 270 degrees.
		const size_t quarter = unit.size();

		for (size_t i = 0; i < quarter; ++i)
		{
			unit.push_back({ -unit[i].y, unit[i].x });
		}

		for (size_t i = 0; i < (2 * quarter); ++i)
		{
			unit.push_back({ -unit[i].x, -unit[i].y });
		}

		const float rf = static_cast<float>(r);
		const Float2 c{ center };
		Array<Float2> vertices;
		vertices.reserve(unit.size());

		for (const Float2& p : unit)
		{
			vertices.push_back(c + (p * rf));
		}

		Array<TriangleIndex> indices = Fan(vertices.size());
		return { std::move(vertices), std::move(indices) };
	}
}
