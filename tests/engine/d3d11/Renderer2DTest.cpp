// The Direct3D 11 2D renderer on the in-process engine: the projection it uploads, the batch rings and how they
// map, and shapes read back from the scene.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "D3D11Fixture.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/d3d11/CRenderer2D_D3D11.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedQuad.hpp"

namespace vlk::test
{
	namespace
	{
		constexpr Color Red{ 255, 0, 0, 255 };

		class D3D11Renderer2D : public D3D11FrameTest
		{
		protected:
			D3D11Renderer2D() : D3D11FrameTest{ BackgroundColor } {}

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

			/// An engine shader file as a shader of its own, for the custom slots.
			[[nodiscard]] static PixelShader EnginePS(const StringView path)
			{
				return PixelShader{ detail::AssetIDTag{}, Engine().shader().createPSFromFile(path, U"PS", {}) };
			}

			[[nodiscard]] static VertexShader EngineVS(const StringView path)
			{
				return VertexShader{ detail::AssetIDTag{}, Engine().shader().createVSFromFile(path, U"VS", {}) };
			}

			/// The RGBA bytes of a `size` square target, cleared to transparent black, after one quad over all of it
			/// without blending: texture coordinates from `uv0` (top left) to `uv1` (bottom right), one colour, the
			/// pixel shader `ps` (the standard one when none) and, with a texture, as textured vertices.
			[[nodiscard]] static std::vector<uint8> QuadInto(const int32 size, const Float2& uv0, const Float2& uv1,
				const Float4& color, const Optional<PixelShader>& ps, const Optional<Texture>& texture = none)
			{
				const RenderTexture target{ Point{ size, size }, ColorF{ 0, 0, 0, 0 } };
				CRenderer2D_D3D11& r = Renderer2D();
				const BlendState blend = r.getBlendState();
				r.setRenderTarget(target);
				r.setViewport(Rect{ 0, 0, size, size });
				r.setBlendState(BlendState::NoBlend);
				r.setCustomPS(ps);
				const float s = float(size);
				const Vertex2D vertices[4] = { { Float2{ 0, 0 }, uv0, color }, { Float2{ s, 0 }, Float2{ uv1.x, uv0.y }, color },
					{ Float2{ s, s }, uv1, color }, { Float2{ 0, s }, Float2{ uv0.x, uv1.y }, color } };
				const TriangleIndex triangles[2] = { TriangleIndex{ 0, 1, 2 }, TriangleIndex{ 0, 2, 3 } };
				if (texture)
				{
					r.addTexturedVertices(*texture, vertices, 4, triangles, 2);
				}
				else
				{
					r.addVertices(vertices, 4, triangles, 2);
				}
				r.setCustomPS(none);
				r.setBlendState(blend);
				r.setRenderTarget(none);
				r.setViewport(none);
				r.flush();
				return ReadTexture(target.id());
			}

			/// The four channels of pixel (x, y) of a square target's bytes.
			[[nodiscard]] static Color TexelOf(const std::vector<uint8>& bytes, const int32 size, const int32 x, const int32 y)
			{
				const size_t at = ((size_t(y) * size_t(size)) + size_t(x)) * 4;
				return Color{ bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3] };
			}

			/// The share of columns [x0, x1) of row y whose red is at least half.
			[[nodiscard]] static double LitShare(const Image& image, const int32 y, const int32 x0, const int32 x1)
			{
				int32 lit = 0;
				for (int32 x = x0; x < x1; ++x)
				{
					lit += ((At(image, x, y).r >= 128) ? 1 : 0);
				}
				return (double(lit) / double(x1 - x0));
			}

