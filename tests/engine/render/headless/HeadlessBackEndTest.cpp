/*
 * Checks that the headless back end answers every listed query with a fixed value, whatever was
 * set before. A table pairs setters with expected answers, and one test runs each row before the
 * setter, after it and in the next frame. The fixture builds a fresh engine for each test and
 * initialises both renderers; the accessors look components up in that engine, so they work only
 * while it is alive. The remaining tests cover handle counts, null IDs, filter errors, constant
 * buffers and, with logging components, the order of initialisation.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Error.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/3d/Float4x4.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/3d/Renderer3DStat.hpp"
#include "engine/render/2d/Renderer2DStat.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/window/IVelkorWindow.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/shader/ShaderFilters.hpp"
#include "engine/render/shader/ShaderGroup.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/headless/CMesh_Null.hpp"
#include "engine/render/headless/CRenderer2D_Null.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/render/headless/CShader_Null.hpp"
#include "engine/render/headless/CTexture_Null.hpp"
#include "engine/render/headless/ConstantBufferDetail_Null.hpp"
#include "support/AssetIDs.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;

namespace
{
	/// The engine this executable builds (headless), with the headless render components.
	class Headless : public ::testing::Test
	{
	protected:
		// Built with the fixture, before SetUp, and destroyed after the test body has returned.
		// Handles that are locals of a test are therefore released while the engine still exists.
		std::unique_ptr<VelkorEngine> engine = std::make_unique<VelkorEngine>(detail::MakeFactoryTable(1));

		void SetUp() override
		{
			// The renderer's init brings up shaders and meshes but does not call the 2D renderer's
			// init, as the last test shows, so that one is called separately.
			VELKOR_ENGINE(Renderer)->init();
			VELKOR_ENGINE(Renderer2D)->init();
		}

		static IVelkorRenderer& renderer() { return *VELKOR_ENGINE(Renderer); }

		static IVelkorRenderer2D& renderer2D() { return *VELKOR_ENGINE(Renderer2D); }

		static IVelkorTexture& textures() { return *VELKOR_ENGINE(Texture); }

		static IVelkorShader& shaders() { return *VELKOR_ENGINE(Shader); }
	};
}

TEST_F(Headless, TheFactoriesChooseTheHeadlessClasses)
{
	// A pointer dynamic_cast gives null for the wrong class, so a wrong factory choice fails the
	// check instead of throwing.
	EXPECT_NE(dynamic_cast<CRenderer_Null*>(&renderer()), nullptr);
	EXPECT_NE(dynamic_cast<CRenderer2D_Null*>(&renderer2D()), nullptr);
	EXPECT_NE(dynamic_cast<CTexture_Null*>(&textures()), nullptr);
	EXPECT_NE(dynamic_cast<CShader_Null*>(&shaders()), nullptr);
	// The temporary buffer lives until the comparison is done, so the raw pointer from get() is
	// still valid when it is cast.
	EXPECT_NE(dynamic_cast<ConstantBufferDetail_Null*>(ConstantBufferBase{ 48 }._detail().get()), nullptr);
}

namespace
{
	// Both arguments deduce the same T, so a row writes the expected value in the getter's own
	// type, such as uint64{ 0 } for an ID, or names T as Answers<int> does. The comparison is
	// exact. Returning the result instead of expecting in place lets the caller add at which point
	// of the frame it asked.
	template <class T>
	[[nodiscard]] ::testing::AssertionResult Answers(const T& actual, const T& table)
	{
		if (actual == table)
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << "answers " << ::testing::PrintToString(actual)
											 << " where the table gives " << ::testing::PrintToString(table);
	}

	// Returns the first failure, or the second result if the first passed. Both were evaluated as
	// arguments already, so when both fail only the first message is reported.
	[[nodiscard]] ::testing::AssertionResult Both(
		const ::testing::AssertionResult& first, const ::testing::AssertionResult& second)
	{
		return first ? second : first;
	}

	// Compares each component on its own, for values the table gives rounded. A NaN fails, since
	// its comparison with the tolerance is false.
	[[nodiscard]] ::testing::AssertionResult Near(const Float3& actual, const Float3& table)
	{
		constexpr float Tolerance = 1e-6f;
		if ((std::abs(actual.x - table.x) <= Tolerance) && (std::abs(actual.y - table.y) <= Tolerance) &&
			(std::abs(actual.z - table.z) <= Tolerance))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << "answers " << ::testing::PrintToString(actual);
	}

	// The fixture's accessors are protected members, out of reach of the row lambdas below, so
	// these free functions repeat the lookup. They ask at each call and keep no pointer from one
	// engine to the next.
	IVelkorRenderer& Renderer()
	{
		return *VELKOR_ENGINE(Renderer);
	}

	IVelkorRenderer2D& Renderer2D()
	{
		return *VELKOR_ENGINE(Renderer2D);
	}

	// SetUp does not itself call init on the 3D renderer or the window, so their rows expect the
	// defaults without it.
	IVelkorRenderer3D& Renderer3D()
	{
		return *VELKOR_ENGINE(Renderer3D);
	}

	IVelkorWindow& Window()
	{
		return *VELKOR_ENGINE(Window);
	}

	/// One query of the headless table: what sets it on a device, and what the headless back end answers.
	struct Row
	{
		// Used as the trace label, so a failure inside the shared loop names its row.
		const char* query;
		// Run once per row. The values it sets should differ from the expected answer, or the row
		// could not tell a kept value from the default.
		std::function<void()> set;
		// Run three times per row, so it must not change what it reads.
		std::function<::testing::AssertionResult()> answer;
	};

	// The lambdas look components up when they run, not when the table is built. The rows share
	// one engine and nothing is reset between them, so a setter that did take effect could also
	// fail later rows.
	[[nodiscard]] std::vector<Row> TableRows()
	{
		// Captured by value below, because the rows outlive this function's locals.
		const Float4 white{ 1, 1, 1, 1 };
		return {
			{ "renderer kind / name", [] { Renderer().init(); },
				[] {
					// T is named here so that the renderer kind is compared and printed as a plain
					// int.
					return Both(Answers<int>(Renderer().rendererKind(), 1),
						Answers(String{ Renderer().getName() }.toUTF8(), std::string{ "Null" }));
				} },
			{ "scene size",
				[] {
					// Both steps run, so a scene size taken over at either of them would show.
					Renderer().Resize(Point{ 640, 480 });
					Renderer().updateSceneSize();
				},
				[] {
					return Answers(Renderer().sceneBufferSize(), Point{ 0, 0 });
				} },
			{ "Graphics2D::GetRenderTargetSize",
				[] {
					Renderer().Resize(Point{ 640, 480 });
					// Textures created here are empty, as a later test checks, so this passes an
					// empty handle; the shader rows use WithID to pass handles with a non-zero ID.
					Renderer2D().setRenderTarget(RenderTexture{ Point{ 64, 32 }, ColorF{ 0, 0 } });
				},
				[] {
					return Answers(Graphics2D::GetRenderTargetSize(), Point{ 0, 0 });
				} },
			{ "resize mode",
				[] {
					Renderer().SetResizeMode(ResizeMode::Keep);
					// Neither mode set here is the expected Virtual, so keeping the first or the
					// last one would fail.
					Renderer().SetResizeMode(ResizeMode::Actual);
				},
				[] { return Answers(Renderer().GetResizeMode(), ResizeMode::Virtual); } },
			{ "scene texture filter", [] { Renderer().SetSceneTextureFilter(TextureFilter::Nearest); },
				[] { return Answers(Renderer().GetSceneTextureFilter(), TextureFilter::Linear); } },
			{ "vertical sync", [] { Renderer().SetVSyncEnabled(true); },
				[] { return Answers(Renderer().IsVSyncEnabled(), false); } },
			{ "background colour",
				[] {
					Renderer().SetBackground(ColorF{ 1, 0, 0, 1 });
				},
				[] {
					// The comparison is exact, so the channels are written as divisions by 255.0.
					// A rounded 0.0431 in place of 11 / 255.0 would not match.
					return Answers(Renderer().GetBackground(), ColorF{ 11 / 255.0, 22 / 255.0, 33 / 255.0, 1 });
				} },
			{ "letterbox colour",
				[] {
					Renderer().SetLetterbox(ColorF{ 0, 1, 0, 1 });
				},
				[] {
					return Answers(Renderer().GetLetterBox(), ColorF{ 1 / 255.0, 2 / 255.0, 3 / 255.0, 1 });
				} },
			{ "letterbox composition",
				[] {
					Renderer().SetResizeMode(ResizeMode::Keep);
					Renderer().Resize(Point{ 320, 200 });
				},
				[] {
					const LetterboxComposition l = Renderer().getLetterboxComposition();
					// The scale is 1 but the scene rectangle has no area: a caller may divide by
					// the scale, not by the rectangle's size.
					return Both(Answers(l.scale, 1.0f), Answers(l.sceneRect, RectF{ 0, 0, 0, 0 }));
				} },
			{ "captured image", [] { Renderer().requestCapture(); },
				[] {
					const Image& image = Renderer().capturedImage();
					// The second check compares addresses: two calls must return the same image
					// object, not a new one each time.
					return Both(Answers(image.isEmpty(), true), Answers(&image, &Renderer().capturedImage()));
				} },
			{ "2D colour multiply",
				[] {
					Renderer2D().setColorMul(Float4{ 0.5f, 0.5f, 0.5f, 1 });
				},
				[] {
					// Set through the component but read through Graphics2D, so the row also
					// covers the static function's way to the engine's renderer. Several 2D rows
					// do the same.
					return Answers(Graphics2D::GetColorMul(), Float4{ 1, 1, 1, 1 });
				} },
			{ "2D colour add",
				[] {
					Renderer2D().setColorAdd(Float4{ 0.5f, 0, 0, 0 });
				},
				[] {
					return Answers(Graphics2D::GetColorAdd(), Float4{ 0, 0, 0, 0 });
				} },
			{ "2D blend", [] { Renderer2D().setBlendState(BlendState::NoBlend); },
				[] { return Answers(Renderer2D().getBlendState(), BlendState::AlphaBlend); } },
			{ "2D rasterizer", [] { Renderer2D().setRasterizerState(RasterizerState::WireframeCullBack); },
				[] { return Answers(Renderer2D().getRasterizerState(), RasterizerState::SolidCullNone); } },
			{ "2D sampler of any stage and slot",
				[] {
					Renderer2D().setSamplerState(ShaderStage::Pixel, 3, SamplerState::RepeatNearest);
					Renderer2D().setSamplerState(ShaderStage::Vertex, 0, SamplerState::MirrorAniso);
				},
				[] {
					for (const auto stage : { ShaderStage::Vertex, ShaderStage::Pixel })
					{
						// Runs to slot 8 on purpose. The 2D recorder's ranges give eight sampler
						// slots per stage, 0 to 7, so this also asks for one past the last.
						for (uint32 slot = 0; slot < 9; ++slot)
						{
							if (Renderer2D().getSamplerState(stage, slot) != SamplerState::ClampLinear)
							{
								return ::testing::AssertionFailure() << "another sampler at slot " << slot;
							}
						}
					}
					return ::testing::AssertionSuccess();
				} },
			{ "2D scissor",
				[] {
					Renderer2D().setScissorRect(Rect{ 1, 2, 3, 4 });
				},
				[] {
					return Answers(Graphics2D::GetScissorRect(), Rect{ 0, 0, 0, 0 });
				} },
			{ "2D viewport",
				[] {
					Renderer2D().setViewport(Rect{ 0, 0, 10, 10 });
				},
				[] { return Answers(Renderer2D().getViewport(), Optional<Rect>{}); } },
			{ "2D render target",
				[] {
					Renderer2D().setRenderTarget(RenderTexture{ Point{ 64, 32 }, ColorF{ 0, 0 } });
				},
				[] { return Answers(Renderer2D().getRenderTarget().has_value(), false); } },
			{ "2D custom shaders",
				[] {
					Renderer2D().setCustomVS(test::WithID<VertexShader>(601));
					Renderer2D().setCustomPS(test::WithID<PixelShader>(602));
				},
				[] {
					return Both(Answers(Renderer2D().getCustomVS().has_value(), false),
						Answers(Renderer2D().getCustomPS().has_value(), false));
				} },
			{ "2D local matrix", [] { Renderer2D().setLocalTransform(Mat3x2::Scale(3)); },
				[] {
					// The identity written out: unit scale, no shear and no offset.
					return Answers(Graphics2D::GetLocalTransform(), Mat3x2{ 1, 0, 0, 1, 0, 0 });
				} },
			{ "2D camera matrix", [] { Renderer2D().setCameraTransform(Mat3x2::Translate(5, 5)); },
				[] {
					return Answers(Graphics2D::GetCameraTransform(), Mat3x2{ 1, 0, 0, 1, 0, 0 });
				} },
			{ "2D max scaling", [] { Renderer2D().setLocalTransform(Mat3x2::Scale(3)); },
				[] { return Answers(Graphics2D::GetMaxScaling(), 1.0f); } },
			{ "2D box-shadow texture", [] { Renderer2D().init(); },
				[] { return Answers(Renderer2D().getBoxShadowTexture().id(), uint64{ 0 }); } },
			{ "2D statistics",
				[white] {
					Renderer2D().addRect(FloatRect{ 0, 0, 10, 10 }, white);
					Renderer2D().addLine(LineStyle::SquareCap, Float2{ 0, 0 }, Float2{ 10, 0 }, 2, { white, white });
					Renderer2D().addNullVertices(3);
					// Flushing matters here, since counts that are only added up at a flush would
					// otherwise go unseen.
					Renderer2D().flush();
				},
				[] {
					return Both(Answers(Renderer2D().getStat().drawCalls, 0u),
						Answers(Renderer2D().getStat().triangleCount, 0u));
				} },
			{ "3D blend", [] { Renderer3D().setBlendState(BlendState::AlphaBlend); },
				[] { return Answers(Renderer3D().getBlendState(), BlendState::NoBlend); } },
			{ "3D rasterizer", [] { Renderer3D().setRasterizerState(RasterizerState::SolidCullNone); },
				[] { return Answers(Renderer3D().getRasterizerState(), RasterizerState::SolidCullBack); } },
			{ "3D sampler", [] { Renderer3D().setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampNearest); },
				[] {
					return Answers(Renderer3D().getSamplerState(ShaderStage::Pixel, 0), SamplerState::RepeatAniso);
				} },
			{ "3D depth-stencil state", [] { Renderer3D().setDepthStencilState(DepthStencilState::Default2D); },
				[] { return Answers(Renderer3D().getDepthStencilState().asValue(), 0x70101u); } },
			{ "3D scissor",
				[] {
					Renderer3D().setScissorRect(Rect{ 1, 2, 3, 4 });
				},
				[] {
					return Answers(Renderer3D().getScissorRect(), Rect{ 0, 0, 0, 0 });
				} },
			{ "3D viewport",
				[] {
					Renderer3D().setViewport(Rect{ 0, 0, 10, 10 });
				},
				[] { return Answers(Renderer3D().getViewport(), Optional<Rect>{}); } },
			{ "3D render target",
				[] {
					Renderer3D().setRenderTarget(RenderTexture{ Point{ 64, 32 }, ColorF{ 0, 0 } });
				},
				[] { return Answers(Renderer3D().getRenderTarget().has_value(), false); } },
			{ "3D custom shaders",
				[] {
					Renderer3D().setCustomVS(test::WithID<VertexShader>(601));
					Renderer3D().setCustomPS(test::WithID<PixelShader>(602));
				},
				[] {
					return Both(Answers(Renderer3D().getCustomVS().has_value(), false),
						Answers(Renderer3D().getCustomPS().has_value(), false));
				} },
			{ "3D global ambient colour",
				[] {
					Renderer3D().setGlobalAmbientColor(Float3{ 1, 0, 0 });
				},
				[] {
					return Answers(Renderer3D().getGlobalAmbientColor(), Float3{ 0.5f, 0.5f, 0.5f });
				} },
			{ "3D sun direction",
				[] {
					Renderer3D().setSunDirection(Float3{ 0, 1, 0 });
				},
				[] {
					// The expected direction is rounded to six decimals, so an exact comparison
					// would fail.
					return Near(Renderer3D().getSunDirection(), Float3{ 0.408248f, 0.408248f, -0.816497f });
				} },
			{ "3D sun colour",
				[] {
					Renderer3D().setSunColor(Float3{ 0, 0, 1 });
				},
				[] {
					return Answers(Renderer3D().getSunColor(), Float3{ 1, 1, 1 });
				} },
			{ "3D eye position",
				[] {
					// The matrix stays the identity, so only the eye position could change. The
					// camera row below does the reverse, with the eye left at the origin.
					Renderer3D().setCameraTransform(Float4x4::Identity(), Float3{ 1, 2, 3 });
				},
				[] {
					return Answers(Renderer3D().getEyePosition(), Float3{ 0, 0, 0 });
				} },
			{ "3D camera transform",
				[] {
					Renderer3D().setCameraTransform(Float4x4::Scaling(2, 2, 2), Float3{ 0, 0, 0 });
				},
				[] { return Answers(Renderer3D().getCameraTransform(), Float4x4::Identity()); } },
			{ "3D local transform", [] { Renderer3D().setLocalTransform(Float4x4::Translation(1, 2, 3)); },
				[] { return Answers(Renderer3D().getLocalTransform(), Float4x4::Identity()); } },
			{ "3D statistics",
				[] {
					Renderer3D().addMesh(0, 36, Mesh{}, MeshMaterial{});
					Renderer3D().flush();
				},
				[] {
					return Both(Answers(Renderer3D().getStat().drawCalls, 0u),
						Answers(Renderer3D().getStat().triangleCount, 0u));
				} },
			{ "mesh bounding sphere / box", [] { VELKOR_ENGINE(Mesh)->init(); },
				[] {
					// The box has real extent, but its creation yields the null mesh, so the
					// bounds are empty and not those of the data passed in.
					const Mesh box{ MeshData::BuildBox({ 0, 0, 0 }, { 1, 1, 1 }) };
					return Both(
						Answers(box.boundingSphere(), BoundingSphere{}), Answers(box.boundingBox(), BoundingBox{}));
				} },
			{ "window style", [] { Window().SetStyle(WindowStyle::Frameless); },
				[] { return Answers(Window().getState().style, WindowStyle::Fixed); } },
			{ "window position",
				[] {
					Window().setPos(Point{ 100, 50 });
				},
				[] {
					return Answers(Window().getState().bounds, Rect{ 0, 0, 0, 0 });
				} },
			{ "window size",
				[] {
					// The resizes report success although the size stays 800 by 600, so callers
					// must not take true as proof of a new size. These checks run inside the
					// setter and still carry the row's label.
					EXPECT_TRUE(Window().resizeToVirtualSize(Point{ 1024, 768 }));
					EXPECT_TRUE(Window().resizeToFrameBuffer(Point{ 10, 10 }));
				},
				[] {
					const WindowState state = Window().getState();
					return Both(Answers(state.virtualSize, Point{ 800, 600 }),
						Answers(state.frameBufferSize, Point{ 800, 600 }));
				} },
			{ "window minimum size",
				[] {
					Window().SetMinimumFrameBufferSize(Point{ 640, 480 });
				},
				[] {
					return Answers(Window().getState().minFrameBufferSize, Point{ 1, 1 });
				} },
			{ "window minimised / maximised",
				[] {
					Window().Maximize();
					Window().Minimize();
				},
				[] {
					// One copy of the state serves both checks, so they describe the same moment.
					const WindowState state = Window().getState();
					return Both(Answers(state.minimized, false), Answers(state.maximized, false));
				} },
			{ "window full screen", [] { Window().SetFullscreen(true, 0); },
				[] { return Answers(Window().getState().fullscreen, false); } },
			{ "window full-screen toggle", [] { Window().SetToggleFullscreenEnabled(true); },
				[] { return Answers(Window().IsToggleFullscreenEnabled(), false); } },
			{ "window handle and the rest of its state",
				[] {
					Window().show();
					Window().update();
					Window().setTaskbarProgress(0.5);
				},
				[] {
					const WindowState state = Window().getState();
					// Gathers the fields no earlier row covers. There is no native handle, yet the
					// window counts as focused.
					if ((Window().getHandle() != nullptr) || (state.scaling != 1.0) ||
						(state.border != Point{ 0, 0 }) || (state.titleBarHeight != 0) || (!state.focused) ||
						state.sizeMove)
					{
						return ::testing::AssertionFailure() << "not the default state";
					}
					return ::testing::AssertionSuccess();
				} },
		};
	}
}

TEST_F(Headless, EveryQueryAnswersTheTableWhateverWasSet)
{
	for (const Row& row : TableRows())
	{
		SCOPED_TRACE(row.query);
		// From the second row on, this also shows that the setters of earlier rows left nothing
		// behind for this query.
		EXPECT_TRUE(row.answer()) << "before the setter";
		row.set();
		EXPECT_TRUE(row.answer()) << "after the setter";
		// Flush, present and beginFrame close one frame and open the next, so a value that is
		// stored by a setter and applied only at a frame boundary would be caught by the last
		// check.
		renderer().flush();
		EXPECT_TRUE(renderer().present());
		renderer().beginFrame();
		EXPECT_TRUE(row.answer()) << "in the next frame";
	}
}

TEST_F(Headless, TheWindowKeepsOnlyItsTitle)
{
	EXPECT_EQ(Window().GetTitle(), String{ U"Velkor App" });
	// The title is the exception to the table: it is stored, and reading it back gives the new
	// text.
	Window().SetTitle(U"Headless run");
	EXPECT_EQ(Window().GetTitle(), String{ U"Headless run" });
}

TEST_F(Headless, DrawsAndSettersHoldNoHandle)
{
	// The handles carry non-zero IDs. Empty ones would prove less, since a renderer might skip
	// those and still keep real ones.
	const Texture texture = test::WithID<Texture>(501);
	const RenderTexture target = test::WithID<RenderTexture>(502);
	const VertexShader vs = test::WithID<VertexShader>(601);
	const PixelShader ps = test::WithID<PixelShader>(602);
	const std::shared_ptr<IConstantBufferDetail> buffer = std::make_shared<ConstantBufferDetail_Null>();
	const Float4 data[2]{};
	const Float4 white{ 1, 1, 1, 1 };
	// Nothing is flushed between the rounds, so a renderer that queued a handle for each call
	// would build up a visible count.
	for (int i = 0; i < 50; ++i)
	{
		renderer2D().addTexturedRect(texture, FloatRect{ 0, 0, 8, 8 }, FloatRect{ 0, 0, 1, 1 }, white);
		renderer2D().setPSTexture(0, texture);
		renderer2D().setVSTexture(1, texture);
		renderer2D().setRenderTarget(target);
		renderer2D().setCustomVS(vs);
		renderer2D().setCustomPS(ps);
		renderer2D().setConstantBuffer(ShaderStage::Pixel, 1, buffer, data, 2);
	}
	// A setter that kept only its latest value would leave a count of 2, and one copy per call
	// would leave more than 50. Only a renderer that keeps nothing leaves 1.
	EXPECT_EQ(texture.useCount(), 1);
	EXPECT_EQ(target.useCount(), 1);
	EXPECT_EQ(vs.useCount(), 1);
	EXPECT_EQ(ps.useCount(), 1);
	EXPECT_EQ(buffer.use_count(), 1);
}

TEST_F(Headless, TextureSizeIsZeroAndEveryCreationIsTheNullTexture)
{
	// A real image with pixels, so the ID 0 below cannot be put down to empty input.
	const Image image{ 8, 4, Color{ 255, 0, 0, 255 } };
	EXPECT_EQ(textures().create(image, TextureDesc::Mipped), 0u);
	EXPECT_EQ(textures().createRT(Point{ 64, 64 }, TextureFormat::R8G8B8A8_Unorm, false, false), 0u);
	EXPECT_EQ(
		textures().createDynamic(Point{ 4, 4 }, ColorF{ 1 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped), 0u);
	// No texture 5 exists. The queries must answer for any ID with fixed values instead of looking
	// it up.
	EXPECT_EQ(textures().getSize(5), Point(0, 0));
	EXPECT_EQ(textures().getFormat(5), TextureFormat::Unknown);
	EXPECT_EQ(textures().getDesc(5), TextureDesc::Unmipped);
	EXPECT_FALSE(textures().hasDepth(5));
	EXPECT_FALSE(textures().fill(0, ColorF{ 1 }, true));
	// The creations above returned the null texture and must not be counted.
	EXPECT_EQ(textures().getTextureCount(), 0u);

	// The same through the handle classes: size() gives zero and not the image's 8 by 4, so code
	// that divides by a texture's size has to check isEmpty() first.
	const Texture texture{ image };
	EXPECT_EQ(texture.id(), 0u);
	EXPECT_EQ(texture.size(), Point(0, 0));
	const RenderTexture rt{ Point{ 64, 64 }, ColorF{ 0, 0 } };
	EXPECT_TRUE(rt.isEmpty());
}

TEST_F(Headless, ShadersAreTheNullShaders)
{
	EXPECT_EQ(shaders().createPSFromFile(U"/engine/shader/glsl/copy.frag", U"", {}), 0u);
	EXPECT_EQ(shaders().createVSFromSource(U"void main() {}", U"", {}), 0u);
	// Each index asked for yields the null shader, so callers need no special case for running
	// headless.
	for (uint32 index = 0; index < 10; ++index)
	{
		EXPECT_EQ(shaders().getEngineVS(index).id(), 0u);
		EXPECT_EQ(shaders().getEnginePS(index).id(), 0u);
	}
	EXPECT_TRUE(shaders().getBytecodePS(0).isEmpty());
	// The group names a file for each of two shader languages; whichever one is chosen, the pixel
	// shader comes out empty.
	const ShaderGroup group{ HLSL{ U"/a.ps" }, GLSL{ U"/a.frag", {} } };
	EXPECT_TRUE(group.toPixelShader().isEmpty());
}

TEST_F(Headless, FiltersRefuseTheNullTexturesAsOnADevice)
{
	// All three have the same size, which leaves emptiness as the reason for a refusal.
	const RenderTexture a{ Point{ 32, 32 }, ColorF{ 0.0 } }, b{ Point{ 32, 32 }, ColorF{ 0.0 } };
	const Texture image{ Image{ 32, 32 } };
	// The precondition of the test: if a texture were not empty, the messages below would not be
	// the ones to expect.
	ASSERT_TRUE(a.isEmpty() && b.isEmpty() && image.isEmpty());
	// Turns a thrown Error into its text, so the exact wording can be compared. A call that does
	// not throw yields "no throw", which fails with a readable difference; exceptions of other
	// types pass through and fail the test.
	const auto message = [](const auto& call) -> std::string {
		try
		{
			call();
		}
		catch (const Error& e)
		{
			return e.what().toUTF8();
		}
		return "no throw";
	};
	// The target is empty too, yet the message names the source, which fixes the order of the
	// checks: the source comes first. The two blur overloads below must keep the same order.
	EXPECT_EQ(
		message([&] { Shader::DownSample(TextureRegion{ image }, a); }), "Shader::DownSample(): from.texture is empty");
	EXPECT_EQ(message([&] {
		Shader::GaussianBlur(TextureRegion{ image }, a, Vec2{ 1, 0 });
	}),
		"Shader::GaussianBlur(): from.texture is empty");
	EXPECT_EQ(message([&] { Shader::GaussianBlur(TextureRegion{ image }, a, b); }),
		"Shader::GaussianBlur(): from.texture is empty");
}

TEST(HeadlessConstantBuffer, EveryUploadSucceeds)
{
	ConstantBufferDetail_Null detail;
	const float data[4] = { 1, 2, 3, 4 };
	EXPECT_TRUE(detail.update(data, sizeof(data)));
	// A null pointer with size 0 counts as a successful upload too.
	EXPECT_TRUE(detail.update(nullptr, 0));
}

namespace
{
	// Created at first use and shared by the logging components. It lives as long as the program,
	// so a test must clear it before relying on its content.
	std::vector<std::string>& InitLog()
	{
		static std::vector<std::string> log;
		return log;
	}

	// Logs first and then runs the real init, so the shader component is set up as usual. The mesh
	// and 2D doubles below log in place of their base method.
	struct LoggingShader : CShader_Null
	{
		void init() override
		{
			InitLog().push_back("shader.init");
			CShader_Null::init();
		}
	};

	struct LoggingMesh : CMesh_Null
	{
		void init() override { InitLog().push_back("mesh.init"); }
	};

	struct LoggingRenderer2D : CRenderer2D_Null
	{
		// Logged so that the exact list in the test below also proves that the renderer's init
		// does not call this one.
		void init() override { InitLog().push_back("renderer2D.init"); }
		void resetStat() override { InitLog().push_back("renderer2D.resetStat"); }
	};

	// Each instantiation is a plain function whose address fits a factory table entry. The cast to
	// the interface comes first, so the component pointer is reached through that interface. The
	// caller takes over the new object.
	template <class Interface, class Component>
	IVelkorComponent* Make()
	{
		return static_cast<Interface*>(new Component);
	}
}

// A plain TEST, because the fixture would build its engine from the standard table and initialise
// it before any double could be put in.
TEST(HeadlessRenderer, InitInitialisesShadersAndMeshesThenResetsTheStatistics)
{
	InitLog().clear();
	VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
	table[IVelkorShader::EngineSlot] = &Make<IVelkorShader, LoggingShader>;
	table[IVelkorMesh::EngineSlot] = &Make<IVelkorMesh, LoggingMesh>;
	table[IVelkorRenderer2D::EngineSlot] = &Make<IVelkorRenderer2D, LoggingRenderer2D>;
	const VelkorEngine engine{ table };

	IVelkorRenderer& renderer = *VELKOR_ENGINE(Renderer);
	// Calling this before init must be harmless: no statistics are reset and nothing is logged.
	renderer.beginFrame();
	EXPECT_TRUE(InitLog().empty()) << "before init there is no 2D renderer to reset";
	renderer.init();
	// The whole list is compared, so an extra, missing or reordered call fails. The statistics are
	// reset last, after shaders and meshes are up.
	EXPECT_EQ(InitLog(), (std::vector<std::string>{ "shader.init", "mesh.init", "renderer2D.resetStat" }));
	// Cleared so that the last check sees only what the frame itself logs.
	InitLog().clear();
	renderer.beginFrame();
	renderer.flush();
	// One entry for the pair: beginning a frame and flushing it must reset the statistics once,
	// and must not initialise anything again.
	EXPECT_EQ(InitLog(), (std::vector<std::string>{ "renderer2D.resetStat" }));
}
