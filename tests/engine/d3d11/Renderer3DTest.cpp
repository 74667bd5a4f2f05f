// The Direct3D 11 3D renderer on the in-process engine: its start-up, the calls a frame makes, the line rings, the
// constant buffers as uploaded, and lit, depth-tested meshes and lines read back from the scene.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include "D3D11Fixture.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/d3d11/CRenderer3D_D3D11.hpp"
#include "engine/render/d3d11/ConstantBufferDetail_D3D11.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/shader/ShaderSource.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"
#include "render/Scene3D.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		using Kind = Renderer3DCommandKind;

		// Matches the background SetUp gives the scene, so a region of this colour is one that no
		// draw reached.
		constexpr Color Black{ 0, 0, 0, 255 };

		using test::Diffuse;

		// With ambient 0.5 a face shows (0.5 + n·l) × 0.5 × 255. The -Z face has n·l 0.816 and
		// gives 168, the +X and +Y faces have 0.408 and give 116, and a face turned from the sun
		// gives 64. Those are the greys the tests below expect.
		[[nodiscard]] MeshMaterial Grey()
		{
			return Diffuse(0.5, 0.5, 0.5);
		}

		/// A square over the whole clip space at depth `z`, every normal `normal`.
		[[nodiscard]] MeshData ClipSquare(const float z, const Float3& normal)
		{
			Array<Vertex3D> vertices;
			// The corners run clockwise with y up, from bottom left. They are clip positions only
			// while the camera and local transforms are the identity. The tests that draw the
			// square also turn culling off, so its winding does not matter.
			for (const Float2& p : { Float2{ -1, -1 }, Float2{ -1, 1 }, Float2{ 1, 1 }, Float2{ 1, -1 } })
			{
				vertices.push_back(Vertex3D{ Float3{ p.x, p.y, z }, normal, Float2{ 0, 0 } });
			}
			return MeshData{ vertices, Array<MeshTriangle>{ MeshTriangle{ 0, 1, 2 }, MeshTriangle{ 0, 2, 3 } } };
		}

		// Compares red, green and blue one by one and leaves alpha out. A tolerance of 1 absorbs
		// rounding, as where 167.9 may be stored as 167 or 168.
		[[nodiscard]] bool Near(const Color& a, const Color& b, const int tolerance)
		{
			return (std::abs(int(a.r) - int(b.r)) <= tolerance) && (std::abs(int(a.g) - int(b.g)) <= tolerance) &&
				(std::abs(int(a.b) - int(b.b)) <= tolerance);
		}

		/// Every pixel of the rectangle (clipped to the image) within `tolerance` of the colour.
		[[nodiscard]] testing::AssertionResult RegionIs(
			const Image& image, const Rect& rect, const Color& color, const int tolerance = 0)
		{
			// Without this an empty image would run neither loop and pass, so a failed capture
			// would look like a match.
			if (image.isEmpty())
			{
				return testing::AssertionFailure() << "empty image";
			}
			// The right and bottom edges are exclusive. A rectangle that lies wholly outside the
			// image checks no pixel and succeeds, so the caller has to place it on the image.
			for (int32 y = std::max(0, rect.y); y < std::min(image.height(), rect.y + rect.h); ++y)
			{
				for (int32 x = std::max(0, rect.x); x < std::min(image.width(), rect.x + rect.w); ++x)
				{
					const Color c = image[Point{ x, y }];
					if (!Near(c, color, tolerance))
					{
						return testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int(c.r) << " "
														   << int(c.g) << " " << int(c.b);
					}
				}
			}
			return testing::AssertionSuccess();
		}

		/// In every column from 200 to 599, rows y - 1 to y + 1 hold the line's colour in its 4x-multisampled
		/// coverage (the scene's samples), with no other channel.
		[[nodiscard]] testing::AssertionResult LineAcross(const Image& image, const int32 y, const Color& color)
		{
			// The lines tested run from clip x -0.8 to 0.8, which is pixels 80 to 720 of 800.
			// Columns 200 to 599 stay well clear of both ends.
			for (int32 x = 200; x < 600; ++x)
			{
				int best = 0;
				for (int32 row = (y - 1); row <= (y + 1); ++row)
				{
					const Color c = image[Point{ x, row }];
					// Splits the pixel into the channels the expected colour has and those it
					// lacks. For blue, value is c.b and other is c.r + c.g. This needs a black
					// background, since any other would put something into the second sum.
					const int value = ((color.r ? c.r : 0) + (color.g ? c.g : 0) + (color.b ? c.b : 0));
					const int other = ((color.r ? 0 : c.r) + (color.g ? 0 : c.g) + (color.b ? 0 : c.b));
					if (other != 0)
					{
						return testing::AssertionFailure() << "(" << x << ", " << row << ") has another channel";
					}
					best = std::max(best, value);
				}
				// With four samples, a full-strength line gives about 64 where it covers one and
				// about 128 where it covers two. The limit of 96 therefore asks for two covered
				// samples in at least one of the three rows.
				if (best < 96)
				{
					return testing::AssertionFailure() << "column " << x << " reaches only " << best;
				}
			}
			return testing::AssertionSuccess();
		}

		/// The commands of one type past the frame's initial block.
		[[nodiscard]] size_t CountCommands(const Renderer3DCommandRecorder& recorder, const Kind kind, const size_t from)
		{
			// The count starts at index `from`, which must not be larger than the number of
			// commands. The tests take it from the recorder's size right after a flush, or pass 0
			// to count the initial block too.
			const auto& commands = recorder.getCommands();
			return static_cast<size_t>(std::count_if((commands.begin() + from), commands.end(),
				[&](const Renderer3DCommand& c) { return c.type == kind; }));
		}

		// Each test starts with the engine running, a black scene, identity transforms, an open
		// frame and a unit box. The tests then record draws through Renderer3D() and either flush
		// them by hand or let endFrame() or captureFrame() do it.
		class D3D11Renderer3D : public D3D11EngineTest
		{
		protected:
			/// Made once the engine runs.
			std::optional<Mesh> box;

			void SetUp() override
			{
				// The base class has to come first: the renderer and the mesh pool used below
				// belong to the engine it brings up.
				D3D11EngineTest::SetUp();
				Engine().renderer().SetBackground(ColorF{ 0.0, 0.0, 0.0, 1.0 });
				CRenderer3D_D3D11& r3d = Renderer3D();
				// The identity camera makes positions clip coordinates for tests that set no
				// camera of their own. That is why a line at y 0.5 is looked for in row 150 of
				// 600.
				ResetStates3D(r3d, Float4x4::Identity(), Float3{ 0, 0, 0 });
				Engine().renderer().beginFrame();
				box.emplace(MeshData::BuildBox(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }));
				// ID 0 is the null mesh. A box that failed to build would draw that in its place
				// and confuse each test that follows, so set-up stops here.
				ASSERT_NE(box->id(), 0u);
			}

			void TearDown() override
			{
				// The engine outlives a single test, as the suite's first test is the one that
				// sees it start, so the background is put back for whoever runs next.
				Engine().renderer().SetBackground(Scene::DefaultBackgroundColor);
				Engine().endFrame();
				D3D11EngineTest::TearDown();
			}

			[[nodiscard]] static CRenderer3D_D3D11& Renderer3D()
			{
				// The cast to a reference throws std::bad_cast if the running 3D renderer is
				// another back end, so a wrong engine set-up ends the test instead of giving a
				// null pointer.
				return dynamic_cast<CRenderer3D_D3D11&>(*detail::EngineComponent<IVelkorRenderer3D>());
			}

			/// The box lit and drawn under a camera at `eye`, captured.
			[[nodiscard]] Image drawBox(const Float3& eye, const MeshMaterial& material = Grey())
			{
				// The camera has to be set before the mesh is added, because the draw takes the
				// transforms in force at that moment. The 36 indices are the whole box: 6 faces of
				// 2 triangles with 3 corners each.
				Renderer3D().setCameraTransform(Camera(eye), eye);
				Renderer3D().addMesh(0, 36, *box, material);
				return Engine().captureFrame();
			}
		};
	}

	// First in the suite: its log capture sees the engine start.
	TEST_F(D3D11Renderer3D, ComesUpWithItsShadersLayoutsAndLineBatch)
	{
		// The result is held in a local, so the iterators that find() returns stay valid and all
		// point into the same container. The order check on them below depends on that.
		const auto lines = log.lines();
		const auto find = [&](const StringView text) {
			return std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; });
		};
		const auto vs = find(U"📦 Loading vertex shaders for CRenderer3D_D3D11:");
		const auto ps = find(U"📦 Loading pixel shaders for CRenderer3D_D3D11:");
		ASSERT_NE(vs, lines.end());
		ASSERT_NE(ps, lines.end());
		EXPECT_EQ(vs->severity, LogSeverity::Info);
		// Both iterators belong to `lines`, so comparing them compares log positions: the vertex
		// shaders are loaded before the pixel shaders.
		EXPECT_LT(vs, ps);
		for (const LogCapture::Line& line : lines)
		{
			EXPECT_NE(line.severity, LogSeverity::Fail) << line.text.toUTF8();
			EXPECT_NE(line.severity, LogSeverity::Error) << line.text.toUTF8();
		}
		EXPECT_EQ(Renderer3D().getStat().drawCalls, 0u);
	}

	TEST_F(D3D11Renderer3D, EachLayoutIsAcceptedOnlyByTheShadersWhoseInputsItGives)
	{
		using namespace d3d11layer;
		// These are bare IDs without an owning handle, so the test releases them itself at its
		// end. Only their bytecode is used; nothing is drawn with them.
		const VertexShaderID forward = Engine().shader().createVSFromFile(U"/engine/shader/d3d11/forward3d.vs", U"VS", {});
		const VertexShaderID line = Engine().shader().createVSFromFile(U"/engine/shader/d3d11/line3d.vs", U"VS", {});
		ASSERT_NE(forward, 0u);
		ASSERT_NE(line, 0u);
		// The appended offsets come to 0, 12 and 24, which makes a vertex of 32 bytes: three
		// floats, three floats and two floats.
		const D3D11_INPUT_ELEMENT_DESC mesh[] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0 },
		};
		// Two vectors of four floats, at offsets 0 and 16. The stride is 32 bytes like the mesh
		// vertex's, so only the semantics and formats tell the two layouts apart.
		const D3D11_INPUT_ELEMENT_DESC lines[] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA,
				0 },
			{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0 },
		};
		// CreateInputLayout checks the elements against the input signature in the bytecode and
		// fails if the shader reads a semantic that the array lacks. The layout itself is not
		// needed, and the ComPtr lets it go on return.
		const auto accepts = [&](const D3D11_INPUT_ELEMENT_DESC* elements, const UINT count, const VertexShaderID id) {
			const ByteBuffer& bytecode = Engine().shader().getBytecodeVS(id);
			ComPtr<ID3D11InputLayout> layout;
			return SUCCEEDED(
				Device()->CreateInputLayout(elements, count, bytecode.data(), bytecode.size(), layout.GetAddressOf()));
		};
		EXPECT_TRUE(accepts(mesh, 3, forward));
		EXPECT_TRUE(accepts(lines, 2, line));
		EXPECT_FALSE(accepts(mesh, 3, line)) << "line3d.vs reads a COLOR the mesh layout lacks";
		EXPECT_FALSE(accepts(lines, 2, forward)) << "forward3d.vs reads a NORMAL and a TEXCOORD the line layout lacks";
		// The mesh elements with the line's COLOR behind them. The extra element lands at offset
		// 32 and so moves none of the three that the shader reads.
		const D3D11_INPUT_ELEMENT_DESC both[] = { mesh[0], mesh[1], mesh[2], lines[1] };
		EXPECT_TRUE(accepts(both, 4, forward)) << "a COLOR forward3d.vs does not read is fine";
		Engine().shader().releaseVS(forward);
		Engine().shader().releaseVS(line);
	}

	TEST_F(D3D11Renderer3D, AFrameWithoutDrawsMakesNoDeviceCallButResets)
	{
		CRenderer3D_D3D11& r3d = Renderer3D();
		// Nothing is drawn with this shader, so any pixel shader that loads would do. It is here
		// to show that the flush lets go of a custom shader even in a frame without a draw.
		const PixelShader custom{ detail::AssetIDTag{},
			Engine().shader().createPSFromFile(U"/engine/shader/d3d11/line3d.ps", U"PS", {}) };
		ASSERT_NE(custom.id(), 0u);
		// The trace starts after the shader has been created, so that only the state changes and
		// the flush can add calls to it.
		Trace();
		r3d.setBlendState(BlendState::AlphaBlend);
		r3d.setCustomPS(custom);
		r3d.setCameraTransform(Float4x4::Translation(1, 2, 3), Float3{ 1, 2, 3 });
		EXPECT_TRUE(r3d.getCustomPS().has_value());
		r3d.flush();
		d3d11layer::Diagnostics().traceCalls = false;
		// The streamed message is evaluated only when the check fails, and then the trace has at
		// least one entry. front() is therefore not called on an empty list.
		EXPECT_TRUE(Traced().empty()) << Traced().front();
		EXPECT_FALSE(r3d.getCustomPS().has_value());
		EXPECT_FALSE(r3d.getCommandRecorder().hasDraw());
		// After the flush the recorder is back at its initial block, which opens with line segment
		// 0. That matches the single empty batch the line batch keeps.
		EXPECT_EQ(r3d.getCommandRecorder().getCommands().front(), (Renderer3DCommand{ Kind::Line3DSegment, 0 }));
		EXPECT_EQ(r3d.getLineBatch().batches().size(), 1u);
		EXPECT_EQ(r3d.getBlendState(), BlendState::AlphaBlend) << "states carry over";
	}

	TEST_F(D3D11Renderer3D, MeshAndLineDrawsBindWhatChanged)
	{
		CRenderer3D_D3D11& r3d = Renderer3D();
		const Renderer3DCommandRecorder& recorder = r3d.getCommandRecorder();
		// Flushing first leaves just the initial block in the recorder. Its size then marks where
		// this test's own commands begin.
		r3d.flush();
		const size_t initial = recorder.getCommands().size();
		r3d.addMesh(0, 36, *box, Diffuse(1, 0, 0));
		r3d.addMesh(0, 36, *box, Diffuse(0, 1, 0));
		EXPECT_EQ(CountCommands(recorder, Kind::DrawMesh, initial), 2u);
		EXPECT_EQ(CountCommands(recorder, Kind::Mesh, initial), 1u) << "one mesh for both draws";
		Engine().endFrame();

		// A line in between: the mesh, its layout and the forward shaders come back after it.
		r3d.flush();
		const size_t next = recorder.getCommands().size();
		const Float4 colors[2] = { Float4{ 1, 0, 0, 1 }, Float4{ 0, 0, 1, 1 } };
		r3d.addMesh(0, 36, *box, Grey());
		r3d.addLine3D(Float3{ -0.5f, 0, 0.5f }, Float3{ 0.5f, 0, 0.5f }, colors);
		r3d.addMesh(0, 36, *box, Grey());
		EXPECT_EQ(CountCommands(recorder, Kind::Mesh, next), 3u) << "bound, let go for the line, bound again";
		EXPECT_EQ(CountCommands(recorder, Kind::InputLayout, next), 2u) << "the line's, then the mesh's again";
		// Searches from the back for the last mesh command. Its index points into the recorder's
		// list of meshes, which must give the box again and not the unbinding recorded for the
		// line.
		const auto lastMesh = std::find_if(recorder.getCommands().rbegin(), recorder.getCommands().rend(),
			[](const Renderer3DCommand& c) { return c.type == Kind::Mesh; });
		EXPECT_EQ(recorder.getMesh(lastMesh->index), int64(box->id()));
		Trace();
		r3d.flush();
		d3d11layer::Diagnostics().traceCalls = false;
		// The line draw between two topologies, the forward pair set again behind it, before the next mesh draw.
		std::string all;
		// The list's size stands for "not found". The second condition in the loop keeps the first
		// match, since a later line topology finds lineDraw already set.
		size_t lineDraw = Traced().size();
		for (size_t i = 0; i < Traced().size(); ++i)
		{
			all += Traced()[i] + "\n";
			// Topology 2 is Direct3D's line list and 4 its triangle list, so this entry marks the
			// switch to drawing lines.
			if ((Traced()[i] == "IASetPrimitiveTopology 2") && (lineDraw == Traced().size()))
			{
				lineDraw = i;
			}
		}
		// Guards the four entries read below. It also fails when no line topology was traced, as
		// lineDraw is then the size itself.
		ASSERT_LT(lineDraw + 4, Traced().size()) << all;
		// rfind with position 0 tests for a prefix. The blank after the 2 keeps a count such as 20
		// from matching, and the ring offsets that follow are left open.
		EXPECT_EQ(Traced()[lineDraw + 1].rfind("DrawIndexed 2 ", 0), 0u) << all;
		EXPECT_EQ(Traced()[lineDraw + 2], "IASetPrimitiveTopology 4") << all;
		EXPECT_EQ(Traced()[lineDraw + 3], "VSSetShader") << all;
		EXPECT_EQ(Traced()[lineDraw + 4], "PSSetShader") << all;
		EXPECT_EQ(CountTraced("DrawIndexed 36 0 0"), 2u) << all;
		EXPECT_EQ(std::find(Traced().begin(), Traced().end(), "DrawIndexed 36 0 0") - Traced().begin() > 0, true);
		// base() of a reverse iterator points one past the element found, so this is the last mesh
		// draw's index plus one. Without any match it would be 0 and the check would fail.
		EXPECT_GT(std::find(Traced().rbegin(), Traced().rend(), "DrawIndexed 36 0 0").base() - Traced().begin(),
			std::ptrdiff_t(lineDraw)) << "the second mesh draw after the line";
	}

	TEST_F(D3D11Renderer3D, ThirtyTwoThousandSegmentsFitOneBatchAndTheNextStartsAnother)
	{
		CRenderer3D_D3D11& r3d = Renderer3D();
		const Float4 red[2] = { Float4{ 1, 0, 0, 1 }, Float4{ 1, 0, 0, 1 } };
		const Float4 blue[2] = { Float4{ 0, 0, 1, 1 }, Float4{ 0, 0, 1, 1 } };
		// 32,768 segments of two vertices make 65,536, which is exactly MaxSegmentVertices. The
		// blue segment after the loop is the first that needs a second batch.
		for (uint32 i = 0; i < (LineBatch3D::MaxSegmentVertices / 2); ++i)
		{
			r3d.addLine3D(Float3{ -0.8f, 0.5f, 0.5f }, Float3{ 0.8f, 0.5f, 0.5f }, red);
		}
		EXPECT_EQ(r3d.getLineBatch().batches().size(), 1u) << "65,536 vertices fit one batch";
		r3d.addLine3D(Float3{ -0.8f, -0.5f, 0.5f }, Float3{ 0.8f, -0.5f, 0.5f }, blue);
		EXPECT_EQ(r3d.getLineBatch().batches().size(), 2u);
		const auto& commands = r3d.getCommandRecorder().getCommands();
		// The new batch has to show up in the command list as well, as segment 1, or the flush
		// would have nothing telling it to draw the blue line.
		EXPECT_NE(std::find(commands.begin(), commands.end(), Renderer3DCommand{ Kind::Line3DSegment, 1 }),
			commands.end());

		Trace();
		const Image frame = Engine().captureFrame();
		d3d11layer::Diagnostics().traceCalls = false;
		EXPECT_EQ(CountTraced("DrawIndexed 65536 0 0"), 1u) << "a full batch starts both rings again";
		// This is how the blue line's draw would begin if it had been placed behind the full
		// batch, at index 65,536, instead of at the ring's start.
		EXPECT_EQ(CountTraced("DrawIndexed 2 65536 "), 0u);
		EXPECT_EQ(r3d.getGPULineBatch().vertexBufferWritePos(), 2u) << "batch 1 wrapped to the ring's start";
		EXPECT_EQ(r3d.getLineBatch().batches().size(), 1u) << "reset after the flush";
		// Batch 1 drew its own vertices: the blue line in the lower half (clip y -0.5 → row 450), the red above.
		EXPECT_TRUE(LineAcross(frame, 450, Color{ 0, 0, 255 }));
		EXPECT_TRUE(LineAcross(frame, 150, Color{ 255, 0, 0 }));
		// The rows between the two lines stay black, so no segment joins a vertex of one batch to
		// a vertex of the other.
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 200, 800, 200 }, Black));
	}

	TEST_F(D3D11Renderer3D, AFrameTakesFourMillionLineVerticesAndDropsTheSegmentPastThemThenTheNextStartsClean)
	{
		// Segments right of the scene fill all but the last two of the frame's 4,194,304 line vertices (64 full
		// batches); one red segment on the scene takes them, the blue one after it is dropped.
		CRenderer3D_D3D11& r3d = Renderer3D();
		const Float4 white[2] = { Float4{ 1, 1, 1, 1 }, Float4{ 1, 1, 1, 1 } };
		const Float4 red[2] = { Float4{ 1, 0, 0, 1 }, Float4{ 1, 0, 0, 1 } };
		const Float4 blue[2] = { Float4{ 0, 0, 1, 1 }, Float4{ 0, 0, 1, 1 } };
		constexpr uint32 FrameVertices = LineBatch3D::MaxArraySize;
		// That is 2,097,151 segments or 4,194,302 vertices. They run from clip x 2 to 3, past the
		// right edge at 1, so they use up room without colouring a pixel.
		for (uint32 i = 0; i < ((FrameVertices / 2) - 1); ++i)
		{
			r3d.addLine3D(Float3{ 2.0f, 0.0f, 0.5f }, Float3{ 3.0f, 0.0f, 0.5f }, white);
		}
		r3d.addLine3D(Float3{ -0.8f, 0.5f, 0.5f }, Float3{ 0.8f, 0.5f, 0.5f }, red);
		EXPECT_EQ(r3d.getLineBatch().vertexArraySize(), FrameVertices);
		// 4,194,304 / 65,536 = 64 batches, each of them full. One more segment would need a 65th
		// batch.
		EXPECT_EQ(r3d.getLineBatch().batches().size(), size_t{ FrameVertices / LineBatch3D::MaxSegmentVertices });
		r3d.addLine3D(Float3{ -0.8f, -0.5f, 0.5f }, Float3{ 0.8f, -0.5f, 0.5f }, blue);
		// Had the blue segment been taken, the last batch would be a new one with 2 vertices. A
		// count that is still 65,536 shows it was left out before any batch was opened for it.
		EXPECT_EQ(r3d.getLineBatch().batches().back().vertexCount, LineBatch3D::MaxSegmentVertices) << "refused";
		Image frame = Engine().captureFrame();
		EXPECT_TRUE(LineAcross(frame, 150, Color{ 255, 0, 0 })) << "the last segment that fits";
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 200, 800, 400 }, Black)) << "the dropped one";

		// The same segment that was refused before, so the only thing that differs is the frame it
		// is added to.
		r3d.addLine3D(Float3{ -0.8f, -0.5f, 0.5f }, Float3{ 0.8f, -0.5f, 0.5f }, blue);
		EXPECT_EQ(r3d.getLineBatch().batches().size(), 1u) << "the next frame starts with one batch";
		EXPECT_EQ(r3d.getLineBatch().batches().front().vertexCount, 2u);
		frame = Engine().captureFrame();
		EXPECT_TRUE(LineAcross(frame, 450, Color{ 0, 0, 255 })) << "the next frame";
		// The upper half holds nothing now, so the red line of the full frame is not drawn a
		// second time.
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 800, 300 }, Black));
	}

	TEST_F(D3D11Renderer3D, LineRingsAppendAndDiscardWhenTheFrameDoesNotFitBehindTheLast)
	{
		CRenderer3D_D3D11& r3d = Renderer3D();
		const Float4 white[2] = { Float4{ 1, 1, 1, 1 }, Float4{ 1, 1, 1, 1 } };
		r3d.addLine3D(Float3{ -0.5f, 0, 0.5f }, Float3{ 0.5f, 0, 0.5f }, white);
		Engine().endFrame();
		// The write position carries on from frame to frame, and from earlier tests, so it is read
		// here and not taken to be 2.
		const uint32 before = r3d.getGPULineBatch().vertexBufferWritePos();
		ASSERT_GT(before, 0u);

		// Two more vertices fit behind: written without discarding.
		r3d.addLine3D(Float3{ -0.5f, 0, 0.5f }, Float3{ 0.5f, 0, 0.5f }, white);
		Trace();
		Engine().endFrame();
		EXPECT_EQ(r3d.getGPULineBatch().vertexBufferWritePos(), (before + 2));
		// The arguments are the index count, the first index and the base vertex. A segment adds
		// two indices and two vertices, so both rings move in step and the two offsets are equal.
		EXPECT_EQ(CountTraced("DrawIndexed 2 " + std::to_string(before) + " " + std::to_string(before)), 1u);

		// A batch that does not fit behind goes to 0 with a discard.
		const uint32 segments = ((LineBatch3D::MaxSegmentVertices - (before + 2)) / 2) + 1;
		for (uint32 i = 0; i < segments; ++i)
		{
			r3d.addLine3D(Float3{ -0.5f, 0, 0.5f }, Float3{ 0.5f, 0, 0.5f }, white);
		}
		Trace();
		Engine().endFrame();
		d3d11layer::Diagnostics().traceCalls = false;
		EXPECT_EQ(r3d.getGPULineBatch().vertexBufferWritePos(), (segments * 2));
		EXPECT_EQ(CountTraced("DrawIndexed " + std::to_string(segments * 2) + " 0 0"), 1u);
		// Map type 4 is Direct3D's write-discard. The vertex ring and the index ring each need
		// one, and the check is a lower bound because other buffers may be mapped the same way in
		// this frame.
		EXPECT_GE(CountTraced("Map 0 4 0"), 2u) << "both rings discarded";

		// A request for nothing changes nothing; the CPU arrays keep their size after the reset.
		EXPECT_GE(r3d.getLineBatch().vertexArraySize(), size_t{ 65536 });
		EXPECT_GE(r3d.getLineBatch().indexArraySize(), size_t{ 65536 });
		EXPECT_EQ(r3d.getLineBatch().batches().size(), 1u);
	}

	TEST_F(D3D11Renderer3D, ConstantBuffersHoldTheMatricesByRows)
	{
		// The layer has no staging buffers to read a constant buffer back; each upload sends its whole CPU copy, and
		// the lit pixels below show the shaders read it by rows.
		CRenderer3D_D3D11& r3d = Renderer3D();
		const Float4x4 camera = Camera(Float3{ 3, 4, -5 });
		r3d.setCameraTransform(camera, Float3{ 3, 4, -5 });
		r3d.setLocalTransform(Float4x4::Translation(1, 2, 3));
		r3d.addMesh(0, 36, *box, Grey());
		// The upload happens when the frame is flushed, so the buffers are read only after this
		// call.
		Engine().endFrame();
		EXPECT_FALSE(r3d.getVSPerView().isDirty()) << "uploaded";

		// The OpenGL back end uploads (camera × flip-y)ᵀ; transposed back with its y column negated back, it is
		// what this back end holds.
		const Float4x4 gl = (camera * Float4x4::Scaling(1.0f, -1.0f, 1.0f)).transposed();
		const Float4x4 back = gl.transposed() * Float4x4::Scaling(1.0f, -1.0f, 1.0f);
		const Float4x4& view = r3d.getVSPerView().read().worldToProjected;
		for (int row = 0; row < 4; ++row)
		{
			for (int column = 0; column < 4; ++column)
			{
				EXPECT_EQ(view.at(row, column), camera.at(row, column)) << row << ", " << column;
				EXPECT_EQ(view.at(row, column), back.at(row, column)) << row << ", " << column;
			}
		}
		const Float4x4& object = r3d.getVSPerObject().read().localToWorld;
		EXPECT_EQ(object.r[3], (Float4{ 1, 2, 3, 1 })) << "the translation in the last row";
		const PSPerFrame& frame = r3d.getPSPerFrame().read();
		EXPECT_EQ(frame.globalAmbientColor, (Float4{ 0.5f, 0.5f, 0.5f, 0 }));
		EXPECT_EQ(frame.sunColor, (Float4{ 1, 1, 1, 0 }));
		// The sun is (1, 1, -2) made unit length, and its z is -2 / √6.
		EXPECT_FLOAT_EQ(frame.sunDirection.z, -0.816496611f);
		EXPECT_EQ(frame.sunDirection.w, 0.0f) << "pads are 0";
		const PSPerMaterial& material = r3d.getPSPerMaterial().read();
		EXPECT_EQ(material.diffuseColor, (Float4{ 0.5f, 0.5f, 0.5f, 1 }));
		EXPECT_EQ(material.shininess, 128.0f);
		r3d.setLocalTransform(Float4x4::Identity());
	}

	TEST_F(D3D11Renderer3D, UnchangedOrRestoredLightRecordsNothing)
	{
		CRenderer3D_D3D11& r3d = Renderer3D();
		r3d.flush();
		const Renderer3DCommandRecorder& recorder = r3d.getCommandRecorder();
		const size_t initial = recorder.getCommands().size();
		// Kept so that the test can compare with the renderer's own value and put it back at the
		// end.
		const Float3 sun = r3d.getSunDirection();
		r3d.setSunDirection(sun);
		r3d.addMesh(0, 36, *box, Grey());
		// Changed and changed back with no mesh added in between, so the second mesh is added
		// under the same sun as the first.
		r3d.setSunDirection(Float3{ 0, 1, 0 });
		r3d.setSunDirection(sun);
		r3d.addMesh(0, 36, *box, Grey());
		r3d.flush();
		EXPECT_EQ(CountCommands(recorder, Kind::SunDirection, initial), 0u);
		// This time a mesh is added while the sun differs, so the change has to be recorded.
		r3d.setSunDirection(Float3{ 0, 1, 0 });
		r3d.addMesh(0, 36, *box, Grey());
		EXPECT_EQ(CountCommands(recorder, Kind::SunDirection, 0), 2u) << "the initial block's and the change";
		r3d.setSunDirection(sun);
	}

	TEST_F(D3D11Renderer3D, UserConstantBuffersBindByStageAndACountOfZeroDoesNothing)
	{
		CRenderer3D_D3D11& r3d = Renderer3D();
		ConstantBuffer<Float4> user;
		const Float4 data{ 1, 2, 3, 4 };
		// The same frame four times but for its user buffer: the maps it adds and where it binds.
		const auto frame = [&](const ShaderStage stage, const uint32 count) {
			r3d.addMesh(0, 36, *box, Grey());
			// ~0u means that the buffer is not set at all, which gives the plain frame to compare
			// with. A count of 0 does make the call.
			if (count != ~0u)
			{
				r3d.setConstantBuffer(stage, 5, user.base()._detail(), &data, count);
			}
			r3d.addMesh(0, 36, *box, Grey());
			// Tracing covers the flush alone: it starts once everything is recorded and stops
			// before the frame ends. The entries stay readable after the lambda returns, and the
			// checks on slot 5 below rely on that.
			Trace();
			r3d.flush();
			d3d11layer::Diagnostics().traceCalls = false;
			const size_t maps = CountTraced("Map ");
			Engine().endFrame();
			return maps;
		};
		// The first frame's count is thrown away, since it may hold uploads that later frames do
		// not repeat. The second one is the baseline.
		static_cast<void>(frame(ShaderStage::Vertex, ~0u));
		const size_t plain = frame(ShaderStage::Vertex, ~0u);
		// Stage 2 is neither the vertex nor the pixel stage. The buffer's contents still go up,
		// hence one map more than the plain frame, but there is no stage to bind it to.
		EXPECT_EQ(frame(static_cast<ShaderStage>(2), 1), (plain + 1)) << "stage 2 is still updated";
		EXPECT_EQ(CountTraced("VSSetConstantBuffers 5"), 0u);
		EXPECT_EQ(CountTraced("PSSetConstantBuffers 5"), 0u) << "and bound nowhere";
		EXPECT_EQ(frame(ShaderStage::Pixel, 0), plain) << "a count of 0 uploads nothing";
		EXPECT_EQ(CountTraced("PSSetConstantBuffers 5"), 0u) << "and binds nothing";
		EXPECT_EQ(frame(ShaderStage::Vertex, 1), (plain + 1));
		EXPECT_EQ(CountTraced("VSSetConstantBuffers 5"), 1u);
	}

	TEST_F(D3D11Renderer3D, LitBoxFacesAwayAndTowardsTheSun)
	{
		const Float3 eye{ 3, 4, -5 };
		const Image frame = drawBox(eye);
		// The face towards the sun: (0.5 + 0.816) × 0.5 × 255 = 167.9. The point tested is the
		// face's centre as the camera projects it.
		EXPECT_TRUE(RegionIs(frame, Around(Project(Float3{ 0, 0, -0.5f }, Camera(eye))), Color{ 168, 168, 168 }, 1));
		EXPECT_TRUE(RegionIs(frame, Around(Project(Float3{ 0.5f, 0, 0 }, Camera(eye))), Color{ 116, 116, 116 }, 1));
		const Point top = Project(Float3{ 0, 0.5f, 0 }, Camera(eye));
		EXPECT_TRUE(RegionIs(frame, Around(top), Color{ 116, 116, 116 }, 1));
		EXPECT_LT(top.y, Project(Float3{ 0, 0, -0.5f }, Camera(eye)).y) << "the +Y face lies above the -Z face";
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 20, 20 }, Black));

		// The opposite eye sees the three faces whose normals point away from the sun. Their n·l
		// is negative and counts as 0, which leaves the ambient part: 0.5 × 0.5 × 255 = 64.
		const Float3 away{ -3, -4, 5 };
		const Image dark = drawBox(away);
		for (const Float3& centre : { Float3{ 0, 0, 0.5f }, Float3{ -0.5f, 0, 0 }, Float3{ 0, -0.5f, 0 } })
		{
			EXPECT_TRUE(RegionIs(dark, Around(Project(centre, Camera(away))), Color{ 64, 64, 64 }, 1));
		}
	}

	TEST_F(D3D11Renderer3D, TheSunTermIsClampedWhereOpenGLLeavesItOpen)
	{
		// A face along an unnormalised sun (2, 2, -4): n·l is 4.9, clamped to 1, so 1.5 × the diffuse 0.1.
		CRenderer3D_D3D11& r3d = Renderer3D();
		const Mesh square{ ClipSquare(0.5f, Normalize3(Float3{ 1, 1, -2 })) };
		r3d.setRasterizerState(RasterizerState::SolidCullNone);
		r3d.setSunDirection(Float3{ 2, 2, -4 });
		// The dark diffuse keeps the two outcomes apart. Clamped, the face is 1.5 × 0.1 × 255 =
		// 38; unclamped it would be about 5.4 × 0.1 × 255 = 138. A brighter material could reach
		// 255 either way.
		r3d.addMesh(0, 6, square, Diffuse(0.1, 0.1, 0.1));
		const Image frame = Engine().captureFrame();
		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 100, 600, 400 }, Color{ 38, 38, 38 }, 1));
		r3d.setRasterizerState(RasterizerState::SolidCullBack);
	}

	TEST_F(D3D11Renderer3D, TextureMultipliesOnlyWhenTheMaterialSaysSo)
	{
		// A texture of a single colour, so neither the box's texture coordinates nor the filtering
		// can affect the result.
		const Texture magenta{ Image{ 2, 2, Color{ 255, 0, 255 } } };
		ASSERT_NE(magenta.id(), 0u);
		const Float3 eye{ 0, 0, -5 };
		const Point centre = Project(Float3{ 0, 0, -0.5f }, Camera(eye));
		MeshMaterial material = Grey();
		for (const bool hasTexture : { true, false })
		{
			// The texture is passed in both rounds and only this flag changes. The second round
			// therefore shows that a bound texture is left out when the material does not ask for
			// it.
			material.hasTexture = hasTexture;
			Renderer3D().setCameraTransform(Camera(eye), eye);
			Renderer3D().addMeshWithTexture(0, 36, *box, magenta, material);
			const Image frame = Engine().captureFrame();
			EXPECT_TRUE(RegionIs(frame, Around(centre), (hasTexture ? Color{ 168, 0, 168 } : Color{ 168, 168, 168 }), 1))
				<< hasTexture;
		}
	}

	TEST_F(D3D11Renderer3D, TwoDAndThreeDEachDrawTheirOwnTextureThroughTheOneContext)
	{
		// The 3D flush, the 2D flush and the back buffer bind pixel slot 0 of one context, and what they bound
		// stays there from frame to frame: none may take the view another left for its own. 2D alone, 2D over a
		// 3D box with another texture, 2D alone again.
		const Texture magenta{ Image{ 2, 2, Color{ 255, 0, 255 } } };
		const Texture yellow{ Image{ 2, 2, Color{ 255, 255, 0 } } };
		const Float3 eye{ 0, 0, -5 };
		const Point centre = Project(Float3{ 0, 0, -0.5f }, Camera(eye));
		MeshMaterial material = Grey();
		material.hasTexture = true;
		for (const int frameNumber : { 0, 1, 2 })
		{
			if (frameNumber == 1)
			{
				Renderer3D().setCameraTransform(Camera(eye), eye);
				Renderer3D().addMeshWithTexture(0, 36, *box, magenta, material);
			}
			// The sprite covers the top left corner and the box is looked at near the middle, so
			// each can be checked without the other covering it.
			yellow.resized(40).draw(0, 0);
			const Image frame = Engine().captureFrame();
			EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 40, 40 }, Color{ 255, 255, 0 })) << "the sprite, " << frameNumber;
			// Frames 0 and 2 add no mesh, so black here also shows that the box of frame 1 is not
			// drawn again.
			EXPECT_TRUE(RegionIs(frame, Around(centre), ((frameNumber == 1) ? Color{ 168, 0, 168 } : Black), 1))
				<< "the box, " << frameNumber;
		}
	}

	TEST_F(D3D11Renderer3D, ViewportLimitsTheDrawToItsRectangle)
	{
		CRenderer3D_D3D11& r3d = Renderer3D();
		const Mesh square{ ClipSquare(0.5f, Float3{ 0, 0, -1 }) };
		r3d.setRasterizerState(RasterizerState::SolidCullNone);
		// The sun lies along the square's normal, so n·l is 1 and the square is an even (0.5 + 1)
		// × 0.5 × 255 = 191.
		r3d.setSunDirection(Float3{ 0, 0, -1 });
		r3d.addMesh(0, 6, square, Diffuse(0.5, 0.5, 0.5));
		const Image whole = Engine().captureFrame();
		EXPECT_TRUE(RegionIs(whole, Rect{ 0, 0, 800, 600 }, Color{ 191, 191, 191 }, 1));

		r3d.setViewport(Rect{ 10, 20, 100, 50 });
		r3d.addMesh(0, 6, square, Diffuse(0.5, 0.5, 0.5));
		const Image part = Engine().captureFrame();
		EXPECT_TRUE(RegionIs(part, Rect{ 10, 20, 100, 50 }, Color{ 191, 191, 191 }, 1));
		// This strip and the next three surround the viewport without a gap: rows 0 to 19, rows 70
		// to 599, and in the rows between them the columns from 110 on and the first 10.
		EXPECT_TRUE(RegionIs(part, Rect{ 0, 0, 800, 20 }, Black));
		EXPECT_TRUE(RegionIs(part, Rect{ 0, 70, 800, 530 }, Black));
		EXPECT_TRUE(RegionIs(part, Rect{ 110, 20, 690, 50 }, Black));
		EXPECT_TRUE(RegionIs(part, Rect{ 0, 20, 10, 50 }, Black));
		r3d.setViewport(none);
		r3d.setRasterizerState(RasterizerState::SolidCullBack);
		// The default sun written out, (1, 1, -2) / √6, as the light carries over from frame to
		// frame.
		r3d.setSunDirection(Float3{ 0.408248305f, 0.408248305f, -0.816496611f });
	}

	TEST_F(D3D11Renderer3D, DepthTestsInARenderTextureWithDepthButNotInTheScene)
	{
		CRenderer3D_D3D11& r3d = Renderer3D();
		const Float3 eye{ 0, 0, -5 };
		// Moves the second box towards the eye at z -5, so its front face lies at z -0.5 - 1.5 =
		// -2.
		const Float4x4 nearer = Float4x4::Translation(0.3f, 0.3f, -1.5f);
		const RenderTexture rt{ Point{ 800, 600 }, ColorF{ 0, 0, 0, 1 }, TextureFormat::R8G8B8A8_Unorm, true };
		ASSERT_TRUE(rt.hasDepth());
		const auto draw = [&](const bool nearFirst, const bool intoTexture) {
			if (intoTexture)
			{
				// The same texture serves both rounds, so it is cleared before each one to keep
				// the first round's image out of the second.
				rt.clear(ColorF{ 0, 0, 0, 1 });
				r3d.setRenderTarget(rt);
			}
			r3d.setCameraTransform(Camera(eye), eye);
			for (int i = 0; i < 2; ++i)
			{
				// True for the first box when nearFirst is set and for the second when it is not,
				// so the same loop draws the pair in either order.
				const bool nearOne = ((i == 0) == nearFirst);
				r3d.setLocalTransform(nearOne ? nearer : Float4x4::Identity());
				r3d.addMesh(0, 36, *box, (nearOne ? Diffuse(0, 0.5, 0) : Diffuse(0.5, 0, 0)));
			}
			r3d.setLocalTransform(Float4x4::Identity());
			r3d.setRenderTarget(none);
			Image frame = Engine().captureFrame();
			if (intoTexture)
			{
				// Read only after captureFrame(), which is what runs the recorded draws. The
				// captured scene in `frame` is replaced by the texture's pixels.
				Engine().texture().readRT(rt.id(), frame);
			}
			return frame;
		};
		// The centre of the nearer box's front face. The line of sight from the eye through it
		// reaches z -0.5 at x and y 0.3 × 4.5 / 3 = 0.45, still within the other box's half width
		// of 0.5, so both boxes cover this pixel.
		const Point overlap = Project(Float3{ 0.3f, 0.3f, -2.0f }, Camera(eye));
		for (const bool nearFirst : { true, false })
		{
			// Green is the nearer box, and it has to win in both orders. Only a depth test can
			// give that when the red box is drawn last.
			EXPECT_TRUE(RegionIs(draw(nearFirst, true), Around(overlap), Color{ 0, 168, 0 }, 1)) << nearFirst;
		}
		// The scene buffer has no depth buffer: the later box wins.
		EXPECT_TRUE(RegionIs(draw(true, false), Around(overlap), Color{ 168, 0, 0 }, 1));
		EXPECT_TRUE(RegionIs(draw(false, false), Around(overlap), Color{ 0, 168, 0 }, 1));
	}

	TEST_F(D3D11Renderer3D, LinesKeepTheirColoursAndTwoDLiesOnTop)
	{
		const Float4 colors[2] = { Float4{ 1, 0, 0, 1 }, Float4{ 0, 0, 1, 1 } };
		Renderer3D().addLine3D(Float3{ -0.8f, 0.5f, 0.5f }, Float3{ 0.8f, 0.5f, 0.5f }, colors);
		// Covers rows 140 to 159, across the line at row 150. It is issued after the line and
		// expected to hide it completely.
		RectF{ 380, 140, 40, 20 }.draw(ColorF{ 0.0, 1.0, 0.0 });
		const Image frame = Engine().captureFrame();
		// The red share of the brightest pixel of a column near the line (row 150), from red to blue.
		const auto redShare = [&](const int32 x) {
			Color best{ 0, 0, 0 };
			for (int32 y = 147; y <= 153; ++y)
			{
				const Color c = frame[Point{ x, y }];
				// Takes the row where red and blue together are strongest, since the line's
				// coverage may be spread over neighbouring rows. Comparing the sum does not favour
				// either end's colour.
				best = (((c.r + c.b) > (best.r + best.b)) ? c : best);
			}
			EXPECT_GT((best.r + best.b), 96) << x;
			EXPECT_EQ(best.g, 0) << x;
			// A share and not a raw value, so partial coverage, which dims both channels alike,
			// cancels out. The maximum with 1 avoids dividing by zero in a column without a line.
			return (double(best.r) / std::max(1, (best.r + best.b)));
		};
		EXPECT_GT(redShare(85), 0.95);
		// The line starts at pixel 80 and is 640 long, so column 300 is 220 / 640 = 0.34 along it
		// and about 0.66 of its colour is red.
		EXPECT_NEAR(redShare(300), (1.0 - (220.0 / 640.0)), 0.05) << "a third of the way";
		EXPECT_LT(redShare(715), 0.05);
		EXPECT_TRUE(RegionIs(frame, Rect{ 380, 140, 40, 20 }, Color{ 0, 255, 0 })) << "the frame's 2D over the line";
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 300, 800, 300 }, Black));
	}

	TEST_F(D3D11Renderer3D, NonFiniteLineEndsAndUnknownTargetsAreDroppedNotTheFrame)
	{
		CRenderer3D_D3D11& r3d = Renderer3D();
		const float nan = std::numeric_limits<float>::quiet_NaN();
		const float inf = std::numeric_limits<float>::infinity();
		const Float4 white[2] = { Float4{ 1, 1, 1, 1 }, Float4{ 1, 1, 1, 1 } };
		r3d.addLine3D(Float3{ nan, 0, 0.5f }, Float3{ 0.5f, 0, 0.5f }, white);
		r3d.addLine3D(Float3{ -0.5f, 0, 0.5f }, Float3{ 0.5f, inf, 0.5f }, white);
		// Read before any flush: the bad segments are turned away as they are added and take no
		// room in the batch. One bad coordinate at either end is enough.
		EXPECT_EQ(r3d.getLineBatch().batches().front().vertexCount, 0u);
		r3d.addLine3D(Float3{ -0.5f, 0, 0.5f }, Float3{ 0.5f, 0, 0.5f }, white);
		EXPECT_EQ(r3d.getLineBatch().batches().front().vertexCount, 2u);

		// A released target: one fail line, and the line goes to the scene instead.
		const RenderTexture gone{ Point{ 16, 16 }, ColorF{ 0, 0, 0, 1 } };
		// Released behind the handle's back, so `gone` still carries an ID that the texture pool
		// no longer knows.
		Engine().texture().release(gone.id());
		r3d.setRenderTarget(gone);
		r3d.addLine3D(Float3{ -0.5f, 0, 0.5f }, Float3{ 0.5f, 0, 0.5f }, white);
		r3d.setRenderTarget(none);
		const Image frame = Engine().captureFrame();
		EXPECT_TRUE(log.contains(LogSeverity::Fail,
			U"A render target the texture pool does not hold: the scene buffer is drawn to instead"));
		// Clip y 0 falls at row 300, so the brightest of rows 295 to 304 in the middle column
		// finds the line whichever rows its coverage lands in. The limit of 96 is the one
		// LineAcross uses.
		int brightest = 0;
		for (int32 y = 295; y < 305; ++y)
		{
			brightest = std::max(brightest, int(frame[Point{ 400, y }].r));
		}
		EXPECT_GE(brightest, 96) << "the finite lines drawn";
	}

	TEST_F(D3D11Renderer3D, ACustomPixelShaderHoldsForTheDrawsOfItsFrameOnly)
	{
		// A pixel program in the engine's container format that paints magenta wherever it runs.
		d3d11layer::ShaderContainer container;
		container.stage = d3d11layer::ShaderContainer::Stage::Pixel;
		container.name = "magenta";
		container.glsl = "#version 410\nlayout(location = 0) in vec3 WorldPosition;\n"
						 "layout(location = 0) out vec4 FragColor;\n"
						 "void main()\n{\n\tFragColor = vec4(1.0, 0.0, 1.0, 1.0);\n}\n";
		const std::vector<uint8_t> bytes = d3d11layer::WriteShaderContainer(container);
		const PixelShader magenta{ detail::AssetIDTag{},
			Engine().shader().createPSFromBytecode(ByteBuffer{ bytes.data(), bytes.size() }) };
		ASSERT_NE(magenta.id(), 0u);

		const Float3 eye{ 3, 4, -5 };
		const Point front = Project(Float3{ 0, 0, -0.5f }, Camera(eye));
		// Set before drawBox() because its addMesh() is the draw that has to pick the shader up,
		// and its captureFrame() is the flush that drops it.
		Renderer3D().setCustomPS(magenta);
		const Image custom = drawBox(eye);
		// Compared without tolerance, as the shader writes a constant and no lighting or rounding
		// comes in.
		EXPECT_TRUE(RegionIs(custom, Around(front), Color{ 255, 0, 255 }));
		EXPECT_FALSE(Renderer3D().getCustomPS().has_value()) << "let go by the flush";
		// The next frame's draw has the lit standard shader again.
		const Image standard = drawBox(eye);
		EXPECT_TRUE(RegionIs(standard, Around(front), Color{ 168, 168, 168 }, 1));
	}

	TEST_F(D3D11Renderer3D, AVertexShaderThatDoesNotReadTheMeshLayoutSaysSoOnceAndDrawsNothing)
	{
		// The mesh layout was made for forward3d's inputs: POSITION, NORMAL, TEXCOORD at registers 0, 1, 2.
		const auto vertexShader = [](const char* inputs, const char* position) {
			// Builds a vertex shader around a given input list and position expression. The order
			// of the list sets the input registers, which is what the cases below vary, while the
			// transforms stay the same.
			return std::string{ "cbuffer VSPerView : register(b1) { float4x4 g_worldToProjected; };\n"
								"cbuffer VSPerObject : register(b2) { float4x4 g_localToWorld; };\n"
								"float4 VS(" }
				+ inputs + ") : SV_Position { return mul(mul(float4(" + position
				+ ", 1), g_localToWorld), g_worldToProjected); }";
		};
		const PixelShader magenta{ detail::AssetIDTag{},
			Engine().shader().createPSFromSource(
				U"float4 PS(float4 p : SV_Position) : SV_Target { return float4(1, 0, 1, 1); }", U"PS", {}) };
		ASSERT_NE(magenta.id(), 0u);
		const Float3 eye{ 3, 4, -5 };
		const Rect front = Around(Project(Float3{ 0, 0, -0.5f }, Camera(eye)));
		// Sets both custom shaders anew for each draw, since the flush drops them. The plain
		// magenta output makes any pixel that does get drawn stand out from the black scene.
		const auto drawWith = [&](const VertexShader& vs) {
			Renderer3D().setCustomVS(vs);
			Renderer3D().setCustomPS(magenta);
			return drawBox(eye);
		};

		// The control case: the layout's own inputs in their own order. The position uses all
		// three so that none goes unread, and the division by 1024 keeps the box practically where
		// it was.
		const VertexShader same{ detail::AssetIDTag{},
			Engine().shader().createVSFromSource(
				TextCodec::DecodeUTF8(vertexShader(
					"float3 p : POSITION, float3 n : NORMAL, float2 uv : TEXCOORD", "p + (n + float3(uv, 0)) / 1024")),
				U"VS", {}) };
		ASSERT_NE(same.id(), 0u);
		log.clear();
		EXPECT_TRUE(RegionIs(drawWith(same), front, Color{ 255, 0, 255 })) << "the layout's own inputs draw";
		for (const auto& line : log.lines())
		{
			EXPECT_NE(line.severity, LogSeverity::Fail) << line.text.toUTF8();
		}

		// One case: its name for failure messages, the shader's inputs and position expression,
		// and the list of semantics the log line is expected to give.
		struct Mismatch
		{
			const char* what;
			const char* inputs;
			const char* position;
			const char32* reads;
		};
		const Mismatch mismatches[] = {
			{ "another order", "float3 n : NORMAL, float3 p : POSITION, float2 uv : TEXCOORD", "p + (n + float3(uv, 0)) / 1024",
				U"NORMAL, POSITION, TEXCOORD" },
			{ "a semantic the mesh lacks", "float3 p : POSITION, float4 c : COLOR", "p + c.xyz / 1024", U"POSITION, COLOR" },
			{ "a second texture coordinate", "float3 p : POSITION, float3 n : NORMAL, float2 uv : TEXCOORD1",
				"p + (n + float3(uv, 0)) / 1024", U"POSITION, NORMAL, TEXCOORD1" },
		};
		const TempFolder folder;
		for (const Mismatch& m : mismatches)
		{
			const std::filesystem::path path = std::filesystem::path{ folder.path() } / "mesh.vs.hlsl";
			// The stream is a temporary, so the file is written out and closed at the end of this
			// statement, before the shader is loaded from it. Each case overwrites the same file.
			std::ofstream{ path, std::ios::binary } << vertexShader(m.inputs, m.position);
			const String file = TextCodec::DecodeUTF8(path.string());
			// Loaded from a file, unlike the control shader, because the expected log line names
			// the shader by its path.
			const VertexShader vs{ HLSL{ file } };
			ASSERT_NE(vs.id(), 0u) << m.what;
			log.clear();
			// The whole image is checked and not just the front face, since a vertex shader fed
			// the wrong data could put triangles anywhere.
			EXPECT_TRUE(RegionIs(drawWith(vs), Rect{ 0, 0, 800, 600 }, Black)) << m.what << ": nothing drawn";
			EXPECT_TRUE(RegionIs(drawWith(vs), Rect{ 0, 0, 800, 600 }, Black)) << m.what << ": nor the next frame";
			const String line = Fmt(U"❌ CRenderer3D_D3D11: the vertex shader `{}` reads {} where the mesh layout feeds "
									U"POSITION, NORMAL, TEXCOORD; its meshes are not drawn",
				file, m.reads);
			EXPECT_EQ(CountLog(LogSeverity::Fail, line), 1u) << m.what << ": one line for two frames\n" << line.toUTF8();
			// Counting the fail lines of any text shows that the expected one is the only one,
			// with no second message from the draw itself.
			size_t fails = 0;
			for (const auto& logged : log.lines())
			{
				fails += (logged.severity == LogSeverity::Fail) ? 1 : 0;
			}
			EXPECT_EQ(fails, 1u) << m.what;
		}
		// The standard shader draws the next mesh again.
		EXPECT_TRUE(RegionIs(drawBox(eye), front, Color{ 168, 168, 168 }, 1));
	}

	TEST_F(D3D11Renderer3D, AnUnknownMeshBindsTheNullMeshWithOneFailLine)
	{
		// The box's ID released under its handle: the 16 x 16 plane of the null mesh stands in, drawn with no more
		// indices than it has.
		const Mesh gone{ MeshData::BuildBox(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }) };
		ASSERT_NE(gone.id(), 0u);
		Engine().mesh().release(gone.id());
		// Looks down on the plane from above so that it fills the image, which the check of all
		// 800 × 600 pixels needs.
		const Float3 eye{ 0, 6, -6 };
		Renderer3D().setCameraTransform(Camera(eye), eye);
		Renderer3D().addMesh(0, 36, gone, Grey());
		Trace();
		const Image frame = Engine().captureFrame();
		d3d11layer::Diagnostics().traceCalls = false;
		EXPECT_EQ(CountLog(LogSeverity::Fail, U"A mesh the mesh pool does not hold: the null mesh is bound instead"), 1u);
		const uint32 planeIndices = Engine().mesh().getIndexCount(0);
		// These two bounds give the draw checks their meaning. Only if the null mesh has fewer
		// indices than the 36 asked for can the trace show that the count was cut down.
		ASSERT_GT(planeIndices, 0u);
		ASSERT_LT(planeIndices, 36u);
		EXPECT_EQ(CountTraced("DrawIndexed " + std::to_string(planeIndices) + " 0 0"), 1u);
		EXPECT_EQ(CountTraced("DrawIndexed 36 "), 0u);
		// The plane at y = 0 fills the view, lit as the box's top face would be: (0.5 + n·l) × 0.5 grey.
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 800, 600 }, Color{ 116, 116, 116 }, 1));
	}

	TEST_F(D3D11Renderer3D, NonFiniteTransformsDropTheMeshesAndLinesDrawnUnderThem)
	{
		CRenderer3D_D3D11& r3d = Renderer3D();
		const float nan = std::numeric_limits<float>::quiet_NaN();
		const float inf = std::numeric_limits<float>::infinity();
		const Float3 eye{ 3, 4, -5 };
		const Float4 white[2] = { Float4{ 1, 1, 1, 1 }, Float4{ 1, 1, 1, 1 } };
		r3d.flush();
		const size_t initial = r3d.getCommandRecorder().getCommands().size();
		Float4x4 bad = Float4x4::Identity();
		// A single bad element is enough, here in the local transform while the camera is sound.
		// The second part turns it round, with a sound local transform and an infinity in the
		// camera.
		bad.r[1].y = nan;
		r3d.setCameraTransform(Camera(eye), eye);
		r3d.setLocalTransform(bad);
		r3d.addMesh(0, 36, *box, Grey());
		r3d.addLine3D(Float3{ -0.5f, 0, 0 }, Float3{ 0.5f, 0, 0 }, white);
		r3d.setLocalTransform(Float4x4::Identity());
		Float4x4 camera = Camera(eye);
		camera.r[3].x = inf;
		r3d.setCameraTransform(camera, eye);
		r3d.addMeshWithTexture(0, 36, *box, Texture{ Image{ 2, 2, Color{ 255, 0, 0 } } }, Grey());
		// Checked on the recorder before any flush: the meshes are dropped when they are added, so
		// no draw command exists for them.
		EXPECT_EQ(CountCommands(r3d.getCommandRecorder(), Kind::DrawMesh, initial), 0u);
		EXPECT_EQ(r3d.getLineBatch().batches().front().vertexCount, 0u);

		// Finite again: the box is drawn in the same frame, lit as always.
		r3d.setCameraTransform(Camera(eye), eye);
		r3d.addMesh(0, 36, *box, Grey());
		Trace();
		const Image frame = Engine().captureFrame();
		d3d11layer::Diagnostics().traceCalls = false;
		// Exactly one draw of the box, the finite one. The two dropped meshes would have had the
		// same count and offsets and would show up here as well.
		EXPECT_EQ(CountTraced("DrawIndexed 36 0 0"), 1u);
		EXPECT_TRUE(RegionIs(frame, Around(Project(Float3{ 0, 0, -0.5f }, Camera(eye))), Color{ 168, 168, 168 }, 1));
		// Looks at the renderer's copy of the object buffer after the frame, to show that the NaN
		// matrix set earlier did not stay behind in it.
		for (const Float4& row : r3d.getVSPerObject().read().localToWorld.r)
		{
			EXPECT_TRUE(std::isfinite(row.x) && std::isfinite(row.y) && std::isfinite(row.z) && std::isfinite(row.w))
				<< "no NaN uploaded";
		}
	}
}
