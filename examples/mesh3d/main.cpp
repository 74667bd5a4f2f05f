// Lit 3D meshes and 3D lines under an orbiting camera: the engine's ready-made primitive meshes, a mesh built
// from MeshData, a textured box, a grid and the axes as lines, with the sun and ambient light set, and 2D drawn
// over the same frame. The engine has no camera helper for 3D yet, so the view and projection matrices are built
// here. The window's close button ends it; with VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames.
// It needs a display for its window.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "engine/Velkor.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/3d/IVelkorPrimitiveMesh.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	// Small vector helpers for the camera.

	[[nodiscard]] Float3 Sub(const Float3& a, const Float3& b)
	{
		return Float3{ a.x - b.x, a.y - b.y, a.z - b.z };
	}

	[[nodiscard]] float Dot(const Float3& a, const Float3& b)
	{
		return (a.x * b.x + a.y * b.y + a.z * b.z);
	}

	[[nodiscard]] Float3 Cross(const Float3& a, const Float3& b)
	{
		return Float3{ a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
	}

	[[nodiscard]] Float3 Normalize(const Float3& v)
	{
		const float length = std::sqrt(Dot(v, v));
		return Float3{ v.x / length, v.y / length, v.z / length };
	}

	/// World to view, left-handed, for row vectors (v · M): the eye at the origin looking down +Z.
	[[nodiscard]] Float4x4 LookAt(const Float3& eye, const Float3& at, const Float3& up)
	{
		const Float3 z = Normalize(Sub(at, eye));
		const Float3 x = Normalize(Cross(up, z));
		const Float3 y = Cross(z, x);
		Float4x4 m;
		m.r[0] = Float4{ x.x, y.x, z.x, 0 };
		m.r[1] = Float4{ x.y, y.y, z.y, 0 };
		m.r[2] = Float4{ x.z, y.z, z.z, 0 };
		m.r[3] = Float4{ -Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1 };
		return m;
	}

	/// View to clip space. The 3D renderer clears depth to 0 and keeps the greater depth, so the projection is
	/// reversed: the near plane gives depth 1, the far plane 0.
	[[nodiscard]] Float4x4 Perspective(const float fovY, const float aspect, const float zNear, const float zFar)
	{
		const float yScale = (1.0f / std::tan(fovY / 2));
		Float4x4 m;
		m.r[0] = Float4{ yScale / aspect, 0, 0, 0 };
		m.r[1] = Float4{ 0, yScale, 0, 0 };
		m.r[2] = Float4{ 0, 0, zNear / (zNear - zFar), 1 };
		m.r[3] = Float4{ 0, 0, -zNear * zFar / (zNear - zFar), 0 };
		return m;
	}

	/// A turn about the Y axis.
	[[nodiscard]] Float4x4 RotationY(const float angle)
	{
		const float s = std::sin(angle);
		const float c = std::cos(angle);
		Float4x4 m;
		m.r[0] = Float4{ c, 0, -s, 0 };
		m.r[2] = Float4{ s, 0, c, 0 };
		return m;
	}

	[[nodiscard]] MeshMaterial Lit(const ColorF& diffuse)
	{
		MeshMaterial material;
		material.diffuseColor = diffuse;
		material.specularColor = ColorF{ 0.3, 0.3, 0.3, 1.0 };
		material.shininess = 32.0;
		return material;
	}

	/// The whole mesh, with the local transform given.
	void DrawMesh(
		IVelkorRenderer3D& renderer, const Mesh& mesh, const Float4x4& localToWorld, const MeshMaterial& material)
	{
		renderer.setLocalTransform(localToWorld);
		renderer.addMesh(0, VELKOR_ENGINE(Mesh)->getIndexCount(mesh.id()), mesh, material);
	}

	void DrawLine(IVelkorRenderer3D& renderer, const Float3& begin, const Float3& end, const ColorF& color)
	{
		const Float4 colors[2] = { color.toFloat4(), color.toFloat4() };
		renderer.addLine3D(begin, end, colors);
	}
}

