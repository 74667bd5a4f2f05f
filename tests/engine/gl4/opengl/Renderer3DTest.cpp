// The OpenGL 3D renderer on the in-process test engine: start-up, the uniform blocks as uploaded, the frame's GL
// calls, and lit, depth-tested, culled meshes and lines read back as pixels.
#include <gtest/gtest.h>
#include <GL/glew.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>
#include "GLFrameTest.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/render/3d/Float4x4.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/3d/IVelkorPrimitiveMesh.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/gl4/CMesh_GL4.hpp"
#include "engine/render/gl4/CRenderer3D_GL4.hpp"
#include "engine/render/gl4/ConstantBufferDetail_GL4.hpp"
#include "gl4/GLCallCounter.hpp"
#include "render/Scene3D.hpp"

namespace vlk
{
	namespace
	{
		using test::Renderer3D;

		using test::Around;
		using test::Camera;
		using test::LookAtLH;
		using test::PerspectiveReversedZ;
		using test::Project;

		using test::Diffuse;

		// With the ambient light of 0.5 found in the per-frame block, this colour gives 0.5 x 0.5
		// x 255 = 63.75, so 64, on a face the sun misses. The pixel tests below build on that
		// number.
		[[nodiscard]] MeshMaterial Grey()
		{
			return Diffuse(0.5, 0.5, 0.5);
		}

		// Takes no inputs and ignores light, so it gives a full 255 green that no lit green box
		// (168) can be mistaken for.
		constexpr char32 GreenPixel3D[] = U"#version 410\nlayout(location = 0) out vec4 FragColor;\n"
										U"void main() { FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";

		/// Reads a uniform buffer back.
		template <std::size_t N>
		void ReadBlock(const ConstantBufferBase& cb, float (&out)[N])
		{
			// The pointer form of the cast gives null for another back end's buffer. The assertion
			// then leaves this helper only, not the calling test, so callers pass zeroed arrays
			// and fail on their own comparisons.
			auto* detail = dynamic_cast<ConstantBufferDetail_GL4*>(cb._detail().get());
			ASSERT_NE(detail, nullptr);
			glBindBuffer(GL_UNIFORM_BUFFER, detail->getBuffer());
			// `out` is a reference to an array, so sizeof gives all N floats and not the size of a
			// pointer. N must not reach past the end of the buffer.
			glGetBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(out), out);
			glBindBuffer(GL_UNIFORM_BUFFER, 0);
		}

		// Gives the GL name by which an upload can be matched to its block. It casts to a
		// reference, which throws std::bad_cast on a mismatch, because a function that returns a
		// value cannot use ASSERT.
		[[nodiscard]] uint32 BufferOf(const ConstantBufferBase& cb)
		{
			return dynamic_cast<ConstantBufferDetail_GL4&>(*cb._detail()).getBuffer();
		}

		/// The uniform buffers that uploads went into, in order.
		std::vector<uint32> g_uploads;

		// The entry that the recorder passes its calls on to. It must be set before the recorder
		// is installed, since calling through the null pointer would crash. It is a global because
		// a plain function pointer cannot carry state.
		void (*g_realBufferSubData)(uint32, std::ptrdiff_t, std::ptrdiff_t, const void*) = nullptr;

