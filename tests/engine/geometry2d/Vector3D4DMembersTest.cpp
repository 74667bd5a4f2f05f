// The members of Vec3, Float3, Vec4 and Float4, each twin in its own precision.
#include <bit>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using vlk::test::Inf;
	using vlk::test::NaN;
	using vlk::test::Pi;

	// The float twins are compared in their own precision, so they have float constants beside the
	// double Inf and NaN.
	constexpr float InfF = std::numeric_limits<float>::infinity();
	constexpr float NaNF = std::numeric_limits<float>::quiet_NaN();
}

TEST(Vec3Members, ProductsAndProjections)
{
	// By components: 2*1 - 3*2 = -4, 3*3 - 1*1 = 8, 1*2 - 2*3 = -4. Swapping the operands would
	// flip every sign.
	EXPECT_EQ((Vec3{ 1, 2, 3 }).cross(Vec3{ 3, 2, 1 }), (Vec3{ -4, 8, -4 }));
	EXPECT_EQ((Vec3{ 1, 2, 3 }).cross(Vec3{ 4, 5, 6 }), (Vec3{ -3, 6, -3 }));
	EXPECT_EQ((Float3{ 1, 2, 3 }).cross(Float3{ 3, 2, 1 }), (Float3{ -4, 8, -4 }));

	// A zero vector has no direction: the angle is pi, not NaN.
	EXPECT_EQ((Vec3{ 0, 0, 0 }).angleTo(Vec3{ 1, 0, 0 }), Pi);
	// The float result is pi rounded to float, which is not equal to the double Pi, so the
	// expected value is narrowed too.
	EXPECT_EQ((Float3{ 0, 0, 0 }).angleTo(Float3{ 1, 0, 0 }), static_cast<float>(Pi));
	EXPECT_EQ((Vec3{ 1, 0, 0 }).angleTo(Vec3{ 0, 1, 0 }), (Pi / 2));
	// The cosine is clamped, so rounding above 1 gives 0 rather than NaN.
	EXPECT_EQ((Vec3{ 1, 1, 1 }).angleTo(Vec3{ 2, 2, 2 }), 0.0);
	// None of these components is exact in binary, so the cosine may round past -1. The tolerance
	// is wide because acos is steep there: an error of 1e-16 in the cosine moves the angle by
	// about 1e-8.
	const double opposite = (Vec3{ 0.1, 0.2, 0.3 }).angleTo(Vec3{ -0.1, -0.2, -0.3 });
	EXPECT_FALSE(std::isnan(opposite));
	EXPECT_NEAR(opposite, Pi, 1e-7);

	// The normal need not have unit length: dot 6 over squared length 4 gives 1.5, and 1.5 * (0,
	// 0, 2) is taken away, leaving z at 0.
	EXPECT_EQ((Vec3{ 1, 2, 3 }).projectOnPlane(Vec3{ 0, 0, 2 }), (Vec3{ 1, 2, 0 }));
	// A zero normal removes nothing and a zero axis yields nothing, so the two projections still
	// add up to the input and no 0/0 arises.
	EXPECT_EQ((Vec3{ 1, 2, 3 }).projectOnPlane(Vec3{ 0, 0, 0 }), (Vec3{ 1, 2, 3 }));
	EXPECT_EQ((Vec3{ 1, 2, 3 }).projectOnVector(Vec3{ 0, 0, 0 }), (Vec3{ 0, 0, 0 }));
	EXPECT_EQ((Vec3{ 1, 2, 3 }).projectOnVector(Vec3{ 0, 2, 0 }), (Vec3{ 0, 2, 0 }));
	// Squared lengths below 1e-7 count as zero; Float3 compares its float square as a double.
	EXPECT_EQ((Vec3{ 1, 2, 3 }).projectOnVector(Vec3{ 3e-4, 0, 0 }), (Vec3{ 0, 0, 0 }));
	// 3e-4 squared is 9e-8, just under the limit, so this normal counts as zero and z keeps its 3.
	EXPECT_EQ((Float3{ 1, 2, 3 }).projectOnPlane(Float3{ 0, 0, 3e-4f }), (Float3{ 1, 2, 3 }));
	EXPECT_EQ((Float3{ 1, 2, 3 }).projectOnPlane(Float3{ 0, 0, 2 }), (Float3{ 1, 2, 0 }));
	EXPECT_EQ((Float3{ 1, 2, 3 }).projectOnVector(Float3{ 4, 0, 0 }), (Float3{ 1, 0, 0 }));
}

