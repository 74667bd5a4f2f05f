// Ellipse for scripts: the engine's ellipse, its members bound directly; the constructors and == are small wrappers.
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
	// The properties below hand these offsets to scripts, which then access the memory directly.
	// The checks pin the layout at build time: four doubles in a row.
	static_assert((offsetof(Ellipse, x) == 0) && (offsetof(Ellipse, y) == 8) && (offsetof(Ellipse, a) == 16));
	// center starts at the same offset as x, so it shares storage with x and y and is not a fifth
	// value.
	static_assert((offsetof(Ellipse, b) == 24) && (offsetof(Ellipse, center) == 0));

	void RegisterEllipse(asIScriptEngine* engine)
	{
		const ShapeRegistrar m{ engine, "Ellipse" };
		m.property("double x", offsetof(Ellipse, x));
		m.property("double y", offsetof(Ellipse, y));
		m.property("double a", offsetof(Ellipse, a));
		m.property("double b", offsetof(Ellipse, b));
		// Writing center in a script also changes x and y: after center = Vec2(3, 4), x reads 3
		// and y reads 4.
		m.property("Vec2 center", offsetof(Ellipse, center));

		m.constructor("void f(const Ellipse& in)", asFUNCTION(CopyConstruct<Ellipse>));
		// The inner parentheses keep the comma between the template arguments from being read by
		// the preprocessor as a second macro argument. Being explicit, the constructor does not
		// let a bare number pass as an ellipse.
		m.constructor("void f(double r) explicit", asFUNCTION((ValueConstruct<Ellipse, double>)));
		// Two numbers are the axes, not a position: Ellipse(5, 3) has a = 5 and b = 3. A position
		// by numbers needs three, x, y, r, or four, x, y, a, b.
		m.constructor("void f(double a, double b)", asFUNCTION((ValueConstruct<Ellipse, double, double>)));
		m.constructor(
			"void f(double x, double y, double r)", asFUNCTION((ValueConstruct<Ellipse, double, double, double>)));
		m.constructor("void f(double x, double y, double a, double b)",
			asFUNCTION((ValueConstruct<Ellipse, double, double, double, double>)));
		// The template types must agree with the script text, as the engine does not check one
		// against the other.
		m.constructor("void f(const Vec2& in center) explicit", asFUNCTION((ConvertConstruct<Ellipse, Vec2>)));
		m.constructor(
			"void f(const Vec2& in center, double r)", asFUNCTION((ValueConstruct<Ellipse, const Vec2&, double>)));
		m.constructor("void f(const Vec2& in center, double a, double b)",
			asFUNCTION((ValueConstruct<Ellipse, const Vec2&, double, double>)));
		// Here axis carries both semi-axes in one Vec2, so two trailing numbers and one vector are
		// both accepted after a centre.
		m.constructor("void f(double x, double y, const Vec2&in axis)",
			asFUNCTION((ValueConstruct<Ellipse, double, double, const Vec2&>)));
		m.constructor("void f(const Vec2& in center, const Vec2&in axis)",
			asFUNCTION((ValueConstruct<Ellipse, const Vec2&, const Vec2&>)));
		// Not explicit, so a script may pass a Circle where an Ellipse is expected. The RectF form
		// below has to be written out.
		m.constructor("void f(const Circle& in)", asFUNCTION((ConvertConstruct<Ellipse, Circle>)));
		m.constructor("void f(const RectF& in) explicit", asFUNCTION((ConvertConstruct<Ellipse, RectF>)));

		// The four listed members cover the whole value; center is left out because it is the same
		// storage as x and y.
		m.wrapper("bool opEquals(const Ellipse& in) const",
			asFUNCTION((MemberwiseEquals<Ellipse, &Ellipse::x, &Ellipse::y, &Ellipse::a, &Ellipse::b>)));
		// Each set form states both the centre and the axes. To change one and keep the other,
		// scripts use setCenter or setPos, or setAxes. These return a reference, so calls can be
		// chained.
		m.method("Ellipse& set(double x, double y, double a, double b)",
			asMETHODPR(Ellipse, set, (double, double, double, double), Ellipse&));
		m.method("Ellipse& set(const Vec2& in center, double r)",
			asMETHODPR(Ellipse, set, (const Vec2&, double), Ellipse&));
		m.method("Ellipse& set(const Vec2& in center, double a, double b)",
			asMETHODPR(Ellipse, set, (const Vec2&, double, double), Ellipse&));
		m.method("Ellipse& set(double x, double y, const Vec2&in axis)",
			asMETHODPR(Ellipse, set, (double, double, const Vec2&), Ellipse&));
		m.method("Ellipse& set(const Vec2& in center, const Vec2& in axis)",
			asMETHODPR(Ellipse, set, (const Vec2&, const Vec2&), Ellipse&));
		m.method("Ellipse& set(const Circle& in)", asMETHODPR(Ellipse, set, (const Circle&), Ellipse&));
		m.method("Ellipse& set(const RectF& in)", asMETHODPR(Ellipse, set, (const RectF&), Ellipse&));
		m.method("Ellipse& set(const Ellipse& in)", asMETHODPR(Ellipse, set, (const Ellipse&), Ellipse&));
		m.method("Ellipse& setCenter(double x, double y)", asMETHODPR(Ellipse, setCenter, (double, double), Ellipse&));
		m.method("Ellipse& setCenter(const Vec2& in)", asMETHODPR(Ellipse, setCenter, (const Vec2&), Ellipse&));
		m.method("Ellipse& setPos(double x, double y)", asMETHODPR(Ellipse, setPos, (double, double), Ellipse&));
		m.method("Ellipse& setPos(const Vec2&in center)", asMETHODPR(Ellipse, setPos, (const Vec2&), Ellipse&));
		m.method("Ellipse& setAxes(double)", asMETHODPR(Ellipse, setAxes, (double), Ellipse&));
		m.method("Ellipse& setAxes(double, double)", asMETHODPR(Ellipse, setAxes, (double, double), Ellipse&));
		m.method("Ellipse& setAxes(const Vec2& in)", asMETHODPR(Ellipse, setAxes, (const Vec2&), Ellipse&));
		// movedBy is const and returns a new ellipse, while moveBy below changes the object it is
		// called on.
		m.method("Ellipse movedBy(double x, double y) const",
			asMETHODPR(Ellipse, movedBy, (double, double) const, Ellipse));
		m.method("Ellipse movedBy(const Vec2&in xy) const", asMETHODPR(Ellipse, movedBy, (const Vec2&) const, Ellipse));
		m.method("Ellipse& moveBy(double x, double y)", asMETHODPR(Ellipse, moveBy, (double, double), Ellipse&));
		m.method("Ellipse& moveBy(const Vec2&in xy)", asMETHODPR(Ellipse, moveBy, (const Vec2&), Ellipse&));
		// stretched and scaled have no in-place counterpart here, so a script must keep the
		// result, as in e = e.scaled(2).
		m.method("Ellipse stretched(double size) const", asMETHODPR(Ellipse, stretched, (double) const, Ellipse));
		m.method("Ellipse stretched(double x, double y) const",
			asMETHODPR(Ellipse, stretched, (double, double) const, Ellipse));
		m.method("Ellipse scaled(double s) const", asMETHODPR(Ellipse, scaled, (double) const, Ellipse));
		m.method("Ellipse scaled(double sx, double sy) const",
			asMETHODPR(Ellipse, scaled, (double, double) const, Ellipse));
		// Spelling out the signature even without arguments makes the build fail if the member's
		// result or constness changes, a reminder to update the script text beside it.
		m.method("Vec2 top() const", asMETHODPR(Ellipse, top, () const, Vec2));
		m.method("Vec2 right() const", asMETHODPR(Ellipse, right, () const, Vec2));
		m.method("Vec2 bottom() const", asMETHODPR(Ellipse, bottom, () const, Vec2));
		m.method("Vec2 left() const", asMETHODPR(Ellipse, left, () const, Vec2));
		m.method("Line horizontalDiameter() const", asMETHODPR(Ellipse, horizontalDiameter, () const, Line));
		m.method("Line verticalDiameter() const", asMETHODPR(Ellipse, verticalDiameter, () const, Line));
		m.method("double area() const", asMETHODPR(Ellipse, area, () const, double));
		m.method("Circle boundingCircle() const", asMETHODPR(Ellipse, boundingCircle, () const, Circle));
		m.method("RectF boundingRect() const", asMETHODPR(Ellipse, boundingRect, () const, RectF));
		// The default of 24 lives in this declaration: a call through a member pointer cannot use
		// a C++ default argument, so the script engine supplies the value.
		m.method(
			"Polygon asPolygon(uint32 quality = 24) const", asMETHODPR(Ellipse, asPolygon, (uint32) const, Polygon));
		m.method("Ellipse lerp(const Ellipse& in, double) const",
			asMETHODPR(Ellipse, lerp, (const Ellipse&, double) const, Ellipse));
		// size_t is not a built-in AngelScript type, so the name must be registered beforehand
		// with the width of the C++ type.
		m.method("size_t hash() const", asMETHODPR(Ellipse, hash, () const, size_t));

		// The template argument chooses the C++ overload and the string names the script's
		// parameter type, so the two must denote the same shape.
		m.intersects<Ellipse, Point>("Point");
		m.intersects<Ellipse, Vec2>("Vec2");
		m.intersects<Ellipse, Line>("Line");
		m.intersects<Ellipse, Bezier2>("Bezier2");
		m.intersects<Ellipse, Bezier3>("Bezier3");
		m.intersects<Ellipse, Rect>("Rect");
		m.intersects<Ellipse, RectF>("RectF");
		m.intersects<Ellipse, Circle>("Circle");
		m.intersects<Ellipse, Ellipse>("Ellipse");
		m.intersects<Ellipse, Triangle>("Triangle");
		m.intersects<Ellipse, Quad>("Quad");
		m.intersects<Ellipse, RoundRect>("RoundRect");
		m.intersects<Ellipse, Polygon>("Polygon");
		m.intersects<Ellipse, LineString>("LineString");
		// contains is offered for nine of the fourteen shapes above; Bezier2, Bezier3, RoundRect,
		// Polygon and LineString have only intersects.
		m.contains<Ellipse, Point>("Point");
		m.contains<Ellipse, Vec2>("Vec2");
		m.contains<Ellipse, Line>("Line");
		m.contains<Ellipse, Rect>("Rect");
		m.contains<Ellipse, RectF>("RectF");
		m.contains<Ellipse, Circle>("Circle");
		m.contains<Ellipse, Ellipse>("Ellipse");
		m.contains<Ellipse, Triangle>("Triangle");
		m.contains<Ellipse, Quad>("Quad");

		m.mouse<Ellipse>();
		// Returning a const reference lets a script draw the fill and the frame in one chain, as
		// in e.draw().drawFrame().
		m.method("const Ellipse& draw(const ColorF& in color = Palette::White) const",
			asMETHODPR(Ellipse, draw, (const ColorF&) const, const Ellipse&));
		// Neither colour has a default, so a call with one colour can only mean the single-colour
		// form.
		m.method("const Ellipse& draw(const ColorF& in innerColor, const ColorF& in outerColor) const",
			asMETHODPR(Ellipse, draw, (const ColorF&, const ColorF&) const, const Ellipse&));
		// The engine's one-thickness frame is the band centred on the outline (half inside, half outside).
		m.method("const Ellipse& drawFrame(double thickness = 1.0, const ColorF& in color = Palette::White) const",
			asMETHODPR(Ellipse, drawFrame, (double, const ColorF&) const, const Ellipse&));
		// The second argument's type decides the overload: drawFrame(4.0, color) is one thickness,
		// 2 inside and 2 outside, while drawFrame(2.0, 2.0) gives the two parts separately and
		// describes the same band.
		m.method("const Ellipse& drawFrame(double inner, double outer, const ColorF& in color = Palette::White) const",
			asMETHODPR(Ellipse, drawFrame, (double, double, const ColorF&) const, const Ellipse&));
	}
}
