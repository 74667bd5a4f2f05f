// The sky pixel shader bound as the custom pixel shader of a sphere round the eye, its block filled by the test:
// pixels read back at the zenith, the horizon, the sun's centre and between, against the shader's formula
// evaluated here in single precision along each pixel's view ray.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "GLFrameTest.hpp"
#include "engine/render/3d/Float4x4.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/3d/SkyConstants.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/ShaderSource.hpp"

namespace vlk::sky_test
{
	namespace
	{
		using test::Renderer3D;

		// Draws a sphere round the eye with the sky shader, reads single pixels back and compares
		// them with the same formula computed on the processor. SkyColor is that second
		// computation, built on small vector helpers that mimic GLSL. Camera serves both sides,
		// giving the renderer its matrix and SkyColor the view ray of a pixel, so the two have to
		// describe the same projection. The fixture's constant block is shared too: a test fills
		// it, drawSky passes it to the renderer and expected() reads it again, so it must not
		// change between drawing and comparing.
		struct V3
		{
			float x = 0, y = 0, z = 0;
		};

		V3 operator+(const V3 a, const V3 b)
		{
			return { a.x + b.x, a.y + b.y, a.z + b.z };
		}
		V3 operator-(const V3 a, const V3 b)
		{
			return { a.x - b.x, a.y - b.y, a.z - b.z };
		}
		V3 operator*(const V3 a, const V3 b)
		{
			return { a.x * b.x, a.y * b.y, a.z * b.z };
		}
		V3 operator*(const V3 a, const float s)
		{
			return { a.x * s, a.y * s, a.z * s };
		}
		V3 operator+(const V3 a, const float s)
		{
			return { a.x + s, a.y + s, a.z + s };
		}
		float Dot(const V3 a, const V3 b)
		{
			return (a.x * b.x + a.y * b.y + a.z * b.z);
		}
		float Length(const V3 a)
		{
			return std::sqrt(Dot(a, a));
		}
		// Needs a vector of non-zero length, as it divides by the length.
		V3 Normalize(const V3 a)
		{
			return a * (1.0f / Length(a));
		}
		// The order of the arguments sets the sign: Cross of (0, 0, 1) and (1, 0, 0) is (0, 1, 0),
		// which Camera relies on for its upward axis.
		V3 Cross(const V3 a, const V3 b)
		{
			return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
		}
		float Clamp01(const float v)
		{
			return std::clamp(v, 0.0f, 1.0f);
		}
		V3 Clamp01(const V3 v)
		{
			return { Clamp01(v.x), Clamp01(v.y), Clamp01(v.z) };
		}
		float Mix(const float a, const float b, const float t)
		{
			return (a + (b - a) * t);
		}
		// Blends each channel with its own weight, which lets the sky absorption act differently
		// on red, green and blue.
		V3 Mix(const V3 a, const V3 b, const V3 t)
		{
			return { Mix(a.x, b.x, t.x), Mix(a.y, b.y, t.y), Mix(a.z, b.z, t.z) };
		}
		V3 Mix(const V3 a, const V3 b, const float t)
		{
			return Mix(a, b, V3{ t, t, t });
		}
		V3 Exp2(const V3 v)
		{
			return { std::exp2(v.x), std::exp2(v.y), std::exp2(v.z) };
		}
		V3 FromFloat3(const Float3 v)
		{
			return { v.x, v.y, v.z };
		}
		// Rounds down, not towards zero, so negative input also lands in 0 to 1: -0.25 gives 0.75.
		float Fract(const float v)
		{
			return (v - std::floor(v));
		}

		// Also works with e0 above e1, where it falls instead of rising. With 0.03 and 0.026, x =
		// 0.028 gives t = 0.5 and a result of 0.5, while anything below 0.026 gives 1.
		float Smoothstep(const float e0, const float e1, const float x)
		{
			const float t = Clamp01((x - e0) / (e1 - e0));
			return (t * t * (3.0f - 2.0f * t));
		}

		struct V2
		{
			float x = 0, y = 0;
		};

