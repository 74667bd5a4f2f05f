#pragma once
// Random vectors and random points of the shapes (segment, disc, rectangle, triangle, quad, sphere, ball), from the
// calling thread's default generator; applications and the scripts' random rows call them. Components are drawn in
// x, y, z, w order; a closed range [x, y] of a Vec2 argument (xMinMax ...) and a bound max ([0, max]) are closed
// real ranges whose upper bound is stepped one value up, as the scripts' RandomClosed does.
namespace vlk
{
	struct Circle;
	struct Line;
	struct Quad;
	struct RectF;
	struct Triangle;
	struct Vec2;
	struct Vec3;
	struct Vec4;

	/// A unit vector at an angle uniform in [0, 2 pi).
	[[nodiscard]] Vec2 RandomVec2();

	/// A vector of the given length at an angle uniform in [0, 2 pi).
	[[nodiscard]] Vec2 RandomVec2(double length);

	[[nodiscard]] Vec2 RandomVec2(double x, const Vec2& yMinMax);

	[[nodiscard]] Vec2 RandomVec2(const Vec2& xMinMax, double y);

	[[nodiscard]] Vec2 RandomVec2(const Vec2& xMinMax, const Vec2& yMinMax);

	/// x in [0, xMax], y in [0, yMax].
	[[nodiscard]] Vec2 RandomVec2(double xMax, double yMax);

	/// A point of the segment: begin + (end - begin) t, t in [0, 1].
	[[nodiscard]] Vec2 RandomVec2(const Line& line);

	/// Uniform over the disc's area: the distance is sqrt(u) r (u in [0, 1) from one draw), then the angle.
	[[nodiscard]] Vec2 RandomVec2(const Circle& circle);

	/// x in [x, x + w), y in [y, y + h).
	[[nodiscard]] Vec2 RandomVec2(const RectF& rect);

	/// Uniform over the triangle's area: two unit draws f, g, folded back when f + g > 1.
	[[nodiscard]] Vec2 RandomVec2(const Triangle& triangle);

	/// Uniform over the quad's area: one of the triangles (p0, p1, p3) and (p3, p1, p2) picked by area, then a point
	/// of it. A quad without area picks the first.
	[[nodiscard]] Vec2 RandomVec2(const Quad& quad);

	/// As RandomVec3OnUnitSphere.
	[[nodiscard]] Vec3 RandomVec3();

	/// theta uniform in [0, pi), then phi in [0, 2 pi): (cos phi sin theta, sin phi sin theta, cos theta). Uniform in
	/// the two angles, not over the sphere's area.
	[[nodiscard]] Vec3 RandomVec3OnUnitSphere();

	/// Uniform inside the unit ball: the cube [-1, 1)^3 drawn again until the point lies inside.
	[[nodiscard]] Vec3 RandomVec3InsideUnitSphere();

	/// RandomVec3OnUnitSphere scaled to the length.
	[[nodiscard]] Vec3 RandomVec3(double length);

	[[nodiscard]] Vec3 RandomVec3(double x, double y, const Vec2& zMinMax);
	[[nodiscard]] Vec3 RandomVec3(double x, const Vec2& yMinMax, double z);
	[[nodiscard]] Vec3 RandomVec3(const Vec2& xMinMax, double y, double z);
	[[nodiscard]] Vec3 RandomVec3(double x, const Vec2& yMinMax, const Vec2& zMinMax);
	[[nodiscard]] Vec3 RandomVec3(const Vec2& xMinMax, double y, const Vec2& zMinMax);
	[[nodiscard]] Vec3 RandomVec3(const Vec2& xMinMax, const Vec2& yMinMax, double z);
	[[nodiscard]] Vec3 RandomVec3(const Vec2& xMinMax, const Vec2& yMinMax, const Vec2& zMinMax);

	/// Each component in [0, its maximum].
	[[nodiscard]] Vec3 RandomVec3(double xMax, double yMax, double zMax);

	[[nodiscard]] Vec4 RandomVec4(const Vec2& xMinMax, const Vec2& yMinMax, const Vec2& zMinMax, const Vec2& wMinMax);

	/// Each component in [0, its maximum].
	[[nodiscard]] Vec4 RandomVec4(double xMax, double yMax, double zMax, double wMax);
}
