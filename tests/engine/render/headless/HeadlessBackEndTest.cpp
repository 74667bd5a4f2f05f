#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "engine/core/Error.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/ScopedRenderTarget2D.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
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
#include "support/RenderDoubles.hpp"

using namespace vlk;

namespace
{
	/// The engine this executable builds (headless), with the headless render components.
	class Headless : public ::testing::Test
	{
	protected:
		std::unique_ptr<VelkorEngine> engine = std::make_unique<VelkorEngine>(detail::MakeFactoryTable(1));

		void SetUp() override
		{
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
	EXPECT_NE(dynamic_cast<CRenderer_Null*>(&renderer()), nullptr);
	EXPECT_NE(dynamic_cast<CRenderer2D_Null*>(&renderer2D()), nullptr);
	EXPECT_NE(dynamic_cast<CTexture_Null*>(&textures()), nullptr);
	EXPECT_NE(dynamic_cast<CShader_Null*>(&shaders()), nullptr);
	EXPECT_NE(dynamic_cast<ConstantBufferDetail_Null*>(ConstantBufferBase{ 48 }._detail().get()), nullptr);
}

TEST_F(Headless, RendererKindAndName)
{
	EXPECT_EQ(renderer().rendererKind(), 1);
	EXPECT_EQ(String{ renderer().getName() }.toUTF8(), "Null");
}

TEST_F(Headless, SceneKeepsTheSizeSetAndFollowsTheWindowByResizeMode)
{
	EXPECT_EQ(renderer().sceneBufferSize(), Point(800, 600));
	renderer().Resize(Point{ 640, 480 });
	EXPECT_EQ(renderer().sceneBufferSize(), Point(640, 480));
	EXPECT_EQ(Graphics2D::GetRenderTargetSize(), Point(640, 480));
	renderer().Resize(Point{ 0, 480 });
	EXPECT_EQ(renderer().sceneBufferSize(), Point(640, 480));

	// Virtual (the default) puts the scene back to the window's size; Keep leaves it.
	renderer().updateSceneSize();
	EXPECT_EQ(renderer().sceneBufferSize(), Point(800, 600));
	renderer().SetResizeMode(ResizeMode::Keep);
	renderer().Resize(Point{ 320, 200 });
	renderer().updateSceneSize();
	EXPECT_EQ(renderer().sceneBufferSize(), Point(320, 200));
	EXPECT_EQ(renderer().GetResizeMode(), ResizeMode::Keep);
	const LetterboxComposition l = renderer().getLetterboxComposition();
	EXPECT_EQ(l.scale, 2.5f);
	renderer().SetResizeMode(ResizeMode::Actual);
	EXPECT_EQ(renderer().sceneBufferSize(), Point(800, 600));
}

TEST_F(Headless, SceneFilterIsKept)
{
	EXPECT_EQ(renderer().GetSceneTextureFilter(), TextureFilter::Linear);
	renderer().SetSceneTextureFilter(TextureFilter::Nearest);
	EXPECT_EQ(renderer().GetSceneTextureFilter(), TextureFilter::Nearest);
}

TEST_F(Headless, VerticalSyncOffAndPresentSucceeds)
{
	renderer().SetVSyncEnabled(true);
	EXPECT_FALSE(renderer().IsVSyncEnabled());
	EXPECT_TRUE(renderer().present());
}

TEST_F(Headless, BackgroundAndLetterboxStartAsTheDefaultsAndKeepWhatIsSet)
{
	EXPECT_EQ(renderer().GetBackground(), ColorF(11 / 255.0, 22 / 255.0, 33 / 255.0, 1));
	EXPECT_EQ(renderer().GetLetterBox(), ColorF(1 / 255.0, 2 / 255.0, 3 / 255.0, 1));
	renderer().SetBackground(ColorF{ 1, 0, 0, 1 });
	renderer().SetLetterbox(ColorF{ 0, 1, 0, 1 });
	EXPECT_EQ(renderer().GetBackground(), ColorF(1, 0, 0, 1));
	EXPECT_EQ(renderer().GetLetterBox(), ColorF(0, 1, 0, 1));
}

TEST_F(Headless, LetterboxCompositionCoversTheWindowAtScaleOne)
{
	const LetterboxComposition l = renderer().getLetterboxComposition();
	EXPECT_EQ(l.scale, 1.0f);
	EXPECT_EQ(l.sceneRect, RectF(0, 0, 800, 600));
}

TEST_F(Headless, CapturedImageIsOneEmptyImage)
{
	renderer().requestCapture();
	const Image& image = renderer().capturedImage();
	EXPECT_TRUE(image.isEmpty());
	EXPECT_EQ(&image, &renderer().capturedImage());
}

TEST_F(Headless, ColoursAndRenderStatesAreTheStartState)
{
	renderer2D().setColorMul(Float4{ 0.5f, 0.5f, 0.5f, 1 });
	renderer2D().setColorAdd(Float4{ 0.5f, 0, 0, 0 });
	renderer2D().setBlendState(BlendState::NoBlend);
	renderer2D().setRasterizerState(RasterizerState::WireframeCullBack);
	renderer2D().setSamplerState(ShaderStage::Pixel, 3, SamplerState::RepeatNearest);
	EXPECT_EQ(Graphics2D::GetColorMul(), Float4(1, 1, 1, 1));
	EXPECT_EQ(Graphics2D::GetColorAdd(), Float4(0, 0, 0, 0));
	EXPECT_EQ(Graphics2D::Internal::GetBlendState(), BlendState::AlphaBlend);
	EXPECT_EQ(Graphics2D::Internal::GetRasterizerState(), RasterizerState::SolidCullNone);
	for (const auto stage : { ShaderStage::Vertex, ShaderStage::Pixel })
	{
		for (uint32 slot = 0; slot < 8; ++slot)
		{
			EXPECT_EQ(renderer2D().getSamplerState(stage, slot), SamplerState::ClampLinear);
		}
	}
}

TEST_F(Headless, TheScissorRectIsKeptViewportTargetAndCustomShadersAreNone)
{
	EXPECT_EQ(renderer2D().getScissorRect(), Rect(0, 0, 0, 0));
	renderer2D().setScissorRect(Rect{ 1, 2, 3, 4 });
	renderer2D().setViewport(Rect{ 0, 0, 10, 10 });
	EXPECT_EQ(renderer2D().getScissorRect(), Rect(1, 2, 3, 4));
	EXPECT_FALSE(renderer2D().getViewport());
	EXPECT_FALSE(renderer2D().getRenderTarget());
	{
		// Inside a target's scope the target is the one set (here the null texture, 0 x 0), not the scene.
		const RenderTexture rt{ Point{ 64, 32 }, ColorF{ 0, 0 } };
		const ScopedRenderTarget2D target{ rt };
		ASSERT_TRUE(renderer2D().getRenderTarget());
		EXPECT_EQ(Graphics2D::GetRenderTargetSize(), rt.size());
	}
	EXPECT_FALSE(renderer2D().getRenderTarget());
	EXPECT_EQ(Graphics2D::GetRenderTargetSize(), Point(800, 600));
	EXPECT_FALSE(renderer2D().getCustomVS());
	EXPECT_FALSE(renderer2D().getCustomPS());
}

TEST_F(Headless, TransformsAreTheIdentityAndMaxScalingOne)
{
	renderer2D().setLocalTransform(Mat3x2::Scale(3));
	renderer2D().setCameraTransform(Mat3x2::Translate(5, 5));
	EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Identity());
	EXPECT_EQ(Graphics2D::GetCameraTransform(), Mat3x2::Identity());
	EXPECT_EQ(Graphics2D::GetMaxScaling(), 1.0f);
}

TEST_F(Headless, WhatTheSettersLeaveIsLetGoAtEachFrame)
{
	// Nothing flushes the headless 2D renderer, so its recorder must start again with every frame.
	const Renderer2DCommandRecorder& recorder = dynamic_cast<CRenderer2D_Null&>(renderer2D()).getCommandRecorder();
	const size_t fresh = recorder.getCommands().size();
	const Float4 data[2]{};
	for (int frame = 0; frame < 3; ++frame)
	{
		renderer().beginFrame();
		EXPECT_EQ(recorder.getCommands().size(), fresh) << "frame " << frame;
		for (int i = 0; i < 50; ++i)
		{
			renderer2D().setBlendState((i % 2) ? BlendState::NoBlend : BlendState::AlphaBlend);
			renderer2D().setConstantBuffer(ShaderStage::Pixel, 1, nullptr, data, 2);
		}
		EXPECT_GT(recorder.getCommands().size(), fresh);
	}
	renderer().beginFrame();
	EXPECT_EQ(recorder.getCommands().size(), fresh);
}

TEST_F(Headless, BoxShadowTextureIsTheOwnedNullTextureAndStatisticsStayZero)
{
	EXPECT_EQ(renderer2D().getBoxShadowTexture().id(), 0u);
	renderer2D().addRect(FloatRect{ 0, 0, 10, 10 }, Float4{ 1, 1, 1, 1 });
	renderer2D().addLine(
		LineStyle::SquareCap, Float2{ 0, 0 }, Float2{ 10, 0 }, 2, { Float4{ 1, 1, 1, 1 }, Float4{ 1, 1, 1, 1 } });
	renderer2D().flush();
	EXPECT_EQ(renderer2D().getStat().drawCalls, 0u);
	EXPECT_EQ(renderer2D().getStat().triangleCount, 0u);
}

TEST_F(Headless, TextureSizeIsZeroAndEveryCreationIsTheNullTexture)
{
	const Image image{ 8, 4, Color{ 255, 0, 0, 255 } };
	EXPECT_EQ(textures().create(image, TextureDesc::Mipped), 0u);
	EXPECT_EQ(textures().createRT(Point{ 64, 64 }, TextureFormat::R8G8B8A8_Unorm, false, false), 0u);
	EXPECT_EQ(
		textures().createDynamic(Point{ 4, 4 }, ColorF{ 1 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped), 0u);
	EXPECT_EQ(textures().getSize(5), Point(0, 0));
	EXPECT_EQ(textures().getFormat(5), TextureFormat::Unknown);
	EXPECT_EQ(textures().getDesc(5), TextureDesc::Unmipped);
	EXPECT_FALSE(textures().hasDepth(5));
	EXPECT_FALSE(textures().fill(0, ColorF{ 1 }, true));
	EXPECT_EQ(textures().getTextureCount(), 0u);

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
	for (uint32 index = 0; index < 10; ++index)
	{
		EXPECT_EQ(shaders().getEngineVS(index).id(), 0u);
		EXPECT_EQ(shaders().getEnginePS(index).id(), 0u);
	}
	EXPECT_TRUE(shaders().getBytecodePS(0).isEmpty());
	const ShaderGroup group{ HLSL{ U"/a.ps" }, GLSL{ U"/a.frag", {} } };
	EXPECT_TRUE(group.toPixelShader().isEmpty());
}

TEST_F(Headless, FiltersRefuseTheNullTexturesAsOnADevice)
{
	const RenderTexture a{ Point{ 32, 32 }, ColorF{ 0.0 } }, b{ Point{ 32, 32 }, ColorF{ 0.0 } };
	const Texture image{ Image{ 32, 32 } };
	ASSERT_TRUE(a.isEmpty() && b.isEmpty() && image.isEmpty());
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
	EXPECT_TRUE(detail.update(nullptr, 0));
}

namespace
{
	std::vector<std::string>& InitLog()
	{
		static std::vector<std::string> log;
		return log;
	}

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
		void init() override { InitLog().push_back("renderer2D.init"); }
		void resetStat() override { InitLog().push_back("renderer2D.resetStat"); }
	};

	template <class Interface, class Component>
	IVelkorComponent* Make()
	{
		return static_cast<Interface*>(new Component);
	}
}

TEST(HeadlessRenderer, InitInitialisesShadersAndMeshesThenResetsTheStatistics)
{
	InitLog().clear();
	VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
	table[IVelkorShader::EngineSlot] = &Make<IVelkorShader, LoggingShader>;
	table[IVelkorMesh::EngineSlot] = &Make<IVelkorMesh, LoggingMesh>;
	table[IVelkorRenderer2D::EngineSlot] = &Make<IVelkorRenderer2D, LoggingRenderer2D>;
	const VelkorEngine engine{ table };

	IVelkorRenderer& renderer = *VELKOR_ENGINE(Renderer);
	renderer.beginFrame();
	EXPECT_TRUE(InitLog().empty()) << "before init there is no 2D renderer to reset";
	renderer.init();
	EXPECT_EQ(InitLog(), (std::vector<std::string>{ "shader.init", "mesh.init", "renderer2D.resetStat" }));
	InitLog().clear();
	renderer.beginFrame();
	renderer.flush();
	EXPECT_EQ(InitLog(), (std::vector<std::string>{ "renderer2D.resetStat" }));
}
