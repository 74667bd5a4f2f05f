// The generic numeric functions for scripts: Max, Min, Clamp and their kin over every numeric type, and std::swap.
#include <angelscript.h>
#include <cmath>
#include <string>
#include <type_traits>
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		template <class Type>
		[[nodiscard]] Type Max(const Type a, const Type b) noexcept
		{
			// Equal values give `a`, and so does any comparison with NaN: Max(1, NaN) is 1,
			// Max(NaN, 1) is NaN. Min treats both cases alike.
			return (a < b) ? b : a;
		}

		template <class Type>
		[[nodiscard]] Type Min(const Type a, const Type b) noexcept
		{
			return (b < a) ? b : a;
		}

		/// The lower bound first: with lo above hi a value below lo gives lo.
		template <class Type>
		[[nodiscard]] Type Clamp(const Type v, const Type lo, const Type hi) noexcept
		{
			if (v < lo)
			{
				return lo;
			}
			if (hi < v)
			{
				return hi;
			}
			// A NaN fails both comparisons and comes back unchanged.
			return v;
		}

		template <class Type>
		[[nodiscard]] bool InRange(const Type v, const Type lo, const Type hi) noexcept
		{
			// Both ends belong to the range, so InRange(3, 3, 5) is true where InOpenRange gives
			// false. A NaN gives false in both.
			return (lo <= v) && (v <= hi);
		}

		template <class Type>
		[[nodiscard]] bool InOpenRange(const Type v, const Type lo, const Type hi) noexcept
		{
			return (lo < v) && (v < hi);
		}

		/// In the type's width: the most negative integer stays itself, -0.0 stays -0.0.
		template <class Type>
		[[nodiscard]] Type Abs(const Type x) noexcept
		{
			if constexpr (std::is_integral_v<Type>)
			{
				using Unsigned = std::make_unsigned_t<Type>;
				// Negating in unsigned arithmetic wraps instead of overflowing. For int8 -128: the
				// unsigned value is 128, 0 - 128 cut to 8 bits is 128 again, and that reads as
				// -128.
				return (x < 0) ? static_cast<Type>(static_cast<Unsigned>(0u - static_cast<Unsigned>(x))) : x;
			}
			else
			{
				return (x < 0) ? -x : x;
			}
		}

		/// The distance in the type's width: signed values further apart than the type's maximum wrap.
		template <class Type>
		[[nodiscard]] Type AbsDiff(const Type a, const Type b) noexcept
		{
			if constexpr (std::is_integral_v<Type>)
			{
				using Unsigned = std::make_unsigned_t<Type>;
				const auto ua = static_cast<Unsigned>(a);
				const auto ub = static_cast<Unsigned>(b);
				// The comparison uses the signed values, the subtraction the unsigned ones, so
				// nothing overflows. For int8, 5 and -3 give 5 - 253 = -248, which is 8 in 8 bits;
				// 100 and -100 give 200, which reads as -56.
				return static_cast<Type>(static_cast<Unsigned>((b < a) ? (ua - ub) : (ub - ua)));
			}
			else
			{
				return Abs<Type>(a - b);
			}
		}

		template <class Type>
		[[nodiscard]] bool IsOdd(const Type x) noexcept
		{
			// Testing the lowest bit also works for negative numbers: -3 & 1 is 1, whereas -3 % 2
			// would be -1.
			return (x & 1) != 0;
		}

		template <class Type>
		[[nodiscard]] bool IsEven(const Type x) noexcept
		{
			return (x & 1) == 0;
		}

		template <class Type>
		void Swap(Type& a, Type& b) noexcept
		{
			const Type t = a;
			a = b;
			b = t;
		}

		// Pairs a script type name with the RegisterNumeric instance for the matching C++ type, so
		// that a run-time loop can reach every instance. Name and template argument must agree.
		struct NumericType
		{
			const char* name;
			void (*registerOne)(asIScriptEngine*, const char*, int family);
		};

		enum Family
		{
			MaxFamily,
			MinFamily,
			ClampFamily,
			InRangeFamily,
			InOpenRangeFamily,
			AbsFamily,
			AbsDiffFamily,
			IsOddFamily,
			IsEvenFamily,
			SwapFamily,
		};

		// Registers one function family for one type, building the declaration from the script
		// name: "int8" with ClampFamily gives "int8 Clamp(int8, int8, int8)".
		template <class Type>
		void RegisterNumeric(asIScriptEngine* engine, const char* name, const int family)
		{
			const std::string t = name;
			auto global = [engine](const std::string& declaration, const asSFuncPtr& function) {
				engine->RegisterGlobalFunction(declaration.c_str(), function, asCALL_CDECL);
			};
			switch (family)
			{
			case MaxFamily:
				global(t + " Max(" + t + ", " + t + ")", asFUNCTION(Max<Type>));
				break;
			case MinFamily:
				global(t + " Min(" + t + ", " + t + ")", asFUNCTION(Min<Type>));
				break;
			case ClampFamily:
				global(t + " Clamp(" + t + ", " + t + ", " + t + ")", asFUNCTION(Clamp<Type>));
				break;
			case InRangeFamily:
				global("bool InRange(" + t + ", " + t + ", " + t + ")", asFUNCTION(InRange<Type>));
				break;
			case InOpenRangeFamily:
				global("bool InOpenRange(" + t + ", " + t + ", " + t + ")", asFUNCTION(InOpenRange<Type>));
				break;
			case AbsFamily:
				// True for the signed integers, float and double; the unsigned types get no Abs.
				if constexpr (std::is_signed_v<Type>)
				{
					global(t + " Abs(" + t + ")", asFUNCTION(Abs<Type>));
				}
				break;
			case AbsDiffFamily:
				global(t + " AbsDiff(" + t + ", " + t + ")", asFUNCTION(AbsDiff<Type>));
				break;
			case IsOddFamily:
				// This must be decided at compile time: IsOdd uses &, which does not compile for
				// float or double.
				if constexpr (std::is_integral_v<Type>)
				{
					global("bool IsOdd(" + t + ")", asFUNCTION(IsOdd<Type>));
				}
				break;
			case IsEvenFamily:
				if constexpr (std::is_integral_v<Type>)
				{
					global("bool IsEven(" + t + ")", asFUNCTION(IsEven<Type>));
				}
				break;
			// Reached by SwapFamily, the one family without a case of its own.
			default:
				global("void swap(" + t + "&, " + t + "&)", asFUNCTION(Swap<Type>));
				break;
			}
		}

		/// In the order the declarations are registered.
		constexpr NumericType NumericTypes[] = {
			{ "uint8", &RegisterNumeric<uint8> },
			{ "uint16", &RegisterNumeric<uint16> },
			{ "uint32", &RegisterNumeric<uint32> },
			{ "uint64", &RegisterNumeric<uint64> },
			{ "int8", &RegisterNumeric<int8> },
			{ "int16", &RegisterNumeric<int16> },
			{ "int32", &RegisterNumeric<int32> },
			{ "int64", &RegisterNumeric<int64> },
			{ "float", &RegisterNumeric<float> },
			{ "double", &RegisterNumeric<double> },
		};
	}

	void RegisterNumericFunctions(asIScriptEngine* engine)
	{
		// Families outside, types inside: every Max overload is registered before the first Min.
		// SwapFamily is left out because it belongs in another namespace.
		for (const int family : { MaxFamily, MinFamily, ClampFamily, InRangeFamily, InOpenRangeFamily, AbsFamily,
				 AbsDiffFamily, IsOddFamily, IsEvenFamily })
		{
			for (const NumericType& type : NumericTypes)
			{
				type.registerOne(engine, type.name, family);
			}
		}
		// The namespace is a setting of the engine that holds for whatever is registered next, so
		// it must be put back below, or later registration steps would land in std.
		engine->SetDefaultNamespace("std");
		for (const NumericType& type : NumericTypes)
		{
			type.registerOne(engine, type.name, SwapFamily);
		}
		engine->SetDefaultNamespace("");
	}

}