		// Takes the place of glBufferSubData while a call counter forwards to it. It notes which
		// uniform buffer each upload goes to, then makes the real call.
		void RecordingBufferSubData(
			const uint32 target, const std::ptrdiff_t offset, const std::ptrdiff_t size, const void* data)
		{
			// Uploads to other targets, such as vertex and index data, pass through without being
			// noted.
			if (target == GL_UNIFORM_BUFFER)
			{
				GLint bound = 0;
				// The call names only a target, so the buffer it writes to has to be read from the
				// current binding.
				glGetIntegerv(GL_UNIFORM_BUFFER_BINDING, &bound);
				g_uploads.push_back(uint32(bound));
			}
			// The real upload must still happen, or the draws that follow would use stale blocks.
			g_realBufferSubData(target, offset, size, data);
		}
	}

	// Runs first in its own process: the engine starts inside it.
	TEST(GL3DStartup, ThreeDComponentsComeUp)
	{
		// The capture has to exist before Get() is called, as the lines searched for below are
		// written while the engine starts.
		test::LogCapture log;
		auto& gl = test::GLTestEngine::Get();
		(void)gl;
		const auto lines = log.lines();
		const auto vsLine = std::find_if(lines.begin(), lines.end(),
			[](const auto& l) { return l.text == U"📦 Loading vertex shaders for CRenderer3D_GL4:"; });
		const auto psLine = std::find_if(lines.begin(), lines.end(),
			[](const auto& l) { return l.text == U"📦 Loading pixel shaders for CRenderer3D_GL4:"; });
		// Both iterators are dereferenced and compared below, so a missing line must end the test
		// here.
		ASSERT_NE(vsLine, lines.end());
		ASSERT_NE(psLine, lines.end());
		EXPECT_EQ(vsLine->severity, LogSeverity::Info);
		EXPECT_EQ(psLine->severity, LogSeverity::Info);
		// Comparing the iterators compares positions in the log: the vertex shaders load before
		// the pixel shaders.
		EXPECT_LT(vsLine, psLine);
		// Goes through the whole start-up log, so a failure reported by a component other than the
		// 3D renderer fails this test too.
		for (const auto& line : lines)
		{
			EXPECT_FALSE(line.text.starts_with(U"❌")) << line.text.toUTF8();
			EXPECT_FALSE(line.text.starts_with(U"OpenGL Error")) << line.text.toUTF8();
		}

		// The engine hands out interface pointers. The casts show that the OpenGL implementations
		// are behind them and not some other one.
		EXPECT_NE(dynamic_cast<CRenderer3D_GL4*>(VELKOR_ENGINE(Renderer3D)), nullptr);
		EXPECT_NE(dynamic_cast<CMesh_GL4*>(VELKOR_ENGINE(Mesh)), nullptr);
		EXPECT_TRUE(gl.renderer().getBackBuffer()->hasSceneTarget()) << "complete with its depth attachment";
	}

	// Gives each test a unit box and a renderer in a known state. Draws are only recorded by
	// addMesh and addLine3D; flush or captureFrame turns them into GL calls, so tests can inspect
	// the recorded commands in between.
	class GL3DTest : public test::GLFrameTest
	{
	protected:
		// Centred on the origin with edges of 1, so its face centres lie 0.5 along each axis. Its
		// 6 faces of 2 triangles take 6 x 2 x 3 = 36 indices, the count passed to addMesh
		// throughout.
		Mesh box{ MeshData::BuildBox(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }) };

		void SetUp() override
		{
			CRenderer3D_GL4& r3d = Renderer3D();
			// The renderer belongs to the engine and is shared by the tests, and its states carry
			// over from frame to frame. Without this reset a test would depend on the one that ran
			// before it.
			test::ResetStates3D(r3d, Float4x4::Identity(), Float3{ 0, 0, 0 });
			for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
			{
				r3d.setSamplerState(ShaderStage::Pixel, slot, SamplerState::RepeatAniso);
				r3d.setSamplerState(ShaderStage::Vertex, slot, SamplerState::RepeatAniso);
			}
			test::GLFrameTest::SetUp();
			// A box that failed to upload would have ID 0, which draws the null mesh instead. A
			// fatal failure here keeps the test body from running.
			ASSERT_NE(box.id(), 0u);
		}

		/// The box lit and drawn under a camera at `eye`, captured.
		[[nodiscard]] Image drawBox(const Float3& eye, const MeshMaterial& material = Grey())
		{
			// The camera matrix and the eye position are separate inputs, so both must come from
			// the same `eye`. They stay set after this call.
			Renderer3D().setCameraTransform(Camera(eye), eye);
			Renderer3D().addMesh(0, 36, box, material);
			return gl.captureFrame();
		}
	};

	using GL3D = GL3DTest;
	using GL3DPixels = GL3DTest;

	TEST_F(GL3D, PrimitiveMeshesAreOnTheGPU)
	{
		const IVelkorPrimitiveMesh& primitives = *VELKOR_ENGINE(PrimitiveMesh);
		const Mesh& unitBox = primitives.get(PrimitiveMeshKind::Box);
		// ID 0 would still answer the queries, with the null mesh's data, so it is ruled out
		// first.
		ASSERT_NE(unitBox.id(), 0u);
		EXPECT_EQ(unitBox.boundingBox().center, (Vec3{ 0, 0, 0 }));
		EXPECT_EQ(unitBox.boundingBox().size, (Vec3{ 1, 1, 1 }));
		const Mesh& cone = primitives.get(PrimitiveMeshKind::Cone);
		EXPECT_EQ(VELKOR_ENGINE(Mesh)->getVertexCount(cone.id()), 196u);
		// 384 indices are 128 triangles.
		EXPECT_EQ(VELKOR_ENGINE(Mesh)->getIndexCount(cone.id()), 384u);
	}

	TEST_F(GL3D, FrameWithoutDrawsMakesNoCallButResets)
	{
		CRenderer3D_GL4& r3d = Renderer3D();
		// Compiled before the counter exists, as compiling makes GL calls of its own.
		const PixelShader green{ detail::AssetIDTag{}, gl.shader().createPSFromSource(GreenPixel3D, U"", {}) };
		ASSERT_NE(green.id(), 0u);
		{
			// Counts GL calls until the end of this block. The setters only record, and a flush
			// with nothing to draw has to stay at 0 calls as well.
			test::GLCallCounter counter;
			r3d.setBlendState(BlendState::AlphaBlend);
			r3d.setCustomPS(green);
			r3d.setCameraTransform(Float4x4::Translation(1, 2, 3), Float3{ 1, 2, 3 });
			EXPECT_TRUE(r3d.getCustomPS().has_value());
			r3d.flush();
			EXPECT_EQ(counter.total(), 0u);
		}
		// Flushing lets the custom shader go even when nothing was drawn, unlike the blend state,
		// which is still set below.
		EXPECT_FALSE(r3d.getCustomPS().has_value());
		EXPECT_FALSE(r3d.getCommandRecorder().hasDraw());
		EXPECT_EQ(r3d.getCommandRecorder().getCommands().size(), 50u) << "only the initial block";
		EXPECT_EQ(r3d.getCommandRecorder().getCommands().front(),
			(Renderer3DCommand{ Renderer3DCommandKind::Line3DSegment, 0 }));
		EXPECT_EQ(r3d.getBlendState(), BlendState::AlphaBlend) << "states carry over";
		// Put back by hand, because the blend state and camera would otherwise carry over.
		r3d.setBlendState(BlendState::NoBlend);
		r3d.setCameraTransform(Float4x4::Identity(), Float3{ 0, 0, 0 });
	}

	TEST_F(GL3D, UniformBlocksAsUploaded)
	{
		CRenderer3D_GL4& r3d = Renderer3D();
		r3d.setLocalTransform(Float4x4::Translation(1, 2, 3));
		r3d.addMesh(0, 36, box, Grey());
		r3d.flush();

		float view[16]{};
		ReadBlock(r3d.getVSPerView().base(), view);
		// SetUp left the camera at identity, so what remains is the flip of Y: element 5 is -1.
		// Zeros negated by the flip compare equal to 0, so exact comparison works.
		const float flipped[16] = { 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
		for (int i = 0; i < 16; ++i)
		{
			EXPECT_EQ(view[i], flipped[i]) << i;
		}

		float object[16]{};
		ReadBlock(r3d.getVSPerObject().base(), object);
		// The translation (1, 2, 3) ends up as the last float of each of the first three groups of
		// four, and the fourth group ends in 1. An upload with rows and columns swapped would put
		// it in elements 12 to 14.
		EXPECT_EQ(object[3], 1.0f) << "byte 12";
		EXPECT_EQ(object[7], 2.0f) << "byte 28";
		EXPECT_EQ(object[11], 3.0f) << "byte 44";
		EXPECT_EQ(object[12], 0.0f);
		EXPECT_EQ(object[15], 1.0f);

		float frame[12]{};
		ReadBlock(r3d.getPSPerFrame().base(), frame);
		EXPECT_EQ(frame[0], 0.5f);
		EXPECT_EQ(frame[4], 1.0f);
		// This is -2 / sqrt(6), the sun's z. It explains the lit -Z face in the pixel tests: 0.5 x
		// (0.5 + 0.8165) x 255 = 167.9, so 168.
		EXPECT_FLOAT_EQ(frame[10], -0.816496611f);
		EXPECT_EQ(frame[11], 0.0f);

		float material[16]{};
		ReadBlock(r3d.getPSPerMaterial().base(), material);
		EXPECT_EQ(material[4], 0.5f) << "diffuse";
		EXPECT_EQ(material[11], 128.0f) << "shininess";

		r3d.setLocalTransform(Float4x4::Identity());
		gl.endFrame();
	}

	TEST_F(GL3D, BlocksUploadOnlyWhenDirty)
	{
		CRenderer3D_GL4& r3d = Renderer3D();
		// The buffer names are looked up first, so that the recorded uploads can be told apart by
		// block afterwards.
		const uint32 view = BufferOf(r3d.getVSPerView().base());
		const uint32 material = BufferOf(r3d.getPSPerMaterial().base());

		// Saved before the counter replaces the entries; read later, it could be the counter's own
		// function.
		g_realBufferSubData = detail::GL().BufferSubData;
		// The list is global and may hold uploads from an earlier run of this test.
		g_uploads.clear();
		{
			test::GLCallCounter counter;
			counter.forward(&detail::GLFunctions::BufferSubData, &RecordingBufferSubData);
			// One camera for both draws but two different colours: the view block becomes dirty
			// once and the material block twice, which gives the counts of 1 and 2 below.
			r3d.setCameraTransform(Camera(Float3{ 3, 4, -5 }), Float3{ 3, 4, -5 });
			r3d.addMesh(0, 36, box, Diffuse(1, 0, 0));
			r3d.addMesh(0, 36, box, Diffuse(0, 1, 0));
			r3d.flush();
			EXPECT_EQ(counter.count(detail::GLEntry::DrawElementsBaseVertex), 2u);
		}
		EXPECT_EQ(std::count(g_uploads.begin(), g_uploads.end(), view), 1);
		EXPECT_EQ(std::count(g_uploads.begin(), g_uploads.end(), material), 2);
		gl.endFrame();
	}

	TEST_F(GL3D, LineSegmentsSplitAtTheirLimit)
	{
		CRenderer3D_GL4& r3d = Renderer3D();
		const Float4 colors[2] = { Float4{ 1, 0, 0, 1 }, Float4{ 0, 0, 1, 1 } };
		// Each line adds two vertices, so 65,536 / 2 = 32,768 lines fill the first segment
		// exactly. The next line has to open a second one.
		for (uint32 i = 0; i < (LineBatch3D::MaxSegmentVertices / 2); ++i)
		{
			r3d.addLine3D(Float3{ -0.5f, 0, 0.5f }, Float3{ 0.5f, 0, 0.5f }, colors);
		}
		EXPECT_EQ(r3d.getLineBatch().batches().size(), 1u) << "65,536 vertices fit one segment";
		r3d.addLine3D(Float3{ -0.5f, 0, 0.5f }, Float3{ 0.5f, 0, 0.5f }, colors);
		EXPECT_EQ(r3d.getLineBatch().batches().size(), 2u);
		const auto& commands = r3d.getCommandRecorder().getCommands();
		// The new segment also needs its own command, with index 1, or its lines would be stored
		// but not drawn.
		EXPECT_NE(
			std::find(commands.begin(), commands.end(), Renderer3DCommand{ Renderer3DCommandKind::Line3DSegment, 1 }),
			commands.end());

		test::GLCallCounter counter;
		r3d.flush();
		EXPECT_EQ(counter.count(detail::GLEntry::DrawElementsBaseVertex), 2u) << "one draw per segment";
		// The flush drops the extra segment and leaves one to start the next frame with.
		EXPECT_EQ(r3d.getLineBatch().batches().size(), 1u);
		gl.endFrame();
	}

	TEST_F(GL3D, RenderTargetUnbindsItsTextureFirst)
	{
		CRenderer3D_GL4& r3d = Renderer3D();
		const RenderTexture rt{ Point{ 16, 16 }, ColorF{ 0, 0, 0, 1 } };
		// The same texture is bound for sampling and then set as the target. OpenGL leaves the
		// result of sampling a texture while drawing into it undefined, so the slot has to be
		// released first.
		r3d.setPSTexture(2, rt);
		r3d.addMesh(0, 36, box, Grey());
		r3d.setRenderTarget(rt);
		EXPECT_EQ(r3d.getCommandRecorder().getCurrentPSTextures()[2], Renderer3DCommandRecorder::None);
		r3d.setViewport(Rect{ 0, 0, 16, 16 });
		r3d.addMesh(0, 36, box, Grey());

		const auto& commands = r3d.getCommandRecorder().getCommands();
		// Past the first draw (which bound the slot): the slot's release, then the target.
		const auto from = std::find_if(
			commands.begin(), commands.end(), [](const auto& c) { return c.type == Renderer3DCommandKind::DrawMesh; });
		// The search starts at the first draw; from the beginning it would find the command that
		// bound the texture.
		const auto unbind = std::find_if(
			from, commands.end(), [](const auto& c) { return c.type == Renderer3DCommandKind::PSTexture2; });
		const auto target = std::find_if(
			from, commands.end(), [](const auto& c) { return c.type == Renderer3DCommandKind::RenderTarget; });
		ASSERT_NE(unbind, commands.end());
		ASSERT_NE(target, commands.end());
		EXPECT_LT(unbind, target);
		// The command found has to be a release, not another binding.
		EXPECT_EQ(r3d.getCommandRecorder().getPSTexture(2, unbind->index), Renderer3DCommandRecorder::None);
		EXPECT_TRUE(r3d.getCommandRecorder().getRenderTarget(target->index).has_value());

		r3d.flush();
		// Starts at -1 so that a query that writes nothing cannot pass for an unbound texture,
		// which reads as 0.
		GLint bound = -1;
		// Slot 2 is texture unit 2, and the binding query answers for the active unit. Unit 0 is
		// made active again afterwards.
		glActiveTexture(GL_TEXTURE2);
		glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
		glActiveTexture(GL_TEXTURE0);
		EXPECT_EQ(bound, 0);
		r3d.setRenderTarget(none);
		r3d.setViewport(none);
		gl.endFrame();
	}

	TEST_F(GL3DPixels, LitBoxFacesAndTheYFlip)
	{
		// The grey unit box seen from (3, 4, -5).
		const Float4x4 camera = Camera(Float3{ 3, 4, -5 });
		// The scene sets its own camera. The `camera` above only works out where to look, so it
		// must match the scene's.
		const Image frame = captureScene("3d", "lit-box");
		const Point minusZ = Project(Float3{ 0, 0, -0.5f }, camera);
		const Point plusX = Project(Float3{ 0.5f, 0, 0 }, camera);
		const Point plusY = Project(Float3{ 0, 0.5f, 0 }, camera);
		EXPECT_TRUE(test::RegionIs(frame, Around(minusZ), Color{ 168, 168, 168 }, 1));
		// The sun's x and y are each 1 / sqrt(6) = 0.408, which gives 0.5 x (0.5 + 0.408) x 255 =
		// 115.8, so 116, on both the +X and the +Y face.
		EXPECT_TRUE(test::RegionIs(frame, Around(plusX), Color{ 116, 116, 116 }, 1));
		EXPECT_TRUE(test::RegionIs(frame, Around(plusY), Color{ 116, 116, 116 }, 1));
		// Image rows count downwards, so the smaller y is the higher one. A missing or doubled
		// flip would turn this round.
		EXPECT_LT(plusY.y, minusZ.y) << "the +Y face lies above the -Z face";
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 0, 0, 20, 20 }, test::Background));
	}

	TEST_F(GL3DPixels, FacesAwayFromTheSunShowAmbientOnly)
	{
		const Float4x4 camera = Camera(Float3{ -3, -4, 5 });
		const Image frame = captureScene("3d", "grey-box-away-from-the-sun");
		// These are the three faces seen from the opposite corner. Each points away from the sun,
		// so the sun adds nothing and 64 is left.
		for (const Float3& centre : { Float3{ 0, 0, 0.5f }, Float3{ -0.5f, 0, 0 }, Float3{ 0, -0.5f, 0 } })
		{
			EXPECT_TRUE(test::RegionIs(frame, Around(Project(centre, camera)), Color{ 64, 64, 64 }, 1));
		}
	}

	TEST_F(GL3DPixels, BackFacesAreCulled)
	{
		// Without the depth test only the culling keeps the far faces (lit otherwise) out of the picture.
		const Float3 eye{ -3, -4, 5 };
		const Image frame = captureScene("3d", "back-faces-culled-without-depth");
		// The places looked at are those of the near faces. A far face drawn over one of them
		// would show as 168 or 116 instead of 64.
		for (const Float3& centre : { Float3{ 0, 0, 0.5f }, Float3{ -0.5f, 0, 0 }, Float3{ 0, -0.5f, 0 } })
		{
			EXPECT_TRUE(test::RegionIs(frame, Around(Project(centre, Camera(eye))), Color{ 64, 64, 64 }, 1));
		}
	}

	TEST_F(GL3DPixels, TextureMultipliesOnlyWhenTheMaterialSaysSo)
	{
		// The grey box with a magenta texture, seen from (0, 0, -5).
		const Point centre = Project(Float3{ 0, 0, -0.5f }, Camera(Float3{ 0, 0, -5 }));
		for (const bool hasTexture : { true, false })
		{
			const Image frame =
				captureScene("3d", (hasTexture ? "magenta-texture-multiplies" : "magenta-texture-ignored"));
			// Magenta is (1, 0, 1), so multiplying keeps red and blue at 168 and takes green to 0.
			// With the flag off, the bound texture must have no effect.
			EXPECT_TRUE(
				test::RegionIs(frame, Around(centre), (hasTexture ? Color{ 168, 0, 168 } : Color{ 168, 168, 168 }), 1))
				<< hasTexture;
		}
	}

	TEST_F(GL3DPixels, RegionMapsTheMeshOntoItsPartOfTheTexture)
	{
		// Red, green, blue and white texels, nearest, on the grey box seen from (0, 0, -5).
		const Point centre = Project(Float3{ 0, 0, -0.5f }, Camera(Float3{ 0, 0, -5 }));
		struct Case
		{
			const char* scene;
			FloatRect uv;
			Color expected;
		};
		// Each texel fills half the texture's width and height. The regions stay 0.1 clear of the
		// texel edges, so the whole face shows one colour.
		for (const Case& c : { Case{ "region-of-the-red-texel", FloatRect{ 0.1f, 0.1f, 0.4f, 0.4f }, Color{ 168, 0, 0 } },
				 Case{ "region-of-the-green-texel", FloatRect{ 0.6f, 0.1f, 0.9f, 0.4f }, Color{ 0, 168, 0 } },
				 Case{ "region-of-the-blue-texel", FloatRect{ 0.1f, 0.6f, 0.4f, 0.9f }, Color{ 0, 0, 168 } } })
		{
			// Drawn without capturing, so that the recorder's current UV transform can still be
			// read before the frame is finished.
			drawScene("3d", c.scene);
			// The transform is scale, then offset. The green region gives (0.3, 0.3, 0.6, 0.1),
			// which takes u from 0..1 to 0.6..0.9.
			EXPECT_EQ(Renderer3D().getCommandRecorder().getCurrentUVTransform(),
				(Float4{ (c.uv.right - c.uv.left), (c.uv.bottom - c.uv.top), c.uv.left, c.uv.top }));
			const Image frame = gl.captureFrame();
			EXPECT_TRUE(test::RegionIs(frame, Around(centre, 20), c.expected, 1)) << c.uv.left << ", " << c.uv.top;
		}
	}

	TEST_F(GL3DPixels, NullMeshDrawsTheDoubleSidedPlane)
	{
		const Mesh nullMesh;
		ASSERT_EQ(nullMesh.id(), 0u);
		const uint32 indexCount = VELKOR_ENGINE(Mesh)->getIndexCount(0);
		// 12 indices are 4 triangles, two for each side of the plane. That is how it stays visible
		// from below although back faces are culled.
		ASSERT_EQ(indexCount, 12u);
		// Seen from above its upper side is lit by the sun; from below only the ambient light reaches it.
		for (const auto& [scene, value] :
			{ std::pair{ "null-mesh-from-above", uint8{ 116 } }, std::pair{ "null-mesh-from-below", uint8{ 64 } } })
		{
			const Image frame = captureScene("3d", scene);
			// (400, 300) is the middle of the 800 x 600 scene. The values are those of the box's
			// +Y face and of a face in ambient light only.
			EXPECT_TRUE(test::RegionIs(frame, Around(Point{ 400, 300 }, 20), Color{ value, value, value }, 1)) << scene;
		}
	}

	TEST_F(GL3DPixels, DepthSurvivesASceneResize)
	{
		// The scene resized to 640 x 480, then the green box nearer the eye at (0, 0, -5) drawn before the red one.
		const Float3 eye{ 0, 0, -5 };
		const Float4x4 camera = Camera(eye);
		drawScene("3d", "nearer-box-first-after-a-scene-resize");
		ASSERT_EQ(gl.renderer().sceneBufferSize(), (Point{ 640, 480 }));
		const Image frame = gl.captureFrame();
		ASSERT_EQ(frame.size(), (Point{ 640, 480 }));
		// The green box is drawn first, so without a working depth buffer at the new size the red
		// one would cover it here. Project needs the new size to find the pixel.
		EXPECT_TRUE(test::RegionIs(
			frame, Around(Project(Float3{ 0.3f, 0.3f, -2.0f }, camera, Point{ 640, 480 })), Color{ 0, 168, 0 }, 1));
		// The engine is shared, and other tests count on 800 x 600.
		gl.renderer().Resize(Point{ 800, 600 });
	}

	TEST_F(GL3DPixels, NearerBoxWinsInEitherOrder)
	{
		// A green box at (0.3, 0.3, -1.5), nearer the eye at (0, 0, -5) than a red one at the origin.
		const Float4x4 camera = Camera(Float3{ 0, 0, -5 });
		const Image nearFirst = captureScene("3d", "nearer-box-first");
		const Image farFirst = captureScene("3d", "farther-box-first");
		// The middle of the green box's front face, at z = -1.5 - 0.5. The line of sight through
		// it goes from 3 to 4.5 units away and meets the red front face at 0.3 x 1.5 = 0.45,
		// inside its 0.5, so both boxes compete for this pixel.
		const Point overlap = Project(Float3{ 0.3f, 0.3f, -2.0f }, camera);
		// At the depth of the green front face this line of sight passes x = -0.4 x 3 / 4.5 =
		// -0.27, outside the green box, which begins at -0.2.
		const Point farOnly = Project(Float3{ -0.4f, -0.4f, -0.5f }, camera);
		EXPECT_TRUE(test::RegionIs(nearFirst, Around(overlap), Color{ 0, 168, 0 }, 1));
		EXPECT_TRUE(test::RegionIs(farFirst, Around(overlap), Color{ 0, 168, 0 }, 1));
		EXPECT_TRUE(test::RegionIs(farFirst, Around(farOnly), Color{ 168, 0, 0 }, 1));
		// Compares the two whole pictures, so edges and places where the boxes meet are covered as
		// well as the sampled points.
		std::size_t differing = 0;
		for (int32 y = 0; y < nearFirst.height(); ++y)
		{
			for (int32 x = 0; x < nearFirst.width(); ++x)
			{
				differing += (test::Near(nearFirst[Point{ x, y }], farFirst[Point{ x, y }], 1) ? 0 : 1);
			}
		}
		EXPECT_EQ(differing, 0u);
	}

	TEST_F(GL3DPixels, LineBlendsAlongItsLength)
	{
		// Red to blue at clip y 0.51, on black.
		const Image frame = captureScene("3d", "line-coloured-along-its-length");

		// Per column the brightest pixel near row 147 (clip y 0.51, flipped).
		std::vector<double> redShare;
		for (int32 x = 0; x < 800; ++x)
		{
			int best = 0;
			double share = 0;
			for (int32 y = 140; y < 156; ++y)
			{
				const Color c = frame[Point{ x, y }];
				// Starting from 0, this also guarantees that r + b is above 0 in the division
				// below.
				if ((c.r + c.b) > best)
				{
					best = (c.r + c.b);
					share = (double(c.r) / (c.r + c.b));
				}
			}
			// Leaves out columns with no line or only a faint trace of it, where the share would
			// be mostly rounding.
			if (best > 60)
			{
				redShare.push_back(share);
			}
		}
		// Shows that the line spans most of the width, and keeps front() and back() off an empty
		// vector.
		ASSERT_GT(redShare.size(), 600u);
		EXPECT_GT(redShare.front(), 0.9);
		EXPECT_LT(redShare.back(), 0.1);
		EXPECT_NEAR(redShare[redShare.size() / 2], 0.5, 0.1);
		for (std::size_t i = 1; i < redShare.size(); ++i)
		{
			// Red may only fall from left to right; the 0.05 allows for rounding and edge
			// smoothing.
			EXPECT_LE(redShare[i], (redShare[i - 1] + 0.05)) << i;
		}
		// Without the Y flip the line would be at row (1 + 0.51) / 2 x 600 = 453, inside this
		// area.
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 0, 400, 800, 200 }, Color{ 0, 0, 0 })) << "nothing in the lower half";
	}

	TEST_F(GL3DPixels, CustomPixelShaderColoursMeshesNotLinesForOneFrame)
	{
		const PixelShader green{ detail::AssetIDTag{}, gl.shader().createPSFromSource(GreenPixel3D, U"", {}) };
		ASSERT_NE(green.id(), 0u);
		const Float3 eye{ 0, 0, -5 };
		const Point centre = Project(Float3{ 0, 0, -0.5f }, Camera(eye));
		CRenderer3D_GL4& r3d = Renderer3D();
		// The scene's own green program on the box, and a red line across the picture above it.
		Image frame = captureScene("3d", "custom-pixel-shader-on-a-mesh-not-a-line");
		EXPECT_TRUE(test::RegionIs(frame, Around(centre), Color{ 0, 255, 0 }));
		const Point lineMiddle = Project(Float3{ 0, 0.2f, -4 }, Camera(eye));
		bool redLine = false;
		// A thin line may fall a row or so beside the rounded projection, so five rows are
		// searched.
		for (int32 y = lineMiddle.y - 2; y <= lineMiddle.y + 2; ++y)
		{
			const Color c = frame[Point{ lineMiddle.x, y }];
			redLine = (redLine || ((c.r > 100) && (c.g < 40)));
		}
		EXPECT_TRUE(redLine) << "the line keeps its own shader";

		// The scene's custom shader lasted for the captured frame only.
		EXPECT_FALSE(r3d.getCustomPS().has_value());
		// A shader with ID 0 is no custom shader, and lets a held one go.
		r3d.setCustomPS(green);
		r3d.setCustomPS(PixelShader{ detail::AssetIDTag{}, 0 });
		EXPECT_FALSE(r3d.getCustomPS().has_value());
		// With no custom shader held, the box is back to the lit grey of the engine's own shader.
		frame = drawBox(eye);
		EXPECT_TRUE(test::RegionIs(frame, Around(centre), Color{ 168, 168, 168 }, 1));
	}

	TEST_F(GL3DPixels, TwoDOfTheSameFrameCoversTheBox)
	{
		// The grey box seen from (0, 0, -5), a red square over its middle.
		const Image frame = captureScene("3d", "box-under-2d");
		// No tolerance here: the 2D square is unlit, and any 3D pixel showing through would fail
		// it.
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 380, 280, 40, 40 }, Color{ 255, 0, 0 }));
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 370, 300, 5, 5 }, Color{ 168, 168, 168 }, 1)) << "the box around it";
	}

	TEST_F(GL3DPixels, BoxIntoARenderTextureWithDepth)
	{
		// A green box nearer the eye than a red one, drawn first, into a 64 x 64 target with depth.
		const RenderTexture rt = drawTargetScene("3d", "box-in-a-small-target-with-depth");
		// The nearer box is drawn first, so without depth the red one would end up on top.
		ASSERT_TRUE(rt.hasDepth());
		// The target is square, so the projection uses 1.0 for its aspect instead of the scene's
		// 800 x 600.
		const Float4x4 camera =
			LookAtLH(Float3{ 0, 0, -5 }, Float3{ 0, 0, 0 }, Float3{ 0, 1, 0 }) * PerspectiveReversedZ(0.5f, 1.0f, 0.1f, 100.0f);

		Image image;
		gl.texture().readRT(rt.id(), image);
		ASSERT_EQ(image.size(), (Point{ 64, 64 }));
		const Point overlap = Project(Float3{ 0.3f, 0.3f, -2.0f }, camera, Point{ 64, 64 });
		const Point farOnly = Project(Float3{ -0.4f, -0.4f, -0.5f }, camera, Point{ 64, 64 });
		// Only one pixel around each point, as the boxes are small in a 64 x 64 image.
		EXPECT_TRUE(test::RegionIs(image, Around(overlap, 1), Color{ 0, 168, 0 }, 1));
		EXPECT_TRUE(test::RegionIs(image, Around(farOnly, 1), Color{ 168, 0, 0 }, 1));
		EXPECT_TRUE(test::RegionIs(image, Rect{ 0, 0, 4, 4 }, Color{ 0, 0, 0 }));
	}
}
