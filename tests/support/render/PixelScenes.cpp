#include "render/PixelScenes.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/render/2d/ScopedColor2D.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "render/Camera3D.hpp"

namespace vlk::test
{
	namespace
	{
		std::vector<PixelScene> ShapeScenes()
		{
			return {
				{ "empty", [] {}, true },
				{ "rectangles",
					[] {
						RectF{ 100, 50, 200, 100 }.draw(ColorF{ 1.0, 0.0, 0.0 });
						RectF{ 250, 100, 200, 100 }.draw(ColorF{ 0.0, 0.0, 1.0, 0.5 });
						RectF{ 0.5, 300.25, 99.5, 50.75 }.draw(ColorF{ 0.2, 0.9, 0.3 });
					} },
				{ "colour-multiply-and-add",
					[] {
						{
							const ScopedColorMul2D mul{ ColorF{ 0.5, 0.5, 0.5, 1.0 } };
							RectF{ 0, 0, 100, 100 }.draw(Palette::White);
						}
						const Texture grey{ Image{ 4, 4, Color{ 128, 128, 128 } } };
						grey.resized(100).draw(0, 200);
						grey.resized(100).draw(200, 200, ColorF{ 1.0, 0.5, 0.25 });
					} },
				{ "lines",
					[] {
						Line{ 100, 100, 200, 100 }.draw(LineStyle::SquareCap, 4, Palette::White);
						Line{ 100, 150, 400, 220 }.draw(LineStyle::RoundCap, 9, ColorF{ 1.0, 0.5, 0.0 });
						Line{ 50, 300, 700, 310 }.draw(LineStyle::SquareDot, 6, ColorF{ 0.0, 1.0, 1.0 });
						Line{ 50, 400, 700, 380 }.draw(LineStyle::RoundDot, 8, ColorF{ 1.0, 1.0, 0.0 });
					} },
				{ "circles",
					[] {
						Circle{ 400, 300, 50 }.draw(Palette::White);
						Circle{ 600.5, 200.25, 120 }.draw(ColorF{ 0.3, 0.6, 0.9, 0.7 });
						Circle{ 100, 500, 3 }.draw(ColorF{ 1.0, 0.0, 1.0 });
					} },
				{ "box-shadow",
					[] {
						RectF{ 300, 200, 200, 200 }.drawShadow(Vec2{ 0, 0 }, 20, 0, ColorF{ 0.0, 0.8 }, true);
						RectF{ 50, 50, 100, 60 }.drawShadow(Vec2{ 8, 8 }, 12, 4, ColorF{ 0.0, 0.0, 0.5, 0.6 }, true);
					} },
				{ "two-batches",
					[] {
						// 70,000 vertices, past the 65,535 of one batch.
						for (int32 i = 0; i < 17500; ++i)
						{
							const ColorF color = ((i < 8000) ? ColorF{ 1.0, 0.0, 0.0 } : ColorF{ 0.0, 0.0, 1.0 });
							RectF{ double(i % 800), double(i / 800), 1, 1 }.draw(color);
						}
					} },
			};
		}

		[[nodiscard]] MeshMaterial Diffuse(const double r, const double g, const double b)
		{
			MeshMaterial material;
			material.ambientColor = ColorF{ 1.0, 1.0, 1.0, 1.0 };
			material.diffuseColor = ColorF{ r, g, b, 1.0 };
			material.specularColor = ColorF{ 0.0, 0.0, 0.0, 1.0 };
			material.emissionColor = ColorF{ 0.0, 0.0, 0.0, 1.0 };
			return material;
		}

		/// The 3D states every scene starts from (they carry over from frame to frame), the camera at `eye`.
		IVelkorRenderer3D& Start3D(const Float3& eye)
		{
			IVelkorRenderer3D& r3d = *VELKOR_ENGINE(Renderer3D);
			r3d.setCameraTransform(Camera(eye), eye);
			r3d.setLocalTransform(Float4x4::Identity());
			r3d.setBlendState(BlendState::NoBlend);
			r3d.setRasterizerState(RasterizerState::SolidCullBack);
			r3d.setDepthStencilState(DepthStencilState::Default3D);
			r3d.setGlobalAmbientColor(Float3{ 0.5f, 0.5f, 0.5f });
			r3d.setSunColor(Float3{ 1, 1, 1 });
			r3d.setSunDirection(Float3{ 0.408248305f, 0.408248305f, -0.816496611f });
			r3d.setViewport(none);
			r3d.setRenderTarget(none);
			return r3d;
		}