		V2 operator+(const V2 a, const V2 b)
		{
			return { a.x + b.x, a.y + b.y };
		}
		V2 operator-(const V2 a, const V2 b)
		{
			return { a.x - b.x, a.y - b.y };
		}
		V2 operator+(const V2 a, const float s)
		{
			return { a.x + s, a.y + s };
		}
		V2 operator-(const V2 a, const float s)
		{
			return { a.x - s, a.y - s };
		}
		V2 operator*(const V2 a, const float s)
		{
			return { a.x * s, a.y * s };
		}
		float Dot(const V2 a, const V2 b)
		{
			return (a.x * b.x + a.y * b.y);
		}
		/// Row vector times the matrix of columns c0, c1.
		V2 Times(const V2 v, const V2 c0, const V2 c1)
		{
			return { Dot(v, c0), Dot(v, c1) };
		}

		// Turns a lattice point into a repeatable pseudo-random vector with both parts from -1 up
		// to 1. The large factor brings the last digits of the sine to the front, so computing
		// this in double would give different noise.
		V2 Gradient(const V2 q)
		{
			const float a = Dot(q, V2{ 127.1f, 311.7f });
			const float b = Dot(q, V2{ 269.5f, 183.3f });
			return { -1.0f + 2.0f * Fract(std::sin(a) * 43758.5453123f),
				-1.0f + 2.0f * Fract(std::sin(b) * 43758.5453123f) };
		}

		// Two-dimensional simplex noise: the three corners of the triangle round p each add a
		// gradient, weighted by closeness. At a corner the offset a is zero and the other two
		// weights vanish, so Noise of (0, 0) is 0.
		float Noise(const V2 p)
		{
			const float k1 = 0.366025404f;
			const float k2 = 0.211324865f;
			// k1 skews the plane so that the triangles become halves of squares and floor finds
			// the cell; k2 takes the corner back to unskewed space.
			const V2 i{ std::floor(p.x + (p.x + p.y) * k1), std::floor(p.y + (p.x + p.y) * k1) };
			const V2 a = (p - i) + ((i.x + i.y) * k2);
			// Chooses which half of the cell holds the point, and so which middle corner is used;
			// equal parts go to the upper one.
			const V2 o = (a.x > a.y) ? V2{ 1, 0 } : V2{ 0, 1 };
			const V2 b = (a - o) + k2;
			const V2 c = (a - 1.0f) + 2.0f * k2;
			// A corner stops counting once its squared distance reaches 0.5. The cut at zero
			// matters, since the fourth power below would make a negative weight positive again.
			const V3 h{ std::max(0.5f - Dot(a, a), 0.0f), std::max(0.5f - Dot(b, b), 0.0f),
				std::max(0.5f - Dot(c, c), 0.0f) };
			const V3 h4 = h * h * h * h;
			const V3 n = h4 * V3{ Dot(a, Gradient(i)), Dot(b, Gradient(i + o)), Dot(c, Gradient(i + 1.0f)) };
			return Dot(n, V3{ 70, 70, 70 });
		}

