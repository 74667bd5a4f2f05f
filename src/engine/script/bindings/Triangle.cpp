// Triangle for scripts: the engine's triangle, its members bound directly; the constructors and == are small
// wrappers. The corner and side accessors are the engine's range-checked members, so a script index past the last
// corner ends the call with an exception instead of reaching outside the value.
#include <angelscript.h>
#include <cstddef>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/script/bindings/ShapeBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ShapeRegistrar.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	// The corners are pinned in order at a 16-byte stride: p0 at 0, p1 at 16, p2 at 32. Swapping
	// two of them, or putting a field before or between them, stops the build here instead of
	// changing the layout scripts see.
	static_assert((offsetof(Triangle, p0) == 0) && (offsetof(Triangle, p1) == 16) && (offsetof(Triangle, p2) == 32));

	// Each step pairs a declaration string, which the script engine parses at run time, with a C++
	// function whose type is erased on the way in. The compiler never compares the two, so a
	// parameter changed on one side must be changed on the other. The types a string names must be
	// registered before that string is.
	void RegisterTriangle(asIScriptEngine* engine)
	{
		const ShapeRegistrar m{ engine, "Triangle" };
		// A property registered by offset is read and written in place by scripts, with no C++
		// call in between, so no code here runs when a script changes a corner.
		m.property("Vec2 p0", offsetof(Triangle, p0));
		m.property("Vec2 p1", offsetof(Triangle, p1));
		m.property("Vec2 p2", offsetof(Triangle, p2));

		m.constructor("void f(const Triangle& in)", asFUNCTION(CopyConstruct<Triangle>));
		// Without explicit, a lone number could turn into a triangle wherever one is expected;
		// scripts have to write Triangle(10) instead. The extra parentheses in asFUNCTION keep the
		// comma between the template arguments from splitting the macro's argument, which the copy
		// constructor above does not need.
		m.constructor("void f(double sides) explicit", asFUNCTION((ValueConstruct<Triangle, double>)));
		m.constructor("void f(double sides, double angle)", asFUNCTION((ValueConstruct<Triangle, double, double>)));
		// The all-number forms are told apart by their count alone: two are sides and angle, three
		// are x, y and sides, four add the angle, and six are the corner coordinates.
		m.constructor("void f(double x, double y, double sides)",
			asFUNCTION((ValueConstruct<Triangle, double, double, double>)));
		// "const Vec2& in" reaches C++ as a reference, so the template argument is const Vec2& and
		// not Vec2.
		m.constructor(
			"void f(const Vec2& in, double sides)", asFUNCTION((ValueConstruct<Triangle, const Vec2&, double>)));
		m.constructor("void f(double x, double y, double sides, double angle)",
			asFUNCTION((ValueConstruct<Triangle, double, double, double, double>)));
		m.constructor("void f(const Vec2& in, double sides, double angle)",
			asFUNCTION((ValueConstruct<Triangle, const Vec2&, double, double>)));
		m.constructor("void f(double x0, double y0, double x1, double y1, double x2, double y2)",
			asFUNCTION((ValueConstruct<Triangle, double, double, double, double, double, double>)));
		m.constructor("void f(const Vec2& in, const Vec2& in, const Vec2& in)",
			asFUNCTION((ValueConstruct<Triangle, const Vec2&, const Vec2&, const Vec2&>)));

		// The script engine also builds != from opEquals. Corners are compared by position, so A,
		// B, C and B, C, A are unequal although they outline the same shape.
		m.wrapper("bool opEquals(const Triangle& in) const",
			asFUNCTION((MemberwiseEquals<Triangle, &Triangle::p0, &Triangle::p1, &Triangle::p2>)));
		// Overloaded members need asMETHODPR: the parameter list, constness and return type given
		// here select exactly one overload, and a signature the class does not have fails to
		// compile.
		m.method("Triangle& set(double, double, double, double, double, double)",
			asMETHODPR(Triangle, set, (double, double, double, double, double, double), Triangle&));
		m.method("Triangle& set(const Vec2& in, const Vec2& in, const Vec2& in)",
			asMETHODPR(Triangle, set, (const Vec2&, const Vec2&, const Vec2&), Triangle&));
		m.method("Triangle& set(const Triangle& in)", asMETHODPR(Triangle, set, (const Triangle&), Triangle&));
		m.method("Triangle movedBy(double, double) const",
			asMETHODPR(Triangle, movedBy, (double, double) const, Triangle));
		// Vec2 passes by value here, unlike in the constructors. The native call then relies on
		// Vec2's own registration describing the C++ class correctly, since that decides how the
		// value travels.
		m.method("Triangle movedBy(Vec2) const", asMETHODPR(Triangle, movedBy, (Vec2) const, Triangle));
		// The moved, scaled and similar forms are const and return a new Triangle; moveBy, scale
		// and the like are non-const and return a reference, so calls can be chained.
		m.method("Triangle& moveBy(double, double)", asMETHODPR(Triangle, moveBy, (double, double), Triangle&));
		m.method("Triangle& moveBy(Vec2)", asMETHODPR(Triangle, moveBy, (Vec2), Triangle&));
		m.method(
			"Triangle& setCentroid(double, double)", asMETHODPR(Triangle, setCentroid, (double, double), Triangle&));
		m.method("Triangle& setCentroid(Vec2)", asMETHODPR(Triangle, setCentroid, (Vec2), Triangle&));
		m.method("Vec2 centroid() const", asMETHODPR(Triangle, centroid, () const, Vec2));
		// Stretching and rotating are registered only in their copying forms, so a script that
		// wants to change its variable assigns the result back, as in t = t.rotated(a).
		m.method("Triangle stretched(double) const", asMETHODPR(Triangle, stretched, (double) const, Triangle));
		m.method("Triangle rotated(double) const", asMETHODPR(Triangle, rotated, (double) const, Triangle));
		m.method("Triangle rotatedAt(double, double, double) const",
			asMETHODPR(Triangle, rotatedAt, (double, double, double) const, Triangle));
		m.method("Triangle rotatedAt(Vec2, double) const",
			asMETHODPR(Triangle, rotatedAt, (Vec2, double) const, Triangle));
		m.method("Triangle scaled(double) const", asMETHODPR(Triangle, scaled, (double) const, Triangle));
		m.method("Triangle scaled(double, double) const", asMETHODPR(Triangle, scaled, (double, double) const, Triangle));
		m.method("Triangle scaled(Vec2) const", asMETHODPR(Triangle, scaled, (Vec2) const, Triangle));
		m.method("Triangle& scale(double)", asMETHODPR(Triangle, scale, (double), Triangle&));
		m.method("Triangle& scale(double, double)", asMETHODPR(Triangle, scale, (double, double), Triangle&));
		m.method("Triangle& scale(Vec2)", asMETHODPR(Triangle, scale, (Vec2), Triangle&));
		m.method("Triangle scaledAt(Vec2, double) const", asMETHODPR(Triangle, scaledAt, (Vec2, double) const, Triangle));
		m.method("Triangle scaledAt(Vec2, double, double) const",
			asMETHODPR(Triangle, scaledAt, (Vec2, double, double) const, Triangle));
		m.method("Triangle scaledAt(Vec2, Vec2) const", asMETHODPR(Triangle, scaledAt, (Vec2, Vec2) const, Triangle));
		m.method("Triangle& scaleAt(Vec2, double)", asMETHODPR(Triangle, scaleAt, (Vec2, double), Triangle&));
		m.method("Triangle& scaleAt(Vec2, double, double)",
			asMETHODPR(Triangle, scaleAt, (Vec2, double, double), Triangle&));
		m.method("Triangle& scaleAt(Vec2, Vec2)", asMETHODPR(Triangle, scaleAt, (Vec2, Vec2), Triangle&));
		// The non-const form hands out a reference to the corner, so a script can write through
		// it; the reference must not outlive the triangle. The const form below serves read-only
		// triangles, and point returns a copy, so changing its result leaves the triangle alone.
		// size_t is no built-in script type and has to be registered with the width it has in C++.
		m.method("Vec2& p(size_t)", asMETHODPR(Triangle, p, (size_t), Vec2&));
		m.method("const Vec2& p(size_t) const", asMETHODPR(Triangle, p, (size_t) const, const Vec2&));
		m.method("Vec2 point(size_t) const", asMETHODPR(Triangle, point, (size_t) const, Vec2));
		m.method("Line side(size_t) const", asMETHODPR(Triangle, side, (size_t) const, Line));
		m.method("double area() const", asMETHODPR(Triangle, area, () const, double));
		m.method("double perimeter() const", asMETHODPR(Triangle, perimeter, () const, double));
		m.method("RectF boundingRect() const", asMETHODPR(Triangle, boundingRect, () const, RectF));
		m.method("Circle getInscribedCircle() const", asMETHODPR(Triangle, getInscribedCircle, () const, Circle));
		m.method("Polygon calculateBuffer(double) const",
			asMETHODPR(Triangle, calculateBuffer, (double) const, Polygon));
		m.method("Polygon calculateRoundBuffer(double) const",
			asMETHODPR(Triangle, calculateRoundBuffer, (double) const, Polygon));
		// CloseRing is a trivially copyable one-bool value: it crosses as the script's bool.
		m.method("LineString outline(bool closeRing = CloseRing::No) const",
			asMETHODPR(Triangle, outline, (CloseRing) const, LineString));
		// The argument count separates the two outlines: none or one picks the closeRing form
		// above, two numbers pick this one.
		m.method("LineString outline(double, double) const",
			asMETHODPR(Triangle, outline, (double, double) const, LineString));
		m.method("Polygon asPolygon() const", asMETHODPR(Triangle, asPolygon, () const, Polygon));
		m.method("Triangle lerp(const Triangle& in, double) const",
			asMETHODPR(Triangle, lerp, (const Triangle&, double) const, Triangle));
		m.method("size_t hash() const", asMETHODPR(Triangle, hash, () const, size_t));

		// The second template argument is the C++ type and the string is its script name. Neither
		// is derived from the other, so both must name the same shape.
		m.intersects<Triangle, Point>("Point");
		m.intersects<Triangle, Vec2>("Vec2");
		m.intersects<Triangle, Line>("Line");
		m.intersects<Triangle, Bezier2>("Bezier2");
		m.intersects<Triangle, Rect>("Rect");
		m.intersects<Triangle, RectF>("RectF");
		m.intersects<Triangle, Circle>("Circle");
		m.intersects<Triangle, Ellipse>("Ellipse");
		m.intersects<Triangle, Triangle>("Triangle");
		m.intersects<Triangle, Quad>("Quad");
		m.intersects<Triangle, RoundRect>("RoundRect");
		m.intersects<Triangle, Polygon>("Polygon");
		m.intersects<Triangle, LineString>("LineString");
		// Containment covers seven of the thirteen types above; Bezier2, Circle, Ellipse,
		// RoundRect, Polygon and LineString get no contains here.
		m.contains<Triangle, Point>("Point");
		m.contains<Triangle, Vec2>("Vec2");
		m.contains<Triangle, Line>("Line");
		m.contains<Triangle, Rect>("Rect");
		m.contains<Triangle, RectF>("RectF");
		m.contains<Triangle, Triangle>("Triangle");
		m.contains<Triangle, Quad>("Quad");

		m.mouse<Triangle>();
		// A member pointer carries no default arguments, so the default exists only in this
		// string. It is script code, compiled for a call that leaves the colour out, and needs
		// Palette::White to be known to scripts.
		m.method("const Triangle& draw(const ColorF& in = Palette::White) const",
			asMETHODPR(Triangle, draw, (const ColorF&) const, const Triangle&));
		m.method("const Triangle& draw(const ColorF& in, const ColorF& in, const ColorF& in) const",
			asMETHODPR(Triangle, draw, (const ColorF&, const ColorF&, const ColorF&) const, const Triangle&));
		m.method("const Triangle& drawFrame(double thickness = 1.0, const ColorF& in = Palette::White) const",
			asMETHODPR(Triangle, drawFrame, (double, const ColorF&) const, const Triangle&));
		// Both thicknesses lack a default, which keeps drawFrame() and drawFrame(2.0) on the form
		// above, while drawFrame(1.0, 2.0) comes here because its second argument is a number and
		// not a colour.
		m.method("const Triangle& drawFrame(double innerThickness, double outerThickness, const ColorF& in = "
				 "Palette::White) const",
			asMETHODPR(Triangle, drawFrame, (double, double, const ColorF&) const, const Triangle&));
	}
}