TEST(Vec3Members, LengthChanges)
{
	// The last digit pins the order of the arithmetic: the factor 2/5 = 0.4 comes first, and 3 *
	// 0.4 rounds to 1.2000000000000002. Computing 3 * 2 / 5 would give 1.2.
	EXPECT_EQ((Vec3{ 0, 3, 4 }).withLength(2), (Vec3{ 0, 1.2000000000000002, 1.6 }));
	EXPECT_EQ((Vec3{ 3, 0, 4 }).withLength(10), (Vec3{ 6, 0, 8 }));
	EXPECT_EQ((Vec3{ 0, 0, 0 }).withLength(5), (Vec3{ 0, 0, 0 }));
	// A length equal to the limit is left as it is; only a longer vector is scaled, as below by
	// 2.5/5 = 0.5.
	EXPECT_EQ((Vec3{ 3, 0, 4 }).limitLength(5), (Vec3{ 3, 0, 4 }));
	EXPECT_EQ((Vec3{ 3, 0, 4 }).limitLength(2.5), (Vec3{ 1.5, 0, 2 }));
	Vec3 v{ 3, 0, 4 };
	// Comparing addresses shows that the in-place form returns the vector itself and not a copy.
	EXPECT_EQ(&v.limitLengthSelf(2.5), &v);
	EXPECT_EQ(v, (Vec3{ 1.5, 0, 2 }));
	// There is no guard for zero here, unlike in withLength: the result is 1/0, which is infinity.
	EXPECT_EQ((Vec3{ 0, 0, 0 }).invLength(), Inf);
	EXPECT_EQ((Float3{ 0, 0, 0 }).invLength(), InfF);

	// 1e-200 squared underflows to 0, so the computed length is 0 although x is not. The two forms
	// then differ: normalized() hands back the input unchanged, while normalize() clears the
	// vector.
	const Vec3 tiny{ 1e-200, 0, 0 };
	EXPECT_EQ(std::bit_cast<uint64>(tiny.normalized().x), std::bit_cast<uint64>(1e-200));
	Vec3 cleared = tiny;
	EXPECT_EQ(&cleared.normalize(), &cleared);
	// The bits are compared because -0.0 == 0.0 would hide a wrong sign.
	EXPECT_EQ(std::bit_cast<uint64>(cleared.x), 0u);
	EXPECT_EQ((Vec3{ 0, 0, 0 }).normalized(), (Vec3{ 0, 0, 0 }));
	EXPECT_EQ((Vec3{ 0, 0, 5 }).normalized(), (Vec3{ 0, 0, 1 }));
	EXPECT_EQ((Float3{ 0, 3, 4 }).withLength(10), (Float3{ 0, 6, 8 }));
	EXPECT_EQ((Float3{ 3, 0, 4 }).limitLength(2.5f), (Float3{ 1.5f, 0, 2 }));
}

