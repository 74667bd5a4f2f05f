// The random draws of the scripts, all from the calling thread's default generator, so a script's draws and the
// engine's share one sequence and Reseed makes both repeat. Draws of several components are separate statements:
// the order of argument evaluation would otherwise be the compiler's choice.
#include <angelscript.h>
#include <cmath>
#include <limits>
#include <string>
#include "engine/core/DefaultRNG.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RandomDistributions.hpp"
#include "engine/core/Saturating.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/script/bindings/MathBindings.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		constexpr double TwoPi = 6.283185307179586;
		constexpr double Pi = 3.141592653589793;

		[[nodiscard]] uint64 Draw() { return GetDefaultRNG()(); }

		[[nodiscard]] double Unit() { return Unit53(Draw()); }

		template <class T>
		[[nodiscard]] T NextAbove(const T b) noexcept
		{
			return std::nextafter(b, std::numeric_limits<T>::max());
		}

		/// Uniform in [lo, up) after the range checks on the span.
		template <class T>
		[[nodiscard]] T Between(const T a, const T lo, const T up)
		{
			if (!(up >= lo) || !std::isfinite(up - lo))
			{
				return a;
			}
			return GenerateReal<T>(lo, up, up - lo, GetDefaultRNG());
		}

		template <class T>
		[[nodiscard]] T RealClosed(const T a, const T b)
		{
			return Between(a, a, NextAbove(b));
		}

		template <class T>
		[[nodiscard]] T RealOpen(const T a, const T b)
		{
			return Between(a, std::nextafter(a, b), b);
		}

		template <class T>
		[[nodiscard]] T RealOpenClosed(const T a, const T b)
		{
			return Between(a, std::nextafter(a, b), NextAbove(b));
		}

		[[nodiscard]] double Closed(const Vec2& minMax) { return RealClosed(minMax.x, minMax.y); }

		// ---- colours ----

		Color RandomColor() { return HueToColor(vlk::Random(0.0, 360.0)); }

		[[nodiscard]] uint8 Channel(const Point& minMax)
		{
			const auto lo = static_cast<uint32>(minMax.x);
			const auto hi = static_cast<uint32>(minMax.y);
			return static_cast<uint8>((lo > hi) ? lo : DrawBetween(lo, hi, GetDefaultRNG()));
		}

		Color RandomColorRanges(const Point& r, const Point& g, const Point& b)
		{
			const uint8 blue = Channel(b);
			const uint8 green = Channel(g);
			const uint8 red = Channel(r);
			return Color{ red, green, blue, 255 };
		}

		ColorF RandomColorF() { return HueToColorF(vlk::Random(0.0, 360.0)); }

		ColorF RandomColorFRanges(const Vec2& r, const Vec2& g, const Vec2& b)
		{
			const double blue = vlk::Random(b.x, b.y);
			const double green = vlk::Random(g.x, g.y);
			const double red = vlk::Random(r.x, r.y);
			return ColorF{ red, green, blue, 1.0 };
		}

		HSV RandomHSV() { return HSV{ vlk::Random(0.0, 360.0), 1.0, 1.0, 1.0 }; }

		HSV RandomHSVRanges(const Vec2& h, const Vec2& s, const Vec2& v)
		{
			const double value = vlk::Random(v.x, v.y);
			const double saturation = vlk::Random(s.x, s.y);
			const double hue = vlk::Random(h.x, h.y);
			return HSV{ hue, saturation, value, 1.0 };
		}

		// ---- points ----

		Point RandomPointRanges(const Point& x, const Point& y)
		{
			const int32 px = vlk::Random(x.x, x.y);
			const int32 py = vlk::Random(y.x, y.y);
			return Point{ px, py };
		}

		/// The last cell of a side, wrapping in 32 bits; an empty side gives its start without drawing.
		[[nodiscard]] int32 Side(const int32 start, const int32 length)
		{
			const auto hi = static_cast<int32>(static_cast<uint32>(start) + static_cast<uint32>(length) - 1u);
			return vlk::Random(start, hi);
		}

		Point RandomPointInRect(const Rect& rect)
		{
			const int32 px = Side(rect.x, rect.w);
			const int32 py = Side(rect.y, rect.h);
			return Point{ px, py };
		}

		Point RandomPointMax(const int32 xMax, const int32 yMax)
		{
			const int32 px = vlk::Random(xMax);
			const int32 py = vlk::Random(yMax);
			return Point{ px, py };
		}

		// ---- Vec2 ----

		Vec2 RandomVec2() { const double angle = vlk::Random(0.0, TwoPi);
			return Vec2{ std::cos(angle), std::sin(angle) };
		}

		Vec2 RandomVec2Length(const double length)
		{
			const double angle = vlk::Random(0.0, TwoPi);
			return Vec2{ std::cos(angle) * length, std::sin(angle) * length };
		}

		Vec2 RandomVec2FixedX(const double x, const Vec2& y) { return Vec2{ x, Closed(y) }; }

		Vec2 RandomVec2FixedY(const Vec2& x, const double y) { return Vec2{ Closed(x), y }; }

		Vec2 RandomVec2Ranges(const Vec2& x, const Vec2& y)
		{
			const double px = Closed(x);
			const double py = Closed(y);
			return Vec2{ px, py };
		}

		Vec2 RandomVec2Max(const double xMax, const double yMax)
		{
			const double px = RealClosed(0.0, xMax);
			const double py = RealClosed(0.0, yMax);
			return Vec2{ px, py };
		}

		Vec2 RandomVec2OnLine(const Line& line)
		{
			const double t = RealClosed(0.0, 1.0);
			return Vec2{ (line.end.x - line.begin.x) * t + line.begin.x, (line.end.y - line.begin.y) * t + line.begin.y };
		}

		Vec2 RandomVec2InCircle(const Circle& circle)
		{
			const double distance = std::sqrt(Unit()) * circle.r;
			const double angle = vlk::Random(0.0, TwoPi);
			return Vec2{ circle.x + std::cos(angle) * distance, circle.y + std::sin(angle) * distance };
		}

		Vec2 RandomVec2InRectF(const RectF& rect)
		{
			const double px = vlk::Random(rect.x, rect.x + rect.w);
			const double py = vlk::Random(rect.y, rect.y + rect.h);
			return Vec2{ px, py };
		}

		[[nodiscard]] Vec2 PointInTriangle(const Vec2& q0, const Vec2& q1, const Vec2& q2)
		{
			double f = Unit();
			double g = Unit();
			if (f + g > 1.0)
			{
				f = 1.0 - f;
				g = 1.0 - g;
			}
			return Vec2{ (q1.x - q0.x) * f + q0.x + (q2.x - q0.x) * g, (q1.y - q0.y) * f + q0.y + (q2.y - q0.y) * g };
		}

		Vec2 RandomVec2InTriangle(const Triangle& triangle)
		{
			return PointInTriangle(triangle.p0, triangle.p1, triangle.p2);
		}

		/// A two-column alias table over the weights; draws a column and keeps it or takes its alias.
		[[nodiscard]] size_t PickColumn(double wa, double wb)
		{
			constexpr size_t N = 2;
			const double sum = wa + wb;
			if (std::abs(sum - 1.0) > 1e-6)
			{
				wa /= sum;
				wb /= sum;
			}
			double probability[N] = { N * wa, N * wb };
			size_t alias[N] = { 0, 0 };
			size_t small[N];
			size_t large[N];
			size_t smallCount = 0;
			size_t largeCount = 0;
			for (size_t i = 0; i < N; ++i)
			{
				if (probability[i] < 1.0)
				{
					small[smallCount++] = i;
				}
				else
				{
					large[largeCount++] = i;
				}
			}
			while ((smallCount > 0) && (largeCount > 0))
			{
				const size_t a = small[--smallCount];
				const size_t g = large[--largeCount];
				alias[a] = g;
				probability[g] = probability[g] - (1.0 - probability[a]);
				if (probability[g] < 1.0)
				{
					small[smallCount++] = g;
				}
				else
				{
					large[largeCount++] = g;
				}
			}
			// NaN weights end here too (every comparison with 1 fails), so the drawn column is kept.
			for (size_t k = 0; k < smallCount; ++k)
			{
				probability[small[k]] = 1.0;
				alias[small[k]] = small[k];
			}
			for (size_t k = 0; k < largeCount; ++k)
			{
				probability[large[k]] = 1.0;
				alias[large[k]] = large[k];
			}

			const auto column = static_cast<size_t>(DrawBetween<uint64>(0, N - 1, GetDefaultRNG()));
			// The fraction compared 32 bits at a time, exactly.
			double q = probability[column];
			for (;;)
			{
				const int64 k = SaturatingToInt64(q * 0x1p32);
				const auto c = static_cast<int64>(Draw() & 0xFFFF'FFFFu);
				if (c < k)
				{
					return column;
				}
				if (c > k)
				{
					return alias[column];
				}
				q = (q - static_cast<double>(k) * 0x1p-32) * 0x1p32;
				if (!(q != 0.0))
				{
					return alias[column];
				}
			}
		}

		Vec2 RandomVec2InQuad(const Quad& quad)
		{
			const Vec2& p0 = quad.p0;
			const Vec2& p1 = quad.p1;
			const Vec2& p2 = quad.p2;
			const Vec2& p3 = quad.p3;
			double areaA =
				std::abs((p0.x - p3.x) * (p1.y - p0.y) - (p0.x - p1.x) * (p3.y - p0.y)) * 0.5;
			double areaB =
				std::abs((p1.y - p3.y) * (p3.x - p2.x) - (p2.y - p3.y) * (p3.x - p1.x)) * 0.5;
			if ((areaA == 0.0) && (areaB == 0.0))
			{
				// A quad collapsed to a line or a point: 0 / 0 would make the weights NaN.
				areaA = 1.0;
			}
			return (PickColumn(areaA, areaB) == 0) ? PointInTriangle(p0, p1, p3) : PointInTriangle(p3, p1, p2);
		}

		// ---- Vec3 and Vec4 ----

		Vec3 RandomVec3OnUnitSphere()
		{
			const double theta = vlk::Random(0.0, Pi);
			const double phi = vlk::Random(0.0, TwoPi);
			return Vec3{ std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta) };
		}

		Vec3 RandomVec3InsideUnitSphere()
		{
			for (;;)
			{
				const double x = 2.0 * Unit() - 1.0;
				const double y = 2.0 * Unit() - 1.0;
				const double z = 2.0 * Unit() - 1.0;
				if (x * x + y * y + z * z < 1.0)
				{
					return Vec3{ x, y, z };
				}
			}
		}

		Vec3 RandomVec3Length(const double length)
		{
			const Vec3 unit = RandomVec3OnUnitSphere();
			return Vec3{ unit.x * length, unit.y * length, unit.z * length };
		}

		/// One coordinate: a fixed value or a closed range, each form drawing in x, y, z order.
		struct Coordinate
		{
			double fixed;
			const Vec2* range;

			[[nodiscard]] double operator()() const { return range ? Closed(*range) : fixed; }
		};

		[[nodiscard]] Vec3 Make3(const Coordinate& cx, const Coordinate& cy, const Coordinate& cz)
		{
			const double x = cx();
			const double y = cy();
			const double z = cz();
			return Vec3{ x, y, z };
		}

		Vec3 RandomVec3DDR(const double x, const double y, const Vec2& z) { return Make3({ x, nullptr }, { y, nullptr }, { 0, &z }); }

		Vec3 RandomVec3DRD(const double x, const Vec2& y, const double z) { return Make3({ x, nullptr }, { 0, &y }, { z, nullptr }); }

		Vec3 RandomVec3RDD(const Vec2& x, const double y, const double z) { return Make3({ 0, &x }, { y, nullptr }, { z, nullptr }); }

		Vec3 RandomVec3DRR(const double x, const Vec2& y, const Vec2& z) { return Make3({ x, nullptr }, { 0, &y }, { 0, &z }); }

		Vec3 RandomVec3RDR(const Vec2& x, const double y, const Vec2& z) { return Make3({ 0, &x }, { y, nullptr }, { 0, &z }); }

		Vec3 RandomVec3RRD(const Vec2& x, const Vec2& y, const double z) { return Make3({ 0, &x }, { 0, &y }, { z, nullptr }); }

		Vec3 RandomVec3RRR(const Vec2& x, const Vec2& y, const Vec2& z) { return Make3({ 0, &x }, { 0, &y }, { 0, &z }); }

		Vec3 RandomVec3Max(const double x, const double y, const double z)
		{
			const double px = RealClosed(0.0, x);
			const double py = RealClosed(0.0, y);
			const double pz = RealClosed(0.0, z);
			return Vec3{ px, py, pz };
		}

		Vec4 RandomVec4Ranges(const Vec2& x, const Vec2& y, const Vec2& z, const Vec2& w)
		{
			const double px = Closed(x);
			const double py = Closed(y);
			const double pz = Closed(z);
			const double pw = Closed(w);
			return Vec4{ px, py, pz, pw };
		}

		Vec4 RandomVec4Max(const double x, const double y, const double z, const double w)
		{
			const double px = RealClosed(0.0, x);
			const double py = RealClosed(0.0, y);
			const double pz = RealClosed(0.0, z);
			const double pw = RealClosed(0.0, w);
			return Vec4{ px, py, pz, pw };
		}

		// ---- scalar families ----

		enum ScalarFamily
		{
			TwoArguments,
			OneArgument,
			OpenFamily,
			ClosedFamily,
			OpenClosedFamily,
			ClosedOpenFamily,
		};

		template <class T>
		void RegisterScalar(asIScriptEngine* engine, const std::string& t, const int family)
		{
			using Two = T (*)(T, T);
			const std::string two = "(" + t + ", " + t + ")";
			auto global = [engine](const std::string& declaration, const asSFuncPtr& function) {
				engine->RegisterGlobalFunction(declaration.c_str(), function, asCALL_CDECL);
			};
			constexpr bool Real = std::is_floating_point_v<T>;
			switch (family)
			{
			case TwoArguments:
				global(t + " Random" + two, asFUNCTION(static_cast<Two>(&vlk::Random<T>)));
				break;
			case OneArgument:
				global(t + " Random(" + t + ")", asFUNCTION(static_cast<T (*)(T)>(&vlk::Random<T>)));
				break;
			case OpenFamily:
				if constexpr (Real)
				{
					global(t + " RandomOpen" + two, asFUNCTION(static_cast<Two>(&RealOpen<T>)));
				}
				else
				{
					global(t + " RandomOpen" + two, asFUNCTION(static_cast<Two>(&vlk::RandomOpen<T>)));
				}
				break;
			case ClosedFamily:
				if constexpr (Real)
				{
					global(t + " RandomClosed" + two, asFUNCTION(static_cast<Two>(&RealClosed<T>)));
				}
				else
				{
					global(t + " RandomClosed" + two, asFUNCTION(static_cast<Two>(&vlk::RandomClosed<T>)));
				}
				break;
			case OpenClosedFamily:
				if constexpr (Real)
				{
					global(t + " RandomOpenClosed" + two, asFUNCTION(static_cast<Two>(&RealOpenClosed<T>)));
				}
				else
				{
					global(t + " RandomOpenClosed" + two, asFUNCTION(static_cast<Two>(&vlk::RandomOpenClosed<T>)));
				}
				break;
			default:
				global(t + " RandomClosedOpen" + two, asFUNCTION(static_cast<Two>(&vlk::RandomClosedOpen<T>)));
				break;
			}
		}

		struct ScalarType
		{
			const char* name;
			void (*registerOne)(asIScriptEngine*, const std::string&, int);
		};

		constexpr ScalarType ScalarTypes[] = {
			{ "uint8", &RegisterScalar<uint8> },
			{ "uint16", &RegisterScalar<uint16> },
			{ "uint32", &RegisterScalar<uint32> },
			{ "uint64", &RegisterScalar<uint64> },
			{ "int8", &RegisterScalar<int8> },
			{ "int16", &RegisterScalar<int16> },
			{ "int32", &RegisterScalar<int32> },
			{ "int64", &RegisterScalar<int64> },
			{ "float", &RegisterScalar<float> },
			{ "double", &RegisterScalar<double> },
		};
	}

	void RegisterRandom(asIScriptEngine* engine)
	{
		auto global = [engine](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterGlobalFunction(declaration, function, asCALL_CDECL);
		};
		for (const int family :
			{ TwoArguments, OneArgument, OpenFamily, ClosedFamily, OpenClosedFamily, ClosedOpenFamily })
		{
			for (const ScalarType& type : ScalarTypes)
			{
				type.registerOne(engine, type.name, family);
			}
		}

		global("void Reseed(uint64)", asFUNCTION(vlk::Reseed));
		global("double Random()", asFUNCTIONPR(vlk::Random, (), double));
		global("bool RandomBool(double p = 0.5)", asFUNCTIONPR(vlk::RandomBool, (double), bool));
		global("uint8 RandomUint8()", asFUNCTIONPR(vlk::RandomUint8, (), uint8));
		global("uint16 RandomUint16()", asFUNCTIONPR(vlk::RandomUint16, (), uint16));
		global("uint32 RandomUint32()", asFUNCTIONPR(vlk::RandomUint32, (), uint32));
		global("uint64 RandomUint64()", asFUNCTIONPR(vlk::RandomUint64, (), uint64));
		global("int8 RandomInt8()", asFUNCTIONPR(vlk::RandomInt8, (), int8));
		global("int16 RandomInt16()", asFUNCTIONPR(vlk::RandomInt16, (), int16));
		global("int32 RandomInt32()", asFUNCTIONPR(vlk::RandomInt32, (), int32));
		global("int64 RandomInt64()", asFUNCTIONPR(vlk::RandomInt64, (), int64));
		global("Duration Random(const Duration& in)", asFUNCTIONPR(vlk::Random, (const Duration&), Duration));
		global("Duration Random(const Duration& in, const Duration& in)",
			asFUNCTIONPR(vlk::Random, (const Duration&, const Duration&), Duration));

		global("Color RandomColor()", asFUNCTION(RandomColor));
		global("Color RandomColor(const Point& in rMinMax, const Point& in gMinMax, const Point& in bMinMax)",
			asFUNCTION(RandomColorRanges));
		global("ColorF RandomColorF()", asFUNCTION(RandomColorF));
		global("ColorF RandomColorF(const Vec2& in rMinMax, const Vec2& in gMinMax, const Vec2& in bMinMax)",
			asFUNCTION(RandomColorFRanges));
		global("HSV RandomHSV()", asFUNCTION(RandomHSV));
		global("HSV RandomHSV(const Vec2& in hMinMax, const Vec2& in sMinMax, const Vec2& in vMinMax)",
			asFUNCTION(RandomHSVRanges));

		global("Point RandomPoint(const Point& in xMinMax, const Point& in yMinMax)", asFUNCTION(RandomPointRanges));
		global("Point RandomPoint(const Rect& in)", asFUNCTION(RandomPointInRect));
		global("Point RandomPoint(int32 xMax, int32 yMax)", asFUNCTION(RandomPointMax));

		global("Vec2 RandomVec2()", asFUNCTION(RandomVec2));
		global("Vec2 RandomVec2(double)", asFUNCTION(RandomVec2Length));
		global("Vec2 RandomVec2(double, const Vec2& in yMinMax)", asFUNCTION(RandomVec2FixedX));
		global("Vec2 RandomVec2(const Vec2& in xMinMax, double)", asFUNCTION(RandomVec2FixedY));
		global("Vec2 RandomVec2(const Vec2& in xMinMax, const Vec2& in yMinMax)", asFUNCTION(RandomVec2Ranges));
		global("Vec2 RandomVec2(double, double)", asFUNCTION(RandomVec2Max));
		global("Vec2 RandomVec2(const Line& in)", asFUNCTION(RandomVec2OnLine));
		global("Vec2 RandomVec2(const Circle& in)", asFUNCTION(RandomVec2InCircle));
		global("Vec2 RandomVec2(const RectF& in)", asFUNCTION(RandomVec2InRectF));
		global("Vec2 RandomVec2(const Triangle& in)", asFUNCTION(RandomVec2InTriangle));
		global("Vec2 RandomVec2(const Quad& in)", asFUNCTION(RandomVec2InQuad));

		global("Vec3 RandomVec3()", asFUNCTION(RandomVec3OnUnitSphere));
		global("Vec3 RandomVec3onUnitSphere()", asFUNCTION(RandomVec3OnUnitSphere));
		global("Vec3 RandomVec3insideUnitSphere()", asFUNCTION(RandomVec3InsideUnitSphere));
		global("Vec3 RandomVec3(double)", asFUNCTION(RandomVec3Length));
		global("Vec3 RandomVec3(double, double, const Vec2& in zMinMax)", asFUNCTION(RandomVec3DDR));
		global("Vec3 RandomVec3(double, const Vec2& in yMinMax, double)", asFUNCTION(RandomVec3DRD));
		global("Vec3 RandomVec3(const Vec2& in xMinMax, double, double)", asFUNCTION(RandomVec3RDD));
		global("Vec3 RandomVec3(double, const Vec2& in yMinMax, const Vec2& in zMinMax)", asFUNCTION(RandomVec3DRR));
		global("Vec3 RandomVec3(const Vec2& in xMinMax, double, const Vec2& in zMinMax)", asFUNCTION(RandomVec3RDR));
		global("Vec3 RandomVec3(const Vec2& in xMinMax, const Vec2& in yMinMax, double)", asFUNCTION(RandomVec3RRD));
		global("Vec3 RandomVec3(const Vec2& in xMinMax, const Vec2& in yMinMax, const Vec2& in zMinMax)",
			asFUNCTION(RandomVec3RRR));
		global("Vec3 RandomVec3(double, double, double)", asFUNCTION(RandomVec3Max));
		global("Vec4 RandomVec4(const Vec2& in xMinMax, const Vec2& in yMinMax, const Vec2& in zMinMax, "
			   "const Vec2& in wMinMax)",
			asFUNCTION(RandomVec4Ranges));
		global("Vec4 RandomVec4(double, double, double, double)", asFUNCTION(RandomVec4Max));
	}
}
