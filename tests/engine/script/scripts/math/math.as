// The Math constants and scaling functions, the Math functions, the easing curves, the periodic waves and the
// primality test.
#include "support.inc"

void test_constants_are_the_stored_bits()
{
	Test::AssertBits(Math::Pi, 0x400921FB54442D18);
	Test::AssertBits(Math::Tau, 0x401921FB54442D18);
	Test::AssertBits(Math::TwoPi, 0x401921FB54442D18);
	Test::AssertBits(Math::HalfPi, 0x3FF921FB54442D18);
	Test::AssertBits(Math::E, 0x4005BF0A8B145769);
	Test::AssertBits(Math::Sqrt2, 0x3FF6A09E667F3BCD);
	Test::AssertEq(FloatBits(Math::PiF), 0x40490FDB);
	Test::AssertEq(FloatBits(Math::TauF), FloatBits(Math::TwoPiF));
	Test::AssertBits(Math::Phi, 0x3FF9E3779B97F4A8);
	Test::AssertBits(Math::EGamma, 0x3FE2788CFC6FB619);
	Test::AssertBits(Math::InvSqrtPi, 0x3FE20DD750429B6D);
	Test::AssertBits(Math::Log10E, 0x3FDBCB7B1526E50E);
	Test::AssertBits(Math::InvSqrt3, 0x3FE279A74590331C);
	Test::AssertBits(Math::OneThirdPi, 0x3FF0C152382D7366);
	Test::AssertBits(Math::InvTwoPi, 0x3FC45F306DC9C883);
}

void test_nan_and_infinity_constants_keep_their_payloads()
{
	Test::AssertEq(AsUint64(Math::NaN), 0x7FF0000000000001);
	Test::AssertEq(AsUint64(Math::QNaN), 0x7FF8000000000000);
	Test::AssertEq(AsUint64(Math::Inf), 0x7FF0000000000000);
	Test::AssertEq(FloatBits(Math::NaNF), 0x7FC00001);
	Test::AssertEq(FloatBits(Math::QNaNF), 0x7FC00000);
	Test::AssertEq(FloatBits(Math::InfF), 0x7F800000);
}

void test_scaling_functions()
{
	// The float forms compute in single precision: _piF(1) is PiF widened, not Pi.
	Test::AssertBits(_piF(1.0), 0x400921FB60000000);
	Test::AssertEq(_pi(1.0), Math::Pi);
	Test::AssertEq(_tau(0.5), Math::Pi);
	Test::AssertEq(_tauF(1.0), double(Math::TauF));
	Test::AssertEq(_deg(180.0), Math::Pi);
	Test::AssertEq(_degF(1.0), double(float(0.0174532924)));
}

void test_sign_normalize_saturate_clamp()
{
	const double nan = NaNValue();
	const Array<double> signs = { -3.0, -0.0, 0.0, 2.5, nan };
	const Array<int> expected = { -1, 0, 0, 1, 0 };
	for (uint i = 0; i < signs.size(); ++i)
	{
		Test::AssertEq(Math::Sign(signs[i]), expected[i]);
	}
	Test::AssertEq(Math::Normalize(-3.0), 1.0);
	Test::AssertEq(Math::Normalize(-0.0), 0.0);
	Test::AssertEq(Math::Normalize(nan), 1.0);
	Test::Assert(IsNaN(Math::Saturate(nan)));
	Test::AssertEq(Math::Saturate(1.5), 1.0);
	Test::AssertEq(Math::Saturate(-0.5), 0.0);
	// The maximum is tested first, unlike the global Clamp.
	Test::AssertEq(Math::Clamp(5.0, 10.0, 0.0), 0.0);
	Test::AssertEq(Clamp(5, 10, 0), 10);
}

