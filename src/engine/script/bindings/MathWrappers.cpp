// The numeric layer of the scripts: the storage of the Math constants and the bodies of the scaling and Math
// functions that the engine's own do not serve. The rows are generated from api/math.txt.
#include <angelscript.h>
#include <bit>
#include <cmath>
#include "engine/core/Duration.hpp"
#include "engine/core/Easing.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Periodic.hpp"
#include "engine/core/Prime.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/ScalarMath.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Read-only storage: a script reads the stored bits through the property's address.
		alignas(8) constexpr float g_piF = 3.14159265358979323846f;
		// Each literal has more digits than its type can hold, and the compiler rounds it. The
		// float twin is rounded from its own literal, not from the double. The alignment starts
		// every constant on its own 8-byte word, so two floats never share one.
		alignas(8) constexpr double g_pi = 3.14159265358979323846;
		alignas(8) constexpr float g_quarterPiF = 0.785398163397448309616f;
		alignas(8) constexpr double g_quarterPi = 0.785398163397448309616;
		alignas(8) constexpr float g_oneThirdPiF = 1.04719755119659774615f;
		alignas(8) constexpr double g_oneThirdPi = 1.04719755119659774615;
		alignas(8) constexpr float g_halfPiF = 1.57079632679489661923f;
		alignas(8) constexpr double g_halfPi = 1.57079632679489661923;
		alignas(8) constexpr float g_twoPiF = 6.28318530717958647692f;
		alignas(8) constexpr double g_twoPi = 6.28318530717958647692;
		alignas(8) constexpr float g_invTwoPiF = 0.159154943091895335769f;
		alignas(8) constexpr double g_invTwoPi = 0.159154943091895335769;
		alignas(8) constexpr float g_invPiF = 0.318309886183790671538f;
		alignas(8) constexpr double g_invPi = 0.318309886183790671538;
		alignas(8) constexpr float g_invSqrtPiF = 0.564189583547756286948f;
		alignas(8) constexpr double g_invSqrtPi = 0.564189583547756286948;
		// From here to g_phi the constants exist in double only.
		alignas(8) constexpr double g_e = 2.71828182845904523536;
		alignas(8) constexpr double g_log2E = 1.44269504088896340736;
		alignas(8) constexpr double g_log10E = 0.434294481903251827651;
		alignas(8) constexpr double g_ln2 = 0.693147180559945309417;
		alignas(8) constexpr double g_ln10 = 2.30258509299404568402;
		alignas(8) constexpr double g_sqrt2 = 1.41421356237309504880;
		alignas(8) constexpr double g_sqrt3 = 1.73205080756887729353;
		alignas(8) constexpr double g_invSqrt2 = 0.707106781186547524401;
		alignas(8) constexpr double g_invSqrt3 = 0.577350269189625764509;
		alignas(8) constexpr double g_eGamma = 0.577215664901532860607;
		alignas(8) constexpr double g_phi = 1.61803398874989484820;
		alignas(8) constexpr float g_qNaNF = std::bit_cast<float>(0x7FC00000u);
		// All exponent bits and the top mantissa bit are set, which makes the NaN quiet. bit_cast
		// fixes the exact bit pattern while keeping the value a compile-time constant.
		alignas(8) constexpr double g_qNaN = std::bit_cast<double>(0x7FF8000000000000ull);
		// Payload 1: quiet in single precision, signalling in double, as stored.
		alignas(8) constexpr float g_nanF = std::bit_cast<float>(0x7FC00001u);
		// The low bit is what makes this a NaN: without it the pattern would be that of g_inf
		// below.
		alignas(8) constexpr double g_nan = std::bit_cast<double>(0x7FF0000000000001ull);
		alignas(8) constexpr float g_infF = std::bit_cast<float>(0x7F800000u);
		alignas(8) constexpr double g_inf = std::bit_cast<double>(0x7FF0000000000000ull);

		// ---- scaling ----

		double ScalePi(const double x) noexcept { return x * g_pi; }

		double ScaleTau(const double x) noexcept { return x * g_twoPi; }

		// The factor is pi / 180, so 180 gives pi.
		double ScaleDeg(const double x) noexcept { return x * 0.017453292519943295; }

		// The float forms compute in single precision and widen the product.
		double ScalePiF(const double x) noexcept { return static_cast<float>(x) * g_piF; }

		// x is narrowed before the multiplication, so its digits beyond single precision are gone
		// even though the result is a double.
		double ScaleTauF(const double x) noexcept { return static_cast<float>(x) * g_twoPiF; }

		double ScaleDegF(const double x) noexcept { return static_cast<float>(x) * 0.0174532924f; }

		// ---- functions ----

		// The square through the quadratic curve, so that Square and EaseInQuad agree to the last bit.
		double SquareBody(const double x) noexcept { return EaseInQuad(x); }

		// The result takes the sign of x: Fmod(-5.5, 2) is -1.5. A zero y gives NaN.
		double Fmod(const double x, const double y) noexcept { return std::fmod(x, y); }

		// Measured from the floor, so negative input gives a positive part: -1.25 gives 0.75,
		// where Modf gives -0.25. A tiny negative x such as -1e-20 rounds to exactly 1, and an
		// infinite x gives NaN.
		double Fraction(const double x) noexcept { return x - std::floor(x); }

		// The library writes the exponent to an int, but the out parameter is a double, so it goes
		// through a local. For 8 the mantissa is 0.5 and the exponent 4; for 0 both are 0.
		double Frexp(const double x, double& exponent) noexcept
		{
			int e = 0;
			const double mantissa = std::frexp(x, &e);
			exponent = static_cast<double>(e);
			return mantissa;
		}

		// pow rather than ldexp: the exponent may be fractional.
		double Ldexp(const double x, const double y) noexcept { return std::pow(2.0, y) * x; }

		// As in Log2 and Log10, 0 gives negative infinity and a negative number gives NaN.
		double Log(const double x) noexcept { return std::log(x); }

		double Log2(const double x) noexcept { return std::log2(x); }

		double Log10(const double x) noexcept { return std::log10(x); }

		// Both parts keep the sign of x: -1.25 gives -0.25 and stores -1 in `integral`.
		double Modf(const double x, double& integral) noexcept { return std::modf(x, &integral); }

		// NaN fails both comparisons and gives 0, as do both zeros.
		int32 Sign(const double x) noexcept { return (x < 0.0) ? -1 : ((x > 0.0) ? 1 : 0); }

		// The factor is 180 / pi, the inverse of the one in ScaleDeg.
		double ToDegrees(const double x) noexcept { return x * 57.29577951308232; }

		// The narrow integers widen first, so their most negative values have a magnitude.
		int32 AbsInt8(const int8 x) noexcept { return (x < 0) ? -static_cast<int32>(x) : x; }

		int32 AbsInt16(const int16 x) noexcept { return (x < 0) ? -static_cast<int32>(x) : x; }

		template <class Signed, class Unsigned>
		Signed AbsWide(const Signed x) noexcept
		{
			// Two's-complement negation without signed overflow: the most negative value stays itself.
			return (x < 0) ? static_cast<Signed>(static_cast<Unsigned>(0u - static_cast<Unsigned>(x))) : x;
		}

		// Negative zero is not less than zero, so it comes back with its sign. NaN comes back as
		// NaN.
		float AbsFloat(const float x) noexcept { return (0.0f > x) ? -x : x; }

		double AbsDiff(const double x, const double y) noexcept
		{
			// Two equal infinities have no difference, so the result is NaN and not 0.
			const double d = x - y;
			return (0.0 > d) ? -d : d;
		}

		double Exp(const double x) noexcept { return std::exp(x); }

		double Exp2(const double x) noexcept { return std::exp2(x); }

		// 4 gives 0.5, 0 gives infinity and a negative number gives NaN.
		double Rsqrt(const double x) noexcept { return 1.0 / std::sqrt(x); }

		double Sqrt(const double x) noexcept { return std::sqrt(x); }

		double Ceil(const double x) noexcept { return std::ceil(x); }

		// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
		double Round(const double x) noexcept { return std::round(x); }

		double ClampDouble(const double x, const double min, const double max) noexcept
		{
			return Math::Clamp(x, min, max);
		}

		// The comparisons are false for NaN, which passes through.
		double Saturate(const double x) noexcept
		{
			if (x > 1.0)
			{
				return 1.0;
			}
			if (x < 0.0)
			{
				return 0.0;
			}
			return x;
		}

		// Like Asin, this gives NaN outside -1 to 1.
		double Acos(const double x) noexcept { return std::acos(x); }

		double Asin(const double x) noexcept { return std::asin(x); }

		double Atan(const double x) noexcept { return std::atan(x); }

		// y comes first, as in the standard library. The signs of both arguments choose the
		// quadrant: Atan2(1, 0) is pi / 2.
		double Atan2(const double y, const double x) noexcept { return std::atan2(y, x); }

		double Tan(const double x) noexcept { return std::tan(x); }

		double Cosh(const double x) noexcept { return std::cosh(x); }

		double Sinh(const double x) noexcept { return std::sinh(x); }

		double Tanh(const double x) noexcept { return std::tanh(x); }

		double Normalize(const double x) noexcept { return (x == 0.0) ? 0.0 : 1.0; }

		double Smoothstep1(const double x) noexcept
		{
			// Outside 0 to 1 the cubic would turn back, so the ends are fixed first. Between them
			// 0.25 gives (3 - 0.5) * 0.0625 = 0.15625. NaN passes both tests and comes out of the
			// cubic as NaN.
			if (x <= 0.0)
			{
				return 0.0;
			}
			if (x >= 1.0)
			{
				return 1.0;
			}
			return (3.0 - 2.0 * x) * (x * x);
		}

		double Smoothstep3(const double min, const double max, const double x) noexcept
		{
			// Together the two tests also guard the division: when min equals max, any number x
			// returns from one of them, so max - min is not zero below. With 10, 20 and x = 15, t
			// is 0.5 and the result 0.5.
			if (min >= x)
			{
				return 0.0;
			}
			if (x >= max)
			{
				return 1.0;
			}
			const double t = (x - min) / (max - min);
			return (3.0 - 2.0 * t) * (t * t);
		}

		uint64 Magnitude(const int64 x) noexcept
		{
			// Negating as unsigned gives the most negative int64 its true magnitude, 2^63, which
			// int64 cannot hold.
			const auto u = static_cast<uint64>(x);
			return (x < 0) ? (0u - u) : u;
		}

		using Math::UnsignedGCD;

		int64 GCD(const int64 x, const int64 y) noexcept
		{
			// Signs are dropped first, so -12 and 18 give 6. A divisor of 2^63, as from the most
			// negative value given twice, does not fit int64 and comes back negative.
			return static_cast<int64>(UnsignedGCD(Magnitude(x), Magnitude(y)));
		}

		// Unsigned arithmetic: an overflowing multiple wraps rather than being undefined.
		int64 LCM(const int64 x, const int64 y) noexcept
		{
			const uint64 a = Magnitude(x);
			const uint64 b = Magnitude(y);
			// Returns before the division, since two zeros would have a divisor of 0.
			if ((a == 0) || (b == 0))
			{
				return 0;
			}
			// Dividing before multiplying keeps the intermediate no larger than the result: for 4
			// and 6 it is 4 / 2 * 6 = 12. Only a multiple that is itself too large can wrap.
			return static_cast<int64>((a / UnsignedGCD(a, b)) * b);
		}
	}
}

#include "math.inc"