void Main()
{
	Scene::SetBackground(ColorF{ 0.35, 0.45, 0.6 });

	// The 3D renderer and the unit meshes of the primitive mesh component.
	IVelkorRenderer3D& renderer = *VELKOR_ENGINE(Renderer3D);
	const IVelkorPrimitiveMesh& primitives = *VELKOR_ENGINE(PrimitiveMesh);

	// A mesh of our own: a sphere of radius 0.5 with more segments than the unit one.
	const Mesh smoothSphere{ MeshData::BuildSphere(Float3{ 0, 0, 0 }, 0.5, 48) };

	// A texture from an image, multiplied into a material that asks for it.
	Image stripes{ 32, 32, Palette::White };
	for (int32 y = 0; y < stripes.height(); ++y)
	{
		for (int32 x = 0; x < stripes.width(); ++x)
		{
			if (((x + y) / 4) % 2)
			{
				stripes[y][x] = Palette::Orange;
			}
		}
	}
	const Texture stripeTexture{ stripes, TextureDesc::Mipped };
	MeshMaterial textured = Lit(ColorF{ 1.0, 1.0, 1.0, 1.0 });
	textured.hasTexture = true;

	// Light from above and behind the camera's start, with a dim blue ambient.
	renderer.setSunDirection(Normalize(Float3{ 0.4f, 1.0f, -0.6f }));
	renderer.setSunColor(Float3{ 1.0f, 0.95f, 0.85f });
	renderer.setGlobalAmbientColor(Float3{ 0.25f, 0.28f, 0.35f });

	for (int frame = 0; System::Update(); ++frame)
	{
		const float time = static_cast<float>(Scene::Time());

		// The camera circles the origin once every 20 seconds.
		const float orbit = (time * 0.314f);
		const Float3 eye{ 7.0f * std::sin(orbit), 4.0f, -7.0f * std::cos(orbit) };
		const float aspect = (static_cast<float>(Scene::Width()) / static_cast<float>(Scene::Height()));
		const Float4x4 camera =
			LookAt(eye, Float3{ 0, 0.5f, 0 }, Float3{ 0, 1, 0 }) * Perspective(0.8f, aspect, 0.1f, 100.0f);
		renderer.setCameraTransform(camera, eye);

		// The ground, then the primitives in a row; each mesh is a unit shape scaled and placed by its local transform.
		DrawMesh(renderer, primitives.get(PrimitiveMeshKind::Plane), Float4x4::Scaling(9.0f, 1.0f, 9.0f),
			Lit(ColorF{ 0.45, 0.6, 0.4, 1.0 }));
		DrawMesh(renderer, primitives.get(PrimitiveMeshKind::Box),
			RotationY(time) * Float4x4::Translation(-3.0f, 0.5f, 0), Lit(Palette::Tomato));
		DrawMesh(renderer, primitives.get(PrimitiveMeshKind::Sphere),
			Float4x4::Scaling(0.5f, 0.5f, 0.5f) * Float4x4::Translation(-1.5f, 0.5f, 0), Lit(Palette::Skyblue));
		DrawMesh(renderer, primitives.get(PrimitiveMeshKind::Cylinder),
			Float4x4::Scaling(0.5f, 1.0f, 0.5f) * Float4x4::Translation(0, 0.5f, 0), Lit(Palette::Gold));
		DrawMesh(renderer, primitives.get(PrimitiveMeshKind::Cone),
			Float4x4::Scaling(0.5f, 1.0f, 0.5f) * Float4x4::Translation(1.5f, 0, 0), Lit(Palette::Mediumpurple));
		DrawMesh(renderer, primitives.get(PrimitiveMeshKind::Hemisphere),
			Float4x4::Scaling(0.5f, 0.5f, 0.5f) * Float4x4::Translation(3.0f, 0, 0), Lit(Palette::Lightgreen));
		DrawMesh(renderer, smoothSphere, Float4x4::Translation(0, 2.0f + 0.3f * std::sin(time * 2.0f), 0),
			Lit(Palette::White));

		// The textured box: the texture sits in pixel slot 0 for this draw only.
		const Mesh& box = primitives.get(PrimitiveMeshKind::Box);
		renderer.setLocalTransform(
			Float4x4::Scaling(0.8f, 0.8f, 0.8f) * RotationY(-time) * Float4x4::Translation(0, 0.4f, 2.0f));
		renderer.addMeshWithTexture(0, VELKOR_ENGINE(Mesh)->getIndexCount(box.id()), box, stripeTexture, textured);
		renderer.setLocalTransform(Float4x4::Identity());

		// A grid on the ground and the three axes, as lines; lines are not lit.
		for (int32 i = -4; i <= 4; ++i)
		{
			const float p = static_cast<float>(i);
			DrawLine(renderer, Float3{ p, 0.01f, -4 }, Float3{ p, 0.01f, 4 }, ColorF{ 0.2, 0.3, 0.2, 1.0 });
			DrawLine(renderer, Float3{ -4, 0.01f, p }, Float3{ 4, 0.01f, p }, ColorF{ 0.2, 0.3, 0.2, 1.0 });
		}
		DrawLine(renderer, Float3{ 0, 0.02f, 0 }, Float3{ 5, 0.02f, 0 }, Palette::Red);
		DrawLine(renderer, Float3{ 0, 0.02f, 0 }, Float3{ 0, 5, 0 }, Palette::Lime);
		DrawLine(renderer, Float3{ 0, 0.02f, 0 }, Float3{ 0, 0.02f, 5 }, Palette::Blue);

		// 2D of the same frame lies on top of the 3D.
		RectF{ 10, 10, 160, 8 }.draw(ColorF{ 0.0, 0.4 });
		RectF{ 10, 10, 160 * std::fmod(time / 20.0, 1.0), 8 }.draw(Palette::White);

		if (NonInteractive() && (frame == 5))
		{
			System::Exit();
		}
	}
}