void test_abs_in_each_width()
{
	Test::AssertEq(Math::Abs(int8(-128)), 128);
	Test::AssertEq(Math::Abs(int16(-32768)), 32768);
	Test::AssertEq(Math::Abs(int(-2147483648)), -2147483648);
	Test::AssertEq(Math::Abs(int64(-9)), 9);
	Test::AssertEq(Math::Abs(float(-2.5)), 2.5);
	Test::AssertBits(Math::Abs(-0.0), 0x8000000000000000);
	Test::AssertEq(Math::AbsDiff(2.0, 5.5), 3.5);
}

void test_frexp_modf_write_through_the_reference()
{
	double e = 0;
	Test::AssertEq(Math::Frexp(8.0, e), 0.5);
	Test::AssertEq(e, 4.0);
	double i = 0;
	Test::AssertEq(Math::Modf(-2.5, i), -0.5);
	Test::AssertEq(i, -2.0);
	Test::AssertEq(Math::Fraction(-1.0 / 4.0), 3.0 / 4.0);
	Test::AssertEq(Math::Ldexp(3.0, 2.0), 12.0);
	Test::AssertEq(Math::Ldexp(1.0, 0.5), Math::Sqrt2);
	Test::AssertEq(Math::Fmod(-7.0, 3.0), -1.0);
}

void test_libm_domains()
{
	Test::Assert(IsNaN(Math::Sqrt(-1.0)));
	Test::Assert(IsNaN(Math::Rsqrt(-1.0)));
	Test::AssertEq(Math::Rsqrt(0.0), InfValue());
	Test::AssertEq(Math::Rsqrt(4.0), 0.5);
	Test::AssertEq(Math::Log(0.0), -InfValue());
	Test::Assert(IsNaN(Math::Log(-1.0)));
	Test::Assert(IsNaN(Math::Acos(2.0)));
	Test::Assert(IsNaN(Math::Asin(-2.0)));
	Test::AssertEq(Math::Log2(8.0), 3.0);
	Test::AssertEq(Math::Log10(1000.0), 3.0);
	Test::AssertEq(Math::Exp2(10.0), 1024.0);
	Test::AssertEq(Math::Exp(0.0), 1.0);
	Test::AssertEq(Math::Round(-2.5), -3.0);
	Test::AssertEq(Math::Round(2.5), 3.0);
	Test::AssertEq(Math::Ceil(-0.5), -0.0);
	Test::AssertEq(Math::Floor(-0.5), -1.0);
	Test::AssertEq(Math::Square(-3.0), 9.0);
	// The first argument is the ordinate.
	Test::AssertEq(Math::Atan2(1.0, 0.0), Math::HalfPi);
	Test::AssertEq(Math::Atan2(0.0, -1.0), Math::Pi);
	Test::AssertEq(Math::ToDegrees(Math::Pi), 180.0);
	Test::AssertEq(Math::ToRadians(180.0), Math::Pi);
	Test::AssertEq(Math::Pow(2.0, 0.5), Math::Sqrt2);
	Test::AssertEq(Math::Tanh(0.0), 0.0);
	Test::AssertEq(Math::Cosh(0.0), 1.0);
	Test::AssertEq(Math::Sinh(0.0), 0.0);
	Test::AssertEq(Math::Cos(0.0), 1.0);
	Test::AssertEq(Math::Sin(0.0), 0.0);
	Test::AssertEq(Math::Tan(0.0), 0.0);
	Test::AssertEq(Math::Atan(0.0), 0.0);
}

void test_smoothstep()
{
	Test::AssertEq(Math::Smoothstep(0.0, 1.0, 0.0), 0.0);
	Test::AssertEq(Math::Smoothstep(0.0, 1.0, 1.0), 1.0);
	Test::AssertEq(Math::Smoothstep(0.5), 0.5);
	Test::AssertEq(Math::Smoothstep(-1.0), 0.0);
	Test::AssertEq(Math::Smoothstep(2.0), 1.0);
	Test::AssertEq(Math::Smoothstep(2.0, 4.0, 3.0), 0.5);
	Test::AssertEq(Math::Smoothstep(2.0, 4.0, 5.0 / 2.0), 5.0 / 32.0);
}