		/// The sky shader's colour along v, as it is written there.
		V3 SkyColor(const PSSky& sky, const V3 sunDirection, const V3 sunColor, const V3 eye, const V3 v)
		{
			constexpr float pi = 3.14159265f;
			// For the sun of these tests, whose height is about 0.40, this gives about 0.50.
			const float sunScatter = Clamp01(sunDirection.y + 0.1f);
			const float density = (0.5f + sky.fogHeightSky);
			// The air grows denser towards the horizon: with a density of 0.6, straight up gives
			// 0.6 and a height of 0.04 about 6.7. The lower limit keeps pow away from zero and
			// negative heights, so rays below the horizon get one very large value.
			const float zenithDensity = density / std::pow(std::max(0.000001f, v.y), 0.75f);
			const float sunScatterDensity = density / std::pow(std::max(0.000001f, sunScatter), 0.75f);
			const V3 aberration{ 0.39f, 0.57f, 1.0f };
			// Blue has the largest factor and fades first. At the density of 6.7 near the horizon,
			// red keeps about 0.33 and blue about 0.02; straight up, the doubling brings all three
			// to the limit of 1.
			const V3 skyAbsorption = Clamp01(Exp2(aberration * -zenithDensity) * 2.0f);
			const V3 sunAbsorption = Clamp01(sunColor * Exp2(aberration * -sunScatterDensity) * 2.0f);
			// The distance between two unit vectors: 0 at the sun's centre, 2 directly opposite.
			const float sunAmount = Length(v - sunDirection);
			const float rayleigh = 1.0f + std::pow(1.0f - Clamp01(sunAmount), 2.0f) * pi * 0.5f;
			const float mieDisk = Clamp01(1.0f - std::pow(sunAmount, 0.1f));
			const V3 mie = sunAbsorption * (mieDisk * mieDisk * (3.0f - 2.0f * mieDisk) * 2.0f * pi);
			// Where absorption is 0 the horizon colour remains, and where it is 1 the zenith
			// colour, strengthened by density and by nearness to the sun.
			V3 color = Mix(
				FromFloat3(sky.horizonColor), FromFloat3(sky.zenithColor) * (zenithDensity * rayleigh), skyAbsorption);
			color = Mix(color * skyAbsorption, color, sunScatter);
			if (sky.option & PSSky::SunDisc)
			{
				// The edges are given in falling order, so the disc is full within 0.026 of the
				// sun's centre and gone beyond 0.03.
				color = color + sunColor * skyAbsorption * (Smoothstep(0.03f, 0.026f, sunAmount) * 50.0f);
				color = color + mie;
			}
			color = color * (sunAbsorption + Length(sunAbsorption)) * 0.5f;
			color = color * 0.25f;
			if (sky.starBrightness > 0)
			{
				// Clouds dim the stars by the square of the clear part: a cloudiness of 0.2 leaves
				// 0.8 * 0.8 = 0.64 of the brightness.
				const float brightness = sky.starBrightness * (1.0f - sky.cloudiness) * (1.0f - sky.cloudiness);
				const auto column = [&](const int j) {
					return V3{ sky.starsRotation[j].x, sky.starsRotation[j].y, sky.starsRotation[j].z };
				};
				const V3 dir{ Dot(v, column(0)), Dot(v, column(1)), Dot(v, column(2)) };
				float s = 0.1f;
				float fade = 1.0f;
				V3 stars{};
				// Three layers at s = 0.1, 0.2 and 0.3, weighted by 1, 0.73 and about 0.53.
				for (int r = 0; r < 3; ++r)
				{
					V3 q = FromFloat3(sky.starOffset) + dir * (s * 0.5f);
					// Repeats space every 1.7 units as a mirror image, with results from 0 to
					// 0.85: 0 gives 0.85, 0.85 gives 0, and 1.7 gives 0.85 again.
					const auto fold = [](const float a) { return std::abs(0.85f - (a - 1.7f * std::floor(a / 1.7f))); };
					q = V3{ fold(q.x), fold(q.y), fold(q.z) };
					float pa = 0;
					float a = 0;
					for (int i = 0; i < 22; ++i)
					{
						// Folds, inverts and shifts the point over and over; a adds up how much
						// its length jumps from one step to the next.
						q = V3{ std::abs(q.x), std::abs(q.y), std::abs(q.z) } * (1.0f / Dot(q, q)) + (-0.53f);
						a += std::abs(Length(q) - pa);
						pa = Length(q);
					}
					// Cubing widens the gap between small and large sums, so the points with large
					// ones stand out.
					a = a * a * a;
					stars = stars + fade;
					stars = stars + V3{ s, s * s, s * s * s * s } * (a * 0.0015f * fade);
					fade *= 0.73f;
					s += 0.1f;
				}
				const float grey = Length(stars);
				stars = Mix(V3{ grey, grey, grey }, stars, sky.starSaturation);
				// Scaling by the height fades the stars out towards the horizon, and the clamp
				// removes them below it, where the product is negative.
				color = color + Clamp01(stars * (v.y * 0.02f * brightness));
			}
			// Applies to sky and stars only. The clouds are mixed in afterwards and keep their own
			// brightness.
			color = color * sky.skyExposure;
			if (!((sky.option & PSSky::Clouds) && (sky.cloudiness > 0)))
			{
				return color;
			}
			const float t = (sky.cloudPlaneHeight - eye.y) / v.y;
			// A negative distance means the cloud plane lies behind the ray, as it does for rays
			// below the horizon when the plane is above the eye.
			if (t < 0)
			{
				return color;
			}
			const V3 u = FromFloat3(sky.cloudUVTransform);
			// Three numbers are enough for the 2x2 matrix, because u.x stands on both places of
			// the diagonal. Only the way along the ray is turned, not the eye's own position.
			const V2 cloudPos = V2{ eye.x, eye.z } + Times(V2{ v.x, v.z }, V2{ u.x, u.y }, V2{ u.z, u.x }) * t;
			const V2 cloudUV = cloudPos * sky.cloudScale;
			const float time = sky.cloudTime;
			const float cloudiness = sky.cloudiness;
			// Both columns have length 2 and are perpendicular, so each pass turns the pattern and
			// doubles its frequency.
			const V2 m0{ 1.6f, 1.2f };
			const V2 m1{ -1.2f, 1.6f };
			float flow = 0;
			V2 uv = cloudUV * 0.5f;
			float amount = 0.1f;
			for (int i = 0; i < 8; ++i)
			{
				flow += Noise(uv) * amount;
				uv = Times(uv, m0, m1);
				amount *= 0.4f;
			}
			float clouds = 0;
			// The first sum shifts the place where the next ones are sampled, which bends the
			// pattern, while time moves it. At a time of 3.5 the time part is 0.7 on both axes.
			uv = (cloudUV * 0.8f) - (flow - 0.2f * time);
			float d = 1.1f;
			for (int i = 0; i < 8; ++i)
			{
				clouds += d * Noise(uv);
				uv = Times(uv, m0, m1) + 0.2f * time;
				d *= 0.6f;
			}
			float detail = 0;
			uv = cloudUV - (flow - 0.1f * time);
			d = 0.8f;
			for (int i = 0; i < 8; ++i)
			{
				// Takes absolute values, unlike the sum before, so this one cannot fall below
				// zero.
				detail += std::abs(d * Noise(uv));
				uv = Times(uv, m0, m1) + 0.1f * time;
				d *= 0.7f;
			}
			clouds *= detail + clouds;
			clouds *= detail;
			// The eighth power keeps the first expression in charge until the sky is nearly
			// overcast: at a cloudiness of 0.7 the second has a weight of only about 0.06.
			clouds = Mix(clouds * 9.0f * cloudiness + 0.3f, clouds * 0.5f + 0.5f, std::pow(Clamp01(cloudiness), 8.0f));
			// Raises the threshold as the sky clears; at 0.7, everything up to 0.3 becomes
			// cloudless.
			clouds = Clamp01(clouds - (1.0f - cloudiness));
			// Fades the clouds with distance from the origin: at 10000 units about 0.19 is left,
			// and from 100000 on nothing.
			clouds *= std::pow(1.0f - Clamp01(std::hypot(cloudPos.x * 0.00001f, cloudPos.y * 0.00001f)), 16.0f);
			if (sky.option & PSSky::CloudLighting)
			{
				// The sun's share is 0 when looking straight at it and largest when looking away,
				// and it shrinks as cloudiness grows.
				const V3 lit = FromFloat3(sky.cloudColor) +
					sunColor * ((Dot(v * -1.0f, sunDirection) * 0.5f + 0.5f) * (1.0f - cloudiness));
				// The disc is many times brighter than 1; without this limit it would shine
				// through even a nearly opaque cloud.
				const V3 capped{ std::min(color.x, 1.0f), std::min(color.y, 1.0f), std::min(color.z, 1.0f) };
				return Mix(capped, lit, clouds);
			}
			return Mix(color, FromFloat3(sky.cloudColor), clouds);
		}

