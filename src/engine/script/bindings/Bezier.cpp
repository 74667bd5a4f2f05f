// TriangleIndex, Bezier2 and Bezier3 for scripts: the engine's types with their own members bound directly (the
// control-point accessors check the index, so a script cannot reach outside the value); the constructors are
// wrappers taking the object last.
#include <angelscript.h>
#include <cstddef>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The members both curves share, in the order of registration; only the shape tests differ.
		template <class Curve>
		void RegisterCurveMembers(const ValueMembers& m)
		{
			// The two p overloads differ only in the trailing const of the parameter list, and
			// that const makes the cast pick the right one. Scripts get the writable reference on
			// a mutable curve and the read-only one on a const curve.
			m.method("Vec2& p(size_t)", asMETHODPR(Curve, p, (size_t), Vec2&));
			m.method("const Vec2& p(size_t) const", asMETHODPR(Curve, p, (size_t) const, const Vec2&));
			// asMETHOD takes the member's address without naming a signature, so it suits only
			// names with a single overload. If the curve gains a second point, getPos or
			// getTangent, its line has to change to asMETHODPR.
			m.method("Vec2 point(size_t) const", asMETHOD(Curve, point));
			m.method("Vec2 getPos(double) const", asMETHOD(Curve, getPos));
			m.method("Vec2 getTangent(double) const", asMETHOD(Curve, getTangent));
			// C++ default arguments are not part of a member pointer's type, so the 24 has to
			// stand in the declaration string. A script call getLineString() reaches the engine as
			// getLineString(24), and getLineString(0.2, 0.8) picks the ranged form below with
			// quality 24.
			m.method("LineString getLineString(int32 quality = 24) const",
				asMETHODPR(Curve, getLineString, (int32) const, LineString));
			m.method("LineString getLineString(double start, double end, int32 quality = 24) const",
				asMETHODPR(Curve, getLineString, (double, double, int32) const, LineString));
			m.method("RectF boundingRect() const", asMETHOD(Curve, boundingRect));
			// size_t is not a built-in script type. The script engine must already know the name
			// when it parses this string, as it must know Vec2, LineString and RectF for the lines
			// above.
			m.method("size_t hash() const", asMETHOD(Curve, hash));
		}

		// The draw declarations come from the caller because each one spells out the curve's own
		// name as its return type, while the strings in RegisterCurveMembers fit both curves
		// unchanged. All three entries are needed: a shorter braced list would still compile and
		// leave a null pointer in the last place.
		template <class Curve>
		void RegisterCurveDraws(const ValueMembers& m, const char* const (&declarations)[3])
		{
			// The order of the array is fixed: colour first, then thickness and colour, then line
			// style, thickness and colour. The compiler checks the member pointers but not the
			// strings, so two swapped entries would build and then pass arguments of the wrong
			// kind.
			m.method(declarations[0], asMETHODPR(Curve, draw, (const ColorF&, int32) const, const Curve&));
			m.method(declarations[1], asMETHODPR(Curve, draw, (double, const ColorF&, int32) const, const Curve&));
			m.method(declarations[2],
				asMETHODPR(Curve, draw, (const LineStyle&, double, const ColorF&, int32) const, const Curve&));
		}
	}

	void RegisterTriangleIndex(asIScriptEngine* engine)
	{
		const ValueMembers m{ engine, "TriangleIndex" };
		// Each property is a byte offset into the native object, so a script reads and writes the
		// field itself with no call in between.
		m.property("uint16 i0", offsetof(TriangleIndex, i0));
		m.property("uint16 i1", offsetof(TriangleIndex, i1));
		m.property("uint16 i2", offsetof(TriangleIndex, i2));
		// An index triple can be created without arguments, and no constructor here takes three
		// indices. A script creates one and then assigns i0, i1 and i2.
		m.constructor("void f()", asFUNCTION(DefaultConstruct<TriangleIndex>));
		m.constructor("void f(const TriangleIndex &in)", asFUNCTION(CopyConstruct<TriangleIndex>));
	}

	void RegisterBezier2(asIScriptEngine* engine)
	{
		const ValueMembers m{ engine, "Bezier2" };
		// The control points can be reached both as named fields and through p(index) from
		// RegisterCurveMembers.
		m.property("Vec2 p0", offsetof(Bezier2, p0));
		m.property("Vec2 p1", offsetof(Bezier2, p1));
		m.property("Vec2 p2", offsetof(Bezier2, p2));
		m.constructor("void f(const Bezier2 &in)", asFUNCTION(CopyConstruct<Bezier2>));
		// The inner parentheses keep the commas of the template argument list from splitting the
		// macro's argument. The reference types must match the "const Vec2& in" parameters,
		// because a by-value Vec2 would be passed in a different way.
		m.constructor("void f(const Vec2& in, const Vec2& in, const Vec2& in)",
			asFUNCTION((ValueConstruct<Bezier2, const Vec2&, const Vec2&, const Vec2&>)));

		RegisterCurveMembers<Bezier2>(m);
		// Each test names its shape twice, in the string for the script and in the cast for C++.
		// Both have to change together, since nothing compares them at build time.
		m.method("bool intersects(const Point& in) const", asMETHODPR(Bezier2, intersects, (const Point&) const, bool));
		m.method("bool intersects(const Vec2& in) const", asMETHODPR(Bezier2, intersects, (const Vec2&) const, bool));
		m.method("bool intersects(const Line& in) const", asMETHODPR(Bezier2, intersects, (const Line&) const, bool));
		m.method("bool intersects(const Rect& in) const", asMETHODPR(Bezier2, intersects, (const Rect&) const, bool));
		m.method("bool intersects(const RectF& in) const", asMETHODPR(Bezier2, intersects, (const RectF&) const, bool));
		m.method(
			"bool intersects(const Circle& in) const", asMETHODPR(Bezier2, intersects, (const Circle&) const, bool));
		m.method(
			"bool intersects(const Ellipse& in) const", asMETHODPR(Bezier2, intersects, (const Ellipse&) const, bool));
		m.method("bool intersects(const Triangle& in) const",
			asMETHODPR(Bezier2, intersects, (const Triangle&) const, bool));
		m.method("bool intersects(const Quad& in) const", asMETHODPR(Bezier2, intersects, (const Quad&) const, bool));
		// Only the colour and the quality have defaults. The thickness is required in the second
		// form, so draw() can mean only the first. The script engine keeps a default as text and
		// compiles it for a call that omits the argument, so Palette::White must be a name scripts
		// can resolve.
		RegisterCurveDraws<Bezier2>(m,
			{ "const Bezier2& draw(const ColorF& in = Palette::White, int32 quality = 24) const",
				"const Bezier2& draw(double, const ColorF& in = Palette::White, int32 quality = 24) const",
				"const Bezier2& draw(const LineStyle& in, double, const ColorF& in = Palette::White, int32 quality = 24) "
				"const" });
	}

	void RegisterBezier3(asIScriptEngine* engine)
	{
		const ValueMembers m{ engine, "Bezier3" };
		m.property("Vec2 p0", offsetof(Bezier3, p0));
		m.property("Vec2 p1", offsetof(Bezier3, p1));
		m.property("Vec2 p2", offsetof(Bezier3, p2));
		// The fourth control point is what sets this layout apart from Bezier2, and the
		// constructor below takes four points to match.
		m.property("Vec2 p3", offsetof(Bezier3, p3));
		m.constructor("void f(const Bezier3 &in)", asFUNCTION(CopyConstruct<Bezier3>));
		m.constructor("void f(const Vec2& in, const Vec2& in, const Vec2& in, const Vec2& in)",
			asFUNCTION((ValueConstruct<Bezier3, const Vec2&, const Vec2&, const Vec2&, const Vec2&>)));

		RegisterCurveMembers<Bezier3>(m);
		// The cubic curve registers three shape tests, against Line, Circle and Ellipse, where
		// Bezier2 has nine. A script that moves from one curve type to the other can therefore
		// lose an overload it used.
		m.method("bool intersects(const Line& in) const", asMETHODPR(Bezier3, intersects, (const Line&) const, bool));
		m.method(
			"bool intersects(const Circle& in) const", asMETHODPR(Bezier3, intersects, (const Circle&) const, bool));
		m.method(
			"bool intersects(const Ellipse& in) const", asMETHODPR(Bezier3, intersects, (const Ellipse&) const, bool));
		// The same order as for Bezier2: colour, thickness, line style. The returned type in each
		// string must name Bezier3, as the cast inside the template does.
		RegisterCurveDraws<Bezier3>(m,
			{ "const Bezier3& draw(const ColorF& in = Palette::White, int32 quality = 24) const",
				"const Bezier3& draw(double, const ColorF& in = Palette::White, int32 quality = 24) const",
				"const Bezier3& draw(const LineStyle& in, double, const ColorF& in = Palette::White, int32 quality = 24) "
				"const" });
	}
}
