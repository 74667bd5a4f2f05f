// The Direct3D 11 2D renderer on the in-process engine: the projection it uploads, the batch rings and how they
// map, and shapes read back from the scene.
#include <algorithm>
#include <string>
#include "D3D11Fixture.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/d3d11/CRenderer2D_D3D11.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace vlk::test
{
	namespace
	{
		constexpr Color Red{ 255, 0, 0, 255 };

		class D3D11Renderer2D : public D3D11EngineTest
		{
		protected:
			void SetUp() override
			{
				D3D11EngineTest::SetUp();
				Engine().renderer().SetBackground(BackgroundColor);
				Engine().renderer().beginFrame();
			}

			void TearDown() override
			{
				Engine().renderer().SetBackground(Scene::DefaultBackgroundColor);
				Engine().endFrame();
				D3D11EngineTest::TearDown();
			}

			static constexpr ColorF BackgroundColor{ 0.0, 0.0, 0.0, 1.0 };

			[[nodiscard]] static CRenderer2D_D3D11& Renderer2D()
			{
				return dynamic_cast<CRenderer2D_D3D11&>(*detail::EngineComponent<IVelkorRenderer2D>());
			}

			[[nodiscard]] static Color At(const Image& image, const int32 x, const int32 y)
			{
				return image[Point{ x, y }];
			}

			/// Every pixel of the rectangle is `color` within `tolerance` per channel.
			[[nodiscard]] static testing::AssertionResult RegionIs(
				const Image& image, const Rect& rect, const Color& color, const int tolerance = 0)
			{
				for (int32 y = rect.y; y < (rect.y + rect.h); ++y)
				{
					for (int32 x = rect.x; x < (rect.x + rect.w); ++x)
					{
						const Color c = At(image, x, y);
						if ((std::abs(c.r - color.r) > tolerance) || (std::abs(c.g - color.g) > tolerance) ||
							(std::abs(c.b - color.b) > tolerance))
						{
							return testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int(c.r) << " "
															   << int(c.g) << " " << int(c.b);
						}
					}
				}
				return testing::AssertionSuccess();
			}
		};
	}

	TEST_F(D3D11Renderer2D, TransformMapsTheSceneCornersToClipSpaceWithYDown)
	{
		RectF{ 0, 0, 10, 10 }.draw(Palette::White);
		static_cast<void>(Engine().captureFrame());
		const VSConstants2D& vs = Renderer2D().getVSConstants();
		EXPECT_FLOAT_EQ(vs.transform[0].x, 0.0025f);
		EXPECT_FLOAT_EQ(vs.transform[0].y, 0.0f);
		EXPECT_FLOAT_EQ(vs.transform[0].z, -1.0f);
		EXPECT_FLOAT_EQ(vs.transform[0].w, 1.0f);
		EXPECT_FLOAT_EQ(vs.transform[1].x, 0.0f);
		EXPECT_FLOAT_EQ(vs.transform[1].y, (-1.0f / 300.0f));
		EXPECT_FLOAT_EQ(vs.transform[1].z, 0.0f);
		EXPECT_FLOAT_EQ(vs.transform[1].w, 1.0f);
		// (0, 0) → (−1, 1) and (800, 600) → (1, −1).
		const auto clip = [&](const float x, const float y) {
			return Float2{ (vs.transform[0].x * x + vs.transform[0].y * y + vs.transform[0].z),
				(vs.transform[1].x * x + vs.transform[1].y * y + vs.transform[1].w) };
		};
		EXPECT_EQ(clip(0, 0), (Float2{ -1.0f, 1.0f }));
		EXPECT_NEAR(clip(800, 600).x, 1.0f, 1e-6f);
		EXPECT_NEAR(clip(800, 600).y, -1.0f, 1e-6f);
	}

	TEST_F(D3D11Renderer2D, RingPlacesABatchBehindTheLastOrDiscards)
	{
		struct Case
		{
			uint32 writePos;
			uint32 count;
			uint32 offset;
			bool discard;
		};
		for (const Case& c : { Case{ 0, 100, 0, false }, Case{ 65435, 100, 65435, false },
				 Case{ 65500, 100, 0, true }, Case{ 65535, 1, 0, true }, Case{ 0, 65535, 0, false } })
		{
			const auto placement = D3D11Vertex2DBatch::Place(c.writePos, c.count, D3D11Vertex2DBatch::MaxBatchVertices);
			EXPECT_EQ(placement.offset, c.offset) << c.writePos << " + " << c.count;
			EXPECT_EQ(placement.discard, c.discard) << c.writePos << " + " << c.count;
		}
	}

	TEST_F(D3D11Renderer2D, RectanglesAndTheirMapsAndDraws)
	{
		RectF{ 100, 50, 200, 100 }.draw(ColorF{ 1.0, 0.0, 0.0 });
		RectF{ 400, 50, 100, 100 }.draw(ColorF{ 0.0, 0.0, 1.0 });
		Trace();
		const Image frame = Engine().captureFrame();
		d3d11layer::Hooks().traceCalls = false;
		// One batch, one merged draw of both rectangles; the two rings written without discarding behind the
		// frames before (the constant buffers are the other maps, each with discard).
		std::string all;
		for (const std::string& line : Traced())
		{
			all += line + "\n";
		}
		EXPECT_EQ(CountTraced("DrawIndexed 12 "), 1u) << all;
		EXPECT_EQ(CountTraced("Map 0 5 0"), 2u) << all;
		const uint32 vertices = Renderer2D().getGPUBatch().vertexBufferWritePos();
		const uint32 indices = Renderer2D().getGPUBatch().indexBufferWritePos();
		EXPECT_EQ(CountTraced("DrawIndexed 12 " + std::to_string(indices - 12) + " " + std::to_string(vertices - 8)), 1u)
			<< all;

		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 50, 200, 100 }, Red));
		EXPECT_TRUE(RegionIs(frame, Rect{ 400, 50, 100, 100 }, Color{ 0, 0, 255 }));
		EXPECT_EQ(At(frame, 100, 49), (Color{ 0, 0, 0 }));
		EXPECT_EQ(At(frame, 99, 50), (Color{ 0, 0, 0 }));
		EXPECT_EQ(At(frame, 300, 50), (Color{ 0, 0, 0 }));
		EXPECT_EQ(At(frame, 100, 150), (Color{ 0, 0, 0 }));

		// The next frame lands behind the last one without discarding.
		RectF{ 0, 0, 10, 10 }.draw(Palette::White);
		static_cast<void>(Engine().captureFrame());
		EXPECT_EQ(Renderer2D().getGPUBatch().vertexBufferWritePos(), (vertices + 4));
	}

	TEST_F(D3D11Renderer2D, ColourMultiplyAddAndTextures)
	{
		Renderer2D().setColorMul(Float4{ 0.5f, 0.5f, 0.5f, 1.0f });
		RectF{ 0, 0, 100, 100 }.draw(Palette::White);
		Renderer2D().setColorMul(Float4{ 1.0f, 1.0f, 1.0f, 1.0f });
		Renderer2D().setColorAdd(Float4{ 0.2f, 0.0f, 0.0f, 0.0f });
		RectF{ 200, 0, 100, 100 }.draw(ColorF{ 0.5 });
		Renderer2D().setColorAdd(Float4{ 0.0f, 0.0f, 0.0f, 0.0f });
		const Texture grey{ Image{ 4, 4, Color{ 128, 128, 128 } } };
		grey.resized(100).draw(0, 200);
		Renderer2D().setColorAdd(Float4{ 0.0f, 0.0f, 0.25f, 0.0f });
		grey.resized(100).draw(200, 200);
		Renderer2D().setColorAdd(Float4{ 0.0f, 0.0f, 0.0f, 0.0f });
		RectF{ 400, 200, 100, 100 }.draw(ColorF{ 0.5 });

		const Image frame = Engine().captureFrame();
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 100, 100 }, Color{ 128, 128, 128 }, 1));
		EXPECT_TRUE(RegionIs(frame, Rect{ 200, 0, 100, 100 }, Color{ 179, 128, 128 }, 1)) << "red +51";
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 200, 100, 100 }, Color{ 128, 128, 128 }, 1)) << "texture";
		EXPECT_TRUE(RegionIs(frame, Rect{ 200, 200, 100, 100 }, Color{ 128, 128, 192 }, 1)) << "texture, blue +64";
		EXPECT_TRUE(RegionIs(frame, Rect{ 400, 200, 100, 100 }, Color{ 128, 128, 128 }, 1)) << "shape after";
	}

	TEST_F(D3D11Renderer2D, LinesCirclesAndAFrameAcrossTwoBatches)
	{
		Line{ 100, 100, 200, 100 }.draw(LineStyle::SquareCap, 4, Palette::White);
		Circle{ 400, 300, 50 }.draw(Palette::White);
		// 17,500 one-pixel rectangles: 70,000 vertices, past the 65,535 of one batch.
		constexpr int32 Count = 17500;
		for (int32 i = 0; i < Count; ++i)
		{
			const ColorF color = ((i < 8000) ? ColorF{ 1.0, 0.0, 0.0 } : ColorF{ 0.0, 0.0, 1.0 });
			RectF{ double(i % 800), double(500 + (i / 800)), 1, 1 }.draw(color);
		}
		EXPECT_EQ(Renderer2D().getBatch().batches().size(), 2u);
		Trace();
		const Image frame = Engine().captureFrame();
		d3d11layer::Hooks().traceCalls = false;
		// Batch 1 does not fit behind batch 0 in the ring: it starts at 0 again.
		EXPECT_GE(CountTraced("Map 0 4 0"), 2u) << "WRITE_DISCARD";

		EXPECT_TRUE(RegionIs(frame, Rect{ 98, 98, 104, 4 }, Color{ 255, 255, 255 }, 1)) << "the line and its caps";
		EXPECT_EQ(At(frame, 97, 100), (Color{ 0, 0, 0 }));
		EXPECT_EQ(At(frame, 202, 100), (Color{ 0, 0, 0 }));
		EXPECT_EQ(At(frame, 400, 300), (Color{ 255, 255, 255 })) << "the circle's centre";
		EXPECT_EQ(At(frame, 400, 248), (Color{ 0, 0, 0 })) << "outside its radius";
		double coverage = 0.0;
		for (int32 y = 240; y < 360; ++y)
		{
			for (int32 x = 340; x < 460; ++x)
			{
				coverage += (At(frame, x, y).r / 255.0);
			}
		}
		const double area = (3.14159265358979 * 50 * 50);
		EXPECT_NEAR(coverage, area, area * 0.01);
		EXPECT_EQ(At(frame, 0, 500), Red) << "batch 0";
		EXPECT_EQ(At(frame, 7999 % 800, 500 + 7999 / 800), Red);
		EXPECT_EQ(At(frame, 8000 % 800, 500 + 8000 / 800), (Color{ 0, 0, 255 }));
		EXPECT_EQ(At(frame, (Count - 1) % 800, 500 + (Count - 1) / 800), (Color{ 0, 0, 255 })) << "batch 1";
		EXPECT_EQ(At(frame, Count % 800, 500 + Count / 800), (Color{ 0, 0, 0 }));
	}

	TEST_F(D3D11Renderer2D, AnUnknownTargetDrawsToTheSceneAndUserBuffersUploadOnlyWhatTheyHold)
	{
		// A released target: one fail line, the scene drawn to instead, and the frame goes on.
		const RenderTexture gone{ Point{ 16, 16 }, ColorF{ 0, 0, 0, 1 } };
		Engine().texture().release(gone.id());
		Renderer2D().setRenderTarget(gone);
		RectF{ 100, 100, 50, 50 }.draw(Palette::White);
		Renderer2D().setRenderTarget(none);
		RectF{ 200, 100, 50, 50 }.draw(Red);
		Image frame = Engine().captureFrame();
		EXPECT_TRUE(log.contains(LogSeverity::Fail,
			U"A render target the texture pool does not hold: the scene buffer is drawn to instead"));
		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 100, 50, 50 }, Color{ 255, 255, 255 }));
		EXPECT_TRUE(RegionIs(frame, Rect{ 200, 100, 50, 50 }, Red));

		// The same frame with a user buffer of count 0, of count 1, and of more vectors than the buffer holds.
		ConstantBuffer<Float4> user;
		const Float4 data[4] = { Float4{ 1, 2, 3, 4 }, Float4{ 5, 6, 7, 8 }, Float4{}, Float4{} };
		const auto frameMaps = [&](const uint32 count, const bool withBuffer) {
			RectF{ 0, 0, 10, 10 }.draw(Palette::White);
			if (withBuffer)
			{
				Renderer2D().setConstantBuffer(ShaderStage::Pixel, 5, user.base()._detail(), data, count);
			}
			RectF{ 20, 0, 10, 10 }.draw(Palette::White);
			Trace();
			Renderer2D().flush();
			d3d11layer::Hooks().traceCalls = false;
			const size_t maps = CountTraced("Map ");
			Engine().endFrame();
			return maps;
		};
		static_cast<void>(frameMaps(0, false));
		const size_t plain = frameMaps(0, false);
		EXPECT_EQ(frameMaps(0, true), plain) << "a count of 0 uploads nothing";
		EXPECT_EQ(CountTraced("PSSetConstantBuffers 5"), 0u) << "and binds nothing";
		EXPECT_EQ(frameMaps(1, true), (plain + 1));
		EXPECT_EQ(CountTraced("PSSetConstantBuffers 5"), 1u);
		EXPECT_EQ(frameMaps(4, true), (plain + 1)) << "four vectors into a buffer of one: its own 16 bytes";
		// The frames after it draw.
		RectF{ 0, 0, 10, 10 }.draw(Palette::White);
		frame = Engine().captureFrame();
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 10, 10 }, Color{ 255, 255, 255 }));
	}

	TEST_F(D3D11Renderer2D, TargetsUnbindTheirInputsFirstAndADrawWithoutBuffersRebindsThemAfter)
	{
		const RenderTexture rt{ Point{ 64, 64 }, ColorF{ 0, 0, 0, 1 } };
		const auto record = [&](const bool nullDraw) {
			RectF{ 0, 0, 10, 10 }.draw(Palette::White);
			Renderer2D().setRenderTarget(rt);
			RectF{ 0, 0, 10, 10 }.draw(Palette::White);
			Renderer2D().setRenderTarget(none);
			if (nullDraw)
			{
				// Three vertices from no buffer, the full-screen triangle's way.
				Renderer2D().addNullVertices(3);
			}
			RectF{ 20, 0, 10, 10 }.draw(Palette::White);
		};
		record(false);
		Renderer2D().flush();
		const Renderer2DStat without = Renderer2D().getStat();
		Engine().endFrame();
		record(true);
		Trace();
		Renderer2D().flush();
		d3d11layer::Hooks().traceCalls = false;
		EXPECT_EQ(Renderer2D().getStat().drawCalls, (without.drawCalls + 1)) << "one draw";
		EXPECT_EQ(Renderer2D().getStat().triangleCount, (without.triangleCount + 1)) << "one triangle";
		std::string all;
		for (const std::string& line : Traced())
		{
			all += line + "\n";
		}
		const auto at = [&](const std::string& prefix, const size_t from = 0) {
			for (size_t i = from; i < Traced().size(); ++i)
			{
				if (Traced()[i].rfind(prefix, 0) == 0)
				{
					return i;
				}
			}
			return Traced().size();
		};
		const size_t pixelInputs = at("PSSetShaderResources 0 3");
		const size_t vertexInputs = at("VSSetShaderResources 0 1", pixelInputs);
		const size_t target = at("OMSetRenderTargets", vertexInputs);
		ASSERT_LT(target, Traced().size()) << all;
		EXPECT_LT(pixelInputs, vertexInputs) << all;
		const size_t nullDraw = at("Draw 3 0");
		ASSERT_LT(nullDraw, Traced().size()) << all;
		EXPECT_EQ(at("IASetVertexBuffers 0 0", 0) < nullDraw, true) << "the buffers let go before it\n" << all;
		const size_t rebound = at("IASetVertexBuffers 0 1", nullDraw);
		const size_t nextDraw = at("DrawIndexed", nullDraw);
		EXPECT_LT(rebound, nextDraw) << "bound again before the next indexed draw\n" << all;
		EXPECT_LT(nextDraw, Traced().size()) << all;
		Engine().endFrame();
	}

	TEST_F(D3D11Renderer2D, TwoFlushesInOneFrameKeepBothDraws)
	{
		RectF{ 100, 100, 50, 50 }.draw(Red);
		Renderer2D().flush();
		RectF{ 300, 100, 50, 50 }.draw(Color{ 0, 0, 255 });
		const Image frame = Engine().captureFrame();
		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 100, 50, 50 }, Red));
		EXPECT_TRUE(RegionIs(frame, Rect{ 300, 100, 50, 50 }, Color{ 0, 0, 255 }));
	}
}