		Color ToColor(const V3 c)
		{
			// Rounds to the nearest level after clamping, so 0.5 becomes 128 and overbright
			// colours stop at 255.
			const auto level = [](const float v) { return uint8(std::lround(Clamp01(v) * 255.0f)); };
			return Color{ level(c.x), level(c.y), level(c.z), 255 };
		}

		// Width and Height have to match the captured frame, since ray and pixelOf use them to
		// convert between pixels and directions.
		constexpr int32 Width = 800;
		constexpr int32 Height = 600;

		/// A camera at the eye looking towards `at`, 100 degrees from top to bottom.
		struct Camera
		{
			V3 eye;
			V3 x, y, z;
			// The cotangent of half the angle, about 0.84. matrix, ray and pixelOf all use it, so
			// a change here keeps them in agreement.
			float yScale = 1.0f / std::tan(0.5f * 1.745329f);
			float aspect = float(Width) / float(Height);

			// Builds right, up and forward axes in a left-handed system. The target must not lie
			// straight above or below the eye, as the first cross product would then be zero. The
			// last one needs no normalizing, because z and x are already perpendicular unit
			// vectors.
			Camera(const V3 _eye, const V3 at)
				: eye{ _eye }
			{
				z = Normalize(at - eye);
				x = Normalize(Cross(V3{ 0, 1, 0 }, z));
				y = Cross(z, x);
			}