		[[nodiscard]] Mesh UnitBox()
		{
			return Mesh{ MeshData::BuildBox(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }) };
		}

		// One convex, back-face-culled object per scene: the Direct3D 11 scene buffer has no depth buffer, the
		// OpenGL one has, and such scenes draw alike on both.
		std::vector<PixelScene> Scenes3D()
		{
			return {
				{ "lit-box",
					[] {
						Start3D(Float3{ 3, 4, -5 }).addMesh(0, 36, UnitBox(), Diffuse(0.5, 0.5, 0.5));
					} },
				{ "box-away-from-the-sun",
					[] {
						Start3D(Float3{ -3, -4, 5 }).addMesh(0, 36, UnitBox(), Diffuse(0.2, 0.6, 0.9));
					} },
				{ "specular-and-emission",
					[] {
						MeshMaterial material = Diffuse(0.4, 0.2, 0.1);
						material.specularColor = ColorF{ 1.0, 1.0, 1.0, 1.0 };
						material.shininess = 8.0;
						material.emissionColor = ColorF{ 0.1, 0.0, 0.2, 1.0 };
						Start3D(Float3{ 2, 3, -4 }).addMesh(0, 36, UnitBox(), material);
					} },
				{ "textured-box",
					[] {
						Image texels{ 2, 2, Color{ 255, 255, 255 } };
						texels[Point{ 0, 0 }] = Color{ 255, 0, 0 };
						texels[Point{ 1, 0 }] = Color{ 0, 255, 0 };
						texels[Point{ 0, 1 }] = Color{ 0, 0, 255 };
						const Texture texture{ texels };
						MeshMaterial material = Diffuse(0.8, 0.8, 0.8);
						material.hasTexture = true;
						IVelkorRenderer3D& r3d = Start3D(Float3{ 3, 4, -5 });
						r3d.setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampNearest);
						r3d.addMeshWithTexture(0, 36, UnitBox(), texture, material);
					} },
				{ "moved-and-scaled-box",
					[] {
						IVelkorRenderer3D& r3d = Start3D(Float3{ 0, 2, -6 });
						r3d.setLocalTransform(Float4x4::Scaling(2.0f, 0.5f, 1.0f) * Float4x4::Translation(0.5f, 0.3f, 0));
						r3d.addMesh(0, 36, UnitBox(), Diffuse(0.9, 0.9, 0.2));
						r3d.setLocalTransform(Float4x4::Identity());
					} },
				{ "viewport",
					[] {
						IVelkorRenderer3D& r3d = Start3D(Float3{ 3, 4, -5 });
						r3d.setViewport(Rect{ 100, 50, 400, 300 });
						r3d.addMesh(0, 36, UnitBox(), Diffuse(0.5, 0.5, 0.5));
						r3d.setViewport(none);
					} },
				{ "lines",
					[] {
						IVelkorRenderer3D& r3d = Start3D(Float3{ 3, 4, -5 });
						const Float4 ends[2] = { Float4{ 1, 0, 0, 1 }, Float4{ 0, 0, 1, 1 } };
						const Float4 green[2] = { Float4{ 0, 1, 0, 1 }, Float4{ 0, 1, 0, 1 } };
						for (int32 i = -5; i <= 5; ++i)
						{
							r3d.addLine3D(Float3{ float(i) * 0.3f, 0, -1.5f }, Float3{ float(i) * 0.3f, 0, 1.5f }, ends);
							// Parallel, never crossing: where lines cross, only the OpenGL scene depth-tests.
							r3d.addLine3D(Float3{ float(i) * 0.3f + 0.15f, 0.2f, -1.5f },
								Float3{ float(i) * 0.3f + 0.15f, 0.2f, 1.5f }, green);
						}
					} },
				{ "box-under-2d",
					[] {
						Start3D(Float3{ 0, 0, -5 }).addMesh(0, 36, UnitBox(), Diffuse(0.5, 0.5, 0.5));
						RectF{ 380, 280, 40, 40 }.draw(ColorF{ 1.0, 0.0, 0.0 });
					} },
			};
		}
	}

	std::vector<PixelScene> PixelScenesOf(const std::string& group)
	{
		if (group == "shapes")
		{
			return ShapeScenes();
		}
		if (group == "3d")
		{
			return Scenes3D();
		}
		return {};
	}
}
