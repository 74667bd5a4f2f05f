// Line for scripts: the engine's segment with its own members bound directly; wrappers only for ==, the
// constructors and intersectsAt, whose engine optional becomes a script Optional<Vec2>.
#include <angelscript.h>
#include <cstddef>
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/script/bindings/RectBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The object arrives as the last argument because this function is registered through
		// m.wrapper. `other` is the script's argument, so the call reads as
		// self.intersectsAt(other) in a script too.
		OptionalValueBox LineIntersectsAt(const Line& other, const Line* self)
		{
			// The string names the script type of the box and must stay the same as the return
			// type in the intersectsAt declaration in RegisterLine. The C++ compiler compares
			// neither of them.
			return ToScriptOptional(self->intersectsAt(other), "Optional<Vec2>");
		}
	}

	// The library parses each declaration as it is registered, so the types named here (Vec2,
	// RectF, ColorF, LineStyle, Optional, the other shapes and the size_t alias) must be known to
	// the engine before this runs. The strings are plain text to C++: a string that disagrees with
	// the signature beside it still compiles, and the call then passes its arguments in the wrong
	// form.
	void RegisterLine(asIScriptEngine* engine)
	{
		const ValueMembers m{ engine, "Line" };
		// Scripts read and write the two end points in place at these byte offsets, with no
		// accessor in between. Because offsetof is used, the fields may move within Line without a
		// change here.
		m.property("Vec2 begin", static_cast<int>(offsetof(Line, begin)));
		m.property("Vec2 end", static_cast<int>(offsetof(Line, end)));

		m.constructor("void f(const Line& in)", asFUNCTION(CopyConstruct<Line>));
		// The second pair of parentheses keeps the preprocessor from splitting the template
		// argument list at its commas, which asFUNCTION would take for several macro arguments.
		m.constructor("void f(double x0, double y0, double x1, double y1)",
			asFUNCTION((ValueConstruct<Line, double, double, double, double>)));
		// A `const Vec2& in` parameter is passed as an address, so the template argument is const
		// Vec2& and not Vec2. The same pairing holds in the two constructors below.
		m.constructor("void f(const Vec2& in, double x1, double y1)",
			asFUNCTION((ValueConstruct<Line, const Vec2&, double, double>)));
		m.constructor("void f(double x0, double y0, const Vec2& in)",
			asFUNCTION((ValueConstruct<Line, double, double, const Vec2&>)));
		m.constructor(
			"void f(const Vec2& in, const Vec2& in)", asFUNCTION((ValueConstruct<Line, const Vec2&, const Vec2&>)));

		// Scripts get != from this as well: AngelScript calls opEquals and negates the result.
		m.wrapper("bool opEquals(const Line& in) const", asFUNCTION(EqualsOperator<Line>));

		// `set` is overloaded, so the macro spells out parameters and return type to pick one
		// member. Where the engine takes a Vec2 by value, the declaration does too, since a native
		// call needs both sides to agree on how an argument travels.
		m.method("Line& set(double, double, double, double)",
			asMETHODPR(Line, set, (double, double, double, double), Line&));
		m.method("Line& set(Vec2, double, double)", asMETHODPR(Line, set, (Vec2, double, double), Line&));
		m.method("Line& set(double, double, Vec2)", asMETHODPR(Line, set, (double, double, Vec2), Line&));
		m.method("Line& set(Vec2, Vec2)", asMETHODPR(Line, set, (Vec2, Vec2), Line&));
		m.method("Line& set(const Line& in)", asMETHODPR(Line, set, (const Line&), Line&));

		// The const in a declaration decides what a script may call on a const Line: movedBy gives
		// a new Line and is allowed, while moveBy is declared without const and is refused.
		m.method("Line movedBy(double, double) const", asMETHODPR(Line, movedBy, (double, double) const, Line));
		m.method("Line movedBy(Vec2) const", asMETHODPR(Line, movedBy, (Vec2) const, Line));
		m.method("Line& moveBy(double, double)", asMETHODPR(Line, moveBy, (double, double), Line&));
		m.method("Line& moveBy(Vec2)", asMETHODPR(Line, moveBy, (Vec2), Line&));

		m.method("Line stretched(double) const", asMETHODPR(Line, stretched, (double) const, Line));
		m.method("Line stretched(double, double) const", asMETHODPR(Line, stretched, (double, double) const, Line));

		m.method("Vec2 vector() const", asMETHODPR(Line, vector, () const, Vec2));
		m.method("Vec2 normal() const", asMETHODPR(Line, normal, () const, Vec2));
		m.method("Line reversed() const", asMETHODPR(Line, reversed, () const, Line));
		m.method("Line& reverse()", asMETHODPR(Line, reverse, (), Line&));

		m.method("bool hasLength() const", asMETHODPR(Line, hasLength, () const, bool));
		m.method("double length() const", asMETHODPR(Line, length, () const, double));
		m.method("double lengthSq() const", asMETHODPR(Line, lengthSq, () const, double));

		// The non-const form returns a reference, so a script can assign through it, as in
		// `line.p(0) = v`. The const form gives a read-only reference and `point` gives a copy.
		// The index goes to the engine as it is; nothing is checked here.
		m.method("Vec2& p(size_t)", asMETHODPR(Line, p, (size_t), Vec2&));
		m.method("const Vec2& p(size_t) const", asMETHODPR(Line, p, (size_t) const, const Vec2&));
		m.method("Vec2 point(size_t) const", asMETHODPR(Line, point, (size_t) const, Vec2));
		m.method("Vec2 position(double) const", asMETHODPR(Line, position, (double) const, Vec2));
		m.method("Vec2 center() const", asMETHODPR(Line, center, () const, Vec2));
		m.method("Vec2 closest(Vec2) const", asMETHODPR(Line, closest, (Vec2) const, Vec2));

		m.method("RectF boundingRect() const", asMETHODPR(Line, boundingRect, () const, RectF));
		m.method("Line extractLine(double, double) const", asMETHODPR(Line, extractLine, (double, double) const, Line));
		m.method("Line lerp(const Line& in, double) const", asMETHODPR(Line, lerp, (const Line&, double) const, Line));

		// The cast names uint64 as the return type, so the script's size_t has to be a 64-bit type
		// for the whole hash to arrive.
		m.method("size_t hash() const", asMETHODPR(Line, hash, () const, uint64));

		// One overload is registered for each shape, and the script compiler chooses by argument
		// type. When adding a shape, name the same type in the string and in the macro: with two
		// different names, the engine would read one shape's memory as another's.
		m.method("bool intersects(const Point& in) const", asMETHODPR(Line, intersects, (const Point&) const, bool));
		m.method("bool intersects(const Vec2& in) const", asMETHODPR(Line, intersects, (const Vec2&) const, bool));
		m.method("bool intersects(const Line& in) const", asMETHODPR(Line, intersects, (const Line&) const, bool));
		m.method(
			"bool intersects(const Bezier2& in) const", asMETHODPR(Line, intersects, (const Bezier2&) const, bool));
		m.method(
			"bool intersects(const Bezier3& in) const", asMETHODPR(Line, intersects, (const Bezier3&) const, bool));
		m.method("bool intersects(const Rect& in) const", asMETHODPR(Line, intersects, (const Rect&) const, bool));
		m.method("bool intersects(const RectF& in) const", asMETHODPR(Line, intersects, (const RectF&) const, bool));
		m.method("bool intersects(const Circle& in) const", asMETHODPR(Line, intersects, (const Circle&) const, bool));
		m.method(
			"bool intersects(const Ellipse& in) const", asMETHODPR(Line, intersects, (const Ellipse&) const, bool));
		m.method(
			"bool intersects(const Triangle& in) const", asMETHODPR(Line, intersects, (const Triangle&) const, bool));
		m.method("bool intersects(const Quad& in) const", asMETHODPR(Line, intersects, (const Quad&) const, bool));
		m.method(
			"bool intersects(const RoundRect& in) const", asMETHODPR(Line, intersects, (const RoundRect&) const, bool));
		m.method(
			"bool intersects(const Polygon& in) const", asMETHODPR(Line, intersects, (const Polygon&) const, bool));
		m.method("bool intersects(const LineString& in) const",
			asMETHODPR(Line, intersects, (const LineString&) const, bool));

		// This must go through m.wrapper: LineIntersectsAt is a free function that expects the
		// object last, not a member called on it.
		m.wrapper("Optional<Vec2> intersectsAt(const Line& in) const", asFUNCTION(LineIntersectsAt));

		// A default argument is kept as text and compiled where a script makes the call, so
		// Palette::White must exist by then, not at this point. This is the one draw form callable
		// with no arguments; giving another form defaults for all its parameters would make
		// `line.draw()` ambiguous.
		m.method("const Line& draw(const ColorF& in = Palette::White) const",
			asMETHODPR(Line, draw, (const ColorF&) const, const Line&));
		m.method("const Line& draw(const ColorF& in, const ColorF& in) const",
			asMETHODPR(Line, draw, (const ColorF&, const ColorF&) const, const Line&));
		m.method("const Line& draw(double, const ColorF& in = Palette::White) const",
			asMETHODPR(Line, draw, (double, const ColorF&) const, const Line&));
		m.method("const Line& draw(double, const ColorF& in, const ColorF& in) const",
			asMETHODPR(Line, draw, (double, const ColorF&, const ColorF&) const, const Line&));
		// A named style can be passed directly: in `line.draw(LineStyle::RoundDot, 3.0)` the
		// LineStyleParameters value converts through LineStyle's non-explicit constructor, and the
		// colour falls back to white.
		m.method("const Line& draw(const LineStyle& in, double, const ColorF& in = Palette::White) const",
			asMETHODPR(Line, draw, (const LineStyle&, double, const ColorF&) const, const Line&));
		m.method("const Line& draw(const LineStyle& in, double, const ColorF& in, const ColorF& in) const",
			asMETHODPR(Line, draw, (const LineStyle&, double, const ColorF&, const ColorF&) const, const Line&));
		// A function pointer carries no C++ defaults, so they are repeated in the script text.
		// `line.drawArrow()` therefore means width 1, a head of 5 by 5 and white. The two literals
		// join into one declaration, and the space after the comma belongs to it.
		m.method("const Line& drawArrow(double width = 1.0, const Vec2& in headSize = Vec2(5.0, 5.0), "
				 "const ColorF& in = Palette::White) const",
			asMETHODPR(Line, drawArrow, (double, const Vec2&, const ColorF&) const, const Line&));
		m.method("const Line& drawDoubleHeadedArrow(double width = 1.0, const Vec2& in headSize = Vec2(5.0, 5.0), "
				 "const ColorF& in = Palette::White) const",
			asMETHODPR(Line, drawDoubleHeadedArrow, (double, const Vec2&, const ColorF&) const, const Line&));
	}
}
