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
		// The unnamed namespace keeps this template local to the translation unit, so
		// interpolation.inc has to be included below it, at the end, to be able to name it.
		template <class Type>
		Type LerpOf(const Type& a, const Type& b, const double t) noexcept
		{
			return Math::Lerp(a, b, t);
		}

		// A separate name from DampOf keeps the five-argument range map distinct in C++, although
		// scripts call both Damp.
		template <class Type>
		Type RemapOf(const double value, const double a, const double b, const Type& s, const Type& e) noexcept
		{
			return Math::Remap(value, a, b, s, e);
		}

		// Exponential damping of a to b; the rate and the time step are both passed on unchanged.
		template <class Type>
		Type DampOf(const Type& a, const Type& b, const double lambda, const double deltaTime) noexcept
		{
			return Math::Damp(a, b, lambda, deltaTime);
		}

		// The unnamed tag stands where scripts pass None_t and selects the call without a speed
		// limit.
		template <class Type>
		Type SmoothDampUnlimited(const Type& from, const Type& to, Type& velocity, const double smoothTime,
			ScriptNoneArgument, const double deltaTime) noexcept
		{
			return Math::SmoothDamp(from, to, velocity, smoothTime, none, deltaTime);
		}

		// Takes a plain double where the tag stood and passes it on as a present Optional,
		// whatever its value.
		template <class Type>
		Type SmoothDampLimited(const Type& from, const Type& to, Type& velocity, const double smoothTime,
			const double maxSpeed, const double deltaTime) noexcept
		{
			return Math::SmoothDamp(from, to, velocity, smoothTime, Optional<double>{ maxSpeed }, deltaTime);
		}

		// By-value ends suit script doubles; velocity remains a reference so that the updated
		// speed gets back to the caller.
		double SmoothDampScalarUnlimited(const double from, const double to, double& velocity,
			const double smoothTime, ScriptNoneArgument, const double deltaTime) noexcept
		{
			return Math::SmoothDamp(from, to, velocity, smoothTime, none, deltaTime);
		}

		// Differs from the form above only in the speed limit it forwards.
		double SmoothDampScalarLimited(const double from, const double to, double& velocity, const double smoothTime,
			const double maxSpeed, const double deltaTime) noexcept
		{
			return Math::SmoothDamp(from, to, velocity, smoothTime, Optional<double>{ maxSpeed }, deltaTime);
		}
	}

}

#include "interpolation.inc"
