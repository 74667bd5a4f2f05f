// Output merger and rasterizer details: several render targets at once, each in its own encoding, and the two line
// switches of the rasterizer state on a multisample target.
#include <GL/glew.h>
#include "ContextFixture.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		constexpr UINT TargetsSize = 16;

		/// A pixel shader of the engine's container format around `glsl`.
		[[nodiscard]] ComPtr<ID3D11PixelShader> PixelShader(ID3D11Device* device, const char* glsl)
		{
			ShaderContainer container;
			container.stage = ShaderContainer::Stage::Pixel;
			container.name = "targets";
			container.glsl = glsl;
			// The bytes live only until this function returns, so the shader has to be created
			// from them here.
			const std::vector<std::uint8_t> bytes = WriteShaderContainer(container);
			ComPtr<ID3D11PixelShader> shader;
			// A fatal assertion cannot be used in a function that returns a value. A failure is
			// only recorded here, and callers stop on a null result with ASSERT_TRUE.
			EXPECT_EQ(device->CreatePixelShader(bytes.data(), bytes.size(), nullptr, shader.GetAddressOf()), S_OK);
			return shader;
		}

		/// Grey to output 0, green to output 1.
		constexpr const char* TwoOutputs = R"(#version 410
layout(location = 0) out vec4 Target0;
layout(location = 1) out vec4 Target1;
void main()
{
	Target0 = vec4(0.5, 0.5, 0.5, 1.0);
	Target1 = vec4(0.0, 1.0, 0.0, 1.0);
}
)";

		/// Whether every pixel's `channel` is either empty or full.
		[[nodiscard]] bool OnlyEmptyOrFull(const std::vector<uint8>& pixels, const size_t channel = 0)
		{
			// Four bytes a pixel, starting at the channel's offset: channel 3 visits bytes 3, 7,
			// 11 and so on.
			for (size_t i = channel; i < pixels.size(); i += 4)
			{
				if (pixels[i] != 0 && pixels[i] != 255)
				{
					return false;
				}
			}
			// A blank image gets here as well, so a true result alone does not prove that anything
			// was drawn; the line test checks CountLit() first.
			return true;
		}

		// Counts pixels whose red is not 0. Partly covered pixels count as much as full ones, so
		// antialiasing does not lower the result.
		[[nodiscard]] size_t CountLit(const std::vector<uint8>& pixels)
		{
			size_t lit = 0;
			for (size_t i = 0; i < pixels.size(); i += 4)
			{
				lit += (pixels[i] != 0 ? 1 : 0);
			}
			return lit;
		}
	}

	// Gives each slot a different colour, so a target's content tells which shader output reached
	// it. The later steps rebind or try to rebind the slots and use the same colours to see which
	// binding is in force.
	TEST_F(D3D11LayerContext, SeveralRenderTargetsTakeTheirOwnOutputs)
	{
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = desc.Height = TargetsSize;
		desc.MipLevels = desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM_SRGB;
		desc.BindFlags = D3D11_BIND_RENDER_TARGET;
		ComPtr<ID3D11Texture2D> srgb;
		ASSERT_EQ(m_device->CreateTexture2D(&desc, nullptr, srgb.GetAddressOf()), S_OK);
		ComPtr<ID3D11Texture2D> linear = texture(TargetsSize, TargetsSize, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11Texture2D> spare = texture(TargetsSize, TargetsSize, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> srgbView = targetView(srgb.Get());
		ComPtr<ID3D11RenderTargetView> linearView = targetView(linear.Get());
		// Bound later without a partner, which leaves the linear target free to show that the old
		// binding is gone.
		ComPtr<ID3D11RenderTargetView> spareView = targetView(spare.Get());
		const float black[4] = { 0, 0, 0, 1 };
		for (ID3D11RenderTargetView* view : { srgbView.Get(), linearView.Get(), spareView.Get() })
		{
			m_context->ClearRenderTargetView(view, black);
		}

		const ByteBuffer vsCode{ StringView{ U"/engine/shader/d3d11/fullscreen_triangle.vs" } };
		ComPtr<ID3D11VertexShader> vs;
		ASSERT_EQ(m_device->CreateVertexShader(vsCode.data(), vsCode.size(), nullptr, vs.GetAddressOf()), S_OK);
		ComPtr<ID3D11PixelShader> ps = PixelShader(m_device.Get(), TwoOutputs);
		ASSERT_TRUE(ps);
		cullNone();
		// These draws do not go through drawClip(), so viewport, topology and shaders are set by
		// hand. No vertex buffer is bound: the vertex shader makes the three corners itself.
		const D3D11_VIEWPORT viewport{ 0, 0, TargetsSize, TargetsSize, 0, 1 };
		m_context->RSSetViewports(1, &viewport);
		m_context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
		m_context->VSSetShader(vs.Get(), nullptr, 0);
		m_context->PSSetShader(ps.Get(), nullptr, 0);

		// Output 0 into the sRGB target, encoded; output 1 into the linear one, as written.
		ID3D11RenderTargetView* both[] = { srgbView.Get(), linearView.Get() };
		m_context->OMSetRenderTargets(2, both, nullptr);
		m_context->Draw(3, 0);
		// 0.5 encoded is 187.5.
		const std::array<int, 4> encoded = Pixel(readBack(srgb.Get(), TargetsSize, TargetsSize), TargetsSize, 5, 5);
		for (int c = 0; c < 3; ++c)
		{
			// The tolerance admits 187 and 188, either rounding of 187.5. An unencoded 0.5 would
			// read about 128 and fail.
			EXPECT_NEAR(encoded[c], 187.5, 0.5) << c;
		}
		EXPECT_EQ(encoded[3], 255);
		EXPECT_EQ(Pixel(readBack(linear.Get(), TargetsSize, TargetsSize), TargetsSize, 5, 5),
			(std::array<int, 4>{ 0, 255, 0, 255 }));

		// An empty slot 0 drops output 0; slot 1 still takes output 1.
		m_context->ClearRenderTargetView(linearView.Get(), black);
		// The linear target was just cleared and is now unbound, so it must stay black; a draw
		// still reaching the earlier pair would turn it green.
		ID3D11RenderTargetView* second[] = { nullptr, spareView.Get() };
		m_context->OMSetRenderTargets(2, second, nullptr);
		m_context->Draw(3, 0);
		EXPECT_EQ(Pixel(readBack(spare.Get(), TargetsSize, TargetsSize), TargetsSize, 9, 2),
			(std::array<int, 4>{ 0, 255, 0, 255 }));
		EXPECT_EQ(Pixel(readBack(linear.Get(), TargetsSize, TargetsSize), TargetsSize, 9, 2),
			(std::array<int, 4>{ 0, 0, 0, 255 }));

		// Targets of different sample counts, or more than eight, are refused, and the bound pair stays.
		test::LogCapture log;
		ComPtr<ID3D11Texture2D> multisample = texture(TargetsSize, TargetsSize, 4, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> multisampleView;
		D3D11_RENDER_TARGET_VIEW_DESC viewDesc;
		viewDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		viewDesc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2DMS;
		ASSERT_EQ(m_device->CreateRenderTargetView(multisample.Get(), &viewDesc, multisampleView.GetAddressOf()), S_OK);
		// One sample against four. Were this pair bound after all, the next draw would put output
		// 0's grey into the linear target, which the last check would catch.
		ID3D11RenderTargetView* mixed[] = { linearView.Get(), multisampleView.Get() };
		m_context->OMSetRenderTargets(2, mixed, nullptr);
		EXPECT_TRUE(log.contains(LogSeverity::Fail,
			U"❌ ID3D11DeviceContext::OMSetRenderTargets(): the targets differ in their sample counts"));
		// All nine views are null, so the count alone has to cause the refusal.
		ID3D11RenderTargetView* nine[9] = {};
		m_context->OMSetRenderTargets(9, nine, nullptr);
		EXPECT_TRUE(
			log.contains(LogSeverity::Fail, U"❌ ID3D11DeviceContext::OMSetRenderTargets(): 9 render targets, above 8"));
		// Wipes the green left by the earlier draw. Green after the next draw then proves that the
		// null and spare pair is still bound after both refusals.
		m_context->ClearRenderTargetView(spareView.Get(), black);
		m_context->Draw(3, 0);
		EXPECT_EQ(Pixel(readBack(spare.Get(), TargetsSize, TargetsSize), TargetsSize, 9, 2),
			(std::array<int, 4>{ 0, 255, 0, 255 }));
		EXPECT_EQ(Pixel(readBack(linear.Get(), TargetsSize, TargetsSize), TargetsSize, 9, 2),
			(std::array<int, 4>{ 0, 0, 0, 255 }));
	}

	namespace
	{
		/// The draw framebuffer bound at each colour clear and each draw, with the calls forwarded to the driver.
		struct FramebufferLog
		{
			// Framebuffer names in call order, one entry for each colour buffer cleared.
			std::vector<int32> clears;

			// Framebuffer names in call order, one entry for each DrawArrays call.
			std::vector<int32> draws;

			// A copy of the function table, taken before the recorders are hooked in, so that they
			// reach the driver and not themselves.
			detail::GLFunctions real;
		};

		// The recorders are installed as plain function pointers and cannot capture anything, so
		// they share this one static log. It outlives a test, which is why the test resets it
		// before recording.
		FramebufferLog& Framebuffers()
		{
			static FramebufferLog log;
			return log;
		}

		[[nodiscard]] int32 BoundDrawFramebuffer()
		{
			// GL framebuffer names are not negative, so -1 left in place means the query wrote
			// nothing.
			int32 name = -1;
			Framebuffers().real.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &name);
			return name;
		}

		// Takes the place of ClearBufferfv, so its parameters must match that entry's. The binding
		// is read before the call is forwarded.
		void RecordClear(const uint32 buffer, const int32 drawBuffer, const float* value)
		{
			// ClearBufferfv also clears depth; those calls are forwarded without being logged.
			if (buffer == GL_COLOR)
			{
				Framebuffers().clears.push_back(BoundDrawFramebuffer());
			}
			Framebuffers().real.ClearBufferfv(buffer, drawBuffer, value);
		}

		// Sees DrawArrays only. An indexed or instanced draw would go unrecorded, so the test
		// keeps to Draw().
		void RecordDraw(const uint32 mode, const int32 first, const int32 count)
		{
			Framebuffers().draws.push_back(BoundDrawFramebuffer());
			Framebuffers().real.DrawArrays(mode, first, count);
		}
	}

	// Requests two clears, then records which framebuffer is bound when they and the draws reach
	// GL. The pixels afterwards show that the clears went past the scissor and the write mask
	// while the draws obeyed them.
	TEST_F(D3D11LayerContext, ClearsWaitingForADrawAreDoneOnItsFramebufferWhateverTheScissorAndMask)
	{
		// A software rasteriser ends its scene at a change of framebuffer: a clear made on a framebuffer of its own
		// would be a pass over the target before the draws' pass.
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = desc.Height = TargetsSize;
		desc.MipLevels = desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM_SRGB;
		desc.BindFlags = D3D11_BIND_RENDER_TARGET;
		ComPtr<ID3D11Texture2D> srgb;
		ASSERT_EQ(m_device->CreateTexture2D(&desc, nullptr, srgb.GetAddressOf()), S_OK);
		ComPtr<ID3D11Texture2D> linear = texture(TargetsSize, TargetsSize, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> srgbView = targetView(srgb.Get());
		ComPtr<ID3D11RenderTargetView> linearView = targetView(linear.Get());

		const ByteBuffer vsCode{ StringView{ U"/engine/shader/d3d11/fullscreen_triangle.vs" } };
		ComPtr<ID3D11VertexShader> vs;
		ASSERT_EQ(m_device->CreateVertexShader(vsCode.data(), vsCode.size(), nullptr, vs.GetAddressOf()), S_OK);
		ComPtr<ID3D11PixelShader> ps = PixelShader(m_device.Get(), TwoOutputs);
		ASSERT_TRUE(ps);
		D3D11_RASTERIZER_DESC rasterDesc;
		rasterDesc.CullMode = D3D11_CULL_NONE;
		// GL applies the scissor and the colour mask to clears, Direct3D does not. With both
		// restricted here, a delayed clear that left them in force would miss the right half, or
		// green and blue.
		rasterDesc.ScissorEnable = TRUE;
		ComPtr<ID3D11RasterizerState> raster;
		ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, raster.GetAddressOf()), S_OK);
		D3D11_BLEND_DESC blendDesc;
		// The one mask acts on both targets: output 1's green is expected to be missing from the
		// linear target below.
		blendDesc.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_RED | D3D11_COLOR_WRITE_ENABLE_ALPHA;
		ComPtr<ID3D11BlendState> blend;
		ASSERT_EQ(m_device->CreateBlendState(&blendDesc, blend.GetAddressOf()), S_OK);
		m_context->RSSetState(raster.Get());
		m_context->OMSetBlendState(blend.Get(), nullptr, 0xFFFFFFFF);
		const D3D11_VIEWPORT viewport{ 0, 0, TargetsSize, TargetsSize, 0, 1 };
		m_context->RSSetViewports(1, &viewport);
		// Columns 0 to 7 are inside. The checks probe 1 and 6 within, 9 and 14 beyond.
		const D3D11_RECT leftHalf{ 0, 0, TargetsSize / 2, TargetsSize };
		m_context->RSSetScissorRects(1, &leftHalf);
		m_context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
		m_context->VSSetShader(vs.Get(), nullptr, 0);
		m_context->PSSetShader(ps.Get(), nullptr, 0);
		ID3D11RenderTargetView* both[] = { srgbView.Get(), linearView.Get() };
		m_context->OMSetRenderTargets(2, both, nullptr);

		const float grey[4] = { 0.2f, 0.2f, 0.2f, 1 };
		const float blue[4] = { 0.25f, 0, 1, 1 };
		// Both clears are requested before the recorders are in place, so finding them in the log
		// means they were held back until the draw.
		m_context->ClearRenderTargetView(srgbView.Get(), grey);
		m_context->ClearRenderTargetView(linearView.Get(), blue);
		{
			// Empties the log first, then fills `real`; the recorders call through `real`, so it
			// must be set before they are hooked in below.
			Framebuffers() = FramebufferLog{};
			Framebuffers().real = detail::GL();
			// Lives only for the two draws, ending before the read-backs so that the log describes
			// the draws alone.
			test::GLCallCounter counter;
			counter.forward(&detail::GLFunctions::ClearBufferfv, &RecordClear);
			counter.forward(&detail::GLFunctions::DrawArrays, &RecordDraw);
			m_context->Draw(3, 0);
			// Cleared once: a second draw finds nothing waiting.
			m_context->Draw(3, 0);
		}
		// Fatal, because the next checks index into the list.
		ASSERT_EQ(Framebuffers().draws.size(), 2u);
		// Name 0 is GL's default framebuffer, which cannot have these textures attached.
		EXPECT_NE(Framebuffers().draws[0], 0);
		// Two entries, one for each target, both on the first draw's framebuffer. A third would
		// mean that the second draw cleared again.
		EXPECT_EQ(Framebuffers().clears, (std::vector<int32>{ Framebuffers().draws[0], Framebuffers().draws[0] }));

		// The clears cover each target whole; the draws write red and alpha inside the scissor only. 0.2 encoded is
		// 124, 0.5 is 188.
		const std::vector<uint8> encoded = readBack(srgb.Get(), TargetsSize, TargetsSize);
		const std::vector<uint8> plain = readBack(linear.Get(), TargetsSize, TargetsSize);
		for (const int x : { 1, 6 })
		{
			const std::array<int, 4> drawn = Pixel(encoded, TargetsSize, x, 5);
			EXPECT_NEAR(drawn[0], 188, 1) << x;
			EXPECT_NEAR(drawn[1], 124, 1) << x;
			EXPECT_NEAR(drawn[2], 124, 1) << x;
			// Output 1 is (0, 1, 0, 1): its red 0 replaces the cleared 64, its green is masked
			// out, and blue keeps the clear's 255.
			EXPECT_EQ(Pixel(plain, TargetsSize, x, 5), (std::array<int, 4>{ 0, 0, 255, 255 })) << x;
		}
		for (const int x : { 9, 14 })
		{
			const std::array<int, 4> cleared = Pixel(encoded, TargetsSize, x, 5);
			for (int c = 0; c < 3; ++c)
			{
				EXPECT_NEAR(cleared[c], 124, 1) << x << " " << c;
			}
			// The clear colour alone: 0.25 * 255 = 63.75, stored as 64.
			EXPECT_EQ(Pixel(plain, TargetsSize, x, 5), (std::array<int, 4>{ 64, 0, 255, 255 })) << x;
		}
	}

	// Tells the line modes apart by looking for intermediate values in red and in alpha after a
	// resolve. A triangle drawn under the same state serves as the contrast that must not react to
	// the switches.
	TEST_F(D3D11LayerContext, LinesFollowTheMultisampleAndAntialiasedSwitches)
	{
		ComPtr<ID3D11Texture2D> target = texture(TargetsSize, TargetsSize, 4, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV;
		D3D11_RENDER_TARGET_VIEW_DESC viewDesc;
		viewDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		viewDesc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2DMS;
		ASSERT_EQ(m_device->CreateRenderTargetView(target.Get(), &viewDesc, targetRTV.GetAddressOf()), S_OK);
		// The resolve averages a pixel's four samples. With white on black, two covered samples
		// give about 128, which OnlyEmptyOrFull() reports as partial.
		ComPtr<ID3D11Texture2D> resolved = texture(TargetsSize, TargetsSize, 1, D3D11_BIND_SHADER_RESOURCE);

		// A shallow line and a thin triangle, in clip space (x, y, z, w, r, g, b, a).
		const std::vector<float> line = { -0.9f, -0.7f, 0.5f, 1, 1, 1, 1, 1, 0.9f, 0.4f, 0.5f, 1, 1, 1, 1, 1 };
		// Two of its edges slant across the pixel grid, so some pixels are bound to be covered
		// only in part.
		const std::vector<float> triangle = { -0.9f, -0.9f, 0.5f, 1, 1, 1, 1, 1, 0.9f, -0.2f, 0.5f, 1, 1, 1, 1, 1,
			-0.9f, 0.8f, 0.5f, 1, 1, 1, 1, 1 };
		struct Row
		{
			BOOL multisample;
			BOOL antialiased;
			/// Whether the line's edges are partly covered in red (samples) and in alpha (alpha antialiasing).
			bool redEdges;
			// Kept apart from redEdges because the last row separates them: coverage in alpha,
			// none in red.
			bool alphaEdges;
		};
		// Quadrilateral lines are multisampled, whatever the antialiased switch says; with both switches off they
		// are aliased; with the antialiased switch alone the coverage goes into alpha, the samples all alike.
		const Row rows[] = { { TRUE, FALSE, true, true }, { TRUE, TRUE, true, true }, { FALSE, FALSE, false, false },
			{ FALSE, TRUE, false, true } };
		// Alpha starts at 0, unlike in the other tests. The line's own alpha is 1, so over an
		// opaque background its coverage could not be seen in that channel.
		const float black[4] = { 0, 0, 0, 0 };
		for (const Row& row : rows)
		{
			D3D11_RASTERIZER_DESC desc;
			desc.CullMode = D3D11_CULL_NONE;
			desc.MultisampleEnable = row.multisample;
			desc.AntialiasedLineEnable = row.antialiased;
			ComPtr<ID3D11RasterizerState> raster;
			ASSERT_EQ(m_device->CreateRasterizerState(&desc, raster.GetAddressOf()), S_OK);
			m_context->RSSetState(raster.Get());

			m_context->ClearRenderTargetView(targetRTV.Get(), black);
			drawClip(targetRTV.Get(), nullptr, line, TargetsSize, TargetsSize, D3D11_PRIMITIVE_TOPOLOGY_LINELIST);
			m_context->ResolveSubresource(resolved.Get(), 0, target.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
			const std::vector<uint8> lines = readBack(resolved.Get(), TargetsSize, TargetsSize);
			// The line runs from -0.9 to 0.9, which is 14.4 of the 16 columns, so at least 12 lit
			// pixels are asked for. Without this check a missing line would pass the row that
			// expects no partial edges.
			EXPECT_GE(CountLit(lines), TargetsSize - 4) << "the line is drawn, row " << (&row - rows);
			// Blending is not enabled here, so alpha coverage does not dim the colour: in the last
			// row red must be 0 or 255 even at the line's edges.
			EXPECT_EQ(!OnlyEmptyOrFull(lines, 0), row.redEdges) << "row " << (&row - rows);
			EXPECT_EQ(!OnlyEmptyOrFull(lines, 3), row.alphaEdges) << "row " << (&row - rows);

			// Triangles are multisampled whatever the switches say.
			m_context->ClearRenderTargetView(targetRTV.Get(), black);
			drawClip(targetRTV.Get(), nullptr, triangle, TargetsSize, TargetsSize);
			m_context->ResolveSubresource(resolved.Get(), 0, target.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
			// Red is checked, the default channel, and must hold partial values in all four rows,
			// including those with MultisampleEnable off.
			EXPECT_FALSE(OnlyEmptyOrFull(readBack(resolved.Get(), TargetsSize, TargetsSize)))
				<< "row " << (&row - rows);
		}
	}
}
