// The command streams the OpenGL renderers record for the fixed scenes, with the vertex batches they fill, compared
// byte for byte with tests/data/render-commands/gl4_2d_<scene>.txt and gl4_3d_<scene>.txt. Unlike the headless
// back end (whose batch hands out no room) every draw is recorded here, and the standard shaders are bound.
//
// To rewrite the files after an intended change:
//     VELKOR_UPDATE_GOLDENS=1 ctest --test-dir build -R gl4.GLCommandStreams
// then review the diff. A mismatch names the file and its first differing line.
#include <string>
#include <vector>
#include "GLFrameTest.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/render/3d/Float4x4.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/gl4/CRenderer3D_GL4.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "support/CommandStreamDump.hpp"
#include "support/CommandStreamScenes.hpp"

namespace vlk
{
	namespace
	{
		using test::Renderer3D;

		constexpr char32 FlatPixel[] = U"#version 410\nlayout(location = 0) out vec4 FragColor;\n"
									   U"void main() { FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";

		template <class Ring>
		[[nodiscard]] std::vector<test::BatchCounts> Batches(const Ring& ring)
		{
			std::vector<test::BatchCounts> out;
			for (const auto& batch : ring.batches())
			{
				out.push_back(test::BatchCounts{ batch.vertexCount, batch.indexCount });
			}
			return out;
		}

		[[nodiscard]] MeshMaterial Material(const double r, const double g, const double b)
		{
			MeshMaterial material;
			material.ambientColor = ColorF{ 1.0, 1.0, 1.0, 1.0 };
			material.diffuseColor = ColorF{ r, g, b, 1.0 };
			material.specularColor = ColorF{ 0.25, 0.25, 0.25, 1.0 };
			material.emissionColor = ColorF{ 0.0, 0.0, 0.0, 1.0 };
			material.shininess = 16.0;
			return material;
		}

		class GLCommandStreams : public test::GLFrameTest
		{
		protected:
			test::CommandSceneResources resources;

			Mesh box{ MeshData::BuildBox(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }) };

			Mesh ball{ MeshData::BuildSphere(Float3{ 0, 0, 0 }, 0.5, 12) };

			void SetUp() override
			{
				restore3D();
				test::GLFrameTest::SetUp();
				resources.texture = Texture{ Image{ 4, 4, Color{ 255, 0, 0 } } };
				resources.texture2 = Texture{ Image{ 8, 8, Color{ 0, 0, 255 } } };
				resources.target = RenderTexture{ Point{ 32, 32 }, ColorF{ 0.0, 0.0, 0.0, 0.0 } };
				resources.vs = VertexShader{ detail::AssetIDTag{},
					gl.shader().createVSFromFile(Resource(U"engine/shader/glsl/sprite.vert"), U"", {}) };
				resources.ps = PixelShader{ detail::AssetIDTag{}, gl.shader().createPSFromSource(FlatPixel, U"", {}) };
				ASSERT_NE(resources.texture.id(), 0u);
				ASSERT_NE(resources.target.id(), 0u);
				ASSERT_NE(resources.vs.id(), 0u);
				ASSERT_NE(resources.ps.id(), 0u);
				ASSERT_NE(box.id(), 0u);
				ASSERT_NE(ball.id(), 0u);
			}

			static void restore3D()
			{
				CRenderer3D_GL4& r3d = Renderer3D();
				r3d.setCameraTransform(Float4x4::Identity(), Float3{ 0, 0, 0 });
				r3d.setLocalTransform(Float4x4::Identity());
				r3d.setBlendState(BlendState::NoBlend);
				r3d.setRasterizerState(RasterizerState::SolidCullBack);
				r3d.setDepthStencilState(DepthStencilState::Default3D);
				r3d.setGlobalAmbientColor(Float3{ 0.5f, 0.5f, 0.5f });
				r3d.setSunColor(Float3{ 1, 1, 1 });
				r3d.setSunDirection(Float3{ 0.408248305f, 0.408248305f, -0.816496611f });
				r3d.setScissorRect(Rect{ 0, 0, 0, 0 });
				r3d.setViewport(none);
				r3d.setRenderTarget(none);
				for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
				{
					r3d.setSamplerState(ShaderStage::Pixel, slot, SamplerState::RepeatAniso);
					r3d.setSamplerState(ShaderStage::Vertex, slot, SamplerState::RepeatAniso);
					r3d.setPSTexture(slot, none);
					r3d.setVSTexture(slot, none);
				}
				r3d.setCustomVS(none);
				r3d.setCustomPS(none);
			}

