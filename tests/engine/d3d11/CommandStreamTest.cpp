// The command streams the Direct3D 11 renderers record for the fixed scenes, with the vertex batches they fill,
// compared byte for byte with the OpenGL back end's golden files (tests/data/render-commands/gl4_*.txt): both back
// ends record through the same recorders, which differ only in where a few state commands sit, and the dump writes
// those in the OpenGL order. The scenes and frames are the OpenGL suite's (gl4.GLCommandStreams).
#include <algorithm>
#include <string>
#include <vector>
#include "D3D11Fixture.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/d3d11/CRenderer2D_D3D11.hpp"
#include "engine/render/d3d11/CRenderer3D_D3D11.hpp"
#include "support/CommandStreamDump.hpp"
#include "support/CommandStreamScenes.hpp"
#include "support/CommandStreamScenes3D.hpp"

namespace vlk::test
{
	namespace
	{
		template <class Ring>
		[[nodiscard]] std::vector<BatchCounts> StreamBatches(const Ring& ring)
		{
			std::vector<BatchCounts> out;
			for (const auto& batch : ring.batches())
			{
				out.push_back(BatchCounts{ batch.vertexCount, batch.indexCount });
			}
			return out;
		}

		[[nodiscard]] CRenderer2D_D3D11& StreamRenderer2D()
		{
			return dynamic_cast<CRenderer2D_D3D11&>(*detail::EngineComponent<IVelkorRenderer2D>());
		}

		[[nodiscard]] CRenderer3D_D3D11& StreamRenderer3D()
		{
			return dynamic_cast<CRenderer3D_D3D11&>(*detail::EngineComponent<IVelkorRenderer3D>());
		}

		class D3D11CommandStreams : public D3D11EngineTest
		{
		protected:
			/// Started before the resources, which need a running engine.
			D3D11TestEngine& engine = Engine();

			CommandSceneResources resources;

			std::optional<Mesh> box;

			std::optional<Mesh> ball;

			void SetUp() override
			{
				D3D11EngineTest::SetUp();
				restore3D();
				scenes::RestoreDefaults(StreamRenderer2D());
				Engine().renderer().SetBackground(ColorF{ 11 / 255.0, 22 / 255.0, 33 / 255.0, 1.0 });
				Engine().endFrame();
				Engine().endFrame();
				resources.texture = Texture{ Image{ 4, 4, Color{ 255, 0, 0 } } };
				resources.texture2 = Texture{ Image{ 8, 8, Color{ 0, 0, 255 } } };
				resources.target = RenderTexture{ Point{ 32, 32 }, ColorF{ 0.0, 0.0, 0.0, 0.0 } };
				resources.vs = VertexShader{ detail::AssetIDTag{},
					Engine().shader().createVSFromFile(U"/engine/shader/d3d11/sprite.vs", U"VS", {}) };
				resources.ps = PixelShader{ detail::AssetIDTag{},
					Engine().shader().createPSFromFile(U"/engine/shader/d3d11/shape.ps", U"PS", {}) };
				box.emplace(MeshData::BuildBox(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }));
				ball.emplace(MeshData::BuildSphere(Float3{ 0, 0, 0 }, 0.5, 12));
				ASSERT_NE(resources.texture.id(), 0u);
				ASSERT_NE(resources.target.id(), 0u);
				ASSERT_NE(resources.vs.id(), 0u);
				ASSERT_NE(resources.ps.id(), 0u);
				ASSERT_NE(box->id(), 0u);
				ASSERT_NE(ball->id(), 0u);
			}

			void TearDown() override
			{
				restore3D();
				scenes::RestoreDefaults(StreamRenderer2D());
				Engine().renderer().SetBackground(Scene::DefaultBackgroundColor);
				Engine().endFrame();
				for (const LogCapture::Line& line : log.lines())
				{
					EXPECT_NE(line.severity, LogSeverity::Fail) << line.text.toUTF8();
					EXPECT_NE(line.severity, LogSeverity::Error) << line.text.toUTF8();
				}
				D3D11EngineTest::TearDown();
			}

			static void restore3D() { scenes::RestoreDefaults3D(StreamRenderer3D()); }