TEST(Vec3Members, ArithmeticTestsAndComponents)
{
	// Dividing by a scalar multiplies by its reciprocal, and 3 * 0.1 rounds to
	// 0.30000000000000004. Dividing by a vector, as in the next check, divides each component
	// directly and gives 0.3.
	EXPECT_EQ((Vec3{ 3, 0, 0 } / 10).x, 0.30000000000000004);
	EXPECT_EQ((Vec3{ 3, 0, 0 } / Vec3{ 10, 1, 1 }).x, 0.3);
	// Only x is tested: the reciprocal is infinite, so the zero components become 0 * Inf, which
	// is NaN.
	EXPECT_EQ((Vec3{ 3, 0, 0 } / 0.0).x, Inf);
	EXPECT_EQ((2.0 * Vec3{ 1, 2, 3 }), (Vec3{ 2, 4, 6 }));
	// Negation flips the sign bit even of zero; subtracting from 0 would give +0.0. Only the bits
	// can tell these apart.
	EXPECT_EQ(std::bit_cast<uint64>((-Vec3{ 0, 1, 2 }).x), std::bit_cast<uint64>(-0.0));
	Vec3 v{ 1, 2, 3 };
	EXPECT_EQ(&(v /= Vec3{ 2, 4, 6 }), &v);
	EXPECT_EQ(v, (Vec3{ 0.5, 0.5, 0.5 }));

	const Vec3 a{ 1, -2, 3 };
	EXPECT_EQ(a.elem(2), 3.0);
	// An index past the last component yields 0 instead of reading beyond the vector.
	EXPECT_EQ(a.elem(3), 0.0);
	EXPECT_EQ((Float3{ 1, -2, 3 }).elem(9), 0.0f);
	EXPECT_EQ(a.minComponent(), -2.0);
	EXPECT_EQ(a.maxComponent(), 3.0);
	// The candidate starts at x: a NaN is returned only from x.
	EXPECT_TRUE(std::isnan((Vec3{ NaN, 1, 2 }).minComponent()));
	// A comparison with NaN is false, so y never replaces the candidate 1, and z = 0 then does.
	// For the maximum nothing beats the 1.
	EXPECT_EQ((Vec3{ 1, NaN, 0 }).minComponent(), 0.0);
	EXPECT_EQ((Vec3{ 1, NaN, 0 }).maxComponent(), 1.0);
	EXPECT_EQ(a.withX(0), (Vec3{ 0, -2, 3 }));
	EXPECT_EQ(a.withY(0), (Vec3{ 1, 0, 3 }));
	EXPECT_EQ(a.withZ(0), (Vec3{ 1, -2, 0 }));
	EXPECT_EQ(a.movedBy(1, 1, 1), (Vec3{ 2, -1, 4 }));
	EXPECT_EQ(a.manhattanLength(), 6.0);
	EXPECT_EQ(a.manhattanDistanceFrom(0, 0, 0), 6.0);
	// The differences are 0, -4 and 3, so the distance is 5.
	EXPECT_EQ(a.distanceFrom(Vec3{ 1, 2, 0 }), 5.0);
	EXPECT_EQ(a.distanceFromSq(1, -2, 1), 4.0);
	EXPECT_EQ(a.getMidpoint(Vec3{ 3, 0, 1 }), (Vec3{ 2, -1, 2 }));
	// The factor is not clamped to 1: at 1.5 the result lies beyond the target, x being 1 + 2 *
	// 1.5 = 4.
	EXPECT_EQ(a.lerp(Vec3{ 3, 0, 1 }, 1.5), (Vec3{ 4, 1, 0 }));

	EXPECT_TRUE((Vec3{ -0.0, 0, 0 }).isZero());
	EXPECT_TRUE((Vec3{ 0, NaN, 0 }).hasNaN());
	EXPECT_FALSE((Vec3{ 0, NaN, 0 }) == (Vec3{ 0, NaN, 0 }));
	// Perpendicular vectors have a dot product of 0, which counts as neither the same nor the
	// opposite direction.
	EXPECT_FALSE((Vec3{ 1, 0, 0 }).hasSameDirection(Vec3{ 0, 1, 0 }));
	EXPECT_FALSE((Vec3{ 1, 0, 0 }).hasOppositeDirection(Vec3{ 0, 1, 0 }));
	// The vectors need not be parallel: a dot product of -1 is enough.
	EXPECT_TRUE((Vec3{ 1, 0, 0 }).hasOppositeDirection(Vec3{ -1, 1, 0 }));
	// The bound is inclusive: a difference of exactly 0.5 passes with an epsilon of 0.5.
	EXPECT_TRUE((Vec3{ 1, 2, 3 }).epsilonEquals(Vec3{ 1.5, 2, 3 }, 0.5));
	EXPECT_FALSE((Vec3{ 1, 2, 3 }).epsilonEquals(Vec3{ 1, 2, 3.5 }, 0.25));

	Vec3 s{ 1, 2, 3 };
	EXPECT_EQ(&s.set(4, 5, 6), &s);
	EXPECT_EQ(&s.moveBy(Vec3{ 1, 1, 1 }), &s);
	EXPECT_EQ(&s.moveBy(1, 1, 1), &s);
	EXPECT_EQ(s, (Vec3{ 6, 7, 8 }));
	s.clear();
	EXPECT_EQ(s, (Vec3{ 0, 0, 0 }));
	EXPECT_EQ((Vec3{ 9, Vec2{ 8, 7 } }), (Vec3{ 9, 8, 7 }));
}

