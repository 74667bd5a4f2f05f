// Point, Vec2 and Float2 for scripts: the engine's own operations bound directly, with wrappers only where the
// script form differs (scalar on the left, ==, the list constructors, and Point's integer division, which must
// raise a script exception rather than a processor trap on a zero divisor).
#include <angelscript.h>
#include <cstddef>
#include <string>
#include <type_traits>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The text the script language itself raises for an integer 1 / 0.
		constexpr const char* DivideByZero = "Divide by zero";

		/// The value type's registration calls, with the list constructors and the namespace functions.
		struct Members : ValueMembers
		{
			// Binds script initialisers such as {1, 2}. The engine passes a pointer to a buffer
			// holding the listed values, and the memory to construct in comes last. The braces in
			// the declaration fix the buffer's layout, so their element type and count must match
			// the template arguments of the function given as f; a mismatch would read the buffer
			// wrongly without any compile error.
			void listConstructor(const char* declaration, const asSFuncPtr& f) const
			{
				engine->RegisterObjectBehaviour(type, asBEHAVE_LIST_CONSTRUCT, declaration, f, asCALL_CDECL_OBJLAST);
			}

			// Registers into whatever default namespace the engine holds at that moment. The
			// namespace is not set here, so the caller must set it to the type's name before its
			// first call and set it again after its last.
			void function(const char* declaration, const asSFuncPtr& f) const
			{
				engine->RegisterGlobalFunction(declaration, f, asCALL_CDECL);
			}
		};

		/// "T opMul_r(S) const": the scalar on the left.
		template <class Result, class Scalar, class Type>
		Result ScalarTimes(const Scalar s, const Type* self)
		{
			// For 2 * v the script compiler looks for opMul_r on the right-hand object, which
			// arrives here as the last parameter, after the script's argument. Result is a
			// separate template parameter because it can differ from Type: a Point times a double
			// gives a Vec2.
			return (s * *self);
		}

		// ---- Point's integer division ----

		Point PointDivInt(const int32 n, const Point* self)
		{
			// The test must come before the division, because an integer division by zero in C++
			// is undefined and stops the process on x86. Raising the script exception does not
			// leave this function, so it still has to return something; the unchanged Point serves
			// as that value. Point(7, 4) / 0 raises the exception and returns (7, 4).
			if (n == 0)
			{
				SetScriptException(DivideByZero);
				return *self;
			}
			return (*self / n);
		}

		// Divides by a Point under the same rule as the int32 form. The divisor comes by
		// reference, matching the "const Point&in" of its declaration.
		Point PointDivPoint(const Point& p, const Point* self)
		{
			// One zero component is enough to refuse the whole division: (6, 4) / (3, 0) raises
			// the exception although x alone could be divided, so no half-computed Point comes
			// back.
			if ((p.x == 0) || (p.y == 0))
			{
				SetScriptException(DivideByZero);
				return *self;
			}
			return (*self / p);
		}

		// The compound form returns a reference to the object itself, as the script's "Point&"
		// result requires, so it must not return a local copy. On a zero divisor it returns before
		// the division, which leaves the object as it was.
		Point& PointDivAssignInt(const int32 n, Point* self)
		{
			if (n == 0)
			{
				SetScriptException(DivideByZero);
				return *self;
			}
			return (*self /= n);
		}

		/// The 12 point-containment tests, each the type's own `intersects` overload.
		template <class Type>
		void RegisterIntersects(const Members& m)
		{
			// asMETHODPR picks the overload by its exact parameter type, so the C++ signature and
			// the script declaration must name the same shape. The engine has to know every type
			// named in this list before it runs, since a declaration with an unknown type name is
			// rejected. The declarations are plain literals that do not pass through FloatTwin, so
			// they read the same for Point, Vec2 and Float2.
			m.method(
				"bool intersects(const Point& in) const", asMETHODPR(Type, intersects, (const Point&) const, bool));
			m.method("bool intersects(const Vec2& in) const", asMETHODPR(Type, intersects, (const Vec2&) const, bool));
			m.method("bool intersects(const Line& in) const", asMETHODPR(Type, intersects, (const Line&) const, bool));
			m.method(
				"bool intersects(const Bezier2& in) const", asMETHODPR(Type, intersects, (const Bezier2&) const, bool));
			m.method("bool intersects(const Rect& in) const", asMETHODPR(Type, intersects, (const Rect&) const, bool));
			m.method(
				"bool intersects(const RectF& in) const", asMETHODPR(Type, intersects, (const RectF&) const, bool));
			m.method(
				"bool intersects(const Circle& in) const", asMETHODPR(Type, intersects, (const Circle&) const, bool));
			m.method(
				"bool intersects(const Ellipse& in) const", asMETHODPR(Type, intersects, (const Ellipse&) const, bool));
			m.method("bool intersects(const Triangle& in) const",
				asMETHODPR(Type, intersects, (const Triangle&) const, bool));
			m.method("bool intersects(const Quad& in) const", asMETHODPR(Type, intersects, (const Quad&) const, bool));
			m.method("bool intersects(const RoundRect& in) const",
				asMETHODPR(Type, intersects, (const RoundRect&) const, bool));
			m.method(
				"bool intersects(const Polygon& in) const", asMETHODPR(Type, intersects, (const Polygon&) const, bool));
		}

		/// A Float2 declaration from its Vec2 twin: the type names exchanged and float for double.
		[[nodiscard]] std::string FloatTwin(std::string declaration)
		{
			// Replaces every occurrence in place. The search resumes behind the inserted text, so
			// a replacement is not scanned again and the loop ends even if the new text contained
			// the old one.
			const auto replaceAll = [&declaration](const std::string& from, const std::string& to) {
				for (std::size_t at = declaration.find(from); at != std::string::npos;
					 at = declaration.find(from, at + to.size()))
				{
					declaration.replace(at, from.size(), to);
				}
			};
			// The three replacements do not disturb each other, as none of the inserted names
			// contains a later search text. "Vec2 lerp(Vec2, double) const" becomes "Float2
			// lerp(Float2, float) const", and "Vec3 xy0() const" becomes "Float3 xy0() const".
			// This is plain text replacement: a declaration that must keep double or Vec2 in both
			// types has to bypass it.
			replaceAll("Vec2", "Float2");
			replaceAll("Vec3", "Float3");
			replaceAll("double", "float");
			return declaration;
		}

		/// The one registration sequence of Vec2 (Scalar double) and Float2 (Scalar float). Declarations are
		/// written in their Vec2 form; `d` turns them into the type's own.
		template <class V, class S, class Twin>
		void RegisterVector(asIScriptEngine* engine, const char* type, const char* twinConstructor)
		{
			const bool isFloat = std::is_same_v<S, float>;
			std::string text;
			// Returns a pointer into the shared `text`, which the next call overwrites. Use it at
			// most once in a registration call and do not keep the pointer; two uses in one
			// argument list would leave the first one pointing at changed or freed memory.
			const auto d = [&](const char* declaration) -> const char* {
				text = isFloat ? FloatTwin(declaration) : std::string{ declaration };
				return text.c_str();
			};
			const Members m{ engine, type };

			// The script reads and writes the fields directly at these byte offsets, so the
			// declared type must have the width of the C++ member: double for Vec2, float for
			// Float2. Taking offsetof keeps the offsets right if the layout of V changes.
			m.property(d("double x"), static_cast<int>(offsetof(V, x)));
			m.property(d("double y"), static_cast<int>(offsetof(V, y)));

			m.constructor(d("void f(const Vec2& in)"), asFUNCTION(CopyConstruct<V>));
			// The extra parentheses around the template name are needed: the preprocessor would
			// otherwise split asFUNCTION's argument at the commas between the template arguments.
			m.constructor(d("void f(double x, double y)"), asFUNCTION((ValueConstruct<V, S, S>)));
			m.constructor("void f(const Point& in)", asFUNCTION((ConvertConstruct<V, Point>)));
			// The conversion from the other precision comes in ready-made instead of through `d`.
			// For Float2 the text is "void f(const Vec2& in)", and `d` would turn that into "void
			// f(const Float2& in)", a second declaration of the copy constructor above.
			m.constructor(twinConstructor, asFUNCTION((ConvertConstruct<V, Twin>)));
			m.listConstructor(
				d("void f(const double& in) {double, double}"), asFUNCTION((FixedListConstruct<V, S, 2>)));

			m.method(d("double elem(size_t) const"), asMETHOD(V, elem));

			// The operators take and return V by value through native calls. Two doubles make 16
			// bytes, so a Vec2 does not exceed the size above which Vectors3D4D.cpp has to switch
			// its by-value members to the generic convention.
			m.method(d("Vec2 opNeg() const"), asMETHODPR(V, operator-, () const, V));
			m.method(d("Vec2 opAdd(Vec2) const"), asMETHODPR(V, operator+, (V) const, V));
			m.method(d("Vec2 opSub(Vec2) const"), asMETHODPR(V, operator-, (V) const, V));
			m.method(d("Vec2 opMul(double) const"), asMETHODPR(V, operator*, (S) const, V));
			m.method(d("Vec2 opMul(Vec2) const"), asMETHODPR(V, operator*, (V) const, V));
			m.method(d("Vec2 opDiv(double) const"), asMETHODPR(V, operator/, (S) const, V));
			m.method(d("Vec2 opDiv(Vec2) const"), asMETHODPR(V, operator/, (V) const, V));
			m.wrapper(d("Vec2 opMul_r(double) const"), asFUNCTION((ScalarTimes<V, S, V>)));

			m.method(d("Vec2& opAddAssign(Vec2)"), asMETHODPR(V, operator+=, (V), V&));
			m.method(d("Vec2& opSubAssign(Vec2)"), asMETHODPR(V, operator-=, (V), V&));
			m.method(d("Vec2& opMulAssign(double)"), asMETHODPR(V, operator*=, (S), V&));
			m.method(d("Vec2& opMulAssign(Vec2)"), asMETHODPR(V, operator*=, (V), V&));
			m.method(d("Vec2& opDivAssign(double)"), asMETHODPR(V, operator/=, (S), V&));
			m.method(d("Vec2& opDivAssign(Vec2)"), asMETHODPR(V, operator/=, (V), V&));

			// The script compiler uses opEquals for both == and !=, so no separate function is
			// needed for inequality. The compared members are spelled out as template arguments,
			// and a member left out of that list would not take part in the comparison.
			m.wrapper(d("bool opEquals(const Vec2& in) const"), asFUNCTION((MemberwiseEquals<V, &V::x, &V::y>)));
			m.method(d("bool epsilonEquals(Vec2, double) const"), asMETHOD(V, epsilonEquals));
			m.method(d("bool hasSameDirection(Vec2) const"), asMETHOD(V, hasSameDirection));
			m.method(d("bool hasOppositeDirection(Vec2) const"), asMETHOD(V, hasOppositeDirection));
			m.method(d("bool isZero() const"), asMETHOD(V, isZero));
			m.method(d("bool hasNaN() const"), asMETHOD(V, hasNaN));
			m.method(d("double minComponent() const"), asMETHOD(V, minComponent));
			m.method(d("double maxComponent() const"), asMETHOD(V, maxComponent));

			// asMETHOD works only while the C++ name has a single overload, because it takes the
			// member's address without a signature. If the engine type gains a second overload of
			// such a name, the line must change to asMETHODPR, as the two forms of `set` already
			// do.
			m.method(d("void clear()"), asMETHOD(V, clear));
			m.method(d("Vec2 withX(double) const"), asMETHOD(V, withX));
			m.method(d("Vec2 withY(double) const"), asMETHOD(V, withY));
			m.method(d("Vec2& set(double, double)"), asMETHODPR(V, set, (S, S), V&));
			m.method(d("Vec2& set(Vec2)"), asMETHODPR(V, set, (V), V&));
			m.method(d("Vec2 movedBy(double, double) const"), asMETHODPR(V, movedBy, (S, S) const, V));
			m.method(d("Vec2 movedBy(Vec2) const"), asMETHODPR(V, movedBy, (V) const, V));
			m.method(d("Vec2& moveBy(double, double)"), asMETHODPR(V, moveBy, (S, S), V&));
			m.method(d("Vec2& moveBy(Vec2)"), asMETHODPR(V, moveBy, (V), V&));
			m.method(d("Vec2 clamped(const RectF& in) const"), asMETHOD(V, clamped));
			m.method(d("Vec2& clamp(const RectF& in)"), asMETHOD(V, clamp));

			m.method(d("double dot(Vec2) const"), asMETHOD(V, dot));
			m.method(d("double cross(Vec2) const"), asMETHOD(V, cross));
			m.method(d("double length() const"), asMETHOD(V, length));
			m.method(d("double lengthSq() const"), asMETHOD(V, lengthSq));
			m.method(d("double invLength() const"), asMETHOD(V, invLength));
			m.method(d("double manhattanLength() const"), asMETHOD(V, manhattanLength));
			m.method(d("double manhattanDistanceFrom(double, double) const"),
				asMETHODPR(V, manhattanDistanceFrom, (S, S) const, S));
			m.method(d("double manhattanDistanceFrom(Vec2) const"), asMETHODPR(V, manhattanDistanceFrom, (V) const, S));
			m.method(d("double distanceFrom(double x, double y) const"), asMETHODPR(V, distanceFrom, (S, S) const, S));
			m.method(d("double distanceFrom(Vec2) const"), asMETHODPR(V, distanceFrom, (V) const, S));
			m.method(
				d("double distanceFromSq(double x, double y) const"), asMETHODPR(V, distanceFromSq, (S, S) const, S));
			m.method(d("double distanceFromSq(Vec2) const"), asMETHODPR(V, distanceFromSq, (V) const, S));

			// The members come in pairs. The const form returns a changed copy, while the form
			// returning "Vec2&" changes the object and returns it for chaining; the const in the
			// declaration is what allows the first on a read-only object, so it must match the C++
			// member.
			m.method(d("Vec2 withLength(double) const"), asMETHOD(V, withLength));
			m.method(d("Vec2& setLength(double)"), asMETHOD(V, setLength));
			m.method(d("Vec2 limitLength(double) const"), asMETHOD(V, limitLength));
			m.method(d("Vec2& limitLengthSelf(double)"), asMETHOD(V, limitLengthSelf));
			m.method(d("Vec2 normalized() const"), asMETHOD(V, normalized));
			m.method(d("Vec2& normalize()"), asMETHOD(V, normalize));

			m.method(d("Vec2 rotated(double) const"), asMETHOD(V, rotated));
			m.method(d("Vec2& rotate(double)"), asMETHOD(V, rotate));
			m.method(d("Vec2 rotatedAt(Vec2, double) const"), asMETHOD(V, rotatedAt));
			m.method(d("Vec2& rotateAt(Vec2, double)"), asMETHOD(V, rotateAt));
			m.method(d("double getAngle() const"), asMETHODPR(V, getAngle, () const, S));
			m.method(d("double getAngle(Vec2) const"), asMETHODPR(V, getAngle, (V) const, S));
			m.method(d("Vec2 getPerpendicularCW() const"), asMETHOD(V, getPerpendicularCW));
			m.method(d("Vec2 getPerpendicularCCW() const"), asMETHOD(V, getPerpendicularCCW));
			m.method(d("Vec2 getMidpoint(Vec2) const"), asMETHOD(V, getMidpoint));
			m.method(d("Vec2 projection(Vec2) const"), asMETHOD(V, projection));
			m.method(
				d("Vec2 getPointByAngleAndDistance(double, double) const"), asMETHOD(V, getPointByAngleAndDistance));
			m.method(d("Vec2 lerp(Vec2, double) const"), asMETHOD(V, lerp));

			m.method("Point asPoint() const", asMETHOD(V, asPoint));
			// The radius stays double in both twins.
			m.method("Circle asCircle(double) const", asMETHOD(V, asCircle));

			// Neither twin has a Float2 overload: a Float2 argument is tested as a Vec2.
			RegisterIntersects<V>(m);

			// size_t is not a built-in type name of the script language, so the engine must have
			// it registered under that name before this line and before `elem` above.
			m.method("size_t hash() const", asMETHOD(V, hash));

			m.method(d("Vec2 xx() const"), asMETHOD(V, xx));
			m.method(d("Vec2 xy() const"), asMETHOD(V, xy));
			m.method(d("Vec2 yx() const"), asMETHOD(V, yx));
			m.method(d("Vec2 yy() const"), asMETHOD(V, yy));
			m.method(d("Vec2 x0() const"), asMETHOD(V, x0));
			m.method(d("Vec2 y0() const"), asMETHOD(V, y0));
			// The one declaration here that names a three-component type, and the reason why
			// FloatTwin exchanges Vec3 as well. Vec3 or Float3 must therefore be known to the
			// engine already.
			m.method(d("Vec3 xy0() const"), asMETHOD(V, xy0));

			// From here on, the functions land in a namespace named after the type, so scripts
			// call Vec2::Zero() or Float2::Zero(). The methods above do not depend on it, as they
			// are registered on the type itself.
			engine->SetDefaultNamespace(type);
			m.function(d("Vec2 Zero()"), asFUNCTION(V::Zero));
			m.function(d("Vec2 One()"), asFUNCTION(V::One));
			// The default value has to stand in the script declaration: a function pointer carries
			// no default arguments of its C++ function. The script compiler supplies the 1 when a
			// script calls All() without an argument.
			m.function(d("Vec2 All(double value = 1)"), asFUNCTION(V::All));
			m.function(d("Vec2 UnitX()"), asFUNCTION(V::UnitX));
			m.function(d("Vec2 UnitY()"), asFUNCTION(V::UnitY));
			m.function(d("Vec2 Left(double length = 1)"), asFUNCTION(V::Left));
			m.function(d("Vec2 Right(double length = 1)"), asFUNCTION(V::Right));
			m.function(d("Vec2 Up(double length = 1)"), asFUNCTION(V::Up));
			m.function(d("Vec2 Down(double length = 1)"), asFUNCTION(V::Down));
			m.function(d("Vec2 AnchorCenter()"), asFUNCTION(V::AnchorCenter));
			m.function(d("Vec2 AnchorTopLeft()"), asFUNCTION(V::AnchorTopLeft));
			m.function(d("Vec2 AnchorTopCenter()"), asFUNCTION(V::AnchorTopCenter));
			m.function(d("Vec2 AnchorTopRight()"), asFUNCTION(V::AnchorTopRight));
			m.function(d("Vec2 AnchorRightCenter()"), asFUNCTION(V::AnchorRightCenter));
			m.function(d("Vec2 AnchorBottomRight()"), asFUNCTION(V::AnchorBottomRight));
			m.function(d("Vec2 AnchorBottomCenter()"), asFUNCTION(V::AnchorBottomCenter));
			m.function(d("Vec2 AnchorBottomLeft()"), asFUNCTION(V::AnchorBottomLeft));
			m.function(d("Vec2 AnchorLeftCenter()"), asFUNCTION(V::AnchorLeftCenter));
			// The namespace is engine-wide state and outlasts this function. Without this second
			// call, whatever is registered next would still go under the type's name.
			engine->SetDefaultNamespace("");
		}
	}

	void RegisterPoint(asIScriptEngine* engine)
	{
		// Point has its own list rather than a place in RegisterVector, because the result type of
		// its members depends on the operand: Point with Point stays Point, with Float2 it gives
		// Float2 and with Vec2 it gives Vec2. Those two types, Circle and the shapes of
		// RegisterIntersects must be known to the engine first.
		const Members m{ engine, "Point" };
		m.property("int32 x", static_cast<int>(offsetof(Point, x)));
		m.property("int32 y", static_cast<int>(offsetof(Point, y)));

		m.constructor("void f(const Point& in)", asFUNCTION(CopyConstruct<Point>));
		m.constructor("void f(int32 x, int32 y)", asFUNCTION((ValueConstruct<Point, int32, int32>)));
		m.listConstructor("void f(const int32& in) {int32, int32}", asFUNCTION((FixedListConstruct<Point, int32, 2>)));

		m.method("int32 elem(size_t) const", asMETHOD(Point, elem));
		m.method("Point opNeg() const", asMETHODPR(Point, operator-, () const, Point));
		// The member pointer is a template argument, and the static_cast selects one of three
		// operator+ overloads. The C++ member takes its operand by value while the script
		// declaration says "const Point&in"; fastMethod bridges the two, so do not hand such a
		// declaration to plain `method`, which would receive a reference where the C++ code
		// expects a value.
		m.fastMethod<static_cast<Point (Point::*)(Point) const>(&Point::operator+)>(
			"Point opAdd(const Point&in) const");
		m.fastMethod<static_cast<Point (Point::*)(Point) const>(&Point::operator-)>(
			"Point opSub(const Point&in) const");
		m.fastMethod<static_cast<Float2 (Point::*)(Float2) const>(&Point::operator+)>(
			"Float2 opAdd(const Float2&in) const");
		m.fastMethod<static_cast<Float2 (Point::*)(Float2) const>(&Point::operator-)>(
			"Float2 opSub(const Float2&in) const");
		m.fastMethod<static_cast<Vec2 (Point::*)(Vec2) const>(&Point::operator+)>("Vec2 opAdd(const Vec2&in) const");
		m.fastMethod<static_cast<Vec2 (Point::*)(Vec2) const>(&Point::operator-)>("Vec2 opSub(const Vec2&in) const");

		// The scalar's type decides the result: p * 2 is a Point, p * 0.5f a Float2 and p * 0.5 a
		// Vec2. Dropping the float or double form would leave scripts with a conversion to int32
		// and the loss of the fraction.
		m.method("Point opMul(int32) const", asMETHODPR(Point, operator*, (int32) const, Point));
		m.method("Float2 opMul(float) const", asMETHODPR(Point, operator*, (float) const, Float2));
		m.method("Vec2 opMul(double) const", asMETHODPR(Point, operator*, (double) const, Vec2));
		m.fastMethod<static_cast<Point (Point::*)(Point) const>(&Point::operator*)>(
			"Point opMul(const Point&in) const");
		m.fastMethod<static_cast<Float2 (Point::*)(Float2) const>(&Point::operator*)>(
			"Float2 opMul(const Float2&in) const");
		m.fastMethod<static_cast<Vec2 (Point::*)(Vec2) const>(&Point::operator*)>("Vec2 opMul(const Vec2&in) const");
		m.wrapper("Point opMul_r(int32) const", asFUNCTION((ScalarTimes<Point, int32, Point>)));
		m.wrapper("Float2 opMul_r(float) const", asFUNCTION((ScalarTimes<Float2, float, Point>)));
		m.wrapper("Vec2 opMul_r(double) const", asFUNCTION((ScalarTimes<Vec2, double, Point>)));

		// The two integer divisions go through the checking functions above. The float and double
		// forms are bound directly, because a floating-point division by zero gives an infinity or
		// a NaN instead of a processor trap.
		m.wrapper("Point opDiv(int32) const", asFUNCTION(PointDivInt));
		m.method("Float2 opDiv(float) const", asMETHODPR(Point, operator/, (float) const, Float2));
		m.method("Vec2 opDiv(double) const", asMETHODPR(Point, operator/, (double) const, Vec2));
		m.fastWrapper<PointDivPoint>("Point opDiv(const Point&in) const");
		m.fastMethod<static_cast<Float2 (Point::*)(Float2) const>(&Point::operator/)>(
			"Float2 opDiv(const Float2&in) const");
		m.fastMethod<static_cast<Vec2 (Point::*)(Vec2) const>(&Point::operator/)>("Vec2 opDiv(const Vec2&in) const");

		// Compound assignment takes a Point or an int32 here and no floating-point operand, since
		// the result has to fit back into the int32 fields.
		m.method("Point& opAddAssign(Point)", asMETHODPR(Point, operator+=, (Point), Point&));
		m.method("Point& opSubAssign(Point)", asMETHODPR(Point, operator-=, (Point), Point&));
		m.method("Point& opMulAssign(int32)", asMETHODPR(Point, operator*=, (int32), Point&));
		m.wrapper("Point& opDivAssign(int32)", asFUNCTION(PointDivAssignInt));
		m.wrapper("bool opEquals(const Point& in) const", asFUNCTION((MemberwiseEquals<Point, &Point::x, &Point::y>)));

		m.method("bool isZero() const", asMETHOD(Point, isZero));
		m.method("int32 minComponent() const", asMETHOD(Point, minComponent));
		m.method("int32 maxComponent() const", asMETHOD(Point, maxComponent));
		m.method("void clear()", asMETHOD(Point, clear));
		m.method("Point withX(int32) const", asMETHOD(Point, withX));
		m.method("Point withY(int32) const", asMETHOD(Point, withY));
		m.method("Point& set(int32, int32)", asMETHODPR(Point, set, (int32, int32), Point&));
		m.method("Point& set(Point)", asMETHODPR(Point, set, (Point), Point&));

		m.method("Point movedBy(int32, int32) const", asMETHODPR(Point, movedBy, (int32, int32) const, Point));
		m.fastMethod<static_cast<Point (Point::*)(Point) const>(&Point::movedBy)>(
			"Point movedBy(const Point&in) const");
		m.fastMethod<static_cast<Float2 (Point::*)(Float2) const>(&Point::movedBy)>(
			"Float2 movedBy(const Float2&in) const");
		m.fastMethod<static_cast<Vec2 (Point::*)(Vec2) const>(&Point::movedBy)>("Vec2 movedBy(const Vec2&in) const");
		m.method("Point& moveBy(int32, int32)", asMETHODPR(Point, moveBy, (int32, int32), Point&));
		m.method("Point& moveBy(Point)", asMETHODPR(Point, moveBy, (Point), Point&));

		m.method("double length() const", asMETHOD(Point, length));
		m.method("double lengthSq() const", asMETHOD(Point, lengthSq));
		m.method("int32 manhattanLength() const", asMETHOD(Point, manhattanLength));
		m.method("int32 manhattanDistanceFrom(int32, int32) const",
			asMETHODPR(Point, manhattanDistanceFrom, (int32, int32) const, int32));
		m.method(
			"int32 manhattanDistanceFrom(Point) const", asMETHODPR(Point, manhattanDistanceFrom, (Point) const, int32));
		m.method("double distanceFrom(double, double) const",
			asMETHODPR(Point, distanceFrom, (double, double) const, double));
		m.fastMethod<static_cast<double (Point::*)(Point) const>(&Point::distanceFrom)>(
			"double distanceFrom(const Point&in) const");
		m.fastMethod<static_cast<double (Point::*)(Float2) const>(&Point::distanceFrom)>(
			"double distanceFrom(const Float2&in) const");
		m.fastMethod<static_cast<double (Point::*)(Vec2) const>(&Point::distanceFrom)>(
			"double distanceFrom(const Vec2&in) const");
		m.method("double distanceFromSq(double, double) const",
			asMETHODPR(Point, distanceFromSq, (double, double) const, double));
		m.fastMethod<static_cast<double (Point::*)(Point) const>(&Point::distanceFromSq)>(
			"double distanceFromSq(const Point&in) const");
		m.fastMethod<static_cast<double (Point::*)(Float2) const>(&Point::distanceFromSq)>(
			"double distanceFromSq(const Float2&in) const");
		m.fastMethod<static_cast<double (Point::*)(Vec2) const>(&Point::distanceFromSq)>(
			"double distanceFromSq(const Vec2&in) const");
		m.method("int32 area() const", asMETHOD(Point, area));

		m.method("double getAngle() const", asMETHODPR(Point, getAngle, () const, double));
		m.fastMethod<static_cast<float (Point::*)(Float2) const>(&Point::getAngle)>(
			"float getAngle(const Float2&in) const");
		m.fastMethod<static_cast<double (Point::*)(Vec2) const>(&Point::getAngle)>(
			"double getAngle(const Vec2&in) const");
		m.method("Point getPerpendicularCW() const", asMETHOD(Point, getPerpendicularCW));
		m.method("Point getPerpendicularCCW() const", asMETHOD(Point, getPerpendicularCCW));
		// Between two Points the result is a Vec2, so that a half survives: the middle between x =
		// 0 and x = 1 is 0.5, which a Point cannot hold.
		m.fastMethod<static_cast<Vec2 (Point::*)(Point) const>(&Point::getMidpoint)>(
			"Vec2 getMidpoint(const Point&in) const");
		m.fastMethod<static_cast<Float2 (Point::*)(Float2) const>(&Point::getMidpoint)>(
			"Float2 getMidpoint(const Float2&in) const");
		m.fastMethod<static_cast<Vec2 (Point::*)(Vec2) const>(&Point::getMidpoint)>(
			"Vec2 getMidpoint(const Vec2&in) const");
		m.method("Vec2 getPointByAngleAndDistance(double, double) const", asMETHOD(Point, getPointByAngleAndDistance));
		m.fastMethod<static_cast<Vec2 (Point::*)(Point, double) const>(&Point::lerp)>(
			"Vec2 lerp(const Point&in, double) const");
		// The factor is a double even in the Float2 form, unlike Float2's own `lerp`, whose factor
		// is a float. The cast must repeat exactly this signature or it does not compile.
		m.fastMethod<static_cast<Float2 (Point::*)(Float2, double) const>(&Point::lerp)>(
			"Float2 lerp(const Float2&in, double) const");
		m.fastMethod<static_cast<Vec2 (Point::*)(Vec2, double) const>(&Point::lerp)>(
			"Vec2 lerp(const Vec2&in, double) const");

		m.method("Circle asCircle(double) const", asMETHOD(Point, asCircle));

		RegisterIntersects<Point>(m);

		// These mouse queries are registered for Point only; RegisterVector has no counterpart.
		// They take no arguments, so a script supplies just the position.
		m.method("bool leftClicked() const", asMETHOD(Point, leftClicked));
		m.method("bool leftPressed() const", asMETHOD(Point, leftPressed));
		m.method("bool leftReleased() const", asMETHOD(Point, leftReleased));
		m.method("bool rightClicked() const", asMETHOD(Point, rightClicked));
		m.method("bool rightPressed() const", asMETHOD(Point, rightPressed));
		m.method("bool rightReleased() const", asMETHOD(Point, rightReleased));
		m.method("bool mouseOver() const", asMETHOD(Point, mouseOver));

		m.method("size_t hash() const", asMETHOD(Point, hash));

		// The swizzles return new Points by value, so assigning to the result of yx() does not
		// change the original.
		m.method("Point xx() const", asMETHOD(Point, xx));
		m.method("Point xy() const", asMETHOD(Point, xy));
		m.method("Point yx() const", asMETHOD(Point, yx));
		m.method("Point yy() const", asMETHOD(Point, yy));
		m.method("Point x0() const", asMETHOD(Point, x0));
		m.method("Point y0() const", asMETHOD(Point, y0));

		engine->SetDefaultNamespace("Point");
		m.function("Point Zero()", asFUNCTION(Point::Zero));
		m.function("Point One()", asFUNCTION(Point::One));
		m.function("Point All(int32 value = 1)", asFUNCTION(Point::All));
		m.function("Point UnitX()", asFUNCTION(Point::UnitX));
		m.function("Point UnitY()", asFUNCTION(Point::UnitY));
		m.function("Point Left(int32 length = 1)", asFUNCTION(Point::Left));
		m.function("Point Right(int32 length = 1)", asFUNCTION(Point::Right));
		m.function("Point Up(int32 length = 1)", asFUNCTION(Point::Up));
		m.function("Point Down(int32 length = 1)", asFUNCTION(Point::Down));
		engine->SetDefaultNamespace("");
	}

	void RegisterVec2(asIScriptEngine* engine)
	{
		// The template arguments are the type, its scalar and its twin of the other precision; the
		// last argument declares the conversion from that twin. The name, the scalar and the twin
		// must fit together, because nothing checks the declaration text against the template
		// arguments.
		RegisterVector<Vec2, double, Float2>(engine, "Vec2", "void f(const Float2& in)");
	}

	void RegisterFloat2(asIScriptEngine* engine)
	{
		RegisterVector<Float2, float, Vec2>(engine, "Float2", "void f(const Vec2& in)");
	}
}
