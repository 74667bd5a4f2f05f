// Quad for scripts: the engine's quadrilateral, its members bound directly; the constructors and == are small
// wrappers. The corner, side and triangle accessors are the engine's range-checked members.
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
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/script/bindings/ShapeBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ShapeRegistrar.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	// Fixes the layout as four 16-byte corners, at offsets 0, 16, 32 and 48. Scripts reach the
	// corners by offset, so a changed layout stops the build here.
	static_assert((offsetof(Quad, p0) == 0) && (offsetof(Quad, p1) == 16) && (offsetof(Quad, p2) == 32));
	static_assert(offsetof(Quad, p3) == 48);

	// The shape, texture and polygon types named in the declarations must be known to the engine
	// first, since AngelScript resolves them at registration.
	void RegisterQuad(asIScriptEngine* engine)
	{
		const ShapeRegistrar m{ engine, "Quad" };
		// Registered as a byte offset into the object: scripts read and write the field in place,
		// and no C++ function runs that could notice a change.
		m.property("Vec2 p0", offsetof(Quad, p0));
		m.property("Vec2 p1", offsetof(Quad, p1));
		m.property("Vec2 p2", offsetof(Quad, p2));
		m.property("Vec2 p3", offsetof(Quad, p3));

		// Unlike for Polygon, no default constructor, destructor or opAssign is registered in this
		// function.
		m.constructor("void f(const Quad& in)", asFUNCTION(CopyConstruct<Quad>));
		// The template arguments repeat the eight doubles of the declaration, in the same order.
		// The extra parentheses keep their commas from splitting the macro's argument.
		m.constructor("void f(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)",
			asFUNCTION((ValueConstruct<Quad, double, double, double, double, double, double, double, double>)));
		m.constructor("void f(const Vec2 &in, const Vec2 &in, const Vec2 &in, const Vec2 &in)",
			asFUNCTION((ValueConstruct<Quad, const Vec2&, const Vec2&, const Vec2&, const Vec2&>)));
		// Being explicit, this needs Quad(rect) in the script. A Rect passed where a Quad is
		// expected is therefore not converted silently.
		m.constructor("void f(const Rect &in) explicit", asFUNCTION((ConvertConstruct<Quad, Rect>)));
		m.constructor("void f(const RectF &in) explicit", asFUNCTION((ConvertConstruct<Quad, RectF>)));

		// Compares the members listed as template arguments, so a field added to the engine type
		// must be added here too. AngelScript uses opEquals for both == and !=.
		m.wrapper("bool opEquals(const Quad& in) const",
			asFUNCTION((MemberwiseEquals<Quad, &Quad::p0, &Quad::p1, &Quad::p2, &Quad::p3>)));
		// The three set overloads return the object by reference, so a script can set a quad and
		// go on working with it in one expression.
		m.method("Quad& set(double, double, double, double, double, double, double, double)",
			asMETHODPR(Quad, set, (double, double, double, double, double, double, double, double), Quad&));
		m.method("Quad& set(const Vec2& in, const Vec2& in, const Vec2& in, const Vec2& in)",
			asMETHODPR(Quad, set, (const Vec2&, const Vec2&, const Vec2&, const Vec2&), Quad&));
		m.method("Quad& set(const Quad& in)", asMETHODPR(Quad, set, (const Quad&), Quad&));
		// Matched with plain const, where the polygon's movedBy needs const&: the cast must repeat
		// the qualifiers of the member exactly.
		m.method("Quad movedBy(double, double) const", asMETHODPR(Quad, movedBy, (double, double) const, Quad));
		m.method("Quad movedBy(Vec2) const", asMETHODPR(Quad, movedBy, (Vec2) const, Quad));
		m.method("Quad& moveBy(double, double)", asMETHODPR(Quad, moveBy, (double, double), Quad&));
		m.method("Quad& moveBy(Vec2)", asMETHODPR(Quad, moveBy, (Vec2), Quad&));
		m.method("Quad stretched(double) const", asMETHODPR(Quad, stretched, (double) const, Quad));
		m.method("Quad rotatedAt(double, double, double) const",
			asMETHODPR(Quad, rotatedAt, (double, double, double) const, Quad));
		m.method("Quad rotatedAt(Vec2, double) const", asMETHODPR(Quad, rotatedAt, (Vec2, double) const, Quad));
		m.method("Quad scaled(double) const", asMETHODPR(Quad, scaled, (double) const, Quad));
		m.method("Quad scaled(double, double) const", asMETHODPR(Quad, scaled, (double, double) const, Quad));
		m.method("Quad scaled(Vec2) const", asMETHODPR(Quad, scaled, (Vec2) const, Quad));
		m.method("Quad& scale(double)", asMETHODPR(Quad, scale, (double), Quad&));
		m.method("Quad& scale(double, double)", asMETHODPR(Quad, scale, (double, double), Quad&));
		m.method("Quad& scale(Vec2)", asMETHODPR(Quad, scale, (Vec2), Quad&));
		// The scaledAt forms take the Vec2 first and then one double, two doubles or a second
		// Vec2. They return a new quad, while the scaleAt forms below return the object by
		// reference.
		m.method("Quad scaledAt(Vec2, double) const", asMETHODPR(Quad, scaledAt, (Vec2, double) const, Quad));
		m.method("Quad scaledAt(Vec2, double, double) const",
			asMETHODPR(Quad, scaledAt, (Vec2, double, double) const, Quad));
		m.method("Quad scaledAt(Vec2, Vec2) const", asMETHODPR(Quad, scaledAt, (Vec2, Vec2) const, Quad));
		m.method("Quad& scaleAt(Vec2, double)", asMETHODPR(Quad, scaleAt, (Vec2, double), Quad&));
		m.method("Quad& scaleAt(Vec2, double, double)", asMETHODPR(Quad, scaleAt, (Vec2, double, double), Quad&));
		m.method("Quad& scaleAt(Vec2, Vec2)", asMETHODPR(Quad, scaleAt, (Vec2, Vec2), Quad&));
		// The non-const overload returns a writable reference, so a script can assign through it;
		// a const quad gets the const overload on the next line. The differing return types must
		// appear in the casts.
		m.method("Vec2& p(size_t)", asMETHODPR(Quad, p, (size_t), Vec2&));
		m.method("const Vec2& p(size_t) const", asMETHODPR(Quad, p, (size_t) const, const Vec2&));
		// Returns a copy, so changing the result leaves the quad as it was.
		m.method("Vec2 point(size_t) const", asMETHODPR(Quad, point, (size_t) const, Vec2));
		m.method("Line side(size_t) const", asMETHODPR(Quad, side, (size_t) const, Line));
		m.method("Triangle triangle(size_t) const", asMETHODPR(Quad, triangle, (size_t) const, Triangle));
		m.method("double area() const", asMETHODPR(Quad, area, () const, double));
		m.method("double perimeter() const", asMETHODPR(Quad, perimeter, () const, double));
		m.method("RectF boundingRect() const", asMETHODPR(Quad, boundingRect, () const, RectF));
		// The buffer functions give a Polygon, not a Quad, so the result has the polygon's script
		// members, holes and triangles included.
		m.method("Polygon calculateBuffer(double) const", asMETHODPR(Quad, calculateBuffer, (double) const, Polygon));
		m.method("Polygon calculateRoundBuffer(double) const",
			asMETHODPR(Quad, calculateRoundBuffer, (double) const, Polygon));
		// CloseRing is a trivially copyable one-bool value: it crosses as the script's bool.
		m.method("LineString outline(bool closeRing = CloseRing::No) const",
			asMETHODPR(Quad, outline, (CloseRing) const, LineString));
		// Called with two numbers this is chosen over the bool form above, which takes at most one
		// argument.
		m.method("LineString outline(double, double) const",
			asMETHODPR(Quad, outline, (double, double) const, LineString));
		m.method("Polygon asPolygon() const", asMETHODPR(Quad, asPolygon, () const, Polygon));
		m.method("Quad lerp(const Quad& in, double) const", asMETHODPR(Quad, lerp, (const Quad&, double) const, Quad));
		// AngelScript has no built-in size_t, so that name must be registered for scripts before
		// this declaration can be parsed.
		m.method("size_t hash() const", asMETHODPR(Quad, hash, () const, size_t));

		m.intersects<Quad, Point>("Point");
		m.intersects<Quad, Vec2>("Vec2");
		m.intersects<Quad, Line>("Line");
		// Bezier2 has a test here but none in the polygon's list, so the two shapes do not accept
		// the same set of arguments.
		m.intersects<Quad, Bezier2>("Bezier2");
		m.intersects<Quad, Rect>("Rect");
		m.intersects<Quad, RectF>("RectF");
		m.intersects<Quad, Circle>("Circle");
		m.intersects<Quad, Ellipse>("Ellipse");
		m.intersects<Quad, Triangle>("Triangle");
		m.intersects<Quad, Quad>("Quad");
		m.intersects<Quad, RoundRect>("RoundRect");
		m.intersects<Quad, Polygon>("Polygon");
		m.intersects<Quad, LineString>("LineString");
		// Fewer partners than for intersects: Bezier2, Circle, Ellipse, RoundRect, Polygon and
		// LineString have no contains entry.
		m.contains<Quad, Point>("Point");
		m.contains<Quad, Vec2>("Vec2");
		m.contains<Quad, Line>("Line");
		m.contains<Quad, Rect>("Rect");
		m.contains<Quad, RectF>("RectF");
		m.contains<Quad, Triangle>("Triangle");
		m.contains<Quad, Quad>("Quad");

		m.mouse<Quad>();
		// The draw and drawFrame forms return the quad as a const reference, so
		// quad.draw().drawFrame() works on one object without a copy.
		m.method("const Quad& draw(const ColorF& in = Palette::White) const",
			asMETHODPR(Quad, draw, (const ColorF&) const, const Quad&));
		// The four colours have no defaults, so a call with one colour or none goes to the form
		// above.
		m.method("const Quad& draw(const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const",
			asMETHODPR(Quad, draw, (const ColorF&, const ColorF&, const ColorF&, const ColorF&) const, const Quad&));
		m.method("const Quad& drawFrame(double thickness = 1.0, const ColorF& in = Palette::White) const",
			asMETHODPR(Quad, drawFrame, (double, const ColorF&) const, const Quad&));
		// Two leading numbers are thicknesses here, not a position as in the polygon's drawFrame:
		// drawFrame(2, 6) means inner 2 and outer 6, and drawFrame(2) uses the single-thickness
		// form above.
		m.method("const Quad& drawFrame(double innerThickness, double outerThickness, const ColorF& in = "
				 "Palette::White) const",
			asMETHODPR(Quad, drawFrame, (double, double, const ColorF&) const, const Quad&));
		// The C++ call operator becomes opCall, so a script writes quad(texture) and receives a
		// TexturedQuad. The operator has two overloads, and the parameter type in the cast tells
		// them apart.
		m.method("TexturedQuad opCall(const Texture& in) const",
			asMETHODPR(Quad, operator(), (const Texture&) const, TexturedQuad));
		m.method("TexturedQuad opCall(const TextureRegion& in) const",
			asMETHODPR(Quad, operator(), (const TextureRegion&) const, TexturedQuad));
	}
}