TEST(Vec3Members, SwizzlesAndConstants)
{
	const Vec3 v{ 1, 2, 3 };
	EXPECT_EQ(v.xx(), (Vec2{ 1, 1 }));
	EXPECT_EQ(v.xz(), (Vec2{ 1, 3 }));
	EXPECT_EQ(v.yx(), (Vec2{ 2, 1 }));
	EXPECT_EQ(v.yz(), (Vec2{ 2, 3 }));
	EXPECT_EQ(v.zx(), (Vec2{ 3, 1 }));
	EXPECT_EQ(v.zy(), (Vec2{ 3, 2 }));
	EXPECT_EQ(v.zz(), (Vec2{ 3, 3 }));
	EXPECT_EQ(v.xzy(), (Vec3{ 1, 3, 2 }));
	EXPECT_EQ(v.yxz(), (Vec3{ 2, 1, 3 }));
	EXPECT_EQ(v.yzx(), (Vec3{ 2, 3, 1 }));
	EXPECT_EQ(v.zxy(), (Vec3{ 3, 1, 2 }));
	EXPECT_EQ(v.zyx(), (Vec3{ 3, 2, 1 }));
	EXPECT_EQ(v.xxx(), (Vec3{ 1, 1, 1 }));
	EXPECT_EQ(v.zzz(), (Vec3{ 3, 3, 3 }));
	EXPECT_EQ(v.xyz0(), (Vec4{ 1, 2, 3, 0 }));
	EXPECT_EQ(v.xyz1(), (Vec4{ 1, 2, 3, 1 }));
	EXPECT_EQ((Float3{ 1, 2, 3 }).zx(), (Float2{ 3, 1 }));
	EXPECT_EQ((Float3{ 1, 2, 3 }).xyz1(), (Float4{ 1, 2, 3, 1 }));

	// y up: the opposite sign of the screen's Vec2::Up.
	EXPECT_EQ(Vec3::Up(), (Vec3{ 0, 1, 0 }));
	EXPECT_EQ(Vec3::Down(), (Vec3{ 0, -1, 0 }));
	// The argument is the length along the axis; without one, as for Right(), it is 1.
	EXPECT_EQ(Vec3::Left(2), (Vec3{ -2, 0, 0 }));
	EXPECT_EQ(Vec3::Right(), (Vec3{ 1, 0, 0 }));
	EXPECT_EQ(Vec3::Forward(), (Vec3{ 0, 0, 1 }));
	EXPECT_EQ(Vec3::Backward(3), (Vec3{ 0, 0, -3 }));
	EXPECT_EQ(Vec3::All(), (Vec3{ 1, 1, 1 }));
	EXPECT_EQ(Vec3::One(), (Vec3{ 1, 1, 1 }));
	EXPECT_EQ(Vec3::UnitX(), (Vec3{ 1, 0, 0 }));
	EXPECT_EQ(Vec3::UnitY(), (Vec3{ 0, 1, 0 }));
	EXPECT_EQ(Vec3::UnitZ(), (Vec3{ 0, 0, 1 }));
	EXPECT_EQ(Float3::All(2), (Float3{ 2, 2, 2 }));
	EXPECT_EQ(Float3::Backward(), (Float3{ 0, 0, -1 }));
}

TEST(Vec3Members, NarrowingAndHash)
{
	// 0.1 rounds to the nearest float, while values beyond the float range of about 3.4e38 become
	// infinities of the same sign, not the largest finite float.
	const Float3 f{ Vec3{ 0.1, 1e300, -1e300 } };
	EXPECT_EQ(f.x, 0.1f);
	EXPECT_EQ(f.y, InfF);
	EXPECT_EQ(f.z, -InfF);
	// Widening is exact, so it exposes the value the float really held and does not bring back
	// 0.1.
	EXPECT_EQ(Vec3{ f }.x, 0.100000001490116119384765625);
	// The hash tells -0.0 from 0.0, although isZero() accepts both.
	EXPECT_NE((Vec3{ 0, 0, 0 }).hash(), (Vec3{ -0.0, 0, 0 }).hash());
	EXPECT_EQ((Vec3{ 1, 2, 3 }).hash(), (Vec3{ 1, 2, 3 }).hash());
	EXPECT_NE((Float3{ 1, 2, 3 }).hash(), (Float3{ 3, 2, 1 }).hash());
}

