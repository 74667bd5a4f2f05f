// Circular and OffsetCircular for scripts: the engine's polar types with their own members bound directly;
// only the constructors are wrappers (they build in memory the script engine owns).
#include <angelscript.h>
#include <cstddef>
#include "engine/geometry2d/Circular.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/script/bindings/TransformBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	void RegisterCircular(asIScriptEngine* engine)
	{
		const ValueMembers m{ engine, "Circular" };
		// The fields are exposed directly, so a script can store any double in r or theta without
		// passing through a check.
		m.property("double r", offsetof(Circular, r));
		m.property("double theta", offsetof(Circular, theta));

		m.constructor("void f(const Circular &in)", asFUNCTION(CopyConstruct<Circular>));
		m.constructor("void f(double r, double theta)", asFUNCTION((ValueConstruct<Circular, double, double>)));
		// Not marked explicit, so a script may pass a Vec2 where a Circular is expected. Together
		// with opImplConv below, conversion works in both directions.
		m.constructor("void f(const Vec2& in)", asFUNCTION((ConvertConstruct<Circular, Vec2>)));

		// operator- names both the negation and the subtraction, and the parameter list in the
		// cast tells them apart. noexcept belongs to the function type since C++17, so an operator
		// that lost it would no longer match here.
		m.method("Vec2 opNeg() const", asMETHODPR(Circular, operator-, () const noexcept, Vec2));
		// The sum is a Vec2, not a Circular: adding a vector leaves the polar form. A script that
		// wants to go on in polar form converts the result back.
		m.method("Vec2 opAdd(Vec2) const", asMETHODPR(Circular, operator+, (Vec2) const noexcept, Vec2));
		m.method("Vec2 opSub(Vec2) const", asMETHODPR(Circular, operator-, (Vec2) const noexcept, Vec2));
		m.method("Circular withR(double) const", asMETHOD(Circular, withR));
		m.method("Circular withTheta(double) const", asMETHOD(Circular, withTheta));
		m.method("Circular rotated(double) const", asMETHOD(Circular, rotated));
		// rotate changes the object and returns a reference, while rotated above is const and
		// returns a new value.
		m.method("Circular& rotate(double)", asMETHOD(Circular, rotate));
		m.method("Float2 toFloat2() const", asMETHOD(Circular, toFloat2));
		// One engine function serves three script names: toVec2, toPosition and opImplConv. The
		// last lets a Circular stand where a Vec2 is expected, without a written call.
		m.method("Vec2 toVec2() const", asMETHOD(Circular, toVec2));
		m.method("Vec2 toPosition() const", asMETHOD(Circular, toVec2));
		m.method("Vec2 opImplConv() const", asMETHOD(Circular, toVec2));
		m.method("Float2 fastToFloat2() const", asMETHOD(Circular, fastToFloat2));
		m.method("Vec2 fastToVec2() const", asMETHOD(Circular, fastToVec2));
		m.method("size_t hash() const", asMETHOD(Circular, hash));
	}

	void RegisterOffsetCircular(asIScriptEngine* engine)
	{
		const ValueMembers m{ engine, "OffsetCircular" };
		m.property("Vec2 center", offsetof(OffsetCircular, center));
		m.property("double r", offsetof(OffsetCircular, r));
		m.property("double theta", offsetof(OffsetCircular, theta));

		m.constructor("void f(const OffsetCircular &in)", asFUNCTION(CopyConstruct<OffsetCircular>));
		// OffsetCircular(v) passes r = 0.0 and theta = 0.0, and OffsetCircular(v, 5.0) passes
		// theta = 0.0. The type of the second argument separates this form from the one with two
		// vectors below.
		m.constructor("void f(const Vec2& in, double r = 0.0, double theta = 0.0)",
			asFUNCTION((ValueConstruct<OffsetCircular, const Vec2&, double, double>)));
		m.constructor("void f(const Vec2& in, const Vec2& in)",
			asFUNCTION((ValueConstruct<OffsetCircular, const Vec2&, const Vec2&>)));

		using C = OffsetCircular;
		// C shortens only the C++ side; the strings still need the full script name. As with
		// Circular, + and - give a plain Vec2.
		m.method("Vec2 opAdd(Vec2) const", asMETHODPR(C, operator+, (Vec2) const noexcept, Vec2));
		m.method("Vec2 opSub(Vec2) const", asMETHODPR(C, operator-, (Vec2) const noexcept, Vec2));
		// Unlike the sums above, the compound forms return the OffsetCircular itself by type, so
		// the value stays in its polar form.
		m.method("OffsetCircular& opAddAssign(Vec2)", asMETHODPR(C, operator+=, (Vec2) noexcept, C&));
		m.method("OffsetCircular& opSubAssign(Vec2)", asMETHODPR(C, operator-=, (Vec2) noexcept, C&));
		// The with functions and movedBy are const and return new values; moveBy, setCenter and
		// setTarget further down are the mutating ones. Names with two overloads use asMETHODPR,
		// and single ones such as withR use asMETHOD.
		m.method("OffsetCircular withCenter(double, double) const",
			asMETHODPR(C, withCenter, (double, double) const noexcept, C));
		m.method("OffsetCircular withCenter(Vec2) const", asMETHODPR(C, withCenter, (Vec2) const noexcept, C));
		m.method("OffsetCircular withR(double) const", asMETHOD(C, withR));
		m.method("OffsetCircular withTheta(double) const", asMETHOD(C, withTheta));
		m.method("OffsetCircular movedBy(double, double) const",
			asMETHODPR(C, movedBy, (double, double) const noexcept, C));
		m.method("OffsetCircular movedBy(Vec2) const", asMETHODPR(C, movedBy, (Vec2) const noexcept, C));
		m.method("OffsetCircular& moveBy(double, double)", asMETHODPR(C, moveBy, (double, double) noexcept, C&));
		m.method("OffsetCircular& moveBy(Vec2)", asMETHODPR(C, moveBy, (Vec2) noexcept, C&));
		m.method("OffsetCircular& setCenter(double, double)", asMETHODPR(C, setCenter, (double, double) noexcept, C&));
		m.method("OffsetCircular& setCenter(Vec2)", asMETHODPR(C, setCenter, (Vec2) noexcept, C&));
		// Only the name separates setTarget from setCenter: the parameter lists and return types
		// are identical, so a mix-up between string and member would build.
		m.method("OffsetCircular& setTarget(double, double)", asMETHODPR(C, setTarget, (double, double) noexcept, C&));
		m.method("OffsetCircular& setTarget(Vec2)", asMETHODPR(C, setTarget, (Vec2) noexcept, C&));
		m.method("OffsetCircular rotated(double) const", asMETHOD(C, rotated));
		m.method("OffsetCircular& rotate(double)", asMETHOD(C, rotate));
		m.method("Float2 toFloat2() const", asMETHOD(C, toFloat2));
		// Again toVec2 stands behind three script names, including the implicit conversion, so a
		// change to it affects all of them at once.
		m.method("Vec2 toVec2() const", asMETHOD(C, toVec2));
		m.method("Vec2 toPosition() const", asMETHOD(C, toVec2));
		m.method("Vec2 opImplConv() const", asMETHOD(C, toVec2));
		m.method("Float2 fastToFloat2() const", asMETHOD(C, fastToFloat2));
		m.method("Vec2 fastToVec2() const", asMETHOD(C, fastToVec2));
		m.method("size_t hash() const", asMETHOD(C, hash));
	}
}
