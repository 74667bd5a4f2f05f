// Circle for scripts: the engine's circle, its members bound directly; the constructors and == are small wrappers.
#include <angelscript.h>
#include <cstddef>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedCircle.hpp"
#include "engine/script/bindings/ShapeBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ShapeRegistrar.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	// The properties view the engine's own fields.
	static_assert((offsetof(Circle, x) == 0) && (offsetof(Circle, y) == 8) && (offsetof(Circle, r) == 16));
	// center starts at the same byte as x, so the two are views of the same storage. Both asserts
	// stop the build if the engine's layout changes, before a script could read a wrong field.
	static_assert(offsetof(Circle, center) == 0);

	void RegisterCircle(asIScriptEngine* engine)
	{
		const ShapeRegistrar m{ engine, "Circle" };
		m.property("double x", offsetof(Circle, x));
		m.property("double y", offsetof(Circle, y));
		m.property("double r", offsetof(Circle, r));
		// This property overlaps x rather than adding storage: a script that assigns center also
		// changes what it reads from x.
		m.property("Vec2 center", offsetof(Circle, center));

		// fastConstructor takes the wrapper as a template argument, so it needs neither asFUNCTION
		// nor the extra parentheses that protect the commas in the next line.
		m.fastConstructor<CopyConstruct<Circle>>("void f(const Circle& in)");
		// Without explicit, a script could pass a plain number wherever a Circle is expected and
		// get a conversion it never asked for. Circle(5.0) written out still works.
		m.constructor("void f(double) explicit", asFUNCTION((ValueConstruct<Circle, double>)));
		m.fastConstructor<ValueConstruct<Circle, double, double, double>>("void f(double, double, double)");
		m.fastConstructor<ValueConstruct<Circle, const Vec2&, double>>("void f(const Vec2& in, double)");

		// Compares the listed fields x, y and r. center is left out because it shares their
		// storage. The script compiler uses opEquals for both == and !=, so no second wrapper is
		// needed.
		m.wrapper("bool opEquals(const Circle& in) const",
			asFUNCTION((MemberwiseEquals<Circle, &Circle::x, &Circle::y, &Circle::r>)));
		// By-value and by-reference parameters have to agree between string and cast: Vec2 is
		// passed by value here, whereas the Circle overload takes a const reference. The compiler
		// checks only the cast against the engine's class, so a slip in the string shows up when
		// scripts run.
		m.method("Circle& set(double, double, double)", asMETHODPR(Circle, set, (double, double, double), Circle&));
		m.method("Circle& set(Vec2, double)", asMETHODPR(Circle, set, (Vec2, double), Circle&));
		m.method("Circle& set(const Circle& in)", asMETHODPR(Circle, set, (const Circle&), Circle&));
		m.method("Circle& setCenter(double, double)", asMETHODPR(Circle, setCenter, (double, double), Circle&));
		m.method("Circle& setCenter(Vec2)", asMETHODPR(Circle, setCenter, (Vec2), Circle&));
		m.method("Circle& setPos(double, double)", asMETHODPR(Circle, setPos, (double, double), Circle&));
		m.method("Circle& setPos(Vec2)", asMETHODPR(Circle, setPos, (Vec2), Circle&));
		m.method("Circle& setR(double r)", asMETHODPR(Circle, setR, (double), Circle&));
		// The movedBy pair is const and returns a new Circle, while the moveBy pair changes the
		// circle and returns a reference. The & in the return type must match in string and cast,
		// because a returned value and a returned reference are handed back differently.
		m.method("Circle movedBy(double, double) const", asMETHODPR(Circle, movedBy, (double, double) const, Circle));
		m.method("Circle movedBy(Vec2) const", asMETHODPR(Circle, movedBy, (Vec2) const, Circle));
		m.method("Circle& moveBy(double, double)", asMETHODPR(Circle, moveBy, (double, double), Circle&));
		m.method("Circle& moveBy(Vec2)", asMETHODPR(Circle, moveBy, (Vec2), Circle&));
		m.method("Circle stretched(double) const", asMETHODPR(Circle, stretched, (double) const, Circle));
		// Two factors give an Ellipse where one gives a Circle, so the return type in the cast
		// changes along with the parameters. The scaled pair below follows the same pattern.
		m.method(
			"Ellipse stretched(double, double) const", asMETHODPR(Circle, stretched, (double, double) const, Ellipse));
		m.method("Circle scaled(double) const", asMETHODPR(Circle, scaled, (double) const, Circle));
		m.method("Ellipse scaled(double, double) const", asMETHODPR(Circle, scaled, (double, double) const, Ellipse));
		// The empty parameter list selects the overload without arguments, so these lines stay
		// valid even if the engine's class has other overloads of the same names.
		m.method("Vec2 top() const", asMETHODPR(Circle, top, () const, Vec2));
		m.method("Vec2 right() const", asMETHODPR(Circle, right, () const, Vec2));
		m.method("Vec2 bottom() const", asMETHODPR(Circle, bottom, () const, Vec2));
		m.method("Vec2 left() const", asMETHODPR(Circle, left, () const, Vec2));
		m.method("Line horizontalDiameter() const", asMETHODPR(Circle, horizontalDiameter, () const, Line));
		m.method("Line verticalDiameter() const", asMETHODPR(Circle, verticalDiameter, () const, Line));
		m.method("double area() const", asMETHODPR(Circle, area, () const, double));
		m.method("double perimeter() const", asMETHODPR(Circle, perimeter, () const, double));
		m.method("RectF boundingRect() const", asMETHODPR(Circle, boundingRect, () const, RectF));
		m.method("Vec2 getPointByAngle(double) const", asMETHODPR(Circle, getPointByAngle, (double) const, Vec2));
		// quality is uint32 here, whereas the curves' quality is int32; the string follows the
		// engine's signature. asPolygon() calls the engine with 24.
		m.method("Polygon asPolygon(uint32 quality = 24) const", asMETHODPR(Circle, asPolygon, (uint32) const, Polygon));
		m.method("Polygon pieAsPolygon(double, double, uint32 quality = 24) const",
			asMETHODPR(Circle, pieAsPolygon, (double, double, uint32) const, Polygon));
		// Four doubles in a row look alike to both compilers, so their order rests entirely on the
		// engine's signature.
		m.method("Polygon arcAsPolygon(double, double, double, double, uint32 quality = 24) const",
			asMETHODPR(Circle, arcAsPolygon, (double, double, double, double, uint32) const, Polygon));
		m.method("Circle lerp(const Circle& in, double) const",
			asMETHODPR(Circle, lerp, (const Circle&, double) const, Circle));
		m.method("size_t hash() const", asMETHODPR(Circle, hash, () const, size_t));

		// The template argument is the C++ type and the string is its script name. They are given
		// separately, so each line must keep the two in step.
		m.intersects<Circle, Point>("Point");
		m.intersects<Circle, Vec2>("Vec2");
		m.intersects<Circle, Line>("Line");
		m.intersects<Circle, Bezier2>("Bezier2");
		m.intersects<Circle, Bezier3>("Bezier3");
		m.intersects<Circle, Rect>("Rect");
		m.intersects<Circle, RectF>("RectF");
		m.intersects<Circle, Circle>("Circle");
		m.intersects<Circle, Ellipse>("Ellipse");
		m.intersects<Circle, Triangle>("Triangle");
		m.intersects<Circle, Quad>("Quad");
		m.intersects<Circle, RoundRect>("RoundRect");
		m.intersects<Circle, Polygon>("Polygon");
		m.intersects<Circle, LineString>("LineString");
		// Containment covers eleven shapes against fourteen for intersects: Bezier2, Bezier3 and
		// RoundRect have only the intersection test.
		m.contains<Circle, Point>("Point");
		m.contains<Circle, Vec2>("Vec2");
		m.contains<Circle, Line>("Line");
		m.contains<Circle, Rect>("Rect");
		m.contains<Circle, RectF>("RectF");
		m.contains<Circle, Circle>("Circle");
		m.contains<Circle, Ellipse>("Ellipse");
		m.contains<Circle, Triangle>("Triangle");
		m.contains<Circle, Quad>("Quad");
		m.contains<Circle, Polygon>("Polygon");
		m.contains<Circle, LineString>("LineString");

		m.mouse<Circle>();
		// The number of colours selects the overload: none or one comes here, two go to the form
		// below, which has no defaults. Because the parameter is named, a script may also pass it
		// by name.
		m.method("const Circle& draw(const ColorF&in color = Palette::White) const",
			asMETHODPR(Circle, draw, (const ColorF&) const, const Circle&));
		m.method("const Circle& draw(const ColorF&in innerColor, const ColorF&in outerColor) const",
			asMETHODPR(Circle, draw, (const ColorF&, const ColorF&) const, const Circle&));
		// The defaults are placed so that the four drawFrame forms stay distinct. drawFrame() and
		// drawFrame(3.0) come here, with thickness 1.0 and 3.0, while drawFrame(1.0, 4.0) matches
		// the inner and outer form, whose two doubles are required.
		m.method("const Circle& drawFrame(double thickness = 1.0, const ColorF& in color = Palette::White) const",
			asMETHODPR(Circle, drawFrame, (double, const ColorF&) const, const Circle&));
		m.method("const Circle& drawFrame(double thickness, const ColorF& in innerColor, const ColorF& in outerColor) "
				 "const",
			asMETHODPR(Circle, drawFrame, (double, const ColorF&, const ColorF&) const, const Circle&));
		m.method("const Circle& drawFrame(double inner, double outer, const ColorF& in color = Palette::White) const",
			asMETHODPR(Circle, drawFrame, (double, double, const ColorF&) const, const Circle&));
		// The literal breaks between "in" and the parameter name, so the space before the closing
		// quote is needed to keep them two words.
		m.method("const Circle& drawFrame(double inner, double outer, const ColorF& in innerColor, const ColorF& in "
				 "outerColor) const",
			asMETHODPR(Circle, drawFrame, (double, double, const ColorF&, const ColorF&) const, const Circle&));
		// Start angle and angle are both doubles, so swapping them would go unnoticed by either
		// compiler. Keep the order of the engine's signature.
		m.method("const Circle& drawPie(double startAngle, double angle, const ColorF& in color = Palette::White) const",
			asMETHODPR(Circle, drawPie, (double, double, const ColorF&) const, const Circle&));
		m.method("const Circle& drawPie(double startAngle, double angle, const ColorF& in innerColor, const ColorF& in "
				 "outerColor) const",
			asMETHODPR(Circle, drawPie, (double, double, const ColorF&, const ColorF&) const, const Circle&));
		// drawArc(0.0, 1.5) reaches the engine with thicknesses 1.0 and 0.0 and the white default.
		// The two-colour form below has to require every argument, because a defaulted parameter
		// cannot be followed by one without a default.
		m.method("const Circle& drawArc(double startAngle, double angle, double innerThickness = 1.0, double "
				 "outerThickness = 0.0, const ColorF& in color = Palette::White) const",
			asMETHODPR(Circle, drawArc, (double, double, double, double, const ColorF&) const, const Circle&));
		m.method("const Circle& drawArc(double startAngle, double angle, double innerThickness, double outerThickness, "
				 "const ColorF& in innerColor, const ColorF& in outerColor) const",
			asMETHODPR(
				Circle, drawArc, (double, double, double, double, const ColorF&, const ColorF&) const, const Circle&));
		// The leading LineStyle separates these two forms from the plain arcs; the remaining
		// parameters and defaults repeat theirs, so a change to one pair usually belongs in the
		// other.
		m.method("const Circle& drawArc(const LineStyle& in, double startAngle, double angle, double innerThickness = "
				 "1.0, double outerThickness = 0.0, const ColorF& in color = Palette::White) const",
			asMETHODPR(Circle, drawArc, (const LineStyle&, double, double, double, double, const ColorF&) const,
				const Circle&));
		m.method("const Circle& drawArc(const LineStyle& in, double startAngle, double angle, double innerThickness, "
				 "double outerThickness, const ColorF& in innerColor, const ColorF& in outerColor) const",
			asMETHODPR(Circle, drawArc,
				(const LineStyle&, double, double, double, double, const ColorF&, const ColorF&) const, const Circle&));
		// The default colour is an expression compiled in the script, so ColorF must offer scripts
		// a constructor that accepts two numbers.
		m.method("const Circle& drawShadow(const Vec2& in offset, double blurRadius, double spread = 0.0, const ColorF& "
				 "in color = ColorF(0.0, 0.5)) const",
			asMETHODPR(Circle, drawShadow, (const Vec2&, double, double, const ColorF&) const, const Circle&));
		// opCall lets a script write circle(texture), as C++ does with operator(). The result is a
		// TexturedCircle, a separate value with its own type, and the circle itself is const here.
		m.method("TexturedCircle opCall(const Texture& in) const",
			asMETHODPR(Circle, operator(), (const Texture&) const, TexturedCircle));
		m.method("TexturedCircle opCall(const TextureRegion& in) const",
			asMETHODPR(Circle, operator(), (const TextureRegion&) const, TexturedCircle));
	}
}