			/// The traced lines, one per row, for failure messages.
			[[nodiscard]] static std::string AllTraced()
			{
				std::string all;
				for (const std::string& line : Traced())
				{
					all += line + "\n";
				}
				return all;
			}
		};
	}

	// First in the suite, which runs in a process of its own: the batch's arrays have their starting sizes.
	TEST_F(D3D11Renderer2D, TheCPUArraysGrowByDoublingAndKeepTheirSize)
	{
		EXPECT_EQ(Renderer2D().getBatch().vertexArraySize(), 4096u);
		EXPECT_EQ(Renderer2D().getBatch().indexArraySize(), 32768u);
		// 1,250 rectangles: 5,000 vertices and 7,500 indices.
		for (int32 i = 0; i < 1250; ++i)
		{
			RectF{ double(i % 50) * 2, double(i / 50) * 2, 2, 2 }.draw(Red);
		}
		EXPECT_EQ(Renderer2D().getBatch().vertexArraySize(), 8192u);
		EXPECT_EQ(Renderer2D().getBatch().indexArraySize(), 32768u);
		const Image frame = Engine().captureFrame();
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 100, 50 }, Red));
		RectF{ 0, 0, 2, 2 }.draw(Red);
		static_cast<void>(Engine().captureFrame());
		EXPECT_EQ(Renderer2D().getBatch().vertexArraySize(), 8192u) << "the arrays never shrink";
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
		d3d11layer::Diagnostics().traceCalls = false;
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

	TEST_F(D3D11Renderer2D, AnOpaqueShapeIsWrittenWithoutBlendingAndKeepsTheTargetsAlpha)
	{
		// Under the default alpha blend an opaque shape is drawn with blending off and alpha masked: the colour is
		// its own and the target keeps its alpha, as blending would give; a half-transparent one still blends.
		const RenderTexture opaqueTarget{ Point{ 64, 64 }, ColorF{ 0.0, 0.0, 1.0, 0.5 } };
		const RenderTexture blendTarget{ Point{ 64, 64 }, ColorF{ 0.0, 0.0, 1.0, 0.5 } };
		CRenderer2D_D3D11& r = Renderer2D();
		r.setViewport(Rect{ 0, 0, 64, 64 });
		Trace();
		r.setRenderTarget(opaqueTarget);
		RectF{ 0, 0, 64, 64 }.draw(ColorF{ 1.0, 0.0, 0.0, 1.0 });
		r.setRenderTarget(blendTarget);
		RectF{ 0, 0, 64, 64 }.draw(ColorF{ 1.0, 0.0, 0.0, 0.5 });
		r.setRenderTarget(opaqueTarget);
		RectF{ 0, 0, 64, 64 }.draw(ColorF{ 1.0, 0.0, 0.0, 1.0 });
		r.setRenderTarget(none);
		r.setViewport(none);
		r.flush();
		d3d11layer::Diagnostics().traceCalls = false;
		EXPECT_EQ(TexelOf(ReadTexture(opaqueTarget.id()), 64, 8, 8), (Color{ 255, 0, 0, 128 }));
		const Color blended = TexelOf(ReadTexture(blendTarget.id()), 64, 8, 8);
		EXPECT_NEAR(blended.r, 128, 1);
		EXPECT_NEAR(blended.b, 128, 1);
		EXPECT_EQ(blended.a, 128);
		// Equal states make no call, so one state for all three draws would make at most one: opaque, blended
		// and opaque again make at least two.
		EXPECT_GE(CountTraced("OMSetBlendState"), 2u) << AllTraced();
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
		d3d11layer::Diagnostics().traceCalls = false;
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
			d3d11layer::Diagnostics().traceCalls = false;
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
		// Inputs of both stages bound before the target: only a bound input needs letting go.
		const Texture white{ Image{ 4, 4, Color{ 255, 255, 255 } } };
		const auto record = [&](const bool nullDraw) {
			Renderer2D().setVSTexture(0, white);
			white.resized(10).draw(0, 0);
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
		d3d11layer::Diagnostics().traceCalls = false;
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

		// With no input bound (a frame of shapes let go of the texture), the change of target makes no call for them.
		RectF{ 0, 0, 10, 10 }.draw(Palette::White);
		Renderer2D().flush();
		Engine().endFrame();
		RectF{ 0, 0, 10, 10 }.draw(Palette::White);
		Renderer2D().setRenderTarget(rt);
		RectF{ 0, 0, 10, 10 }.draw(Palette::White);
		Renderer2D().setRenderTarget(none);
		Trace();
		Renderer2D().flush();
		d3d11layer::Diagnostics().traceCalls = false;
		EXPECT_EQ(CountTraced("OMSetRenderTargets"), 2u) << "the target, then the scene (still bound from the last frame)\n"
														<< AllTraced();
		EXPECT_EQ(CountTraced("PSSetShaderResources"), 0u) << AllTraced();
		EXPECT_EQ(CountTraced("VSSetShaderResources"), 0u) << AllTraced();
		Engine().endFrame();
	}

	TEST_F(D3D11Renderer2D, ATextureUnboundByATargetChangeIsBoundAgainForItsNextDraw)
	{
		// A change of target lets go of the pixel inputs; the recorder records no new texture command for a texture
		// it still holds, so the executor must bind it again itself, in this frame and in the next ones.
		const Texture green{ Image{ 4, 4, Color{ 0, 255, 0 } } };
		const RenderTexture rt{ Point{ 64, 64 }, ColorF{ 0, 0, 0, 1 } };
		for (int frameNumber = 0; frameNumber < 2; ++frameNumber)
		{
			green.resized(50).draw(0, 0);
			Renderer2D().setRenderTarget(rt);
			green.resized(32).draw(0, 0);
			Renderer2D().setRenderTarget(none);
			green.resized(50).draw(100, 0);
			rt.draw(200, 0);
			green.resized(50).draw(300, 0);
			const Image frame = Engine().captureFrame();
			EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 50, 50 }, Color{ 0, 255, 0 })) << "before the target, " << frameNumber;
			EXPECT_TRUE(RegionIs(frame, Rect{ 100, 0, 50, 50 }, Color{ 0, 255, 0 })) << "after it, " << frameNumber;
			EXPECT_TRUE(RegionIs(frame, Rect{ 200, 0, 32, 32 }, Color{ 0, 255, 0 })) << "inside it, " << frameNumber;
			EXPECT_TRUE(RegionIs(frame, Rect{ 232, 32, 32, 32 }, Color{ 0, 0, 0 })) << "its clear colour, " << frameNumber;
			EXPECT_TRUE(RegionIs(frame, Rect{ 300, 0, 50, 50 }, Color{ 0, 255, 0 })) << "after the target's texture, "
																						<< frameNumber;
		}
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

	TEST_F(D3D11Renderer2D, ABuilderResultOfZeroRecordsNothingAndTheNextDrawStillMerges)
	{
		const Float4 white[2] = { Float4{ 1, 1, 1, 1 }, Float4{ 1, 1, 1, 1 } };
		const Texture texture{ Image{ 4, 4, Color{ 0, 255, 0 } } };
		// The frame without them, traced, with the ring positions of its draw left out.
		const auto frameTrace = [&] {
			std::vector<std::string> lines;
			for (const std::string& line : Traced())
			{
				lines.push_back((line.rfind("DrawIndexed ", 0) == 0) ? line.substr(0, line.find(' ', 12)) : line);
			}
			return lines;
		};
		// Both traced frames follow a captured frame, so that what stays bound from one frame to the next is alike.
		static_cast<void>(Engine().captureFrame());
		RectF{ 100, 100, 50, 50 }.draw(Red);
		RectF{ 300, 100, 50, 50 }.draw(Red);
		Trace();
		static_cast<void>(Engine().captureFrame());
		d3d11layer::Diagnostics().traceCalls = false;
		const std::vector<std::string> plain = frameTrace();

		RectF{ 100, 100, 50, 50 }.draw(Red);
		const size_t commands = Renderer2D().getCommandRecorder().getCommands().size();
		// Shapes of other shaders and a texture that build nothing: a line of thickness 0, a pie of angle 0, a
		// textured rectangle with a NaN edge.
		Renderer2D().addLine(LineStyle::SquareDot, Float2{ 0, 0 }, Float2{ 100, 0 }, 0.0f, white);
		Renderer2D().addCirclePie(Float2{ 300, 300 }, 50, 0, 0, Float4{ 1, 1, 1, 1 }, Float4{ 1, 1, 1, 1 });
		Renderer2D().addTexturedRect(texture, FloatRect{ 10, 10, std::numeric_limits<float>::quiet_NaN(), 60 },
			FloatRect{ 0, 0, 1, 1 }, Float4{ 1, 1, 1, 1 });
		EXPECT_EQ(Renderer2D().getCommandRecorder().getCommands().size(), commands);
		RectF{ 300, 100, 50, 50 }.draw(Red);
		Trace();
		const Image frame = Engine().captureFrame();
		d3d11layer::Diagnostics().traceCalls = false;
		EXPECT_EQ(CountTraced("DrawIndexed "), 1u) << AllTraced();
		EXPECT_EQ(CountTraced("DrawIndexed 12 "), 1u) << "both rectangles in one draw\n" << AllTraced();
		EXPECT_EQ(frameTrace(), plain) << "the same calls as without them\n" << AllTraced();
		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 100, 50, 50 }, Red));
		EXPECT_TRUE(RegionIs(frame, Rect{ 300, 100, 50, 50 }, Red));
		EXPECT_TRUE(RegionIs(frame, Rect{ 250, 250, 100, 100 }, Color{ 0, 0, 0 })) << "no pie";
	}

	TEST_F(D3D11Renderer2D, LineStylesPickTheirPixelShaderAndAKeptCustomOneWins)
	{
		const Float4 white[2] = { Float4{ 1, 1, 1, 1 }, Float4{ 1, 1, 1, 1 } };
		const auto line = [&](const LineStyle& style, const float y) {
			Renderer2D().addLine(style, Float2{ 100, y }, Float2{ 700, y }, 8.0f, white);
		};
		line(LineStyle::SquareDot, 100);
		line(LineStyle::RoundDot, 150);
		line(LineStyle::SquareCap, 200);
		line(LineStyle::Uncapped, 250);
		// The shape shader kept as the custom one: the dotted styles draw solid.
		const PixelShader shape = EnginePS(U"/engine/shader/d3d11/shape.ps");
		ASSERT_NE(shape.id(), 0u);
		Renderer2D().setCustomPS(shape);
		line(LineStyle::SquareDot, 400);
		line(LineStyle::RoundDot, 450);
		Renderer2D().setCustomPS(none);
		const Image frame = Engine().captureFrame();

		// Along the middle of each line, at half alpha: a square dot is 2 of its period's 3 thicknesses less its
		// soft edges of 1/8 (half alpha 1/16 in from each end), 1.875 / 3; a round dot half of its period of 2,
		// less the soft edge, which is one pixel's change of the distance (about 0.27 here): |1 - t| below
		// sqrt((0.5 - 0.27 / 2) / 2) = 0.43; the solid styles everything.
		EXPECT_NEAR(LitShare(frame, 100, 150, 650), 0.625, 0.02) << "square dots";
		EXPECT_NEAR(LitShare(frame, 150, 150, 650), 0.43, 0.03) << "round dots";
		EXPECT_EQ(LitShare(frame, 200, 150, 650), 1.0);
		EXPECT_EQ(LitShare(frame, 250, 150, 650), 1.0);
		EXPECT_EQ(LitShare(frame, 400, 150, 650), 1.0) << "square dots through the custom shader";
		EXPECT_EQ(LitShare(frame, 450, 150, 650), 1.0) << "round dots through the custom shader";
		// Round dots are round: the edge row of a dot is lit for less of its width than its middle row.
		EXPECT_LT(LitShare(frame, 147, 150, 650), LitShare(frame, 150, 150, 650));
		EXPECT_NEAR(LitShare(frame, 97, 150, 650), LitShare(frame, 100, 150, 650), 0.01) << "square dots are square";
	}

	TEST_F(D3D11Renderer2D, ACustomPixelShaderStillGetsItsTextureInSlotZero)
	{
		// A half-transparent green texture; the full-screen triangle's pixel shader samples slot 0 and writes an
		// opaque pixel, where the standard texture shader blends half of it.
		const Texture green{ Image{ 4, 4, Color{ 0, 255, 0, 128 } } };
		const PixelShader opaque = EnginePS(U"/engine/shader/d3d11/fullscreen_triangle.ps");
		ASSERT_NE(opaque.id(), 0u);
		green.resized(100).draw(100, 100);
		Renderer2D().setCustomPS(opaque);
		green.resized(100).draw(300, 100);
		Renderer2D().setCustomPS(none);
		Trace();
		const Image frame = Engine().captureFrame();
		d3d11layer::Diagnostics().traceCalls = false;
		EXPECT_TRUE(RegionIs(frame, Rect{ 110, 110, 80, 80 }, Color{ 0, 128, 0 }, 1)) << "blended";
		EXPECT_TRUE(RegionIs(frame, Rect{ 310, 110, 80, 80 }, Color{ 0, 255, 0 })) << "the texture, opaque";
		EXPECT_GE(CountTraced("PSSetShaderResources 0 1"), 1u) << AllTraced();
	}

	TEST_F(D3D11Renderer2D, ShaderFormulasOfTheDotsTheTextureAndTheFullScreenTriangle)
	{
		const Float4 white{ 1, 1, 1, 1 };
		// Square dots with a soft edge 0.2 wide: the alpha factor along a dot and its gap.
		const PixelShader squareDot = EnginePS(U"/engine/shader/d3d11/square_dot.ps");
		ASSERT_NE(squareDot.id(), 0u);
		struct SquareDotCase
		{
			float u;
			int alpha;
		};
		for (const SquareDotCase& c : { SquareDotCase{ 1.0f, 255 }, SquareDotCase{ 1.9f, 128 }, SquareDotCase{ 2.9f, 0 },
				 SquareDotCase{ 0.0f, 0 } })
		{
			const Color texel = TexelOf(QuadInto(4, Float2{ c.u, 0.2f }, Float2{ c.u, 0.2f }, white, squareDot), 4, 1, 1);
			EXPECT_NEAR(texel.a, c.alpha, 1) << "uv.x " << c.u;
			EXPECT_EQ(texel.r, 255) << "the colour is kept";
		}

		// Round dots: full at a dot's centre (uv (1, 0)), nothing at uv.x 0, with the small screen derivatives of
		// a pattern spread over 64 pixels.
		const PixelShader roundDot = EnginePS(U"/engine/shader/d3d11/round_dot.ps");
		ASSERT_NE(roundDot.id(), 0u);
		const Color centre = TexelOf(QuadInto(64, Float2{ 0.9f, -0.1f }, Float2{ 1.1f, 0.1f }, white, roundDot), 64, 32, 32);
		EXPECT_EQ(centre.a, 255);
		const Color between = TexelOf(QuadInto(64, Float2{ -0.1f, -0.1f }, Float2{ 0.1f, 0.1f }, white, roundDot), 64, 32, 32);
		EXPECT_EQ(between.a, 0);

		// The texture shader adds g_colorAdd after the multiply: 0.502 × 0.5 + 0.2 in red.
		const Texture grey{ Image{ 4, 4, Color{ 128, 128, 128 } } };
		Renderer2D().setColorAdd(Float4{ 0.2f, 0.0f, 0.0f, 0.0f });
		const Color added = TexelOf(QuadInto(4, Float2{ 0, 0 }, Float2{ 1, 1 }, Float4{ 0.5f, 1, 1, 1 }, none, grey), 4, 1, 1);
		Renderer2D().setColorAdd(Float4{ 0.0f, 0.0f, 0.0f, 0.0f });
		EXPECT_NEAR(added.r, 115, 1);
		EXPECT_NEAR(added.g, 128, 1);
		EXPECT_NEAR(added.b, 128, 1);
		EXPECT_EQ(added.a, 255);

		// A half-transparent source through the full-screen triangle's pair comes out opaque, its colour kept;
		// through the texture shader its alpha stays.
		const Texture source{ Image{ 4, 4, Color{ 200, 100, 50, 128 } } };
		const VertexShader triangleVS = EngineVS(U"/engine/shader/d3d11/fullscreen_triangle.vs");
		const PixelShader trianglePS = EnginePS(U"/engine/shader/d3d11/fullscreen_triangle.ps");
		ASSERT_NE(triangleVS.id(), 0u);
		ASSERT_NE(trianglePS.id(), 0u);
		const RenderTexture target{ Point{ 8, 8 }, ColorF{ 0, 0, 0, 0 } };
		CRenderer2D_D3D11& r = Renderer2D();
		const BlendState blend = r.getBlendState();
		r.setRenderTarget(target);
		r.setViewport(Rect{ 0, 0, 8, 8 });
		r.setBlendState(BlendState::NoBlend);
		r.setCustomVS(triangleVS);
		r.setCustomPS(trianglePS);
		r.setPSTexture(0, source);
		r.addNullVertices(3);
		r.setPSTexture(0, none);
		r.setCustomVS(none);
		r.setCustomPS(none);
		r.setBlendState(blend);
		r.setRenderTarget(none);
		r.setViewport(none);
		r.flush();
		const std::vector<uint8> copied = ReadTexture(target.id());
		for (const Point& p : { Point{ 0, 0 }, Point{ 7, 0 }, Point{ 3, 4 }, Point{ 7, 7 } })
		{
			EXPECT_EQ(TexelOf(copied, 8, p.x, p.y), (Color{ 200, 100, 50, 255 })) << p.x << ", " << p.y;
		}
		const Color kept = TexelOf(QuadInto(4, Float2{ 0, 0 }, Float2{ 1, 1 }, white, none, source), 4, 1, 1);
		EXPECT_EQ(kept, (Color{ 200, 100, 50, 128 }));
	}

	TEST_F(D3D11Renderer2D, SixtyFiveThousandFiveHundredThirtyFiveVerticesFillABatchAndOneMoreStartsTheNext)
	{
		// One shape of 65,535 vertices (a red rectangle in its first four), then a blue one of four.
		std::vector<Vertex2D> vertices(65535, Vertex2D{ Float2{ 100, 100 }, Float2{ 0, 0 }, Float4{ 1, 0, 0, 1 } });
		vertices[1].pos = Float2{ 200, 100 };
		vertices[2].pos = Float2{ 200, 150 };
		vertices[3].pos = Float2{ 100, 150 };
		const TriangleIndex triangles[2] = { TriangleIndex{ 0, 1, 2 }, TriangleIndex{ 0, 2, 3 } };
		Renderer2D().addVertices(vertices.data(), vertices.size(), triangles, 2);
		EXPECT_EQ(Renderer2D().getBatch().batches().size(), 1u) << "65,535 fit";
		const Vertex2D blue[4] = { { Float2{ 300, 100 }, Float2{}, Float4{ 0, 0, 1, 1 } },
			{ Float2{ 400, 100 }, Float2{}, Float4{ 0, 0, 1, 1 } }, { Float2{ 400, 150 }, Float2{}, Float4{ 0, 0, 1, 1 } },
			{ Float2{ 300, 150 }, Float2{}, Float4{ 0, 0, 1, 1 } } };
		Renderer2D().addVertices(blue, 4, triangles, 2);
		ASSERT_EQ(Renderer2D().getBatch().batches().size(), 2u);
		EXPECT_EQ(Renderer2D().getBatch().batches()[0].vertexCount, 65535u);
		const auto next = Renderer2D().getBatch().batch(1);
		ASSERT_EQ(next.indexCount, 6u);
		EXPECT_EQ(next.indices[0], 0u) << "the next batch counts its indices from 0";
		EXPECT_EQ(next.indices[2], 2u);
		const auto& commands = Renderer2D().getCommandRecorder().getCommands();
		const auto upload = std::find(commands.begin(), commands.end(), Renderer2DCommand{ Renderer2DCommandType::UpdateBuffers, 1 });
		ASSERT_NE(upload, commands.end());

		Trace();
		const Image frame = Engine().captureFrame();
		d3d11layer::Diagnostics().traceCalls = false;
		// Neither batch fits behind another in the ring of 65,535: both start at vertex 0.
		EXPECT_EQ(CountTraced("DrawIndexed 6 "), 2u) << AllTraced();
		std::vector<std::string> draws;
		std::copy_if(Traced().begin(), Traced().end(), std::back_inserter(draws),
			[](const std::string& line) { return line.rfind("DrawIndexed 6 ", 0) == 0; });
		ASSERT_EQ(draws.size(), 2u);
		EXPECT_EQ(draws[1].substr(draws[1].rfind(' ')), " 0") << draws[1];
		EXPECT_EQ(Renderer2D().getGPUBatch().vertexBufferWritePos(), 4u);
		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 100, 100, 50 }, Red));
		EXPECT_TRUE(RegionIs(frame, Rect{ 300, 100, 100, 50 }, Color{ 0, 0, 255 }));
	}

	TEST_F(D3D11Renderer2D, AQuarterMillionIndicesFillABatchAndTheNextTriangleStartsAnother)
	{
		// Five shapes of one red triangle repeated: 87,381 triangles, 262,143 of the batch's 262,144 indices.
		const Vertex2D red[3] = { { Float2{ 100, 100 }, Float2{}, Float4{ 1, 0, 0, 1 } },
			{ Float2{ 200, 100 }, Float2{}, Float4{ 1, 0, 0, 1 } }, { Float2{ 100, 200 }, Float2{}, Float4{ 1, 0, 0, 1 } } };
		const std::vector<TriangleIndex> many(21845, TriangleIndex{ 0, 1, 2 });
		for (int i = 0; i < 4; ++i)
		{
			Renderer2D().addVertices(red, 3, many.data(), many.size());
		}
		Renderer2D().addVertices(red, 3, many.data(), 1);
		EXPECT_EQ(Renderer2D().getBatch().batches().size(), 1u);
		EXPECT_EQ(Renderer2D().getBatch().batches()[0].indexCount, 262143u);
		const Vertex2D blue[3] = { { Float2{ 300, 100 }, Float2{}, Float4{ 0, 0, 1, 1 } },
			{ Float2{ 400, 100 }, Float2{}, Float4{ 0, 0, 1, 1 } }, { Float2{ 300, 200 }, Float2{}, Float4{ 0, 0, 1, 1 } } };
		Renderer2D().addVertices(blue, 3, many.data(), 1);
		ASSERT_EQ(Renderer2D().getBatch().batches().size(), 2u);
		EXPECT_EQ(Renderer2D().getBatch().batch(1).indices[0], 0u);

		Trace();
		const Image frame = Engine().captureFrame();
		d3d11layer::Diagnostics().traceCalls = false;
		EXPECT_EQ(CountTraced("DrawIndexed 262143 "), 1u) << "one merged draw";
		EXPECT_EQ(CountTraced("DrawIndexed 3 0 "), 1u) << "the index ring starts again for the next batch";
		EXPECT_EQ(Renderer2D().getGPUBatch().indexBufferWritePos(), 3u);
		EXPECT_EQ(At(frame, 120, 120), Red);
		EXPECT_EQ(At(frame, 320, 120), (Color{ 0, 0, 255 }));
		EXPECT_EQ(At(frame, 180, 180), (Color{ 0, 0, 0 })) << "outside the triangle";
	}

	TEST_F(D3D11Renderer2D, TheVertexRingAppendsBehindTheLastFrameOrStartsAgain)
	{
		// A frame that fills the ring to its end, one whose batch of `used` vertices therefore starts it again, then
		// one of 100 vertices (25 rectangles).
		const auto frames = [&](const uint32 used) {
			const TriangleIndex triangle{ 0, 1, 2 };
			for (const uint32 count : { 65535u, used })
			{
				const std::vector<Vertex2D> vertices(count, Vertex2D{ Float2{ 0, 0 }, Float2{}, Float4{ 1, 1, 1, 1 } });
				Renderer2D().addVertices(vertices.data(), vertices.size(), &triangle, 1);
				static_cast<void>(Engine().captureFrame());
			}
			EXPECT_EQ(Renderer2D().getGPUBatch().vertexBufferWritePos(), used) << "a batch past the ring's end starts at 0";
			for (int32 i = 0; i < 25; ++i)
			{
				RectF{ double(i * 10), 300, 10, 10 }.draw(Red);
			}
			Trace();
			const Image frame = Engine().captureFrame();
			d3d11layer::Diagnostics().traceCalls = false;
			EXPECT_TRUE(RegionIs(frame, Rect{ 0, 300, 250, 10 }, Red)) << used;
			return Traced();
		};
		const auto drawOf = [](const std::vector<std::string>& trace) {
			const auto it = std::find_if(trace.begin(), trace.end(),
				[](const std::string& line) { return line.rfind("DrawIndexed 150 ", 0) == 0; });
			return ((it == trace.end()) ? std::string{} : *it);
		};
		// 65,500 + 100 does not fit: discarded, base vertex 0.
		const std::string discarded = drawOf(frames(65500));
		EXPECT_EQ(discarded.substr(discarded.rfind(' ')), " 0") << discarded;
		EXPECT_EQ(Renderer2D().getGPUBatch().vertexBufferWritePos(), 100u);
		// 65,435 + 100 fits exactly: appended at 65,435.
		const std::string appended = drawOf(frames(65435));
		EXPECT_EQ(appended.substr(appended.rfind(' ')), " 65435") << appended;
		EXPECT_EQ(Renderer2D().getGPUBatch().vertexBufferWritePos(), 65535u);
	}

	TEST_F(D3D11Renderer2D, AnUnknownTextureBindsTheNullTextureWithOneFailLine)
	{
		// A texture's ID released under its handle: the yellow null texture stands in and the frame goes on.
		const Texture gone{ Image{ 4, 4, Color{ 0, 0, 255 } } };
		ASSERT_NE(gone.id(), 0u);
		Engine().texture().release(gone.id());
		gone.resized(100).draw(100, 100);
		RectF{ 300, 100, 100, 100 }.draw(Red);
		const Image frame = Engine().captureFrame();
		EXPECT_EQ(CountLog(LogSeverity::Fail, U"A texture the texture pool does not hold: the null texture is bound instead"),
			1u);
		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 100, 100, 100 }, Color{ 255, 255, 0 }));
		EXPECT_TRUE(RegionIs(frame, Rect{ 300, 100, 100, 100 }, Red));
	}

	TEST_F(D3D11Renderer2D, NonFiniteShapesSpritesAndTransformsAreDroppedNotTheFrame)
	{
		const float nan = std::numeric_limits<float>::quiet_NaN();
		const float inf = std::numeric_limits<float>::infinity();
		const Float4 white[2] = { Float4{ 1, 1, 1, 1 }, Float4{ 1, 1, 1, 1 } };
		const Texture texture{ Image{ 4, 4, Color{ 0, 255, 0 } } };
		CRenderer2D_D3D11& r = Renderer2D();
		// Coordinates: a rectangle, a line and a rotated sprite.
		r.addRect(FloatRect{ 10, 10, nan, 50 }, Float4{ 1, 1, 1, 1 });
		r.addLine(LineStyle::SquareCap, Float2{ 0, 0 }, Float2{ inf, 10 }, 4.0f, white);
		texture.rotated(nan).draw(200, 200);
		// Transforms: a scaled local one and a moved camera.
		r.setLocalTransform(Mat3x2{ nan, 0, 0, 1, 0, 0 });
		RectF{ 0, 0, 800, 600 }.draw(Palette::White);
		texture.resized(800).draw(0, 0);
		r.setLocalTransform(Mat3x2::Identity());
		r.setCameraTransform(Mat3x2{ 1, 0, 0, 1, inf, 0 });
		RectF{ 0, 0, 800, 600 }.draw(Palette::White);
		r.setCameraTransform(Mat3x2::Identity());
		EXPECT_EQ(r.getBatch().batches().front().vertexCount, 0u) << "no room was taken";
		RectF{ 300, 100, 100, 100 }.draw(Red);
		Trace();
		const Image frame = Engine().captureFrame();
		d3d11layer::Diagnostics().traceCalls = false;
		EXPECT_EQ(CountTraced("DrawIndexed "), 1u) << AllTraced();
		for (const Float4& row : r.getVSConstants().transform)
		{
			EXPECT_TRUE(std::isfinite(row.x) && std::isfinite(row.y) && std::isfinite(row.z) && std::isfinite(row.w));
		}
		EXPECT_TRUE(RegionIs(frame, Rect{ 300, 100, 100, 100 }, Red));
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 300, 100 }, Color{ 0, 0, 0 }));
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 200, 800, 400 }, Color{ 0, 0, 0 }));
	}

	TEST_F(D3D11Renderer2D, AFrameTakesFourMillionVerticesAndDropsWhatPassesThemThenTheNextStartsClean)
	{
		// 64 shapes of 65,535 vertices (one triangle off the scene each), one batch apiece: 4,194,240 vertices.
		const TriangleIndex triangles[2] = { TriangleIndex{ 0, 1, 2 }, TriangleIndex{ 0, 2, 3 } };
		const std::vector<Vertex2D> filler(65535, Vertex2D{ Float2{ -10, -10 }, Float2{}, Float4{ 1, 1, 1, 1 } });
		for (int i = 0; i < 64; ++i)
		{
			Renderer2D().addVertices(filler.data(), filler.size(), triangles, 1);
		}
		EXPECT_EQ(Renderer2D().getBatch().batches().size(), 64u);
		const auto rectangle = [](const size_t count, const Rect& r, const Float4& color) {
			std::vector<Vertex2D> vertices(count, Vertex2D{ Float2{ float(r.x), float(r.y) }, Float2{}, color });
			vertices[1].pos = Float2{ float(r.x + r.w), float(r.y) };
			vertices[2].pos = Float2{ float(r.x + r.w), float(r.y + r.h) };
			vertices[3].pos = Float2{ float(r.x), float(r.y + r.h) };
			return vertices;
		};
		// 100 more would pass the frame's 4,194,304: dropped; 64 reach it exactly.
		const std::vector<Vertex2D> dropped = rectangle(100, Rect{ 100, 100, 100, 100 }, Float4{ 0, 0, 1, 1 });
		Renderer2D().addVertices(dropped.data(), dropped.size(), triangles, 2);
		const std::vector<Vertex2D> last = rectangle(64, Rect{ 300, 100, 100, 100 }, Float4{ 0, 1, 0, 1 });
		Renderer2D().addVertices(last.data(), last.size(), triangles, 2);
		EXPECT_EQ(Renderer2D().getBatch().vertexArraySize(), 4194304u);
		Image frame = Engine().captureFrame();
		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 100, 100, 100 }, Color{ 0, 0, 0 })) << "dropped";
		EXPECT_TRUE(RegionIs(frame, Rect{ 300, 100, 100, 100 }, Color{ 0, 255, 0 }));

		RectF{ 100, 100, 100, 100 }.draw(Red);
		EXPECT_EQ(Renderer2D().getBatch().batches().size(), 1u);
		frame = Engine().captureFrame();
		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 100, 100, 100 }, Red)) << "the next frame";
	}

	TEST_F(D3D11Renderer2D, TheVertexLayoutIsAcceptedByTheShadersItFeedsAndRefusedByOneThatReadsMore)
	{
		using namespace d3d11layer;
		const D3D11_INPUT_ELEMENT_DESC elements[] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 8, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0 },
		};
		const auto accepts = [&](const StringView path) {
			const VertexShader shader = EngineVS(path);
			EXPECT_NE(shader.id(), 0u) << String{ path }.toUTF8();
			const ByteBuffer& bytecode = Engine().shader().getBytecodeVS(shader.id());
			ComPtr<ID3D11InputLayout> layout;
			return SUCCEEDED(Device()->CreateInputLayout(
				elements, UINT(std::size(elements)), bytecode.data(), bytecode.size(), layout.GetAddressOf()));
		};
		EXPECT_TRUE(accepts(U"/engine/shader/d3d11/sprite.vs"));
		EXPECT_TRUE(accepts(U"/engine/shader/d3d11/quad_warp.vs")) << "the warp reads the 2D vertex too";
		EXPECT_FALSE(accepts(U"/engine/shader/d3d11/forward3d.vs")) << "it reads a NORMAL the 2D vertex lacks";
		EXPECT_TRUE(accepts(U"/engine/shader/d3d11/fullscreen_triangle.vs"))
			<< "it reads only the vertex number, so the 2D vertex gives more than it needs";
	}
}
