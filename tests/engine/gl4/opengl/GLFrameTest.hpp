#pragma once
// The fixture of the OpenGL frame tests: the process's test engine, brought back to its defaults before each test,
// and pixel helpers.
#include <gtest/gtest.h>
#include <GL/glew.h>
#include <cstdlib>
#include <string>
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/BlendState.hpp"
#include "engine/render/RasterizerState.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/IVelkorPrint.hpp"
#include "engine/render/gl4/CRenderer2D_GL4.hpp"
#include "engine/render/gl4/CRenderer3D_GL4.hpp"
#include "engine/render/gl4/CRenderer_GL4.hpp"
#include "engine/render/gl4/CShader_GL4.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "engine/render/gl4/GL4BackBuffer.hpp"
#include "gl4/GLTestEngine.hpp"
#include "render/PixelScenes.hpp"
#include "support/LogCapture.hpp"

namespace vlk::test
{
	/// The running engine's 3D renderer, which the OpenGL suites' engine always makes as the OpenGL one.
	[[nodiscard]] inline CRenderer3D_GL4& Renderer3D()
	{
		return *static_cast<CRenderer3D_GL4*>(VELKOR_ENGINE(Renderer3D));
	}

	class GLFrameTest : public ::testing::Test
	{
	protected:
		GLTestEngine& gl = GLTestEngine::Get();

		/// A test that expects failure lines clears them after checking.
		LogCapture log;

		/// A frame keeps the background it began with: a scene's own starts a frame before it draws.
		void startScene(const PixelScene& scene)
		{
			if (scene.background)
			{
				gl.renderer().SetBackground(*scene.background);
				gl.endFrame();
			}
		}

		void SetUp() override
		{
			CRenderer_GL4& renderer = gl.renderer();
			renderer.SetVSyncEnabled(false);
			renderer.SetBackground(ColorF{ 11 / 255.0, 22 / 255.0, 33 / 255.0, 1.0 });
			renderer.SetLetterbox(ColorF{ 1 / 255.0, 2 / 255.0, 3 / 255.0, 1.0 });
			renderer.SetSceneTextureFilter(TextureFilter::Linear);
			if (gl.window().getState().frameBufferSize != Point{ 800, 600 })
			{
				ASSERT_TRUE(gl.window().resizeToFrameBuffer(Point{ 800, 600 }));
			}
			renderer.SetResizeMode(ResizeMode::Virtual);

			CRenderer2D_GL4& r2d = gl.renderer2D();
			r2d.setColorMul(Float4{ 1, 1, 1, 1 });
			r2d.setColorAdd(Float4{ 0, 0, 0, 0 });
			r2d.setBlendState(BlendState::AlphaBlend);
			r2d.setRasterizerState(RasterizerState::SolidCullNone);
			for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
			{
				r2d.setSamplerState(ShaderStage::Pixel, slot, SamplerState::ClampLinear);
				r2d.setSamplerState(ShaderStage::Vertex, slot, SamplerState::ClampLinear);
			}
			r2d.setScissorRect(Rect{ 0, 0, 0, 0 });
			r2d.setViewport(none);
			r2d.setRenderTarget(none);
			r2d.setLocalTransform(Mat3x2::Identity());
			r2d.setCameraTransform(Mat3x2::Identity());
			// Two frames: the first executes the restored state, the second starts from it.
			gl.endFrame();
			gl.endFrame();
			ASSERT_EQ(glGetError(), GLenum{ GL_NO_ERROR });
			log.clear();
		}

		/// Draws a scene of the shared table into the frame, after a frame of the scene's background if it has one.
		void drawScene(const std::string& group, const std::string& name)
		{
			const PixelScene scene = PixelSceneOf(group, name);
			startScene(scene);
			ASSERT_TRUE(scene.draw) << name << " draws into a target";
			scene.draw();
			if (scene.overlay)
			{
				// The engine's frame draws the overlay; these frames are driven by hand.
				VELKOR_ENGINE(Print)->draw();
			}
		}

		/// Draws a scene of the shared table and captures the frame.
		[[nodiscard]] Image captureScene(const std::string& group, const std::string& name)
		{
			drawScene(group, name);
			return gl.captureFrame();
		}

		/// Draws a target scene of the shared table and ends the frame; the target is read back.
		[[nodiscard]] RenderTexture drawTargetScene(const std::string& group, const std::string& name)
		{
			const PixelScene scene = PixelSceneOf(group, name);
			startScene(scene);
			if (!scene.drawTarget)
			{
				ADD_FAILURE() << name << " draws into the frame";
				return RenderTexture{};
			}
			RenderTexture target = scene.drawTarget();
			gl.endFrame();
			return target;
		}

		void TearDown() override
		{
			EXPECT_EQ(glGetError(), GLenum{ GL_NO_ERROR });
			for (const auto& line : log.lines())
			{
				EXPECT_FALSE(line.text.starts_with(U"OpenGL Error") || line.text.starts_with(U"❌"))
					<< line.text.toUTF8();
			}
		}
	};

	[[nodiscard]] inline std::string Describe(const Color& c)
	{
		return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
			std::to_string(c.a) + ")";
	}

	[[nodiscard]] inline const Color& At(const Image& image, const int32 x, const int32 y)
	{
		return image[Point{ x, y }];
	}

	[[nodiscard]] inline bool Near(const Color& a, const Color& b, const int tolerance)
	{
		return (std::abs(int(a.r) - int(b.r)) <= tolerance) && (std::abs(int(a.g) - int(b.g)) <= tolerance) &&
			(std::abs(int(a.b) - int(b.b)) <= tolerance) && (std::abs(int(a.a) - int(b.a)) <= tolerance);
	}

	/// Every pixel of the rectangle (clipped to the image) within `tolerance` of the colour; names the first that is not.
	[[nodiscard]] inline ::testing::AssertionResult RegionIs(
		const Image& image, const Rect& rect, const Color& color, const int tolerance = 0)
	{
		if (image.isEmpty())
		{
			return ::testing::AssertionFailure() << "empty image";
		}
		for (int32 y = std::max(0, rect.y); y < std::min(image.height(), rect.y + rect.h); ++y)
		{
			for (int32 x = std::max(0, rect.x); x < std::min(image.width(), rect.x + rect.w); ++x)
			{
				const Color c = image[Point{ x, y }];
				if (!Near(c, color, tolerance))
				{
					return ::testing::AssertionFailure()
						<< "(" << x << ", " << y << ") is " << Describe(c) << ", not " << Describe(color);
				}
			}
		}
		return ::testing::AssertionSuccess();
	}

	/// No pixel of the image outside the rectangle within `tolerance` of the colour.
	[[nodiscard]] inline ::testing::AssertionResult OutsideIsNot(
		const Image& image, const Rect& rect, const Color& color, const int tolerance = 0)
	{
		for (int32 y = 0; y < image.height(); ++y)
		{
			for (int32 x = 0; x < image.width(); ++x)
			{
				const bool inside = ((rect.x <= x) && (x < rect.x + rect.w) && (rect.y <= y) && (y < rect.y + rect.h));
				if ((!inside) && Near(image[Point{ x, y }], color, tolerance))
				{
					return ::testing::AssertionFailure()
						<< "(" << x << ", " << y << ") outside is " << Describe(image[Point{ x, y }]);
				}
			}
		}
		return ::testing::AssertionSuccess();
	}

	inline constexpr Color Background{ 11, 22, 33, 255 };
}
