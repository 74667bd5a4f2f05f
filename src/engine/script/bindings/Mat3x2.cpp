// Mat3x2 for scripts: the engine's affine matrix with its own members and static constructors bound directly;
// the constructors and == are wrappers taking the object last.
#include <angelscript.h>
#include <cstddef>
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	// The type's own members come first, then the static constructors as global functions in a
	// namespace of the same name. Float2, Vec2 and Point must be known to the engine before this
	// runs, because the declarations name them.
	void RegisterMat3x2(asIScriptEngine* engine)
	{
		using M = Mat3x2;
		const ValueMembers m{ engine, "Mat3x2" };
		m.property("float _11", offsetof(M, _11));
		m.property("float _12", offsetof(M, _12));
		m.property("float _21", offsetof(M, _21));
		m.property("float _22", offsetof(M, _22));
		m.property("float _31", offsetof(M, _31));
		m.property("float _32", offsetof(M, _32));

		m.constructor("void f(const Mat3x2 &in)", asFUNCTION(CopyConstruct<M>));
		m.constructor("void f(float, float, float, float, float, float)",
			asFUNCTION((ValueConstruct<M, float, float, float, float, float, float>)));

		// The member pointers list the fields to compare, so a field added to the matrix has to be
		// added here as well.
		m.wrapper("bool opEquals(const Mat3x2& in) const",
			asFUNCTION((MemberwiseEquals<M, &M::_11, &M::_12, &M::_21, &M::_22, &M::_31, &M::_32>)));
		// noexcept is part of the type the overload is cast to, so these lines stop compiling if
		// the engine's member loses it.
		m.method("Mat3x2 translated(Float2) const", asMETHODPR(M, translated, (Float2) const noexcept, M));
		m.method("Mat3x2 translated(double, double) const", asMETHODPR(M, translated, (double, double) const noexcept, M));
		// The centre defaults to the origin, so `m.scaled(2.0)` scales about (0, 0). With two
		// numbers, `m.scaled(2.0, 3.0)` matches the (double, double) form exactly, and the second
		// number is not taken as a centre.
		m.method("Mat3x2 scaled(double, Float2 center = Float2(0, 0)) const",
			asMETHODPR(M, scaled, (double, Float2) const noexcept, M));
		m.method("Mat3x2 scaled(Float2, Float2 center = Float2(0, 0)) const",
			asMETHODPR(M, scaled, (Float2, Float2) const noexcept, M));
		m.method("Mat3x2 scaled(double, double, Float2 center = Float2(0, 0)) const",
			asMETHODPR(M, scaled, (double, double, Float2) const noexcept, M));
		// asMETHOD gives no signature and so works only while the engine has a single `rotated`. A
		// second overload there would call for asMETHODPR here.
		m.method("Mat3x2 rotated(double, Float2 center = Float2(0, 0)) const", asMETHOD(M, rotated));
		m.method("Mat3x2 shearedX(double) const", asMETHOD(M, shearedX));
		m.method("Mat3x2 shearedY(double) const", asMETHOD(M, shearedY));
		m.method("float determinant() const", asMETHOD(M, determinant));
		m.method("Mat3x2 inverse() const", asMETHOD(M, inverse));
		// Declared without const because it overwrites the object it is called on, whereas opMul
		// leaves both operands alone and returns a new matrix.
		m.method("void setProduct(const Mat3x2& in, const Mat3x2& in)", asMETHOD(M, setProduct));
		m.method("Mat3x2 opMul(const Mat3x2& in) const", asMETHOD(M, operator*));
		// By reference: a const Point, Float2 or Vec2 by value would cost a copy for each overload alike.
		m.fastMethod<static_cast<Float2 (M::*)(Point) const noexcept>(&M::transformPoint)>(
			"Float2 transformPoint(const Point&in) const");
		// The cast selects the overload. The script side passes an address while the member takes
		// a value, so a plain native registration would not fit. The result follows the argument:
		// Float2 for Point and Float2, Vec2 for Vec2.
		m.fastMethod<static_cast<Float2 (M::*)(Float2) const noexcept>(&M::transformPoint)>(
			"Float2 transformPoint(const Float2&in) const");
		m.fastMethod<static_cast<Vec2 (M::*)(Vec2) const noexcept>(&M::transformPoint)>(
			"Vec2 transformPoint(const Vec2&in) const");
		m.method("size_t hash() const", asMETHOD(M, hash));

		engine->SetDefaultNamespace("Mat3x2");
		// Static members have no object, so they are registered as plain C functions and not
		// through `m`.
		const auto function = [engine](const char* declaration, const asSFuncPtr& f) {
			engine->RegisterGlobalFunction(declaration, f, asCALL_CDECL);
		};
		function("Mat3x2 Identity()", asFUNCTION(M::Identity));
		function("Mat3x2 Translate(Float2)", asFUNCTIONPR(M::Translate, (Float2), M));
		function("Mat3x2 Translate(double, double)", asFUNCTIONPR(M::Translate, (double, double), M));
		function("Mat3x2 Scale(Float2, Float2 center = Float2(0, 0))", asFUNCTIONPR(M::Scale, (Float2, Float2), M));
		function("Mat3x2 Scale(double, Float2 center = Float2(0, 0))", asFUNCTIONPR(M::Scale, (double, Float2), M));
		function("Mat3x2 Scale(double, double, Float2 center = Float2(0, 0))",
			asFUNCTIONPR(M::Scale, (double, double, Float2), M));
		function("Mat3x2 Rotate(double, Float2 center = Float2(0, 0))", asFUNCTION(M::Rotate));
		function("Mat3x2 ShearX(double)", asFUNCTION(M::ShearX));
		function("Mat3x2 ShearY(double)", asFUNCTION(M::ShearY));
		function("Mat3x2 Screen(double, double)", asFUNCTIONPR(M::Screen, (double, double), M));
		function("Mat3x2 Screen(Float2)", asFUNCTIONPR(M::Screen, (Float2), M));
		// The default namespace is engine state that outlives this function. Left set, it would
		// put later registrations under Mat3x2.
		engine->SetDefaultNamespace("");
	}
}