void test_gcd_and_lcm_on_magnitudes()
{
	const int64 lowest = int64(-9223372036854775807) - 1;
	const Array<int64> a = { 0, -12, 48, 7, lowest, 0, int64(1) << 40 };
	const Array<int64> b = { 0, 18, 36, 13, 0, -5, int64(3) << 20 };
	const Array<int64> gcd = { 0, 6, 12, 1, lowest, 5, int64(1) << 20 };
	for (uint i = 0; i < a.size(); ++i)
	{
		Test::AssertEq(Math::GCD(a[i], b[i]), gcd[i]);
		Test::AssertEq(Math::GCD(b[i], a[i]), gcd[i]);
	}
	Test::AssertEq(Math::LCM(4, 0), 0);
	Test::AssertEq(Math::LCM(-4, 6), 12);
	Test::AssertEq(Math::LCM(21, 6), 42);
	// Wraps in 64 bits rather than overflowing a signed product.
	Test::AssertEq(Math::LCM(int64(1) << 62, 3), int64(-4611686018427387904));
}

void test_easing_ends_are_exact()
{
	Test::AssertBits(EaseInBounce(0.0), 0);
	Test::AssertBits(EaseInBounce(1.0), 0x3FF0000000000000);
	Test::AssertBits(EaseOutBounce(1.0), 0x3FF0000000000000);
	Test::AssertBits(EaseOutBounce(0.0), 0);
	Test::AssertBits(EaseInExpo(0.0), 0);
	Test::AssertEq(EaseOutExpo(1.0), 1.0);
	Test::AssertEq(EaseInElastic(0.0), 0.0);
	Test::AssertEq(EaseInElastic(1.0), 1.0);
	Test::AssertEq(EaseInOutQuad(0.5), 0.5);
	Test::AssertEq(EaseInOutCubic(0.5), 0.5);
}

void test_easing_values()
{
	// Values of the formulas, in and out of [0, 1] (nothing clamps).
	Test::AssertEq(EaseInLinear(0.3), 0.3);
	Test::AssertEq(EaseOutLinear(0.25), 0.25);
	Test::AssertEq(EaseInQuad(-2.0), 4.0);
	Test::AssertEq(EaseInCubic(0.5), 1.0 / 8.0);
	Test::AssertEq(EaseInQuart(0.5), 1.0 / 16.0);
	Test::AssertEq(EaseInQuint(2.0), 32.0);
	Test::AssertEq(EaseOutQuad(0.5), 3.0 / 4.0);
	Test::AssertEq(EaseInOutQuad(0.25), 1.0 / 8.0);
	Test::AssertEq(EaseInOutQuad(3.0 / 4.0), 7.0 / 8.0);
	Test::AssertEq(EaseInExpo(1.0), 1.0);
	Test::AssertEq(EaseInExpo(0.5), 1.0 / 32.0);
	Test::AssertNear(EaseInSine(1.0), 1.0, 1e-15);
	Test::AssertNear(EaseInCirc(1.0), 1.0, 0.0);
	Test::AssertNear(EaseInBack(1.0), 1.0, 1e-15);
	Test::Assert(EaseInBack(0.5) < 0.0, "Back dips below 0");
	Test::Assert(EaseOutBack(0.5) > 1.0, "OutBack overshoots 1 on its way");
	Test::AssertNear(EaseInBounce(0.5), 0.234375, 1e-15);
	Test::AssertNear(EaseOutBounce(0.5), 0.765625, 1e-15);
	Test::AssertEq(EaseInOutBounce(0.5), 0.5);
	Test::AssertEq(EaseInOutExpo(0.5), 0.5);
	Test::AssertEq(EaseInOutLinear(0.5), 0.5);
	Test::AssertNear(EaseInOutSine(0.25), 0.14644660940672624, 1e-15);
	Test::AssertNear(EaseOutElastic(0.5), 1.015625, 1e-12);
	Test::AssertNear(EaseInOutElastic(0.25), -0.0078125, 1e-12);
	Test::AssertNear(EaseInOutCirc(0.25), 0.0669872981077807, 1e-15);
	Test::AssertNear(EaseInOutBack(0.25), -0.04384875, 1e-15);
	Test::AssertNear(EaseInOutQuart(0.75), 31.0 / 32.0, 0.0);
	Test::AssertNear(EaseInOutQuint(0.25), 1.0 / 64.0, 0.0);
	Test::AssertNear(EaseOutSine(0.5), 0.7071067811865476, 1e-15);
	Test::AssertNear(EaseOutCubic(0.5), 7.0 / 8.0, 0.0);
	Test::AssertNear(EaseOutQuart(0.5), 15.0 / 16.0, 0.0);
	Test::AssertNear(EaseOutQuint(0.5), 31.0 / 32.0, 0.0);
	Test::AssertNear(EaseOutExpo(0.5), 31.0 / 32.0, 0.0);
	Test::AssertNear(EaseOutCirc(0.5), 0.8660254037844386, 1e-15);
	Test::AssertNear(EaseInElastic(0.5), -0.015625, 1e-12);
}

