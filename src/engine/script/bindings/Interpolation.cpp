// Math's interpolation functions: Lerp of numbers, vectors, colours and shapes, its inverse, the range map (named
// Damp by its five arguments), LerpAngle, Eerp, the exponential Damp and SmoothDamp with the caller's velocity.
#include <angelscript.h>
#include "engine/core/Math.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/ScalarMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/script/ScriptOptional.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Math::Lerp is overloaded, so each script type gets its own instantiation with one plain
		// signature whose address asFUNCTION can take. The ends come by reference because the
		// script declarations pass them as const T& in, while t comes by value and is handed on as
		// given.
		template <class Type>
		Type LerpOf(const Type& a, const Type& b, const double t) noexcept
		{
			return Math::Lerp(a, b, t);
		}

		// The order is the value, the two ends of its own range, then the two ends of the result
		// range. Only the last two have the type Type, so a number can be mapped onto a vector
		// range.
		template <class Type>
		Type RemapOf(const double value, const double a, const double b, const Type& s, const Type& e) noexcept
		{
			return Math::Remap(value, a, b, s, e);
		}

		// lambda comes before deltaTime. Both are doubles, so swapping them would still compile
		// and register.
		template <class Type>
		Type DampOf(const Type& a, const Type& b, const double lambda, const double deltaTime) noexcept
		{
			return Math::Damp(a, b, lambda, deltaTime);
		}

		// Serves the script overload whose fifth argument is None_t. That argument is never read
		// and so has no name, but it must stay in the list to match the registered declaration and
		// keep deltaTime in its place. The velocity is read and written through the caller's
		// variable, so a script must pass the same one on the next call.
		template <class Type>
		Type SmoothDampUnlimited(const Type& from, const Type& to, Type& velocity, const double smoothTime,
			ScriptNoneArgument, const double deltaTime) noexcept
		{
			return Math::SmoothDamp(from, to, velocity, smoothTime, none, deltaTime);
		}

		// The counterpart with a speed limit. The double is wrapped in an Optional that always
		// holds a value, so even 0 reaches Math::SmoothDamp as a limit and not as none.
		template <class Type>
		Type SmoothDampLimited(const Type& from, const Type& to, Type& velocity, const double smoothTime,
			const double maxSpeed, const double deltaTime) noexcept
		{
			return Math::SmoothDamp(from, to, velocity, smoothTime, Optional<double>{ maxSpeed }, deltaTime);
		}

		// Numbers need their own function: the script declaration passes from and to by value,
		// while the template would expect addresses. The velocity stays a reference, as in the
		// template.
		double SmoothDampScalarUnlimited(const double from, const double to, double& velocity,
			const double smoothTime, ScriptNoneArgument, const double deltaTime) noexcept
		{
			return Math::SmoothDamp(from, to, velocity, smoothTime, none, deltaTime);
		}

		// The scalar form with a limit, again with from and to by value and maxSpeed in a filled
		// Optional.
		double SmoothDampScalarLimited(const double from, const double to, double& velocity, const double smoothTime,
			const double maxSpeed, const double deltaTime) noexcept
		{
			return Math::SmoothDamp(from, to, velocity, smoothTime, Optional<double>{ maxSpeed }, deltaTime);
		}
	}

	// AngelScript parses each declaration as it is registered, so the vector, colour and shape
	// types and None_t must be registered before this step runs.
	void RegisterInterpolation(asIScriptEngine* engine)
	{
		// The default namespace is state of the engine and holds until it is set again. It makes
		// the names below Math::Lerp, Math::Damp and so on.
		engine->SetDefaultNamespace("Math");
		const auto global = [engine](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterGlobalFunction(declaration, function, asCALL_CDECL);
		};
		// The parameter list and return type pick the double overload; plain asFUNCTION could not
		// choose among several.
		global("double Lerp(double, double, double)",
			asFUNCTIONPR(Math::Lerp, (double, double, double), double));
		global("Vec2 Lerp(const Vec2& in, const Vec2& in, double)", asFUNCTION(LerpOf<Vec2>));
		global("Vec3 Lerp(const Vec3& in, const Vec3& in, double)", asFUNCTION(LerpOf<Vec3>));
		global("Vec4 Lerp(const Vec4& in, const Vec4& in, double)", asFUNCTION(LerpOf<Vec4>));
		global("Color Lerp(const Color& in, const Color& in, double)", asFUNCTION(LerpOf<Color>));
		global("ColorF Lerp(const ColorF& in, const ColorF& in, double)", asFUNCTION(LerpOf<ColorF>));
		global("HSV Lerp(const HSV& in, const HSV& in, double)", asFUNCTION(LerpOf<HSV>));
		global("Line Lerp(const Line& in, const Line& in, double)", asFUNCTION(LerpOf<Line>));
		global("RectF Lerp(const RectF& in, const RectF& in, double)", asFUNCTION(LerpOf<RectF>));
		global("Circle Lerp(const Circle& in, const Circle& in, double)", asFUNCTION(LerpOf<Circle>));
		global("Ellipse Lerp(const Ellipse& in, const Ellipse& in, double)", asFUNCTION(LerpOf<Ellipse>));
		global("Triangle Lerp(const Triangle& in, const Triangle& in, double)", asFUNCTION(LerpOf<Triangle>));
		global("Quad Lerp(const Quad& in, const Quad& in, double)", asFUNCTION(LerpOf<Quad>));
		global("double InvLerp(double, double, double)", asFUNCTION(Math::InvLerp));
		// The two result ends are const double& in, not double, because RemapOf<double> takes them
		// by reference. Declared by value, the numbers themselves would be read as addresses.
		global("double Damp(double value, double a, double b, const double& in, const double& in)",
			asFUNCTION(RemapOf<double>));
		global("Vec2 Damp(double value, double a, double b, const Vec2& in, const Vec2& in)",
			asFUNCTION(RemapOf<Vec2>));
		global("Vec3 Damp(double value, double a, double b, const Vec3& in, const Vec3& in)",
			asFUNCTION(RemapOf<Vec3>));
		global("Vec4 Damp(double value, double a, double b, const Vec4& in, const Vec4& in)",
			asFUNCTION(RemapOf<Vec4>));
		global("double LerpAngle(double, double, double)", asFUNCTION(Math::LerpAngle));
		global("double Eerp(double, double, double)", asFUNCTION(Math::Eerp));
		// Shares its name with the range map above; the argument count tells them apart. Damp(5,
		// 0, 10, 0, 100) has five and maps a range, Damp(0, 10, 2, 0.1) has four and lands here.
		global("double Damp(double, double, double, double)",
			asFUNCTIONPR(Math::Damp, (double, double, double, double), double));
		global("Vec2 Damp(const Vec2& in, const Vec2& in, double, double)", asFUNCTION(DampOf<Vec2>));
		global("Vec3 Damp(const Vec3& in, const Vec3& in, double, double)", asFUNCTION(DampOf<Vec3>));
		global("Vec4 Damp(const Vec4& in, const Vec4& in, double, double)", asFUNCTION(DampOf<Vec4>));
		// A call with four arguments fits only this overload, since maxSpeed in the next one has
		// no default. The default for deltaTime is an expression the script compiler inserts at
		// the call, so it is evaluated anew each time. AngelScript accepts inout on a primitive or
		// value type only when the engine allows unsafe references.
		global("double SmoothDamp(double from, double to, double& inout velocity, double smoothTime, "
			   "None_t = unspecified, double deltaTime = Scene::DeltaTime())",
			asFUNCTION(SmoothDampScalarUnlimited));
		// Giving maxSpeed a default here would make the four-argument call ambiguous with the
		// overload above.
		global("double SmoothDamp(double from, double to, double& inout velocity, double smoothTime, "
			   "double maxSpeed, double deltaTime = Scene::DeltaTime())",
			asFUNCTION(SmoothDampScalarLimited));
		global("Vec2 SmoothDamp(const Vec2& in from, const Vec2& in to, Vec2& inout velocity, double smoothTime, "
			   "None_t = unspecified, double deltaTime = Scene::DeltaTime())",
			asFUNCTION(SmoothDampUnlimited<Vec2>));
		global("Vec2 SmoothDamp(const Vec2& in from, const Vec2& in to, Vec2& inout velocity, double smoothTime, "
			   "double maxSpeed, double deltaTime = Scene::DeltaTime())",
			asFUNCTION(SmoothDampLimited<Vec2>));
		global("Vec3 SmoothDamp(const Vec3& in from, const Vec3& in to, Vec3& inout velocity, double smoothTime, "
			   "None_t = unspecified, double deltaTime = Scene::DeltaTime())",
			asFUNCTION(SmoothDampUnlimited<Vec3>));
		global("Vec3 SmoothDamp(const Vec3& in from, const Vec3& in to, Vec3& inout velocity, double smoothTime, "
			   "double maxSpeed, double deltaTime = Scene::DeltaTime())",
			asFUNCTION(SmoothDampLimited<Vec3>));
		global("Vec4 SmoothDamp(const Vec4& in from, const Vec4& in to, Vec4& inout velocity, double smoothTime, "
			   "None_t = unspecified, double deltaTime = Scene::DeltaTime())",
			asFUNCTION(SmoothDampUnlimited<Vec4>));
		global("Vec4 SmoothDamp(const Vec4& in from, const Vec4& in to, Vec4& inout velocity, double smoothTime, "
			   "double maxSpeed, double deltaTime = Scene::DeltaTime())",
			asFUNCTION(SmoothDampLimited<Vec4>));
		// Back to the global namespace, or whatever is registered next without setting its own
		// would land in Math.
		engine->SetDefaultNamespace("");
	}
}