			/// World to clip space for row vectors, reversed depth.
			[[nodiscard]] Float4x4 matrix() const
			{
				Float4x4 view;
				view.r[0] = Float4{ x.x, y.x, z.x, 0 };
				view.r[1] = Float4{ x.y, y.y, z.y, 0 };
				view.r[2] = Float4{ x.z, y.z, z.z, 0 };
				view.r[3] = Float4{ -Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1 };
				const float zn = 0.1f;
				const float zf = 1000.0f;
				Float4x4 projection;
				projection.r[0] = Float4{ yScale / aspect, 0, 0, 0 };
				projection.r[1] = Float4{ 0, yScale, 0, 0 };
				// Reversed depth: a point at zn comes out as 1 and a point at zf as 0 after the
				// division by w, which is the view z.
				projection.r[2] = Float4{ 0, 0, zn / (zn - zf), 1 };
				projection.r[3] = Float4{ 0, 0, -zn * zf / (zn - zf), 0 };
				return (view * projection);
			}

			/// The view ray through the centre of pixel (px, py), top row first.
			[[nodiscard]] V3 ray(const int32 px, const int32 py) const
			{
				const float nx = ((px + 0.5f) / Width) * 2.0f - 1.0f;
				const float ny = 1.0f - ((py + 0.5f) / Height) * 2.0f;
				// Undoes the projection: the matrix multiplies by yScale / aspect and yScale, so
				// the ray divides by them.
				return Normalize(x * (nx * aspect / yScale) + y * (ny / yScale) + z);
			}

			/// The pixel whose ray comes nearest the direction.
			[[nodiscard]] Point pixelOf(const V3 direction) const
			{
				// The inverse of ray. The direction has to point in front of the camera, and the
				// result is not limited to the picture.
				const float vx = Dot(direction, x);
				const float vy = Dot(direction, y);
				const float vz = Dot(direction, z);
				const float nx = (vx / vz) * yScale / aspect;
				const float ny = (vy / vz) * yScale;
				return Point{ int32(std::floor((nx + 1.0f) * 0.5f * Width)),
					int32(std::floor((1.0f - ny) * 0.5f * Height)) };
			}
		};

		class GLSkyTest : public test::GLFrameTest
		{
		protected:
			const V3 eye{ 0.0f, 1.5f, 0.0f };
			const V3 sunDirection = Normalize(V3{ 0.25f, 0.45f, 1.0f });
			const V3 sunColor{ 1.0f, 0.95f, 0.85f };
			// Looks up at about 48 degrees. With 50 degrees to either side, the picture runs from
			// just below the horizon to just past the zenith, so one view covers both.
			const Camera camera{ eye, eye + V3{ 0.0f, 0.74f, 0.67f } };
			// Centred on the eye, so each point of the surface lies along its own view ray. The
			// radius of 50 keeps it between the near and far planes. Uses eye, which therefore has
			// to be declared first.
			Mesh dome{ MeshData::BuildSphere(Float3{ eye.x, eye.y, eye.z }, 50.0, 48) };
			PixelShader skyShader = GLSL{
				U"/engine/shader/glsl/sky.frag",
				{ { U"PSPerFrame", 0 }, { U"PSPerView", 1 }, { U"PSSky", PSSky::Slot } }
			}.toPixelShader();
			// GoogleTest makes a new fixture for each test, so values set in one test do not carry
			// over to the next.
			ConstantBuffer<PSSky> block;