void test_periodic_waves_with_an_explicit_time()
{
	Test::AssertNear(Periodic::Sine0_1(2.0, 0.5), 1.0, 1e-15);
	Test::AssertNear(Periodic::Sine1_1(2.0, 0.5), 1.0, 1e-15);
	Test::AssertNear(Periodic::Sine0_1(2.0, 0.0), 0.5, 1e-15);
	Test::AssertEq(Periodic::Square0_1(2.0, 0.5), 1.0);
	Test::AssertEq(Periodic::Square0_1(2.0, 1.5), 0.0);
	Test::AssertEq(Periodic::Square1_1(2.0, 1.5), -1.0);
	Test::AssertEq(Periodic::Triangle0_1(2.0, 1.0), 1.0);
	Test::AssertEq(Periodic::Triangle1_1(2.0, 0.0), -1.0);
	Test::AssertEq(Periodic::Sawtooth0_1(2.0, 0.5), 0.25);
	Test::AssertEq(Periodic::Sawtooth1_1(2.0, 0.5), -0.5);
	Test::Assert(Periodic::Jump0_1(2.0, 0.5) >= 0.0 && Periodic::Jump0_1(2.0, 0.5) <= 1.0);
	Test::Assert(Periodic::Jump1_1(2.0, 0.5) >= -1.0 && Periodic::Jump1_1(2.0, 0.5) <= 1.0);
	Test::Assert(IsNaN(Periodic::Sine0_1(0.0, 1.0)), "a period of 0 gives NaN");
}

void test_periodic_waves_default_to_the_scene_time()
{
	// The default is compiled at each call: the scene's time at the call, as if passed by hand.
	Test::AssertEq(Periodic::Sine0_1(2.0), Periodic::Sine0_1(2.0, Scene::Time()));
	Test::AssertEq(Periodic::Square1_1(_s(3.0)), Periodic::Square1_1(_s(3.0), Scene::Time()));
	Test::AssertEq(Periodic::Sawtooth0_1(2.0), Periodic::Sawtooth0_1(2.0, Scene::Time()));
}

void test_is_prime()
{
	const Array<uint64> numbers = { 0, 1, 2, 3, 4, 97, 561, 2305843009213693951, 4611686018427387904,
		18446744073709551557 };
	const Array<bool> prime = { false, false, true, true, false, true, false, true, false, true };
	for (uint i = 0; i < numbers.size(); ++i)
	{
		Test::Assert(Math::IsPrime(numbers[i]) == prime[i]);
	}
}
