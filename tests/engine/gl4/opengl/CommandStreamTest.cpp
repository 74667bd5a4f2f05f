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
#include "engine/fs/FileSystem.hpp"
#include "engine/render/3d/Float4x4.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/gl4/CRenderer3D_GL4.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "support/CommandStreamDump.hpp"
#include "support/CommandStreamScenes.hpp"
#include "support/CommandStreamScenes3D.hpp"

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
				test::scenes::RestoreDefaults3D(Renderer3D());
			}

			[[nodiscard]] test::CommandSceneMeshes meshes() const { return test::CommandSceneMeshes{ box, ball }; }

			/// The 3D scene's frames against its golden file.
			void expectScene3D(const std::string_view name)
			{
				for (const test::CommandScene3D& scene : test::scenes::All3D())
				{
					if (scene.name == name)
					{
						const std::string text =
							record3D([&](IVelkorRenderer3D& r) { scene.draw(r, resources, meshes()); });
						EXPECT_TRUE(test::MatchesGoldenCommands("gl4_3d_" + std::string{ name } + ".txt", text));
						return;
					}
				}
				ADD_FAILURE() << "no 3D scene " << name;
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
				Renderer3D().addMesh(0, 36, box, test::scenes::Material(1, 1, 1));
				recordFrame(dump, 1, true);
				return dump.text();
			}
		};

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
		const std::string text = record2D([&](IVelkorRenderer2D&) { test::scenes::DeviceText(); });
		EXPECT_TRUE(test::MatchesGoldenCommands("gl4_2d_text.txt", text));
	}

	TEST_F(GLCommandStreams, MeshesMatchTheGoldenFile)
	{
		expectScene3D("meshes");
	}

	TEST_F(GLCommandStreams, LinesMatchTheGoldenFile)
	{
		expectScene3D("lines");
	}

	TEST_F(GLCommandStreams, States3DMatchTheGoldenFile)
	{
		expectScene3D("states");
	}

	TEST_F(GLCommandStreams, MixedFrameMatchesTheGoldenFile)
	{
		// One frame of both renderers, the 3D one flushed first: neither recording may reach into the other's.
		test::CommandStreamDump dump = newDump();
		restore3D();
		test::scenes::RestoreDefaults(gl.renderer2D());
		gl.endFrame();
		test::scenes::MixedFrame(Renderer3D(), gl.renderer2D(), meshes());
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
		expectScene3D("overflow_lines");
	}
}
