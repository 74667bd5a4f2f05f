// The easing curves: eleven EaseIn shapes, each mirrored as EaseOut and joined as EaseInOut. No curve clamps its
// argument.
#include <angelscript.h>
#include <cmath>
#include <string>
#include "engine/core/Math.hpp"
#include "engine/script/bindings/MathBindings.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	double IdentityBody(const double x) noexcept { return x; }

	double SquareBody(const double x) noexcept { return x * x; }

	namespace
	{
		constexpr double Pi = 3.141592653589793;

		double InSine(const double x) noexcept { return 1.0 - std::cos(x * (Pi / 2.0)); }

		double InCubic(const double x) noexcept { return x * x * x; }

		double InQuart(const double x) noexcept { return (x * x) * (x * x); }

		double InQuint(const double x) noexcept { return (x * x) * (x * x) * x; }

		double InExpo(const double x) noexcept { return (x == 0.0) ? 0.0 : std::pow(2.0, (x - 1.0) * 10.0); }

		double InCirc(const double x) noexcept { return 1.0 - std::sqrt(1.0 - x * x); }

		double InBack(const double x) noexcept { return (2.70158 * x - 1.70158) * (x * x); }

		double InElastic(const double x) noexcept
		{
			if (x == 0.0)
			{
				return 0.0;
			}
			if (x == 1.0)
			{
				return 1.0;
			}
			const double s = std::asin(1.0) * 0.3 / (2.0 * Pi);
			const double u = x - 1.0;
			return -(std::pow(2.0, 10.0 * u) * std::sin((u - s) * (2.0 * Pi) / 0.3));
		}

		// In this order of operations the ends come out exact: BounceOut(1) is 1 and BounceOut(0) is 0.
		double BounceOut(const double y) noexcept
		{
			constexpr double K = 7.5625;
			if (y < 1.0 / 2.75)
			{
				return K * y * y;
			}
			if (y < 2.0 / 2.75)
			{
				const double d = y - 1.5 / 2.75;
				return d * K * d + 0.75;
			}
			if (y < 2.5 / 2.75)
			{
				const double d = y - 2.25 / 2.75;
				return d * K * d + 0.9375;
			}
			const double d = y - 2.625 / 2.75;
			return d * K * d + 0.984375;
		}

		double InBounce(const double x) noexcept { return 1.0 - BounceOut(1.0 - x); }

		using Curve = double (*)(double) noexcept;

		template <Curve In>
		double Out(const double x) noexcept
		{
			return 1.0 - In(1.0 - x);
		}

		// Strict split: one half takes the upper branch.
		template <Curve In>
		double InOut(const double x) noexcept
		{
			if (x < 0.5)
			{
				return In(x + x) * 0.5;
			}
			return (1.0 - In(1.0 - (x + x - 1.0))) * 0.5 + 0.5;
		}

		struct Shape
		{
			const char* name;
			Curve in;
			Curve out;
			Curve inOut;
		};

		template <Curve In>
		constexpr Shape Make(const char* name) noexcept
		{
			return { name, In, &Out<In>, &InOut<In> };
		}

		constexpr Shape Shapes[] = {
			Make<&IdentityBody>("Linear"),
			Make<&InSine>("Sine"),
			Make<&SquareBody>("Quad"),
			Make<&InCubic>("Cubic"),
			Make<&InQuart>("Quart"),
			Make<&InQuint>("Quint"),
			Make<&InExpo>("Expo"),
			Make<&InCirc>("Circ"),
			Make<&InBack>("Back"),
			Make<&InElastic>("Elastic"),
			Make<&InBounce>("Bounce"),
		};
	}

	void RegisterEasing(asIScriptEngine* engine)
	{
		auto global = [engine](const std::string& declaration, Curve curve) {
			engine->RegisterGlobalFunction(declaration.c_str(), asFUNCTION(curve), asCALL_CDECL);
		};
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
			const std::string declaration = std::string{ "double EaseInOut" } + shape.name + "(double)";
			// The cubic one is the engine's own curve.
			global(declaration, (std::string{ shape.name } == "Cubic") ? Curve{ &EaseInOutCubic } : shape.inOut);
		}
	}
}