TEST(Vec4Members, AssemblyAndSetters)
{
	// However the four numbers are split into scalars and smaller vectors, the arguments fill x,
	// y, z and w from left to right.
	const Vec4 expected{ 1, 2, 3, 4 };
	EXPECT_EQ((Vec4{ Vec2{ 1, 2 }, Vec2{ 3, 4 } }), expected);
	EXPECT_EQ((Vec4{ 1, Vec3{ 2, 3, 4 } }), expected);
	EXPECT_EQ((Vec4{ Vec3{ 1, 2, 3 }, 4 }), expected);
	EXPECT_EQ((Vec4{ 1, Vec2{ 2, 3 }, 4 }), expected);
	EXPECT_EQ((Vec4{ 1, 2, Vec2{ 3, 4 } }), expected);
	EXPECT_EQ((Vec4{ Vec2{ 1, 2 }, 3, 4 }), expected);
	EXPECT_EQ((Float4{ Float2{ 1, 2 }, Float2{ 3, 4 } }), (Float4{ 1, 2, 3, 4 }));
	EXPECT_EQ((Float4{ 1, Float3{ 2, 3, 4 } }), (Float4{ 1, 2, 3, 4 }));

	// The vector is not read before the first set has written all four components.
	Vec4 v;
	EXPECT_EQ(&v.set(5, Vec2{ 6, 7 }, 8), &v);
	EXPECT_EQ(v, (Vec4{ 5, 6, 7, 8 }));
	// The expected values alternate between ascending and descending, so an overload that wrote
	// nothing would leave the previous result and fail.
	EXPECT_EQ(v.set(Vec2{ 1, 2 }, Vec2{ 3, 4 }), expected);
	EXPECT_EQ(v.set(Vec2{ 4, 3 }, 2, 1), (Vec4{ 4, 3, 2, 1 }));
	EXPECT_EQ(v.set(1, 2, Vec2{ 3, 4 }), expected);
	EXPECT_EQ(v.set(Vec3{ 4, 3, 2 }, 1), (Vec4{ 4, 3, 2, 1 }));
	EXPECT_EQ(v.set(1, Vec3{ 2, 3, 4 }), expected);
	EXPECT_EQ(v.set(4, 3, 2, 1), (Vec4{ 4, 3, 2, 1 }));
	EXPECT_EQ(v.set(expected), expected);
	Float4 f;
	EXPECT_EQ(f.set(Float3{ 1, 2, 3 }, 4), (Float4{ 1, 2, 3, 4 }));
}