			void SetUp() override
			{
				test::GLFrameTest::SetUp();
				// Shader and mesh are members and thus made before SetUp runs; an ID of 0 here
				// stops the test before it draws with them.
				ASSERT_NE(skyShader.id(), 0u);
				ASSERT_NE(dome.id(), 0u);
			}

			// Replaces the culling, sun and camera set by drawSky before the base class finishes,
			// so they do not carry over to later drawing.
			void TearDown() override
			{
				CRenderer3D_GL4& r3d = Renderer3D();
				r3d.setRasterizerState(RasterizerState::SolidCullBack);
				r3d.setSunDirection(Float3{ 0.408248305f, 0.408248305f, -0.816496611f });
				r3d.setSunColor(Float3{ 1, 1, 1 });
				r3d.setCameraTransform(Float4x4::Identity(), Float3{ 0, 0, 0 });
				test::GLFrameTest::TearDown();
			}

			/// The dome drawn from the inside with the sky shader and the block as it stands.
			[[nodiscard]] Image drawSky()
			{
				CRenderer3D_GL4& r3d = Renderer3D();
				// The camera is inside the sphere and sees the back of its faces, which culling
				// would remove.
				r3d.setRasterizerState(RasterizerState::SolidCullNone);
				r3d.setSunDirection(Float3{ sunDirection.x, sunDirection.y, sunDirection.z });
				r3d.setSunColor(Float3{ sunColor.x, sunColor.y, sunColor.z });
				r3d.setCameraTransform(camera.matrix(), Float3{ eye.x, eye.y, eye.z });
				// The sphere was already built round the eye in world space, so it must not be
				// moved again.
				r3d.setLocalTransform(Float4x4::Identity());
				r3d.setCustomPS(skyShader);
				// The size is passed as a count of Float4, so PSSky has to be a whole number of
				// them. The slot must be the one the shader was created with.
				r3d.setConstantBuffer(ShaderStage::Pixel, PSSky::Slot, block.base()._detail(),
					reinterpret_cast<const Float4*>(&block.read()), uint32(sizeof(PSSky) / sizeof(Float4)));
				r3d.addMesh(0, VELKOR_ENGINE(Mesh)->getIndexCount(dome.id()), dome, MeshMaterial{});
				return gl.captureFrame();
			}

			[[nodiscard]] Color expected(const Point p) const
			{
				// Reads the block as it is at the time of the call, so it describes the last
				// picture only while the block is unchanged.
				return ToColor(SkyColor(block.read(), sunDirection, sunColor, eye, camera.ray(p.x, p.y)));
			}

			/// The pixel whose ray is nearest the wanted height above the horizon (the sine of the elevation), in
			/// the middle column.
			[[nodiscard]] Point rowAt(const float height) const
			{
				// Tries every row instead of inverting the projection. Because the picture reaches
				// past the zenith, a height such as 0.995 occurs on both sides of it, and the row
				// with the smaller difference wins.
				int32 best = 0;
				for (int32 py = 0; py < Height; ++py)
				{
					if (std::abs(camera.ray(Width / 2, py).y - height) <
						std::abs(camera.ray(Width / 2, best).y - height))
					{
						best = py;
					}
				}
				return Point{ Width / 2, best };
			}
		};

		using GLSky = GLSkyTest;
	}

