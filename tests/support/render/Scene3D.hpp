// What the 3D pixel tests and scenes share: cameras (left-handed, row vectors, reversed depth, as the engine's own
// matrices are), where a world point lands in the scene, and plain materials.
#pragma once
#include <cmath>
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/render/3d/Float4x4.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/BlendState.hpp"
#include "engine/render/DepthStencilState.hpp"
#include "engine/render/RasterizerState.hpp"

namespace vlk::test
{
	/// The 3D states the pixel tests start from: the camera given, no blending, back faces culled, the 3D depth test,
	/// grey ambient light and a white sun from the upper left, the whole scene as the target.
	template <class Renderer>
	void ResetStates3D(Renderer& r3d, const Float4x4& camera, const Float3& eye)
	{
		r3d.setCameraTransform(camera, eye);
		r3d.setLocalTransform(Float4x4::Identity());
		r3d.setBlendState(BlendState::NoBlend);
		r3d.setRasterizerState(RasterizerState::SolidCullBack);
		r3d.setDepthStencilState(DepthStencilState::Default3D);
		r3d.setGlobalAmbientColor(Float3{ 0.5f, 0.5f, 0.5f });
		r3d.setSunColor(Float3{ 1, 1, 1 });
		r3d.setSunDirection(Float3{ 0.408248305f, 0.408248305f, -0.816496611f });
		r3d.setViewport(none);
		r3d.setRenderTarget(none);
	}

	[[nodiscard]] inline Float3 Sub3(const Float3& a, const Float3& b)
	{
		return Float3{ a.x - b.x, a.y - b.y, a.z - b.z };
	}

	[[nodiscard]] inline float Dot3(const Float3& a, const Float3& b)
	{
		return (a.x * b.x + a.y * b.y + a.z * b.z);
	}

	[[nodiscard]] inline Float3 Cross3(const Float3& a, const Float3& b)
	{
		return Float3{ a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
	}

	[[nodiscard]] inline Float3 Normalize3(const Float3& v)
	{
		const float length = std::sqrt(Dot3(v, v));
		return Float3{ v.x / length, v.y / length, v.z / length };
	}

	/// Left-handed look-at for row vectors.
	[[nodiscard]] inline Float4x4 LookAtLH(const Float3& eye, const Float3& at, const Float3& up)
	{
		const Float3 z = Normalize3(Sub3(at, eye));
		const Float3 x = Normalize3(Cross3(up, z));
		const Float3 y = Cross3(z, x);
		Float4x4 m;
		m.r[0] = Float4{ x.x, y.x, z.x, 0 };
		m.r[1] = Float4{ x.y, y.y, z.y, 0 };
		m.r[2] = Float4{ x.z, y.z, z.z, 0 };
		m.r[3] = Float4{ -Dot3(x, eye), -Dot3(y, eye), -Dot3(z, eye), 1 };
		return m;
	}

	/// Left-handed perspective for row vectors with reversed depth: near gives 1, far gives 0.
	[[nodiscard]] inline Float4x4 PerspectiveReversedZ(const float fovY, const float aspect, const float zn, const float zf)
	{
		const float yScale = (1.0f / std::tan(fovY / 2));
		Float4x4 m;
		m.r[0] = Float4{ yScale / aspect, 0, 0, 0 };
		m.r[1] = Float4{ 0, yScale, 0, 0 };
		m.r[2] = Float4{ 0, 0, zn / (zn - zf), 1 };
		m.r[3] = Float4{ 0, 0, -zn * zf / (zn - zf), 0 };
		return m;
	}

	/// Looking at the origin from `eye` through a 800 × 600 scene.
	[[nodiscard]] inline Float4x4 Camera(const Float3& eye)
	{
		return LookAtLH(eye, Float3{ 0, 0, 0 }, Float3{ 0, 1, 0 }) *
			PerspectiveReversedZ(0.5f, (800.0f / 600.0f), 0.1f, 100.0f);
	}

	/// The scene pixel (top row first) a world point lands on.
	[[nodiscard]] inline Point Project(const Float3& p, const Float4x4& m, const Point& size = Point{ 800, 600 })
	{
		const float v[4] = { p.x, p.y, p.z, 1.0f };
		float c[4]{};
		for (int j = 0; j < 4; ++j)
		{
			for (int i = 0; i < 4; ++i)
			{
				c[j] += v[i] * m.at(i, j);
			}
		}
		const float x = c[0] / c[3];
		const float y = c[1] / c[3];
		return Point{ int32(std::floor((x * 0.5f + 0.5f) * float(size.x))),
			int32(std::floor((0.5f - y * 0.5f) * float(size.y))) };
	}

	[[nodiscard]] inline Rect Around(const Point& p, const int32 half = 2)
	{
		return Rect{ p.x - half, p.y - half, 2 * half + 1, 2 * half + 1 };
	}

	/// White ambient, no specular colour or emission: a lit face shows 1.5 × the colour, a face away from the sun 0.5 ×.
	[[nodiscard]] inline MeshMaterial Diffuse(const double r, const double g, const double b)
	{
		MeshMaterial material;
		material.ambientColor = ColorF{ 1.0, 1.0, 1.0, 1.0 };
		material.diffuseColor = ColorF{ r, g, b, 1.0 };
		material.specularColor = ColorF{ 0.0, 0.0, 0.0, 1.0 };
		material.emissionColor = ColorF{ 0.0, 0.0, 0.0, 1.0 };
		return material;
	}
}