TEST(Vec4Members, MembersAndSwizzles)
{
	const Vec4 v{ 1, 2, 3, 4 };
	EXPECT_EQ(v.elem(3), 4.0);
	EXPECT_EQ(v.elem(4), 0.0);
	EXPECT_EQ(v.wzyx(), (Vec4{ 4, 3, 2, 1 }));
	EXPECT_EQ(v.yzw(), (Vec3{ 2, 3, 4 }));
	EXPECT_EQ(v.wzy(), (Vec3{ 4, 3, 2 }));
	EXPECT_EQ(v.zyx(), (Vec3{ 3, 2, 1 }));
	EXPECT_EQ(v.yxz(), (Vec3{ 2, 1, 3 }));
	EXPECT_EQ(v.www(), (Vec3{ 4, 4, 4 }));
	EXPECT_EQ(v.xw(), (Vec2{ 1, 4 }));
	EXPECT_EQ(v.wx(), (Vec2{ 4, 1 }));
	EXPECT_EQ(v.zw(), (Vec2{ 3, 4 }));
	EXPECT_EQ(v.yw(), (Vec2{ 2, 4 }));
	EXPECT_EQ(v.wy(), (Vec2{ 4, 2 }));
	EXPECT_EQ(v.wz(), (Vec2{ 4, 3 }));
	EXPECT_EQ(v.ww(), (Vec2{ 4, 4 }));
	EXPECT_EQ(v.xyz0(), (Vec4{ 1, 2, 3, 0 }));
	EXPECT_EQ(v.xyz1(), (Vec4{ 1, 2, 3, 1 }));
	EXPECT_EQ(v.xyzw(), v);
	EXPECT_EQ(v.yyyy(), (Vec4{ 2, 2, 2, 2 }));
	EXPECT_EQ((Float4{ 1, 2, 3, 4 }).yzw(), (Float3{ 2, 3, 4 }));
	EXPECT_EQ((Float4{ 1, 2, 3, 4 }).xw(), (Float2{ 1, 4 }));

	EXPECT_EQ((Vec4{ 1, 1, 1, 1 }).length(), 2.0);
	EXPECT_EQ((Vec4{ 1, 1, 1, 1 }).normalized(), (Vec4{ 0.5, 0.5, 0.5, 0.5 }));
	EXPECT_EQ((Vec4{ 0, 0, 0, 0 }).normalized(), (Vec4{ 0, 0, 0, 0 }));
	EXPECT_EQ((Vec4{ 0, 0, 0, 0 }).invLength(), Inf);
	EXPECT_EQ((Vec4{ 2, 0, 0, 0 }).limitLength(2), (Vec4{ 2, 0, 0, 0 }));
	EXPECT_EQ((Vec4{ 2, 0, 0, 0 }).limitLength(1), (Vec4{ 1, 0, 0, 0 }));
	EXPECT_EQ((Vec4{ 0, 3, 0, 4 }).withLength(10), (Vec4{ 0, 6, 0, 8 }));
	Vec4 s{ 0, 3, 0, 4 };
	EXPECT_EQ(&s.setLength(10), &s);
	EXPECT_EQ(s, (Vec4{ 0, 6, 0, 8 }));
	// As with Vec3, the square underflows, the length is 0, and the in-place form clears the
	// vector.
	Vec4 tiny{ 0, 1e-200, 0, 0 };
	EXPECT_EQ(tiny.normalize(), (Vec4{ 0, 0, 0, 0 }));

	EXPECT_EQ((Vec4{ 3, 0, 0, 0 } / 10).x, 0.30000000000000004);
	EXPECT_EQ((Vec4{ 1, 2, 3, 4 } * Vec4{ 2, 2, 2, 2 }), (Vec4{ 2, 4, 6, 8 }));
	EXPECT_EQ((Vec4{ 1, 2, 3, 4 } / Vec4{ 2, 2, 2, 2 }), (Vec4{ 0.5, 1, 1.5, 2 }));
	EXPECT_EQ(v.dot(Vec4{ 1, 1, 1, 1 }), 10.0);
	// The absolute differences are 3, 1, 1 and 3.
	EXPECT_EQ(v.manhattanDistanceFrom(4, 3, 2, 1), 8.0);
	EXPECT_EQ(v.distanceFromSq(Vec4{ 0, 0, 0, 0 }), 30.0);
	EXPECT_EQ(v.getMidpoint(Vec4{ 3, 4, 5, 6 }), (Vec4{ 2, 3, 4, 5 }));
	EXPECT_EQ(v.lerp(Vec4{ 3, 4, 5, 6 }, 0.5), (Vec4{ 2, 3, 4, 5 }));
	EXPECT_EQ(v.withW(0), (Vec4{ 1, 2, 3, 0 }));
	EXPECT_EQ(v.movedBy(1, 1, 1, 1), (Vec4{ 2, 3, 4, 5 }));
	EXPECT_TRUE((Vec4{ 1, 2, 3, 4 }).epsilonEquals(Vec4{ 1, 2, 3, 4.5 }, 0.5));

	// min(min(w, z), min(y, x)) and the same for max.
	EXPECT_EQ(v.minComponent(), 1.0);
	EXPECT_EQ(v.maxComponent(), 4.0);
	// max(2, 5) is 5 for the first pair; the NaN in y loses to x, and 5 beats 0.
	EXPECT_EQ((Vec4{ 0, NaN, 5, 2 }).maxComponent(), 5.0);
	// When a comparison fails, the second operand is kept. As x is the second operand of the last
	// pair, and that pair is second in the outer call, a NaN in x reaches the result.
	EXPECT_TRUE(std::isnan((Vec4{ NaN, 1, 2, 3 }).maxComponent()));
	// A NaN in z does win the first pair, max(2, NaN), but the outer max(NaN, 7) fails its
	// comparison and keeps 7.
	EXPECT_EQ((Vec4{ 7, 1, NaN, 2 }).maxComponent(), 7.0);

	EXPECT_EQ(Vec4::UnitW(), (Vec4{ 0, 0, 0, 1 }));
	EXPECT_EQ(Vec4::UnitZ(), (Vec4{ 0, 0, 1, 0 }));
	EXPECT_EQ(Float4::All(), (Float4{ 1, 1, 1, 1 }));
	EXPECT_EQ((Float4{ Vec4{ 1, 2, 3, 4 } }), (Float4{ 1, 2, 3, 4 }));
	EXPECT_EQ((Vec4{ Float4{ 0.1f, 0, 0, 0 } }.x), 0.100000001490116119384765625);
	EXPECT_EQ((Float4{ Vec4{ 1e300, 0, 0, 0 } }).x, InfF);
	EXPECT_TRUE((Float4{ NaNF, 0, 0, 0 }).hasNaN());
	// The sign of a zero in the last component changes the hash too.
	EXPECT_NE((Vec4{ 0, 0, 0, 0 }).hash(), (Vec4{ 0, 0, 0, -0.0 }).hash());
}