	TEST_F(GLSky, AtmosphereAndSunDiscFollowTheFormula)
	{
		// A writable reference into the block; changes made through it reach the picture at the
		// next drawSky.
		PSSky& sky = block.get();
		sky.option = PSSky::SunDisc;
		sky.fogHeightSky = 0.1f;
		sky.skyExposure = 1.2f;
		const Image frame = drawSky();
		const Point zenith = rowAt(0.995f);
		const Point horizon = rowAt(0.04f);
		const Point sun = camera.pixelOf(sunDirection);
		// These checks come first because a point outside the picture or far from its intended
		// direction would make the comparisons below meaningless.
		ASSERT_LT(camera.ray(zenith.x, zenith.y).y, 1.0f);
		ASSERT_GT(camera.ray(zenith.x, zenith.y).y, 0.99f) << "the zenith is in the picture";
		ASSERT_LT(std::abs(camera.ray(horizon.x, horizon.y).y - 0.04f), 0.005f) << "so is the horizon";
		ASSERT_LT(Length(camera.ray(sun.x, sun.y) - sunDirection), 0.01f) << "and the sun";
		// The point 30 right of and 20 below the sun lies outside the disc but still in its glow,
		// so the two terms are tested apart.
		for (const Point p : { zenith, horizon, sun, rowAt(0.3f), rowAt(0.6f), Point{ sun.x + 30, sun.y + 20 },
				 Point{ 100, 300 }, Point{ 700, 100 } })
		{
			const Color c = test::At(frame, p.x, p.y);
			EXPECT_TRUE(test::Near(c, expected(p), 2)) << "(" << p.x << ", " << p.y << "): " << test::Describe(c)
													   << ", the formula " << test::Describe(expected(p));
		}
		// The disc is far brighter than the sky beside it, and the sky darkens towards the zenith.
		EXPECT_GT(test::At(frame, sun.x, sun.y).r, 250);
		EXPECT_LT(test::At(frame, zenith.x, zenith.y).r, test::At(frame, horizon.x, horizon.y).r);
	}

	TEST_F(GLSky, CloudsAndExposureFollowTheFormula)
	{
		PSSky& sky = block.get();
		sky.option = (PSSky::SunDisc | PSSky::Clouds | PSSky::CloudLighting);
		sky.cloudiness = 0.7f;
		sky.cloudScale = 0.004f;
		sky.cloudTime = 3.5f;
		sky.cloudPlaneHeight = 100.0f;
		sky.setCloudRotation(0.3);
		sky.skyExposure = 0.8f;
		const Image frame = drawSky();
		int checked = 0;
		int clouded = 0;
		for (const Point p : { rowAt(0.995f), rowAt(0.04f), camera.pixelOf(sunDirection), rowAt(0.3f), rowAt(0.6f),
				 Point{ 100, 300 }, Point{ 700, 100 }, Point{ 250, 150 } })
		{
			const Color c = test::At(frame, p.x, p.y);
			EXPECT_TRUE(test::Near(c, expected(p), 2)) << "(" << p.x << ", " << p.y << "): " << test::Describe(c)
													   << ", the formula " << test::Describe(expected(p));
			++checked;
			// Without clouds the pixel would be the plain sky of the first test.
			PSSky clear = block.read();
			// Evaluated by the formula alone with the cloud bits taken out, so no second picture
			// is needed.
			clear.option = PSSky::SunDisc;
			clouded += (ToColor(SkyColor(clear, sunDirection, sunColor, eye, camera.ray(p.x, p.y))) != expected(p));
		}
		// Keeps the test from passing on points where the clouds happen to add nothing.
		EXPECT_GE(clouded, 3) << "clouds change some of the pixels checked";
	}

	TEST_F(GLSky, StarsAddToTheSkyAsTheFormulaSays)
	{
		PSSky& sky = block.get();
		// Neither disc nor clouds, so the two pictures differ by the stars alone. The cloudiness
		// still counts, as it dims them.
		sky.option = 0;
		sky.cloudiness = 0.2f;
		const Image dark = drawSky();
		sky.starBrightness = 1.0f;
		sky.starOffset = Float3{ 0.3f, 0.1f, 0.7f };
		const Image starry = drawSky();
		for (const Point p : { rowAt(0.995f), rowAt(0.6f), Point{ 100, 300 }, Point{ 700, 100 } })
		{
			const Color c = test::At(starry, p.x, p.y);
			EXPECT_TRUE(test::Near(c, expected(p), 2)) << "(" << p.x << ", " << p.y << "): " << test::Describe(c)
													   << ", the formula " << test::Describe(expected(p));
			// Asks for a gain of more than 4 levels, twice the tolerance of 2 used against the
			// formula, so small deviations cannot pass for stars.
			EXPECT_GT(int(c.b), int(test::At(dark, p.x, p.y).b) + 4) << p.x << ", " << p.y;
		}
	}
}
