#pragma once
// The fixed 3D scenes whose recorded command streams are kept as golden files (tests/data/render-commands/), the
// frame that mixes both renderers and the text frame of the device back ends: each draws through the engine's
// interfaces, so that every device back end runs the same calls.
#include <string_view>
#include <vector>
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/3d/Float4x4.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "support/CommandStreamScenes.hpp"

namespace vlk::test
{
	/// The meshes of the 3D scenes, made by the test.
	struct CommandSceneMeshes
	{
		const Mesh& box;

		const Mesh& ball;
	};

	struct CommandScene3D
	{
		/// The golden file: gl4_3d_<name>.txt.
		std::string_view name;

		void (*draw)(IVelkorRenderer3D& r, const CommandSceneResources& res, const CommandSceneMeshes& meshes);
	};

	namespace scenes
	{
		[[nodiscard]] inline MeshMaterial Material(const double r, const double g, const double b)
		{
			MeshMaterial material;
			material.ambientColor = ColorF{ 1.0, 1.0, 1.0, 1.0 };
			material.diffuseColor = ColorF{ r, g, b, 1.0 };
			material.specularColor = ColorF{ 0.25, 0.25, 0.25, 1.0 };
			material.emissionColor = ColorF{ 0.0, 0.0, 0.0, 1.0 };
			material.shininess = 16.0;
			return material;
		}

		[[nodiscard]] inline Float4x4 Camera()
		{
			Float4x4 m;
			m.r[0] = Float4{ 1.2f, 0, 0, 0 };
			m.r[1] = Float4{ 0, 1.6f, 0, 0 };
			m.r[2] = Float4{ 0, 0, 1.001f, 1 };
			m.r[3] = Float4{ 0, 0, 2.5f, 3 };
			return m;
		}

		/// Every 3D state back to its start value, so that a scene does not see the one before.
		inline void RestoreDefaults3D(IVelkorRenderer3D& r)
		{
			r.setCameraTransform(Float4x4::Identity(), Float3{ 0, 0, 0 });
			r.setLocalTransform(Float4x4::Identity());
			r.setBlendState(BlendState::NoBlend);
			r.setRasterizerState(RasterizerState::SolidCullBack);
			r.setDepthStencilState(DepthStencilState::Default3D);
			r.setGlobalAmbientColor(Float3{ 0.5f, 0.5f, 0.5f });
			r.setSunColor(Float3{ 1, 1, 1 });
			r.setSunDirection(Float3{ 0.408248305f, 0.408248305f, -0.816496611f });
			r.setScissorRect(Rect{ 0, 0, 0, 0 });
			r.setViewport(none);
			r.setRenderTarget(none);
			for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
			{
				r.setSamplerState(ShaderStage::Pixel, slot, SamplerState::RepeatAniso);
				r.setSamplerState(ShaderStage::Vertex, slot, SamplerState::RepeatAniso);
				r.setPSTexture(slot, none);
				r.setVSTexture(slot, none);
			}
			r.setCustomVS(none);
			r.setCustomPS(none);
		}

		inline void Meshes(IVelkorRenderer3D& r, const CommandSceneResources& res, const CommandSceneMeshes& m)
		{
			r.setCameraTransform(Camera(), Float3{ 0, 0, -3 });
			r.addMesh(0, 36, m.box, Material(0.5, 0.5, 0.5));
			r.addMesh(0, 36, m.box, Material(0.5, 0.5, 0.5));
			r.setLocalTransform(Float4x4::Translation(1, 2, 3));
			r.addMesh(6, 12, m.box, Material(1, 0, 0));
			r.addMesh(0, 36, m.ball, Material(0, 1, 0));
			r.addMeshWithTexture(0, 36, m.box, res.texture, Material(1, 1, 1));
			r.addMeshWithRegion(
				0, 36, m.box, TextureRegion{ res.texture2, 0.25f, 0.0f, 0.75f, 0.5f, 2, 2 }, Material(1, 1, 1));
			r.setLocalTransform(Float4x4::Identity());
			r.addMesh(0, 36, m.box, Material(0, 0, 1));
		}

		inline void Lines(IVelkorRenderer3D& r, const CommandSceneResources&, const CommandSceneMeshes& m)
		{
			const Float4 colors[2]{ { 1, 0, 0, 1 }, { 0, 0, 1, 1 } };
			r.setCameraTransform(Camera(), Float3{ 0, 0, -3 });
			r.addLine3D(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }, colors);
			r.addLine3D(Float3{ 1, 1, 1 }, Float3{ 2, 0, 1 }, colors);
			r.addMesh(0, 36, m.box, Material(0.5, 0.5, 0.5));
			r.addLine3D(Float3{ -1, 0, 0 }, Float3{ -1, 1, 0 }, colors);
			r.setBlendState(BlendState::AlphaBlend);
			r.addLine3D(Float3{ -2, 0, 0 }, Float3{ -2, 1, 0 }, colors);
			r.setBlendState(BlendState::NoBlend);
		}