			[[nodiscard]] test::CommandStreamDump newDump() const
			{
				using Handle = test::CommandStreamDump::Handle;
				test::CommandStreamDump dump;
				dump.name(Handle::Texture, static_cast<int64>(resources.texture.id()), "texture");
				dump.name(Handle::Texture, static_cast<int64>(resources.texture2.id()), "texture2");
				dump.name(Handle::Texture, static_cast<int64>(resources.target.id()), "target");
				dump.name(Handle::VertexShader, static_cast<int64>(resources.vs.id()), "customVS");
				dump.name(Handle::PixelShader, static_cast<int64>(resources.ps.id()), "customPS");
				dump.name(Handle::Mesh, static_cast<int64>(box.id()), "box");
				dump.name(Handle::Mesh, static_cast<int64>(ball.id()), "ball");
				return dump;
			}

			/// One frame as the renderer flushes it: the 2D or the 3D recorder (with its batches) just before the
			/// flush, then the statistics the flush counted.
			void recordFrame(test::CommandStreamDump& dump, const int frame, const bool threeD)
			{
				if (threeD)
				{
					dump.heading("frame " + std::to_string(frame) + " 3d");
					dump.frame3D(Renderer3D().getCommandRecorder(), Batches(Renderer3D().getLineBatch()));
				}
				else
				{
					dump.heading("frame " + std::to_string(frame) + " 2d");
					dump.frame2D(gl.renderer2D().getCommandRecorder(), Batches(gl.renderer2D().getBatch()));
				}
				gl.renderer().flush();
				if (threeD)
				{
					dump.stat("3d", Renderer3D().getStat().drawCalls, Renderer3D().getStat().triangleCount);
				}
				else
				{
					dump.stat("2d", gl.renderer2D().getStat().drawCalls, gl.renderer2D().getStat().triangleCount);
				}
				gl.renderer().present();
				gl.renderer().beginFrame();
			}

			/// The scene's frame, then a frame of one shape (what the reset carries into the next frame).
			template <class Draw>
			[[nodiscard]] std::string record2D(Draw&& draw)
			{
				test::CommandStreamDump dump = newDump();
				test::scenes::RestoreDefaults(gl.renderer2D());
				gl.endFrame();
				draw(gl.renderer2D());
				recordFrame(dump, 0, false);
				gl.renderer2D().addRect(FloatRect{ 1, 2, 3, 4 }, test::scenes::White);
				recordFrame(dump, 1, false);
				return dump.text();
			}

			template <class Draw>
			[[nodiscard]] std::string record3D(Draw&& draw)
			{
				test::CommandStreamDump dump = newDump();
				restore3D();
				gl.endFrame();
				draw(Renderer3D());
				recordFrame(dump, 0, true);
				Renderer3D().addMesh(0, 36, box, Material(1, 1, 1));
				recordFrame(dump, 1, true);
				return dump.text();
			}
		};

