// The sky shader on a dome round the camera: atmosphere, the sun's disc with its halo and drifting, sunlit
// clouds, over a lit ground. The engine ships the shader but never loads it; a program binds it as the custom pixel
// shader of its sky mesh and fills the shader's PSSky block itself. The sun circles slowly and the camera turns.
// The window's close button ends it; with VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames.
// It needs a display for its window.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "engine/Velkor.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/3d/IVelkorPrimitiveMesh.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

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

	/// World to view, left-handed, for row vectors (v · M).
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

	/// View to clip space with the renderer's reversed depth (near 1, far 0).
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
}

void Main()
{
	IVelkorRenderer3D& renderer = *VELKOR_ENGINE(Renderer3D);
	const IVelkorPrimitiveMesh& primitives = *VELKOR_ENGINE(PrimitiveMesh);

	// The shader of the running back end, with the slots of its three blocks for OpenGL.
	const PixelShader sky = (HLSL{ U"/engine/shader/d3d11/sky.ps" } |
		GLSL{ U"/engine/shader/glsl/sky.frag",
			{ { U"PSPerFrame", 0 }, { U"PSPerView", 1 }, { U"PSSky", PSSky::Slot } } })
								.toPixelShader();
	if (!sky)
	{
		System::MessageBoxOK(U"The sky shader could not be loaded");
		return;
	}

	// The dome: a sphere round the camera, seen from inside.
	const Float3 eye{ 0.0f, 1.7f, 0.0f };
	const Mesh dome{ MeshData::BuildSphere(eye, 500.0, 64) };

	// The block, kept for the whole run; the sun disc, the clouds and their lighting are on by default.
	ConstantBuffer<PSSky> skyBlock;
	skyBlock->cloudiness = 0.55f;
	skyBlock->cloudScale = 0.004f;
	skyBlock->cloudPlaneHeight = 120.0f;
	skyBlock->skyExposure = 1.1f;

	renderer.setSunColor(Float3{ 1.0f, 0.96f, 0.88f });
	renderer.setGlobalAmbientColor(Float3{ 0.35f, 0.4f, 0.5f });

	for (int frame = 0; System::Update(); ++frame)
	{
		const float time = static_cast<float>(Scene::Time());

		// The sun circles once a minute, 25 degrees above the horizon.
		const float sunAngle = (time * 0.105f);
		const Float3 sunDirection = Normalize(Float3{ std::sin(sunAngle), 0.47f, std::cos(sunAngle) });
		renderer.setSunDirection(sunDirection);

		// The camera turns slowly and looks a little upwards.
		const float look = (time * 0.05f);
		const Float3 at{ eye.x + std::sin(look), eye.y + 0.35f, eye.z + std::cos(look) };
		const float aspect = (static_cast<float>(Scene::Width()) / static_cast<float>(Scene::Height()));
		renderer.setCameraTransform(
			LookAt(eye, at, Float3{ 0, 1, 0 }) * Perspective(1.2f, aspect, 0.1f, 1000.0f), eye);

		// The sky first, behind everything: no depth test or write, both faces, the custom shader and its block.
		skyBlock->cloudTime = time;
		skyBlock->setCloudRotation(time * 0.01);
		renderer.setDepthStencilState(DepthStencilState{ false, false, DepthFunc::Always });
		renderer.setRasterizerState(RasterizerState::SolidCullNone);
		renderer.setCustomPS(sky);
		renderer.setConstantBuffer(ShaderStage::Pixel, PSSky::Slot, skyBlock.base()._detail(),
			reinterpret_cast<const Float4*>(&skyBlock.read()), static_cast<uint32>(sizeof(PSSky) / sizeof(Float4)));
		renderer.setLocalTransform(Float4x4::Identity());
		renderer.addMesh(0, VELKOR_ENGINE(Mesh)->getIndexCount(dome.id()), dome, MeshMaterial{});

		// Then the ground with the standard shader.
		renderer.setCustomPS(none);
		renderer.setDepthStencilState(DepthStencilState::Default3D);
		renderer.setRasterizerState(RasterizerState::SolidCullBack);
		MeshMaterial grass;
		grass.diffuseColor = ColorF{ 0.35, 0.5, 0.3, 1.0 };
		const Mesh& plane = primitives.get(PrimitiveMeshKind::Plane);
		renderer.setLocalTransform(Float4x4::Scaling(400.0f, 1.0f, 400.0f));
		renderer.addMesh(0, VELKOR_ENGINE(Mesh)->getIndexCount(plane.id()), plane, grass);
		renderer.setLocalTransform(Float4x4::Identity());

		if (NonInteractive() && (frame == 5))
		{
			System::Exit();
		}
	}
}
