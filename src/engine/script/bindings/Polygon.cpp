// Polygon for scripts: the engine's polygon, its members bound directly; construction, the truth test, the array
// results and the hole from a script array are small wrappers.
#include <angelscript.h>
#include <utility>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/bindings/PolygonBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ShapeRegistrar.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Stands behind the script's implicit conversion to bool, so an empty polygon converts to
		// false.
		[[nodiscard]] bool NotEmpty(const Polygon* self)
		{
			return !self->isEmpty();
		}

		// Builds a script array from the engine's ring. The declaration returns a handle, so the
		// script takes over the reference that comes back. The type string must match the element
		// type of the C++ container.
		[[nodiscard]] CScriptArray* Outer(const Polygon* self)
		{
			return ToScriptArray(self->outer(), "Array<Vec2>");
		}

		// The elements are Float2 here, not Vec2 as in Outer, so the two results are different
		// array types for a script.
		[[nodiscard]] CScriptArray* Vertices(const Polygon* self)
		{
			return ToScriptArray(self->vertices(), "Array<Float2>");
		}

		[[nodiscard]] CScriptArray* Indices(const Polygon* self)
		{
			return ToScriptArray(self->indices(), "Array<TriangleIndex>");
		}

		// Converts the script array to the engine's container first; that temporary lives until
		// addHole has returned. The result of addHole goes back to the script unchanged.
		bool AddHoleRing(const CScriptArray& ring, Polygon* self)
		{
			return self->addHole(FromScriptArray<Vec2>(ring));
		}
	}

	// AngelScript parses a declaration when it is registered, so types named below, such as
	// Shape2D, LineString and TriangleIndex, must be known to the engine before this runs.
	void RegisterPolygon(asIScriptEngine* engine)
	{
		// Carries the engine and the script type name, so the calls below give just a declaration
		// and a function.
		const ShapeRegistrar m{ engine, "Polygon" };
		m.constructor("void f()", asFUNCTION(DefaultConstruct<Polygon>));
		m.constructor("void f(const Polygon& in)", asFUNCTION(CopyConstruct<Polygon>));
		// Scripts hold the polygon as a value, so the engine needs this to end the lifetime that
		// one of the constructors began.
		m.destructor(asFUNCTION(Destruct<Polygon>));
		// Without the word explicit, a script may pass a Shape2D where a Polygon is expected. The
		// inner parentheses keep the comma of the template arguments from splitting the macro's
		// argument.
		m.constructor("void f(const Shape2D& in)", asFUNCTION((ConvertConstruct<Polygon, Shape2D>)));
		// Serves brace lists such as {Vec2(0, 0), Vec2(100, 0), Vec2(0, 100)}. AngelScript passes
		// the list as one buffer, a count of 3 and then the points, and the object pointer comes
		// last, as the calling convention says.
		engine->RegisterObjectBehaviour("Polygon", asBEHAVE_LIST_CONSTRUCT, "void f(const Vec2& in) {repeat Vec2}",
			asFUNCTION((RepeatListConstruct<Polygon, Vec2>)), asCALL_CDECL_OBJLAST);

		// asMETHODPR picks one overload by its exact parameter list and return type; asMETHOD,
		// used for isEmpty, compiles where the name has a single meaning.
		m.method("Polygon& opAssign(const Polygon& in)", asMETHODPR(Polygon, operator=, (const Polygon&), Polygon&));
		m.method("bool isEmpty() const", asMETHOD(Polygon, isEmpty));
		m.wrapper("bool opImplConv() const", asFUNCTION(NotEmpty));
		m.method("bool hasHoles() const", asMETHOD(Polygon, hasHoles));
		m.method("size_t num_holes() const", asMETHOD(Polygon, num_holes));
		// The parameter is inout because a swap changes the argument as well as the object.
		m.method("void swap(Polygon& inout)", asMETHOD(Polygon, swap));
		// The three array results go through wrappers because a script cannot take the engine's
		// own containers; each call builds a script array from the polygon's data.
		m.wrapper("Array<Vec2>@ outer() const", asFUNCTION(Outer));
		m.wrapper("Array<Float2>@ vertices() const", asFUNCTION(Vertices));
		m.wrapper("Array<TriangleIndex>@ indices() const", asFUNCTION(Indices));
		// Declared as a reference, so the C++ member must return one too: asMETHOD does not
		// compare the script declaration with the member's real type, and a mismatch shows up at
		// run time, not in the build.
		m.method("const RectF& boundingRect() const", asMETHOD(Polygon, boundingRect));
		m.method("size_t num_triangles() const", asMETHOD(Polygon, num_triangles));
		m.method("Triangle triangle(size_t) const", asMETHOD(Polygon, triangle));

		m.method("bool addHole(const RectF& in)", asMETHODPR(Polygon, addHole, (const RectF&), bool));
		m.method("bool addHole(const Triangle& in)", asMETHODPR(Polygon, addHole, (const Triangle&), bool));
		m.method("bool addHole(const Quad& in)", asMETHODPR(Polygon, addHole, (const Quad&), bool));
		// The default of 24 belongs to the script declaration. A default argument in the C++
		// header has no effect on script calls, so a change there must be repeated here.
		m.method("bool addHole(const Circle& in, uint32 quality = 24)",
			asMETHODPR(Polygon, addHole, (const Circle&, uint32), bool));
		m.method("bool addHole(const Ellipse& in, uint32 quality = 24)",
			asMETHODPR(Polygon, addHole, (const Ellipse&, uint32), bool));
		m.method("bool addHole(const RoundRect& in, uint32 quality = 24)",
			asMETHODPR(Polygon, addHole, (const RoundRect&, uint32), bool));
		// Adds the array form to the same script name, so overload resolution in the script
		// chooses between a shape and a list of points.
		m.wrapper("bool addHole(const Array<Vec2>& in)", asFUNCTION(AddHoleRing));

		// The ref-qualifier is part of the member's type, so the cast must say const& here, while
		// rotatedAt below is matched with plain const.
		m.method(
			"Polygon movedBy(double, double) const", asMETHODPR(Polygon, movedBy, (double, double) const&, Polygon));
		m.method("Polygon movedBy(Vec2) const", asMETHODPR(Polygon, movedBy, (Vec2) const&, Polygon));
		// The moveBy forms return the polygon itself by reference, so a script can chain calls on
		// one object; the movedBy forms return a new polygon and are const.
		m.method("Polygon& moveBy(double, double)", asMETHODPR(Polygon, moveBy, (double, double), Polygon&));
		m.method("Polygon& moveBy(Vec2)", asMETHODPR(Polygon, moveBy, (Vec2), Polygon&));
		m.method("Polygon rotated(double) const", asMETHOD(Polygon, rotated));
		m.method("Polygon rotatedAt(double, double, double) const",
			asMETHODPR(Polygon, rotatedAt, (double, double, double) const, Polygon));
		m.method(
			"Polygon rotatedAt(Vec2, double) const", asMETHODPR(Polygon, rotatedAt, (Vec2, double) const, Polygon));
		m.method("Polygon& rotate(double)", asMETHOD(Polygon, rotate));
		m.method("Polygon& rotateAt(double, double, double)",
			asMETHODPR(Polygon, rotateAt, (double, double, double), Polygon&));
		m.method("Polygon& rotateAt(Vec2, double)", asMETHODPR(Polygon, rotateAt, (Vec2, double), Polygon&));
		m.method("Polygon transformed(double s, double c, const Vec2& in) const", asMETHOD(Polygon, transformed));
		m.method("Polygon& transform(double s, double c, const Vec2& in)", asMETHOD(Polygon, transform));
		// Scaling comes in three argument forms, one double, two doubles or a Vec2, and each has a
		// const form that returns a copy and a form that returns the object by reference.
		m.method("Polygon scaled(double s) const", asMETHODPR(Polygon, scaled, (double) const, Polygon));
		m.method(
			"Polygon scaled(double sx, double sy) const", asMETHODPR(Polygon, scaled, (double, double) const, Polygon));
		m.method("Polygon scaled(Vec2) const", asMETHODPR(Polygon, scaled, (Vec2) const, Polygon));
		m.method("Polygon& scale(double s)", asMETHODPR(Polygon, scale, (double), Polygon&));
		m.method("Polygon& scale(double sx, double sy)", asMETHODPR(Polygon, scale, (double, double), Polygon&));
		m.method("Polygon& scale(Vec2)", asMETHODPR(Polygon, scale, (Vec2), Polygon&));
		m.method(
			"Polygon scaledAt(Vec2, double s) const", asMETHODPR(Polygon, scaledAt, (Vec2, double) const, Polygon));
		m.method("Polygon scaledAt(Vec2, double sx, double sy) const",
			asMETHODPR(Polygon, scaledAt, (Vec2, double, double) const, Polygon));
		m.method("Polygon scaledAt(Vec2, Vec2) const", asMETHODPR(Polygon, scaledAt, (Vec2, Vec2) const, Polygon));
		m.method("Polygon& scaleAt(Vec2, double s)", asMETHODPR(Polygon, scaleAt, (Vec2, double), Polygon&));
		m.method("Polygon& scaleAt(Vec2, double sx, double sy)",
			asMETHODPR(Polygon, scaleAt, (Vec2, double, double), Polygon&));
		m.method("Polygon& scaleAt(Vec2, Vec2)", asMETHODPR(Polygon, scaleAt, (Vec2, Vec2), Polygon&));

		m.method("double area() const", asMETHOD(Polygon, area));
		m.method("double perimeter() const", asMETHOD(Polygon, perimeter));
		m.method("Vec2 centroid() const", asMETHOD(Polygon, centroid));
		m.method("Polygon computeConvexHull() const", asMETHOD(Polygon, computeConvexHull));
		m.method("Polygon calculateBuffer(double) const", asMETHOD(Polygon, calculateBuffer));
		m.method("Polygon calculateRoundBuffer(double) const", asMETHOD(Polygon, calculateRoundBuffer));
		m.method("Polygon simplified(double maxDistance = 2.0) const", asMETHOD(Polygon, simplified));
		// The C++ side takes a CloseRing and the script side a bool, so the two must agree in how
		// they are passed. The default is script text, so the name CloseRing::No must exist for
		// scripts.
		m.method("LineString outline(bool closeRing = CloseRing::No) const",
			asMETHODPR(Polygon, outline, (CloseRing) const, LineString));
		m.method("LineString outline(double, double) const",
			asMETHODPR(Polygon, outline, (double, double) const, LineString));
		m.method("bool append(const RectF& in)", asMETHODPR(Polygon, append, (const RectF&), bool));
		m.method("bool append(const Polygon& in)", asMETHODPR(Polygon, append, (const Polygon&), bool));

		// The template argument selects the C++ test and the string names the script type. The
		// compiler cannot check that they belong together, so change them as a pair.
		m.intersects<Polygon, Point>("Point");
		m.intersects<Polygon, Vec2>("Vec2");
		m.intersects<Polygon, Line>("Line");
		m.intersects<Polygon, Rect>("Rect");
		m.intersects<Polygon, RectF>("RectF");
		m.intersects<Polygon, Circle>("Circle");
		m.intersects<Polygon, Ellipse>("Ellipse");
		m.intersects<Polygon, Triangle>("Triangle");
		m.intersects<Polygon, Quad>("Quad");
		m.intersects<Polygon, RoundRect>("RoundRect");
		m.intersects<Polygon, Polygon>("Polygon");
		m.intersects<Polygon, LineString>("LineString");
		// This list is shorter than the one above: Line, Ellipse, RoundRect and LineString have an
		// intersects entry but no contains entry.
		m.contains<Polygon, Point>("Point");
		m.contains<Polygon, Vec2>("Vec2");
		m.contains<Polygon, Rect>("Rect");
		m.contains<Polygon, RectF>("RectF");
		m.contains<Polygon, Circle>("Circle");
		m.contains<Polygon, Triangle>("Triangle");
		m.contains<Polygon, Quad>("Quad");
		m.contains<Polygon, Polygon>("Polygon");

		m.mouse<Polygon>();
		// This form returns the polygon, so another const call can follow it; the forms that take
		// a position return void and end the chain.
		m.method("const Polygon& draw(const ColorF& in color = Palette::White) const",
			asMETHODPR(Polygon, draw, (const ColorF&) const, const Polygon&));
		m.method("void draw(double x, double y, const ColorF& in color = Palette::White) const",
			asMETHODPR(Polygon, draw, (double, double, const ColorF&) const, void));
		m.method("void draw(const Vec2& in, const ColorF& in color = Palette::White) const",
			asMETHODPR(Polygon, draw, (const Vec2&, const ColorF&) const, void));
		m.method("void drawTransformed(double angle, const Vec2& in, const ColorF& in color = Palette::White) const",
			asMETHODPR(Polygon, drawTransformed, (double, const Vec2&, const ColorF&) const, void));
		// Told apart from the form above by the number of doubles before the Vec2: two here, one
		// there.
		m.method("void drawTransformed(double s, double c, const Vec2& in, const ColorF& in color = Palette::White) "
				 "const",
			asMETHODPR(Polygon, drawTransformed, (double, double, const Vec2&, const ColorF&) const, void));
		m.method("const Polygon& drawFrame(double thickness = 1.0, const ColorF& in color = Palette::White) const",
			asMETHODPR(Polygon, drawFrame, (double, const ColorF&) const, const Polygon&));
		// Two leading numbers are a position: drawFrame(10, 20) draws at x 10 and y 20 with
		// thickness 1.0, while drawFrame(10) takes the 10 as the thickness.
		m.method("void drawFrame(double x, double y, double thickness = 1.0, const ColorF& in color = "
				 "Palette::White) const",
			asMETHODPR(Polygon, drawFrame, (double, double, double, const ColorF&) const, void));
		m.method("void drawFrame(const Vec2& in, double thickness = 1.0, const ColorF& in color = Palette::White) "
				 "const",
			asMETHODPR(Polygon, drawFrame, (const Vec2&, double, const ColorF&) const, void));
		// The three forms follow the pattern of drawFrame, with the same defaults and the same
		// split between returning the polygon and returning void.
		m.method("const Polygon& drawWireframe(double thickness = 1.0, const ColorF& in color = Palette::White) const",
			asMETHODPR(Polygon, drawWireframe, (double, const ColorF&) const, const Polygon&));
		m.method("void drawWireframe(double x, double y, double thickness = 1.0, const ColorF& in color = "
				 "Palette::White) const",
			asMETHODPR(Polygon, drawWireframe, (double, double, double, const ColorF&) const, void));
		m.method("void drawWireframe(const Vec2& in, double thickness = 1.0, const ColorF& in color = "
				 "Palette::White) const",
			asMETHODPR(Polygon, drawWireframe, (const Vec2&, double, const ColorF&) const, void));
	}
}