		[[nodiscard]] Float4x4 Camera()
		{
			Float4x4 m;
			m.r[0] = Float4{ 1.2f, 0, 0, 0 };
			m.r[1] = Float4{ 0, 1.6f, 0, 0 };
			m.r[2] = Float4{ 0, 0, 1.001f, 1 };
			m.r[3] = Float4{ 0, 0, 2.5f, 3 };
			return m;
		}
	}

	TEST_F(GLCommandStreams, Scenes2DMatchTheGoldenFiles)
	{
		for (const test::CommandScene2D& scene : test::scenes::All2D())
		{
			const std::string text = record2D([&](IVelkorRenderer2D& r) { scene.draw(r, resources); });
			EXPECT_TRUE(test::MatchesGoldenCommands("gl4_2d_" + std::string{ scene.name } + ".txt", text))
				<< "scene " << scene.name;
		}
	}

	TEST_F(GLCommandStreams, TextMatchesTheGoldenFile)
	{
		// A system font: the test program embeds no font of its own.
		const Font sdf{ FontMethod::SDF, 24, U"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" };
		const Font bitmap{ FontMethod::Bitmap, 16, U"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" };
		ASSERT_FALSE(sdf.isEmpty());
		ASSERT_FALSE(bitmap.isEmpty());
		const std::string text = record2D([&](IVelkorRenderer2D&) {
			sdf(U"Velkor 2D").draw(10, 20, ColorF{ 1.0, 0.5, 0.25 });
			sdf(U"text").draw(TextStyle::Outline(0.2, ColorF{ 0.0 }), 10, 60);
			bitmap(U"Bitmap").draw(10, 100);
		});
		EXPECT_TRUE(test::MatchesGoldenCommands("gl4_2d_text.txt", text));
	}

	TEST_F(GLCommandStreams, MeshesMatchTheGoldenFile)
	{
		const std::string text = record3D([&](IVelkorRenderer3D& r) {
			r.setCameraTransform(Camera(), Float3{ 0, 0, -3 });
			r.addMesh(0, 36, box, Material(0.5, 0.5, 0.5));
			r.addMesh(0, 36, box, Material(0.5, 0.5, 0.5));
			r.setLocalTransform(Float4x4::Translation(1, 2, 3));
			r.addMesh(6, 12, box, Material(1, 0, 0));
			r.addMesh(0, 36, ball, Material(0, 1, 0));
			r.addMeshWithTexture(0, 36, box, resources.texture, Material(1, 1, 1));
			r.addMeshWithRegion(
				0, 36, box, TextureRegion{ resources.texture2, 0.25f, 0.0f, 0.75f, 0.5f, 2, 2 }, Material(1, 1, 1));
			r.setLocalTransform(Float4x4::Identity());
			r.addMesh(0, 36, box, Material(0, 0, 1));
		});
		EXPECT_TRUE(test::MatchesGoldenCommands("gl4_3d_meshes.txt", text));
	}

	TEST_F(GLCommandStreams, LinesMatchTheGoldenFile)
	{
		const std::string text = record3D([&](IVelkorRenderer3D& r) {
			const Float4 colors[2]{ { 1, 0, 0, 1 }, { 0, 0, 1, 1 } };
			r.setCameraTransform(Camera(), Float3{ 0, 0, -3 });
			r.addLine3D(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }, colors);
			r.addLine3D(Float3{ 1, 1, 1 }, Float3{ 2, 0, 1 }, colors);
			r.addMesh(0, 36, box, Material(0.5, 0.5, 0.5));
			r.addLine3D(Float3{ -1, 0, 0 }, Float3{ -1, 1, 0 }, colors);
			r.setBlendState(BlendState::AlphaBlend);
			r.addLine3D(Float3{ -2, 0, 0 }, Float3{ -2, 1, 0 }, colors);
			r.setBlendState(BlendState::NoBlend);
		});
		EXPECT_TRUE(test::MatchesGoldenCommands("gl4_3d_lines.txt", text));
	}

	TEST_F(GLCommandStreams, States3DMatchTheGoldenFile)
	{
		const std::string text = record3D([&](IVelkorRenderer3D& r) {
			r.setCameraTransform(Camera(), Float3{ 0, 0, -3 });
			r.setGlobalAmbientColor(Float3{ 0.25f, 0.25f, 0.5f });
			r.setSunDirection(Float3{ 0, -1, 0 });
			r.setSunColor(Float3{ 1, 0.75f, 0.5f });
			r.addMesh(0, 36, box, Material(0.5, 0.5, 0.5));
			r.setBlendState(BlendState::AlphaBlend);
			r.setRasterizerState(RasterizerState::SolidCullNone);
			r.setDepthStencilState(DepthStencilState::Default2D);
			r.setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampNearest);
			r.setSamplerState(ShaderStage::Vertex, 2, SamplerState::MirrorLinear);
			r.setScissorRect(Rect{ 10, 20, 200, 100 });
			r.setRasterizerState(RasterizerState::SolidCullNoneScissor);
			r.setViewport(Rect{ 0, 0, 400, 300 });
			r.addMesh(0, 36, box, Material(0.5, 0.5, 0.5));
			const Float4 values[2]{ { 1, 2, 3, 4 }, { 0.1f, 0.2f, 0.3f, 0.4f } };
			r.setConstantBuffer(ShaderStage::Pixel, 4, resources.buffer, values, 2);
			r.setCustomPS(resources.ps);
			r.setPSTexture(1, resources.texture2);
			r.setVSTexture(0, resources.texture);
			r.addMesh(0, 36, ball, Material(1, 1, 1));
			r.setCustomPS(none);
			r.setPSTexture(1, none);
			r.setVSTexture(0, none);
			r.setRenderTarget(resources.target);
			r.addMesh(0, 36, box, Material(1, 1, 1));
			r.setRenderTarget(none);
			r.setViewport(none);
			r.setRasterizerState(RasterizerState::SolidCullBack);
			r.setDepthStencilState(DepthStencilState::Default3D);
			r.setBlendState(BlendState::NoBlend);
			r.setSamplerState(ShaderStage::Pixel, 0, SamplerState::RepeatAniso);
			r.setSamplerState(ShaderStage::Vertex, 2, SamplerState::RepeatAniso);
			r.addMesh(0, 36, box, Material(1, 1, 1));
		});
		EXPECT_TRUE(test::MatchesGoldenCommands("gl4_3d_states.txt", text));
	}

	TEST_F(GLCommandStreams, MixedFrameMatchesTheGoldenFile)
	{
		// One frame of both renderers, the 3D one flushed first: neither recording may reach into the other's.
		test::CommandStreamDump dump = newDump();
		restore3D();
		test::scenes::RestoreDefaults(gl.renderer2D());
		gl.endFrame();
		const Float4 colors[2]{ { 0, 1, 0, 1 }, { 1, 1, 0, 1 } };
		Renderer3D().setCameraTransform(Camera(), Float3{ 0, 0, -3 });
		Renderer3D().addMesh(0, 36, box, Material(0.5, 0.5, 0.5));
		gl.renderer2D().addRect(FloatRect{ 10, 10, 60, 60 }, test::scenes::Red);
		Renderer3D().addLine3D(Float3{ 0, 0, 0 }, Float3{ 0, 1, 0 }, colors);
		gl.renderer2D().setBlendState(BlendState::NoBlend);
		gl.renderer2D().addCircle(Float2{ 100, 100 }, 20.0f, test::scenes::White, test::scenes::Blue);
		Renderer3D().setBlendState(BlendState::AlphaBlend);
		Renderer3D().addMesh(0, 36, ball, Material(1, 1, 1));
		gl.renderer2D().setBlendState(BlendState::AlphaBlend);
		dump.heading("frame 0 3d");
		dump.frame3D(Renderer3D().getCommandRecorder(), Batches(Renderer3D().getLineBatch()));
		dump.heading("frame 0 2d");
		dump.frame2D(gl.renderer2D().getCommandRecorder(), Batches(gl.renderer2D().getBatch()));
		gl.renderer().flush();
		dump.stat("3d", Renderer3D().getStat().drawCalls, Renderer3D().getStat().triangleCount);
		dump.stat("2d", gl.renderer2D().getStat().drawCalls, gl.renderer2D().getStat().triangleCount);
		gl.renderer().present();
		gl.renderer().beginFrame();
		Renderer3D().setBlendState(BlendState::NoBlend);
		EXPECT_TRUE(test::MatchesGoldenCommands("gl4_mixed.txt", dump.text()));
	}

	TEST_F(GLCommandStreams, LineOverflowMatchesTheGoldenFile)
	{
		// Past the 65,536 vertices and indices of a line segment: two vertices and two indices per line.
		const std::string text = record3D([&](IVelkorRenderer3D& r) {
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
		});
		EXPECT_TRUE(test::MatchesGoldenCommands("gl4_3d_overflow_lines.txt", text));
	}
}