			[[nodiscard]] CommandSceneMeshes meshes() const { return CommandSceneMeshes{ *box, *ball }; }

			/// The 3D scene's frames against the OpenGL back end's golden file.
			void expectScene3D(const std::string_view name)
			{
				for (const CommandScene3D& scene : scenes::All3D())
				{
					if (scene.name == name)
					{
						const std::string text =
							record3D([&](IVelkorRenderer3D& r) { scene.draw(r, resources, meshes()); });
						EXPECT_TRUE(MatchesGoldenCommands("gl4_3d_" + std::string{ name } + ".txt", text));
						return;
					}
				}
				ADD_FAILURE() << "no 3D scene " << name;
			}

			[[nodiscard]] CommandStreamDump newDump() const
			{
				using Handle = CommandStreamDump::Handle;
				CommandStreamDump dump;
				dump.name(Handle::Texture, static_cast<int64>(resources.texture.id()), "texture");
				dump.name(Handle::Texture, static_cast<int64>(resources.texture2.id()), "texture2");
				dump.name(Handle::Texture, static_cast<int64>(resources.target.id()), "target");
				dump.name(Handle::VertexShader, static_cast<int64>(resources.vs.id()), "customVS");
				dump.name(Handle::PixelShader, static_cast<int64>(resources.ps.id()), "customPS");
				dump.name(Handle::Mesh, static_cast<int64>(box->id()), "box");
				dump.name(Handle::Mesh, static_cast<int64>(ball->id()), "ball");
				return dump;
			}

			/// The 2D statistics as the golden files hold them. The OpenGL back end counts its copy of the scene into
			/// the window as a draw of one triangle at every size; at the window's size this one copies the scene
			/// with CopyResource and draws nothing, which the scenes here check.
			static void stat2D(CommandStreamDump& dump)
			{
				ASSERT_EQ(Engine().renderer().sceneBufferSize(), Engine().window().getState().frameBufferSize);
				const auto& stat = StreamRenderer2D().getStat();
				dump.stat("2d", (stat.drawCalls + 1), (stat.triangleCount + 1));
			}

			static void dump2D(CommandStreamDump& dump)
			{
				dump.frame2D(StreamRenderer2D().getCommandRecorder(), StreamBatches(StreamRenderer2D().getBatch()),
					RecordedOrder::Direct3D11);
			}

			static void dump3D(CommandStreamDump& dump)
			{
				dump.frame3D(StreamRenderer3D().getCommandRecorder(), StreamBatches(StreamRenderer3D().getLineBatch()),
					RecordedOrder::Direct3D11);
			}

			/// One frame as the renderer flushes it: the recorder (with its batches) just before the flush, then the
			/// statistics the flush counted.
			static void recordFrame(CommandStreamDump& dump, const int frame, const bool threeD)
			{
				dump.heading("frame " + std::to_string(frame) + (threeD ? " 3d" : " 2d"));
				if (threeD)
				{
					dump3D(dump);
				}
				else
				{
					dump2D(dump);
				}
				Engine().renderer().flush();
				if (threeD)
				{
					dump.stat("3d", StreamRenderer3D().getStat().drawCalls, StreamRenderer3D().getStat().triangleCount);
				}
				else
				{
					stat2D(dump);
				}
				static_cast<void>(Engine().renderer().present());
				Engine().renderer().beginFrame();
			}

			/// The scene's frame, then a frame of one shape (what the reset carries into the next frame).
			template <class Draw>
			[[nodiscard]] std::string record2D(Draw&& draw)
			{
				CommandStreamDump dump = newDump();
				scenes::RestoreDefaults(StreamRenderer2D());
				Engine().endFrame();
				draw(StreamRenderer2D());
				recordFrame(dump, 0, false);
				StreamRenderer2D().addRect(FloatRect{ 1, 2, 3, 4 }, scenes::White);
				recordFrame(dump, 1, false);
				return dump.text();
			}

