// State objects: blend factors and operations as Direct3D defines them, released objects that stay bound, and no
// GL call for a state that does not change.
#include "ContextFixture.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// The scissor rectangle { 0, 0, 2, 4 } and the probed columns 0 and 3 further down are
		// written for this size, so they have to change along with it.
		constexpr UINT StatesSize = 4;

		/// A quad over the whole target in one colour, in clip space.
		[[nodiscard]] std::vector<float> FullQuad(const std::array<float, 4> rgba)
		{
			return ClipQuad(0.5f, rgba);
		}
	}

	TEST_F(D3D11LayerContext, BlendFactorsAndOperationsFollowTheTable)
	{
		struct Row
		{
			D3D11_BLEND source;
			D3D11_BLEND destination;
			D3D11_BLEND_OP op;
			// Red, green and blue as bytes, after the result is clamped to 0..1. Row 1, red: 0.5 *
			// 0.5 + 0.25 * (1 - 0.5) = 0.375, or 96. Row 4, blue: 0.5 - 1.0 is negative and clamps
			// to 0.
			std::array<int, 3> expected;
		};
		// Source (0.5, 0.25, 1.0, alpha 0.5) over destination (0.25, 0.5, 0.5, alpha 1.0).
		const Row table[] = {
			{ D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, { 128, 64, 255 } },
			{ D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD, { 96, 96, 191 } },
			{ D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_ADD, { 191, 191, 255 } },
			{ D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_SUBTRACT, { 64, 0, 128 } },
			{ D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_REV_SUBTRACT, { 0, 64, 0 } },
			{ D3D11_BLEND_DEST_COLOR, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, { 32, 32, 128 } },
			{ D3D11_BLEND_INV_DEST_ALPHA, D3D11_BLEND_ONE, D3D11_BLEND_OP_ADD, { 64, 128, 128 } },
			{ D3D11_BLEND_BLEND_FACTOR, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, { 64, 16, 0 } },
			{ D3D11_BLEND_INV_SRC_COLOR, D3D11_BLEND_SRC_COLOR, D3D11_BLEND_OP_ADD, { 96, 80, 128 } },
			// MIN and MAX ignore both factors.
			{ D3D11_BLEND_ZERO, D3D11_BLEND_ZERO, D3D11_BLEND_OP_MIN, { 64, 64, 128 } },
			{ D3D11_BLEND_ZERO, D3D11_BLEND_ZERO, D3D11_BLEND_OP_MAX, { 128, 128, 255 } },
		};
		ComPtr<ID3D11Texture2D> target = texture(StatesSize, StatesSize, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		cullNone();
		// Read only by the BLEND_FACTOR row: 0.5 * 0.5 gives 64, 0.25 * 0.25 gives 16, 1.0 * 0
		// gives 0.
		const float factor[4] = { 0.5f, 0.25f, 0.0f, 1.0f };
		// Taken by reference because `&row - table` is the row number in the messages; a copy
		// would break it.
		for (const Row& row : table)
		{
			D3D11_BLEND_DESC desc;
			desc.RenderTarget[0].BlendEnable = TRUE;
			desc.RenderTarget[0].SrcBlend = row.source;
			desc.RenderTarget[0].DestBlend = row.destination;
			desc.RenderTarget[0].BlendOp = row.op;
			// Released at the end of each pass while still bound, so the context's own hold on it
			// matters here too.
			ComPtr<ID3D11BlendState> blend;
			ASSERT_EQ(m_device->CreateBlendState(&desc, blend.GetAddressOf()), S_OK);
			const float destination[4] = { 0.25f, 0.5f, 0.5f, 1.0f };
			// Each row needs a fresh destination, since the previous row's blend has overwritten
			// the target.
			m_context->ClearRenderTargetView(targetRTV.Get(), destination);
			m_context->OMSetBlendState(blend.Get(), factor, 0xFFFFFFFF);
			drawClip(targetRTV.Get(), nullptr, FullQuad({ 0.5f, 0.25f, 1.0f, 0.5f }), StatesSize, StatesSize);
			const std::array<int, 4> got = Pixel(readBack(target.Get(), StatesSize, StatesSize), StatesSize, 1, 1);
			for (int c = 0; c < 3; ++c)
			{
				// One step of tolerance covers rounding: the destination is itself stored rounded
				// before it is blended, 0.25 as 64 for instance.
				EXPECT_NEAR(got[c], row.expected[c], 1)
					<< "row " << (&row - table) << " channel " << c;
			}
			// Alpha blends ONE, ZERO: the source's.
			EXPECT_NEAR(got[3], 128, 1) << "row " << (&row - table);
		}
	}

	// Drops the test's own references before drawing, then reads from the pixels whether both
	// states still act: the sum shows the blend, the untouched column shows the scissor.
	TEST_F(D3D11LayerContext, StateObjectsReleasedWhileBoundKeepApplying)
	{
		ComPtr<ID3D11Texture2D> target = texture(StatesSize, StatesSize, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		D3D11_BLEND_DESC blendDesc;
		blendDesc.RenderTarget[0].BlendEnable = TRUE;
		blendDesc.RenderTarget[0].SrcBlend = D3D11_BLEND_ONE;
		blendDesc.RenderTarget[0].DestBlend = D3D11_BLEND_ONE;
		ComPtr<ID3D11BlendState> additive;
		ASSERT_EQ(m_device->CreateBlendState(&blendDesc, additive.GetAddressOf()), S_OK);
		D3D11_RASTERIZER_DESC rasterDesc;
		rasterDesc.CullMode = D3D11_CULL_NONE;
		rasterDesc.ScissorEnable = TRUE;
		ComPtr<ID3D11RasterizerState> scissored;
		ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, scissored.GetAddressOf()), S_OK);
		m_context->OMSetBlendState(additive.Get(), nullptr, 0xFFFFFFFF);
		m_context->RSSetState(scissored.Get());
		// The right edge is exclusive: columns 0 and 1 are inside, 2 and 3 outside.
		const D3D11_RECT scissor{ 0, 0, 2, 4 };
		m_context->RSSetScissorRects(1, &scissor);
		// Only the context holds them now.
		additive.Reset();
		scissored.Reset();

		const float grey[4] = { 0.25f, 0.25f, 0.25f, 1.0f };
		m_context->ClearRenderTargetView(targetRTV.Get(), grey);
		drawClip(targetRTV.Get(), nullptr, FullQuad({ 0.5f, 0.0f, 0.0f, 1.0f }), StatesSize, StatesSize);
		const std::vector<uint8> pixels = readBack(target.Get(), StatesSize, StatesSize);
		// Added to the grey inside the scissor, untouched outside.
		EXPECT_NEAR(Pixel(pixels, StatesSize, 0, 1)[0], 191, 1);
		// The source has no green, so the grey's 0.25 stays 64, while red is 0.25 + 0.5 = 0.75, or
		// 191.
		EXPECT_NEAR(Pixel(pixels, StatesSize, 0, 1)[1], 64, 1);
		// Also shows that the clear covered the whole target, although the scissor was already set
		// when it was made.
		EXPECT_NEAR(Pixel(pixels, StatesSize, 3, 1)[0], 64, 1);
	}

	TEST_F(D3D11LayerContext, SettingTheBoundRasterizerStateAgainMakesNoGLCall)
	{
		ComPtr<ID3D11Texture2D> target = texture(StatesSize, StatesSize, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		D3D11_RASTERIZER_DESC rasterDesc;
		// All three values differ from Direct3D's defaults (back, solid, 0), so there is real
		// state to apply the first time.
		rasterDesc.CullMode = D3D11_CULL_FRONT;
		rasterDesc.FillMode = D3D11_FILL_WIREFRAME;
		rasterDesc.DepthBias = 4;
		ComPtr<ID3D11RasterizerState> raster;
		ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, raster.GetAddressOf()), S_OK);
		m_context->RSSetState(raster.Get());
		// Gets the state applied before counting starts; otherwise its first, necessary GL calls
		// would be counted below.
		drawClip(targetRTV.Get(), nullptr, FullQuad({ 1, 1, 1, 1 }), StatesSize, StatesSize);
		test::GLCallCounter counter;
		m_context->RSSetState(raster.Get());
		EXPECT_EQ(counter.total(), 0u);
		drawClip(targetRTV.Get(), nullptr, FullQuad({ 1, 1, 1, 1 }), StatesSize, StatesSize);
		// A draw makes GL calls of its own, so the total no longer serves; only the entries that
		// carry rasterizer state must stay at zero.
		for (const auto entry : { detail::GLEntry::PolygonMode, detail::GLEntry::CullFace, detail::GLEntry::FrontFace, detail::GLEntry::PolygonOffset })
		{
			EXPECT_EQ(counter.count(entry), 0u) << static_cast<int>(entry);
		}
	}
}
