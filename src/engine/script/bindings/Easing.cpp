// The easing curves of core/Easing.hpp: eleven EaseIn shapes, each mirrored as EaseOut and joined as EaseInOut.
#include <angelscript.h>
#include <string>
#include "engine/core/Easing.hpp"
#include "engine/script/bindings/MathBindings.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	// This and SquareBody stand outside the unnamed namespace, so they have external linkage and
	// other translation units can call them.
	double IdentityBody(const double x) noexcept
	{
		return EaseInLinear(x);
	}

	double SquareBody(const double x) noexcept
	{
		return EaseInQuad(x);
	}

	namespace
	{
		using Curve = double (*)(double) noexcept;

		// One row of the table: name is the suffix shared by the three script functions, and the
		// pointers are their curves.
		struct Shape
		{
			const char* name;
			Curve in;
			Curve out;
			Curve inOut;
		};

		constexpr Shape Shapes[] = {
			{ "Linear", &EaseInLinear, &EaseOutLinear, &EaseInOutLinear },
			{ "Sine", &EaseInSine, &EaseOutSine, &EaseInOutSine },
			{ "Quad", &EaseInQuad, &EaseOutQuad, &EaseInOutQuad },
			{ "Cubic", &EaseInCubic, &EaseOutCubic, &EaseInOutCubic },
			{ "Quart", &EaseInQuart, &EaseOutQuart, &EaseInOutQuart },
			{ "Quint", &EaseInQuint, &EaseOutQuint, &EaseInOutQuint },
			{ "Expo", &EaseInExpo, &EaseOutExpo, &EaseInOutExpo },
			{ "Circ", &EaseInCirc, &EaseOutCirc, &EaseInOutCirc },
			{ "Back", &EaseInBack, &EaseOutBack, &EaseInOutBack },
			{ "Elastic", &EaseInElastic, &EaseOutElastic, &EaseInOutElastic },
			{ "Bounce", &EaseInBounce, &EaseOutBounce, &EaseInOutBounce },
		};
	}

	void RegisterEasing(asIScriptEngine* engine)
	{
		// asFUNCTION accepts a pointer held in a variable, so one lambda serves the whole table.
		auto global = [engine](const std::string& declaration, Curve curve) {
			engine->RegisterGlobalFunction(declaration.c_str(), asFUNCTION(curve), asCALL_CDECL);
		};
		// Three passes keep each family together in registration order: 11 rows give 33 functions.
		// For "Quad" the passes declare EaseInQuad, EaseOutQuad and EaseInOutQuad, so a new row
		// needs no change here.
		for (const Shape& shape : Shapes)
		{
			global(std::string{ "double EaseIn" } + shape.name + "(double)", shape.in);
		}
		for (const Shape& shape : Shapes)
		{
			global(std::string{ "double EaseOut" } + shape.name + "(double)", shape.out);
		}
		for (const Shape& shape : Shapes)
		{
			global(std::string{ "double EaseInOut" } + shape.name + "(double)", shape.inOut);
		}
	}
}
