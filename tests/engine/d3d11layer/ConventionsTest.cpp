// Direct3D's conventions land in the same rows, columns and depths on the layer's GL context.
#include "ContextFixture.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// With these even sizes the centre of clip space falls on a pixel edge, between columns
		// 399 and 400 and between rows 299 and 300, so a quad that ends at 0 covers whole pixels.
		constexpr UINT TargetWidth = 800;
		constexpr UINT TargetHeight = 600;

		/// A quad of two triangles from (x0, y0) to (x1, y1) in clip space, at depth z, in red, green, blue.
		void AddQuad(std::vector<float>& vertices, const float x0, const float y0, const float x1, const float y1,
			const float z, const std::array<float, 3> rgb)
		{
			// Clockwise on the screen (y up in clip space), Direct3D's front face.
			const float corners[6][2] = { { x0, y0 }, { x0, y1 }, { x1, y0 }, { x1, y0 }, { x0, y1 }, { x1, y1 } };
			for (const auto& corner : corners)
			{
				// Eight floats a vertex: position x, y, z, w, then colour with alpha 1. With w at
				// 1 the perspective divide changes nothing, so z is also the depth before the
				// viewport's range is applied.
				vertices.insert(vertices.end(), { corner[0], corner[1], z, 1, rgb[0], rgb[1], rgb[2], 1 });
			}
		}

		/// Clip x of a pixel column edge and clip y of a pixel row edge of the 800 × 600 target.
		[[nodiscard]] float ClipX(const float column) { return column / (TargetWidth / 2.0f) - 1.0f; }

		// Rows count downwards while clip y points up, hence the subtraction: row 0 gives 1, row
		// 300 gives 0 and row 600 gives -1.
		[[nodiscard]] float ClipY(const float row) { return 1.0f - row / (TargetHeight / 2.0f); }

		// Gives each test a cleared 800 × 600 target with culling off. Tests draw clip-space
		// vertices into it and judge the picture by the bytes read back, mostly by the red
		// channel.
		class D3D11LayerConventions : public D3D11LayerContext
		{
		protected:
			void SetUp() override
			{
				D3D11LayerContext::SetUp();
				// A fatal assertion in the base SetUp only leaves that function, so it has to be
				// asked for here before the device and context are used.
				if (HasFatalFailure())
				{
					return;
				}
				m_target = texture(TargetWidth, TargetHeight, 1, D3D11_BIND_RENDER_TARGET);
				m_targetView = targetView(m_target.Get());
				const float black[4] = { 0, 0, 0, 0 };
				m_context->ClearRenderTargetView(m_targetView.Get(), black);
				// Lets quads show whatever their winding. A test that sets a rasterizer state of
				// its own replaces this and has to choose its cull mode again.
				cullNone();
			}

			// Does not clear first: a second draw lands on top of the first one's pixels, which
			// the depth test relies on and the culling test has to undo. Without a depth view only
			// the colour target is passed on.
			void draw(const std::vector<float>& vertices, ID3D11DepthStencilView* depth = nullptr)
			{
				drawClip(m_targetView.Get(), depth, vertices, TargetWidth, TargetHeight);
			}

			/// Where the red channel is lit, as a column-row rectangle test: every pixel inside, none outside.
			void expectLitExactly(const int left, const int top, const int right, const int bottom)
			{
				// All four bounds are inclusive, so a rectangle of 400 columns from 0 has its
				// right bound at 399.
				const std::vector<uint8> pixels = readBack(m_target.Get(), TargetWidth, TargetHeight);
				size_t wrong = 0;
				for (int y = 0; y < static_cast<int>(TargetHeight); ++y)
				{
					for (int x = 0; x < static_cast<int>(TargetWidth); ++x)
					{
						const bool inside = (x >= left && x <= right && y >= top && y <= bottom);
						const int red = Pixel(pixels, TargetWidth, x, y)[0];
						// Only full red or none passes. An edge pixel with a value in between
						// counts as wrong on either side of the border.
						if (red != (inside ? 255 : 0))
						{
							// Reports the first five wrong pixels one by one but counts on, so a
							// wholly wrong picture does not flood the log and the final check
							// still gives the total.
							if (wrong++ < 5)
							{
								ADD_FAILURE() << "pixel " << x << "," << y << " red " << red;
							}
						}
					}
				}
				EXPECT_EQ(wrong, 0u);
			}

			// Counts pixels with any red at all, stepping over the four bytes of each pixel. A
			// pixel lit only in green or blue is not counted, so callers draw in red.
			[[nodiscard]] size_t litPixels()
			{
				const std::vector<uint8> pixels = readBack(m_target.Get(), TargetWidth, TargetHeight);
				size_t lit = 0;
				for (size_t i = 0; i < pixels.size(); i += 4)
				{
					lit += (pixels[i] != 0 ? 1 : 0);
				}
				return lit;
			}

			ComPtr<ID3D11Texture2D> m_target;

			ComPtr<ID3D11RenderTargetView> m_targetView;
		};
	}

	TEST_F(D3D11LayerConventions, TheTopLeftQuarterOfClipSpaceFillsTheTopLeftQuarterExactly)
	{
		std::vector<float> vertices;
		// Clip x from -1 to 0 is columns 0 to 399, and clip y from 0 to 1 is rows 0 to 299. If the
		// rows came out upside down, the quad would fill rows 300 to 599 instead.
		AddQuad(vertices, -1, 0, 0, 1, 0.5f, { 1, 0, 0 });
		draw(vertices);
		expectLitExactly(0, 0, 399, 299);
	}

	TEST_F(D3D11LayerConventions, EdgesThroughPixelCentresLightTheTopLeftRule)
	{
		std::vector<float> vertices;
		// Pixel centres lie at half positions, so the edges run exactly through the centres of
		// columns and rows 10 and 50. Centres on a left or top edge are lit and those on a right
		// or bottom edge are not, which leaves 10 to 49. Were the rule mirrored vertically, rows
		// 11 to 50 would be lit.
		AddQuad(vertices, ClipX(10.5f), ClipY(50.5f), ClipX(50.5f), ClipY(10.5f), 0.5f, { 1, 0, 0 });
		draw(vertices);
		expectLitExactly(10, 10, 49, 49);
	}

	TEST_F(D3D11LayerConventions, AViewportMovesThePictureToItsTopLeftCorner)
	{
		const D3D11_VIEWPORT viewport{ 100, 50, 400, 300, 0, 1 };
		m_context->RSSetViewports(1, &viewport);
		m_viewportSet = true;
		std::vector<float> vertices;
		// Clip x from -1 to 0 spans half the viewport's width, columns 100 up to 300, and clip y
		// from 1 to 0 half its height, rows 50 up to 200. The inclusive bounds are therefore 299
		// and 199.
		AddQuad(vertices, -1, 0, 0, 1, 0.5f, { 1, 0, 0 });
		draw(vertices);
		// The top-left quarter of a 400 × 300 viewport at (100, 50).
		expectLitExactly(100, 50, 299, 199);
	}

	TEST_F(D3D11LayerConventions, AScissorKeepsExactlyItsPixels)
	{
		D3D11_RASTERIZER_DESC rasterDesc;
		// This state replaces the one from SetUp, so culling is turned off again here. The scissor
		// rectangle has no effect unless the state enables it.
		rasterDesc.CullMode = D3D11_CULL_NONE;
		rasterDesc.ScissorEnable = TRUE;
		ComPtr<ID3D11RasterizerState> raster;
		ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, raster.GetAddressOf()), S_OK);
		m_context->RSSetState(raster.Get());
		// The right and bottom of the rectangle are exclusive: columns 120 to 149 and rows 60 to
		// 99, 30 × 40 = 1200 pixels.
		const D3D11_RECT scissor{ 120, 60, 150, 100 };
		m_context->RSSetScissorRects(1, &scissor);
		std::vector<float> vertices;
		AddQuad(vertices, -1, -1, 1, 1, 0.5f, { 1, 0, 0 });
		draw(vertices);
		EXPECT_EQ(litPixels(), 1200u);
		// The count alone would not notice a wrong origin: measured from the bottom, the same
		// rectangle would light rows 500 to 539, also 1200 pixels. The exact position settles it.
		expectLitExactly(120, 60, 149, 99);
	}

	TEST_F(D3D11LayerConventions, AScreenClockwiseTriangleIsTheFrontFace)
	{
		D3D11_RASTERIZER_DESC rasterDesc;
		rasterDesc.CullMode = D3D11_CULL_BACK;
		ComPtr<ID3D11RasterizerState> raster;
		ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, raster.GetAddressOf()), S_OK);
		m_context->RSSetState(raster.Get());
		// Clockwise as seen on the screen: top left, top right, bottom left.
		const std::vector<float> clockwise = {
			-1, 1, 0.5f, 1, 1, 0, 0, 1,
			1, 1, 0.5f, 1, 1, 0, 0, 1,
			-1, -1, 0.5f, 1, 1, 0, 0, 1,
		};
		draw(clockwise);
		// Asks only that something was drawn, since the slanted edge makes an exact count beside
		// the point here.
		EXPECT_GT(litPixels(), 0u);

		// Without this clear the first triangle's pixels would remain and the count below could
		// not be 0.
		const float black[4] = { 0, 0, 0, 0 };
		m_context->ClearRenderTargetView(m_targetView.Get(), black);
		// The same three corners with the last two swapped, so the winding is the only difference
		// from the first draw.
		const std::vector<float> counterClockwise = {
			-1, 1, 0.5f, 1, 1, 0, 0, 1,
			-1, -1, 0.5f, 1, 1, 0, 0, 1,
			1, 1, 0.5f, 1, 1, 0, 0, 1,
		};
		draw(counterClockwise);
		EXPECT_EQ(litPixels(), 0u);
	}

	TEST_F(D3D11LayerConventions, DepthClearedToZeroWithGreaterKeepsTheNearerQuadInEitherOrder)
	{
		D3D11_TEXTURE2D_DESC depthDesc;
		depthDesc.Width = TargetWidth;
		depthDesc.Height = TargetHeight;
		depthDesc.MipLevels = depthDesc.ArraySize = 1;
		depthDesc.Format = DXGI_FORMAT_D32_FLOAT;
		depthDesc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
		ComPtr<ID3D11Texture2D> depth;
		ASSERT_EQ(m_device->CreateTexture2D(&depthDesc, nullptr, depth.GetAddressOf()), S_OK);
		ComPtr<ID3D11DepthStencilView> depthView;
		ASSERT_EQ(m_device->CreateDepthStencilView(depth.Get(), nullptr, depthView.GetAddressOf()), S_OK);
		D3D11_DEPTH_STENCIL_DESC depthStateDesc;
		depthStateDesc.DepthFunc = D3D11_COMPARISON_GREATER;
		ComPtr<ID3D11DepthStencilState> greater;
		ASSERT_EQ(m_device->CreateDepthStencilState(&depthStateDesc, greater.GetAddressOf()), S_OK);
		m_context->OMSetDepthStencilState(greater.Get(), 0);

		// Each pass draws both quads, in opposite orders. Far first, 0.75 > 0.25 lets the near
		// quad overwrite; near first, 0.25 > 0.75 fails and the far quad is dropped. Either way
		// red must remain.
		for (const bool nearFirst : { false, true })
		{
			const float black[4] = { 0, 0, 0, 0 };
			m_context->ClearRenderTargetView(m_targetView.Get(), black);
			// With GREATER, a clear to 0 lets the first quad of either depth pass. It is needed in
			// each pass: with 0.75 left over from the first one, neither quad would pass in the
			// second and the target would stay black.
			m_context->ClearDepthStencilView(depthView.Get(), D3D11_CLEAR_DEPTH, 0.0f, 0);
			std::vector<float> nearQuad;
			std::vector<float> farQuad;
			// Reversed depth: 0.75 is the nearer.
			AddQuad(nearQuad, -1, -1, 1, 1, 0.75f, { 1, 0, 0 });
			AddQuad(farQuad, -1, -1, 1, 1, 0.25f, { 0, 1, 0 });
			draw(nearFirst ? nearQuad : farQuad, depthView.Get());
			draw(nearFirst ? farQuad : nearQuad, depthView.Get());
			const std::vector<uint8> pixels = readBack(m_target.Get(), TargetWidth, TargetHeight);
			EXPECT_EQ(Pixel(pixels, TargetWidth, 400, 300), (std::array<int, 4>{ 255, 0, 0, 255 })) << nearFirst;
			EXPECT_EQ(Pixel(pixels, TargetWidth, 0, 0), (std::array<int, 4>{ 255, 0, 0, 255 })) << nearFirst;
		}
	}

	TEST_F(D3D11LayerConventions, ATriangleJustBelowZeroDepthIsClipped)
	{
		std::vector<float> vertices;
		// Direct3D's clip volume starts at z = 0, while OpenGL's default one reaches down to -w
		// and would keep this quad.
		AddQuad(vertices, -1, -1, 1, 1, -0.001f, { 1, 0, 0 });
		draw(vertices);
		EXPECT_EQ(litPixels(), 0u);
		// The same quad at depth 0 is drawn: only the depth clips it.
		vertices.clear();
		AddQuad(vertices, -1, -1, 1, 1, 0.0f, { 1, 0, 0 });
		// No clear is needed in between, as the first draw has just been shown to leave no red
		// pixel.
		draw(vertices);
		EXPECT_EQ(litPixels(), static_cast<size_t>(TargetWidth) * TargetHeight);
	}
}