			template <class Draw>
			[[nodiscard]] std::string record3D(Draw&& draw)
			{
				CommandStreamDump dump = newDump();
				restore3D();
				Engine().endFrame();
				draw(StreamRenderer3D());
				recordFrame(dump, 0, true);
				StreamRenderer3D().addMesh(0, 36, *box, scenes::Material(1, 1, 1));
				recordFrame(dump, 1, true);
				return dump.text();
			}
		};
	}

	TEST_F(D3D11CommandStreams, Scenes2DMatchTheGoldenFiles)
	{
		for (const CommandScene2D& scene : scenes::All2D())
		{
			const std::string text = record2D([&](IVelkorRenderer2D& r) { scene.draw(r, resources); });
			EXPECT_TRUE(MatchesGoldenCommands("gl4_2d_" + std::string{ scene.name } + ".txt", text))
				<< "scene " << scene.name;
		}
	}

	TEST_F(D3D11CommandStreams, TextMatchesTheGoldenFile)
	{
		const std::string text = record2D([&](IVelkorRenderer2D&) { scenes::DeviceText(); });
		EXPECT_TRUE(MatchesGoldenCommands("gl4_2d_text.txt", text));
	}

	TEST_F(D3D11CommandStreams, MeshesMatchTheGoldenFile)
	{
		expectScene3D("meshes");
	}

	TEST_F(D3D11CommandStreams, LinesMatchTheGoldenFile)
	{
		expectScene3D("lines");
	}

	TEST_F(D3D11CommandStreams, States3DMatchTheGoldenFile)
	{
		expectScene3D("states");
	}

	TEST_F(D3D11CommandStreams, MixedFrameMatchesTheGoldenFile)
	{
		// One frame of both renderers, the 3D one flushed first: neither recording may reach into the other's.
		CommandStreamDump dump = newDump();
		restore3D();
		scenes::RestoreDefaults(StreamRenderer2D());
		Engine().endFrame();
		scenes::MixedFrame(StreamRenderer3D(), StreamRenderer2D(), meshes());
		dump.heading("frame 0 3d");
		dump3D(dump);
		dump.heading("frame 0 2d");
		dump2D(dump);
		Engine().renderer().flush();
		dump.stat("3d", StreamRenderer3D().getStat().drawCalls, StreamRenderer3D().getStat().triangleCount);
		stat2D(dump);
		static_cast<void>(Engine().renderer().present());
		Engine().renderer().beginFrame();
		StreamRenderer3D().setBlendState(BlendState::NoBlend);
		EXPECT_TRUE(MatchesGoldenCommands("gl4_mixed.txt", dump.text()));
	}

	TEST_F(D3D11CommandStreams, LineOverflowMatchesTheGoldenFile)
	{
		expectScene3D("overflow_lines");
	}

	TEST_F(D3D11CommandStreams, WrittenAsRecordedAFrameStartsInItsOwnOrder)
	{
		// Written as recorded, the Direct3D 11 frame differs from the golden file: the dump's reordering is what
		// makes them equal, not a recorder that already writes the OpenGL order.
		CommandStreamDump dump = newDump();
		scenes::RestoreDefaults(StreamRenderer2D());
		Engine().endFrame();
		StreamRenderer2D().addRect(FloatRect{ 1, 2, 3, 4 }, scenes::White);
		dump.heading("frame 0 2d");
		dump.frame2D(StreamRenderer2D().getCommandRecorder(), StreamBatches(StreamRenderer2D().getBatch()));
		const auto& commands = StreamRenderer2D().getCommandRecorder().getCommands();
		ASSERT_GE(commands.size(), 5u);
		EXPECT_EQ(commands[2].type, Renderer2DCommandType::ColorMul);
		EXPECT_EQ(commands[4].type, Renderer2DCommandType::BlendState);
		EXPECT_NE(dump.text().find("\n2 ColorMul 0"), std::string::npos) << dump.text();
		// The 3D recorder's frame starts with InputLayout before RenderTarget, the OpenGL one's the other way.
		const auto& commands3D = StreamRenderer3D().getCommandRecorder().getCommands();
		const auto layout = std::find_if(commands3D.begin(), commands3D.end(),
			[](const Renderer3DCommand& c) { return (c.type == Renderer3DCommandKind::InputLayout); });
		ASSERT_NE(layout, commands3D.end());
		ASSERT_NE((layout + 1), commands3D.end());
		EXPECT_EQ((layout + 1)->type, Renderer3DCommandKind::RenderTarget);
		Engine().endFrame();
	}
}
