// Math's interpolation functions from scripts: Lerp of numbers, vectors and colours, the inverse and the range
// map, the short-way angle, the exponential forms and SmoothDamp with the caller's velocity.
#include "support.inc"

void test_numbers()
{
	const Array<double> got = { Math::Lerp(10, 20, 0.25), Math::Lerp(10, 20, 1.5), Math::InvLerp(10, 20, 15),
		Math::Damp(5, 0, 10, 100, 200), Math::Eerp(1, 100, 0.5), Math::LerpAngle(0, 1.5 * Math::Pi, 0.5),
		Math::LerpAngle(0, -1.5 * Math::Pi, 1) };
	const Array<double> expected = { 12.5, 25, 0.5, 150, 10, -Math::Pi / 4, Math::Pi / 2 };
	for (uint i = 0; i < got.size(); ++i)
	{
		Test::AssertNear(got[i], expected[i], 1e-12);
	}
	Test::Assert(IsNaN(Math::InvLerp(3, 3, 3)));
	// Four arguments: the exponential approach, not the range map.
	Test::AssertNear(Math::Damp(0, 10, 2, 0.5), 10 * (1 - Math::Exp(-1.0)), 1e-12);
}

void test_vectors()
{
	Test::AssertText(Math::Lerp(Vec2(0, 10), Vec2(10, 20), 1.5), "(15, 25)");
	Test::AssertText(Math::Damp(5, 0, 10, Vec2(0, 100), Vec2(10, 200)), "(5, 150)");
	const Vec2 damped = Math::Damp(Vec2(0, 0), Vec2(10, -10), 2, 0.5);
	Test::AssertNear(damped.x, 10 * (1 - Math::Exp(-1.0)), 1e-12);
	Test::AssertNear(damped.y, -10 * (1 - Math::Exp(-1.0)), 1e-12);
}

void test_colours()
{
	const Color black(0, 0, 0, 0);
	const Color white(255, 255, 255, 255);
	Test::AssertText(Math::Lerp(black, white, 0.5), "(127, 127, 127, 127)");
	Test::AssertText(Math::Lerp(black, white, 0), "(0, 0, 0, 0)");
	Test::AssertText(Math::Lerp(black, white, 1), "(255, 255, 255, 255)");
	// Past the end the channels saturate.
	Test::AssertText(Math::Lerp(black, white, 2), "(255, 255, 255, 255)");
	Test::AssertText(Math::Lerp(white, black, 2), "(0, 0, 0, 0)");
	// Far past either end and not a number: still in range, never an out-of-range conversion.
	Test::AssertText(Math::Lerp(black, white, 1e300), "(255, 255, 255, 255)");
	Test::AssertText(Math::Lerp(black, white, -1e300), "(0, 0, 0, 0)");
	Test::AssertText(Math::Lerp(black, white, ParseDouble("nan")), "(0, 0, 0, 0)");
	const ColorF c = Math::Lerp(ColorF(0, 1, 0.5, 1), ColorF(1, 0, 0.5, 0), 0.25);
	Test::AssertEq(c.r, 0.25);
	Test::AssertNear(c.g, 0.75, 1e-15);
	Test::AssertEq(c.b, 0.5);
	Test::AssertNear(c.a, 0.75, 1e-15);
	// The hue is a plain number: 350 to 10 passes 180.
	const HSV h = Math::Lerp(HSV(350, 1, 1, 1), HSV(10, 0, 0.5, 0), 0.5);
	Test::AssertEq(h.h, 180);
	Test::AssertEq(h.s, 0.5);
	Test::AssertNear(h.v, 0.75, 1e-15);
	Test::AssertEq(h.a, 0.5);
}

/// One step of the critically damped spring from 0 towards 10 (smooth time 1, step 0.1), the change limited to
/// `limit`.
double ExpectedStep(double limit, double& velocity)
{
	const double omega = 2;
	const double x = omega * 0.1;
	const double k = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
	const double change = Max(-10.0, -limit);
	const double temp = (omega * change) * 0.1;
	velocity = -omega * temp * k;
	return -change + (change + temp) * k;
}

void test_smooth_damp_updates_the_velocity()
{
	double expectedVelocity = 0;
	double velocity = 0;
	Test::AssertNear(Math::SmoothDamp(0, 10, velocity, 1, unspecified, 0.1), ExpectedStep(100, expectedVelocity),
		1e-12);
	Test::AssertNear(velocity, expectedVelocity, 1e-12);
	velocity = 0;
	Test::AssertNear(Math::SmoothDamp(0, 10, velocity, 1, 1, 0.1), ExpectedStep(1, expectedVelocity), 1e-12);
	Test::AssertNear(velocity, expectedVelocity, 1e-12);
	Vec2 v(0, 0);
	const Vec2 moved = Math::SmoothDamp(Vec2(0, 0), Vec2(10, 0), v, 1, unspecified, 0.1);
	Test::AssertNear(moved.x, ExpectedStep(100, expectedVelocity), 1e-12);
	Test::AssertNear(v.x, expectedVelocity, 1e-12);
	Test::AssertEq(moved.y, 0);
	v = Vec2(0, 0);
	Test::AssertNear(Math::SmoothDamp(Vec2(0, 0), Vec2(10, 0), v, 1, 1, 0.1).x, ExpectedStep(1, expectedVelocity),
		1e-12);
	// The step left out is the frame's.
	double a = 0;
	double b = 0;
	Test::AssertEq(Math::SmoothDamp(0, 10, a, 1), Math::SmoothDamp(0, 10, b, 1, unspecified, Scene::DeltaTime()));
	Test::AssertEq(a, b);
}