		inline void States3D(IVelkorRenderer3D& r, const CommandSceneResources& res, const CommandSceneMeshes& m)
		{
			r.setCameraTransform(Camera(), Float3{ 0, 0, -3 });
			r.setGlobalAmbientColor(Float3{ 0.25f, 0.25f, 0.5f });
			r.setSunDirection(Float3{ 0, -1, 0 });
			r.setSunColor(Float3{ 1, 0.75f, 0.5f });
			r.addMesh(0, 36, m.box, Material(0.5, 0.5, 0.5));
			r.setBlendState(BlendState::AlphaBlend);
			r.setRasterizerState(RasterizerState::SolidCullNone);
			r.setDepthStencilState(DepthStencilState::Default2D);
			r.setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampNearest);
			r.setSamplerState(ShaderStage::Vertex, 2, SamplerState::MirrorLinear);
			r.setScissorRect(Rect{ 10, 20, 200, 100 });
			r.setRasterizerState(RasterizerState::SolidCullNoneScissor);
			r.setViewport(Rect{ 0, 0, 400, 300 });
			r.addMesh(0, 36, m.box, Material(0.5, 0.5, 0.5));
			const Float4 values[2]{ { 1, 2, 3, 4 }, { 0.1f, 0.2f, 0.3f, 0.4f } };
			r.setConstantBuffer(ShaderStage::Pixel, 4, res.buffer, values, 2);
			r.setCustomPS(res.ps);
			r.setPSTexture(1, res.texture2);
			r.setVSTexture(0, res.texture);
			r.addMesh(0, 36, m.ball, Material(1, 1, 1));
			r.setCustomPS(none);
			r.setPSTexture(1, none);
			r.setVSTexture(0, none);
			r.setRenderTarget(res.target);
			r.addMesh(0, 36, m.box, Material(1, 1, 1));
			r.setRenderTarget(none);
			r.setViewport(none);
			r.setRasterizerState(RasterizerState::SolidCullBack);
			r.setDepthStencilState(DepthStencilState::Default3D);
			r.setBlendState(BlendState::NoBlend);
			r.setSamplerState(ShaderStage::Pixel, 0, SamplerState::RepeatAniso);
			r.setSamplerState(ShaderStage::Vertex, 2, SamplerState::RepeatAniso);
			r.addMesh(0, 36, m.box, Material(1, 1, 1));
		}

		/// Past the 65,536 vertices and indices of a line segment: two vertices and two indices per line.
		inline void LineOverflow(IVelkorRenderer3D& r, const CommandSceneResources&, const CommandSceneMeshes&)
		{
			const Float4 colors[2]{ { 1, 1, 1, 1 }, { 1, 0, 0, 1 } };
			r.setCameraTransform(Camera(), Float3{ 0, 0, -3 });
			for (int i = 0; i < 70000; ++i)
			{
				const float x = static_cast<float>(i % 100) * 0.01f;
				const float y = static_cast<float>(i / 100) * 0.001f;
				r.addLine3D(Float3{ x, y, 0 }, Float3{ x, y + 0.01f, 0 }, colors);
				if (i == 40000)
				{
					r.setBlendState(BlendState::AlphaBlend);
				}
			}
			r.setBlendState(BlendState::NoBlend);
		}

		inline const std::vector<CommandScene3D>& All3D()
		{
			static const std::vector<CommandScene3D> all{ { "meshes", &Meshes }, { "lines", &Lines },
				{ "states", &States3D }, { "overflow_lines", &LineOverflow } };
			return all;
		}

		/// One frame of both renderers (gl4_mixed.txt), recorded but not flushed: neither recording may reach into
		/// the other's. The 3D blend state is left at AlphaBlend for the frame; the caller restores it after.
		inline void MixedFrame(IVelkorRenderer3D& r3d, IVelkorRenderer2D& r2d, const CommandSceneMeshes& m)
		{
			const Float4 colors[2]{ { 0, 1, 0, 1 }, { 1, 1, 0, 1 } };
			r3d.setCameraTransform(Camera(), Float3{ 0, 0, -3 });
			r3d.addMesh(0, 36, m.box, Material(0.5, 0.5, 0.5));
			r2d.addRect(FloatRect{ 10, 10, 60, 60 }, Red);
			r3d.addLine3D(Float3{ 0, 0, 0 }, Float3{ 0, 1, 0 }, colors);
			r2d.setBlendState(BlendState::NoBlend);
			r2d.addCircle(Float2{ 100, 100 }, 20.0f, White, Blue);
			r3d.setBlendState(BlendState::AlphaBlend);
			r3d.addMesh(0, 36, m.ball, Material(1, 1, 1));
			r2d.setBlendState(BlendState::AlphaBlend);
		}
	
		/// The text frame (gl4_2d_text.txt): an SDF font plain and outlined, and a bitmap font. A system font: the
		/// test programs embed no font of their own.
		inline void DeviceText()
		{
			const Font sdf{ FontMethod::SDF, 24, U"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" };
			const Font bitmap{ FontMethod::Bitmap, 16, U"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" };
			sdf(U"Velkor 2D").draw(10, 20, ColorF{ 1.0, 0.5, 0.25 });
			sdf(U"text").draw(TextStyle::Outline(0.2, ColorF{ 0.0 }), 10, 60);
			bitmap(U"Bitmap").draw(10, 100);
		}
	}
}
