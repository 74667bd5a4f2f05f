// The layer on a real GL context: an SDL window on the test's own X server, as the Direct3D 11 back end uses it.
#include <GL/glew.h>
#include "ContextFixture.hpp"

namespace vlk::d3d11layer
{
	// A picture goes through the whole path an engine frame takes: a four-sample target, a
	// resolve, a copy into the back buffer, then Present. Direct3D counts rows from the top and GL
	// from the bottom, so the corners are checked twice, once in the buffer's bytes and once in
	// the window. If the first set passes and the second fails, the flip is in Present and not in
	// the drawing.
	TEST_F(D3D11LayerContext, ATexturedQuadThroughAMultisampleTargetShowsTheRightWayUp)
	{
		ComPtr<ID3D11Texture2D> scene = texture(Width, Height, 4, D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
		ComPtr<ID3D11RenderTargetView> sceneView;
		ASSERT_EQ(m_device->CreateRenderTargetView(scene.Get(), nullptr, sceneView.GetAddressOf()), S_OK);
		const float black[4] = { 0, 0, 0, 1 };
		m_context->ClearRenderTargetView(sceneView.Get(), black);
		drawQuad(sceneView.Get());

		// The resolve needs a one-sample texture of the same size in between: CopyResource does
		// not take a multisample source, so the scene cannot go straight into the back buffer.
		ComPtr<ID3D11Texture2D> resolved = texture(Width, Height, 1, D3D11_BIND_SHADER_RESOURCE);
		m_context->ResolveSubresource(resolved.Get(), 0, scene.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
		ComPtr<ID3D11Texture2D> backBuffer;
		ASSERT_EQ(m_swapChain->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(backBuffer.GetAddressOf())),
			S_OK);
		m_context->CopyResource(backBuffer.Get(), resolved.Get());

		// The buffer holds the picture top row first: red at the top left, white at the bottom right.
		const std::vector<uint8> pixels = readBack(backBuffer.Get(), Width, Height);
		// The bytes are four to a pixel with no padding between rows, so pixel (x, y) starts at (y
		// * Width + x) * 4. For (8, 8) that is the ninth pixel of the ninth row. Alpha is left out
		// of the comparison.
		const auto at = [&](const int x, const int y) {
			const size_t i = (static_cast<size_t>(y) * Width + x) * 4;
			return std::array<int, 3>{ pixels[i], pixels[i + 1], pixels[i + 2] };
		};
		// The four corners have four different colours, so a vertical flip, a horizontal flip and
		// swapped channels each give a different set of failures. The points lie eight pixels
		// inside the edges, away from the borders of the quad.
		ExpectNear(at(8, 8), { 255, 0, 0 }, "buffer top left");
		ExpectNear(at(Width - 8, 8), { 0, 255, 0 }, "buffer top right");
		ExpectNear(at(8, Height - 8), { 0, 0, 255 }, "buffer bottom left");
		ExpectNear(at(Width - 8, Height - 8), { 255, 255, 255 }, "buffer bottom right");

		// The buffer has been read for the last time here. What follows looks at the window
		// itself, so the reference is given back before the frame is presented.
		backBuffer.Reset();
		ASSERT_EQ(m_swapChain->Present(1, 0), S_OK);
		pump();
		// The capture comes through an X client and not through the layer, so it shows what the X
		// server has for the window, whatever the layer believes it has presented.
		test::XClient client;
		const auto capture = client.capture(xWindow());
		ASSERT_TRUE(capture);
		// The size must match before any pixel is read, because the points below are worked out
		// from Width and Height and would fall elsewhere in a capture of another size.
		ASSERT_EQ(capture->width, Width);
		ASSERT_EQ(capture->height, Height);
		ExpectNear(capture->at(8, 8), { 255, 0, 0 }, "window top left");
		ExpectNear(capture->at(Width - 8, 8), { 0, 255, 0 }, "window top right");
		ExpectNear(capture->at(8, Height - 8), { 0, 0, 255 }, "window bottom left");
		ExpectNear(capture->at(Width - 8, Height - 8), { 255, 255, 255 }, "window bottom right");
	}

	// DXGI wants every reference to a back buffer released before the buffers are resized. The
	// same call is made twice with the same arguments and only the held reference differs, so the
	// refusal can have no other cause.
	TEST_F(D3D11LayerContext, ResizingWhileTheBufferIsHeldIsRefused)
	{
		ComPtr<ID3D11Texture2D> backBuffer;
		ASSERT_EQ(m_swapChain->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(backBuffer.GetAddressOf())),
			S_OK);
		// DXGI_FORMAT_UNKNOWN asks to keep the format the buffers already have, so only the size
		// is at stake here.
		EXPECT_EQ(m_swapChain->ResizeBuffers(2, 32, 24, DXGI_FORMAT_UNKNOWN, 0), E_INVALIDARG);
		backBuffer.Reset();
		ASSERT_EQ(m_swapChain->ResizeBuffers(2, 32, 24, DXGI_FORMAT_UNKNOWN, 0), S_OK);
		// The description must follow the resize. Code that sizes its targets from GetDesc1 would
		// otherwise go on with the old numbers.
		DXGI_SWAP_CHAIN_DESC1 desc;
		ASSERT_EQ(m_swapChain->GetDesc1(&desc), S_OK);
		EXPECT_EQ(desc.Width, 32u);
		EXPECT_EQ(desc.Height, 24u);
		EXPECT_EQ(desc.BufferCount, 2u);
	}

	// Present has results besides S_OK that a caller must handle: an occluded window and a lost
	// device. The first is brought about for real by hiding the window, the others through the
	// diagnostics hook. The window is shown again before the hook is used, so that occlusion
	// cannot be the answer there.
	TEST_F(D3D11LayerContext, AHiddenWindowIsOccludedAndHooksAnswerDeviceLoss)
	{
		SDL_HideWindow(m_window);
		pump();
		EXPECT_EQ(m_swapChain->Present(1, 0), DXGI_STATUS_OCCLUDED);
		SDL_ShowWindow(m_window);
		pump();
		// The hook's value serves for one Present. The next call returns S_OK although the test
		// does not clear the hook, which also shows that a reported reset leaves the swap chain
		// usable.
		Diagnostics().nextPresentResult = DXGI_ERROR_DEVICE_RESET;
		EXPECT_EQ(m_swapChain->Present(1, 0), DXGI_ERROR_DEVICE_RESET);
		EXPECT_EQ(m_swapChain->Present(0, 0), S_OK);
		Diagnostics().nextPresentResult = DXGI_ERROR_DEVICE_REMOVED;
		EXPECT_EQ(m_swapChain->Present(1, 0), DXGI_ERROR_DEVICE_REMOVED);
	}

	// The swap chain's output must be the display SDL places the window on. The two are matched by
	// name, since the SDL display index has no counterpart in DXGI_OUTPUT_DESC.
	TEST_F(D3D11LayerContext, TheOutputIsTheWindowsDisplay)
	{
		ComPtr<IDXGIOutput> output;
		ASSERT_EQ(m_swapChain->GetContainingOutput(output.GetAddressOf()), S_OK);
		DXGI_OUTPUT_DESC desc;
		ASSERT_EQ(output->GetDesc(&desc), S_OK);
		const char* name = SDL_GetDisplayName(SDL_GetWindowDisplayIndex(m_window));
		ASSERT_NE(name, nullptr);
		std::u16string expected;
		// Each byte of the name becomes one 16-bit unit. The cast to unsigned char matters where
		// char is signed: byte 0xE9 would otherwise be widened to 0xFFE9 instead of 0x00E9.
		for (const char* c = name; *c; ++c)
		{
			expected.push_back(static_cast<unsigned char>(*c));
		}
		EXPECT_EQ(std::u16string{ desc.DeviceName }, expected);
		EXPECT_EQ(desc.AttachedToDesktop, TRUE);
	}

	// A view's dimension has to agree with its texture: TEXTURE2D for one sample, TEXTURE2DMS for
	// more. Both textures are tried with both dimensions, so a check that looks one way only, or
	// refuses everything, fails here.
	TEST_F(D3D11LayerContext, ViewsMustMatchTheSampleCount)
	{
		ComPtr<ID3D11Texture2D> multisample = texture(16, 16, 4, D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
		ComPtr<ID3D11Texture2D> single = texture(16, 16, 1, D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
		D3D11_RENDER_TARGET_VIEW_DESC desc;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
		ComPtr<ID3D11RenderTargetView> view;
		EXPECT_EQ(m_device->CreateRenderTargetView(multisample.Get(), &desc, view.GetAddressOf()), E_INVALIDARG);
		EXPECT_EQ(m_device->CreateRenderTargetView(single.Get(), &desc, view.GetAddressOf()), S_OK);
		desc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2DMS;
		// The view is held from the accepted call above, so from here on it is released before its
		// address is passed. Plain GetAddressOf would let the new pointer overwrite the old one
		// and leak that reference.
		EXPECT_EQ(m_device->CreateRenderTargetView(single.Get(), &desc, view.ReleaseAndGetAddressOf()), E_INVALIDARG);
		EXPECT_EQ(m_device->CreateRenderTargetView(multisample.Get(), &desc, view.ReleaseAndGetAddressOf()), S_OK);

		// Only the fields that matter are assigned. The sample count and the usage come from the
		// structure's own defaults, and the creation below relies on those being one sample and
		// default usage.
		D3D11_TEXTURE2D_DESC depthDesc;
		depthDesc.Width = depthDesc.Height = 16;
		depthDesc.MipLevels = depthDesc.ArraySize = 1;
		depthDesc.Format = DXGI_FORMAT_D32_FLOAT;
		depthDesc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
		ComPtr<ID3D11Texture2D> depth;
		ASSERT_EQ(m_device->CreateTexture2D(&depthDesc, nullptr, depth.GetAddressOf()), S_OK);
		// Depth views follow the same rule. The one-sample depth texture is refused under a
		// multisample dimension, while a null description takes format and dimension from the
		// texture and is accepted.
		D3D11_DEPTH_STENCIL_VIEW_DESC dsvDesc;
		dsvDesc.Format = DXGI_FORMAT_D32_FLOAT;
		dsvDesc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2DMS;
		ComPtr<ID3D11DepthStencilView> dsv;
		EXPECT_EQ(m_device->CreateDepthStencilView(depth.Get(), &dsvDesc, dsv.GetAddressOf()), E_INVALIDARG);
		EXPECT_EQ(m_device->CreateDepthStencilView(depth.Get(), nullptr, dsv.GetAddressOf()), S_OK);
	}

	// An input layout is made against the bytes of a compiled shader, so the layer can compare the
	// elements with the inputs that shader declares. Layouts that do not suit the shader come
	// first, then one that does, then the wrong kind of shader. The second half puts the same
	// question of kind to CreatePixelShader.
	TEST_F(D3D11LayerContext, InputLayoutsAreCheckedAgainstTheShader)
	{
		const ByteBuffer sprite{ StringView{ U"/engine/shader/d3d11/sprite.vs" } };
		const ByteBuffer forward{ StringView{ U"/engine/shader/d3d11/forward3d.vs" } };
		const ByteBuffer texturePS{ StringView{ U"/engine/shader/d3d11/texture.ps" } };
		ComPtr<ID3D11InputLayout> layout;
		// sprite.vs reads POSITION, TEXCOORD and COLOR, which this layout lacks.
		const D3D11_INPUT_ELEMENT_DESC normalOnly[] = { { "NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0 } };
		EXPECT_EQ(m_device->CreateInputLayout(normalOnly, 1, sprite.data(), sprite.size(), layout.GetAddressOf()),
			E_INVALIDARG);
		const D3D11_INPUT_ELEMENT_DESC wrongFormat[] = { { "POSITION", 0, DXGI_FORMAT_R8G8B8A8_UNORM, 0, 0 } };
		EXPECT_EQ(m_device->CreateInputLayout(wrongFormat, 1, sprite.data(), sprite.size(), layout.GetAddressOf()),
			E_INVALIDARG);
		// The mesh position: three floats feeding four components.
		const D3D11_INPUT_ELEMENT_DESC mesh[] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0 },
			{ "NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 12 },
			{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 24 },
		};
		// The offsets add up from the formats: three floats take 12 bytes, so NORMAL starts at 12
		// and TEXCOORD at 24, which makes 32 bytes a vertex. Direct3D fills a missing fourth
		// component with 1, so a three-float position arrives as a point with w = 1.
		EXPECT_EQ(m_device->CreateInputLayout(mesh, 3, forward.data(), forward.size(), layout.GetAddressOf()), S_OK);
		// The very layout that was just accepted is refused once the bytes are those of a pixel
		// shader, because the elements describe the input of a vertex shader.
		EXPECT_EQ(m_device->CreateInputLayout(mesh, 3, texturePS.data(), texturePS.size(), layout.ReleaseAndGetAddressOf()),
			E_INVALIDARG);

		ComPtr<ID3D11PixelShader> ps;
		// A valid container is not enough, it must also be of the right stage. The HLSL text after
		// it is the other case, bytes that are no container at all. The last call shows that a
		// pixel shader's container does pass.
		EXPECT_EQ(m_device->CreatePixelShader(sprite.data(), sprite.size(), nullptr, ps.GetAddressOf()), E_INVALIDARG);
		const char hlsl[] = "float4 main() : SV_TARGET { return 1; }";
		EXPECT_EQ(m_device->CreatePixelShader(hlsl, sizeof(hlsl), nullptr, ps.GetAddressOf()), E_INVALIDARG);
		EXPECT_EQ(m_device->CreatePixelShader(texturePS.data(), texturePS.size(), nullptr, ps.GetAddressOf()), S_OK);
	}

	// Each container named here is handed to the running GL driver, so a shader the driver does
	// not take shows up in this test and not at its first use in the engine. The lists are written
	// by hand: a new engine shader is covered only once its name is added to the list of its
	// stage.
	TEST_F(D3D11LayerContext, EveryEngineContainerLinksOnTheDriver)
	{
		for (const char32_t* name : { U"sprite", U"fullscreen_triangle", U"quad_warp", U"forward3d", U"line3d" })
		{
			const ByteBuffer code{ StringView{ U"/engine/shader/d3d11/" + std::u32string{ name } + U".vs" } };
			ComPtr<ID3D11VertexShader> vs;
			EXPECT_EQ(m_device->CreateVertexShader(code.data(), code.size(), nullptr, vs.GetAddressOf()), S_OK);
		}
		// Some names stand in both lists because they have a vertex and a pixel container, told
		// apart by the extension. The expectations do not stop the test, so the names after a
		// failing one are still tried.
		for (const char32_t* name : { U"shape", U"square_dot", U"round_dot", U"texture", U"fullscreen_triangle", U"copy",
				 U"gaussian_blur_5", U"gaussian_blur_9", U"gaussian_blur_13", U"apply_srgb_curve", U"quad_warp",
				 U"bitmapfont", U"sdffont", U"sdffont_outline", U"sdffont_shadow", U"sdffont_outlineshadow",
				 U"msdffont", U"msdffont_outline", U"msdffont_shadow", U"msdffont_outlineshadow", U"msdfprint",
				 U"forward3d", U"line3d" })
		{
			const ByteBuffer code{ StringView{ U"/engine/shader/d3d11/" + std::u32string{ name } + U".ps" } };
			ComPtr<ID3D11PixelShader> ps;
			EXPECT_EQ(m_device->CreatePixelShader(code.data(), code.size(), nullptr, ps.GetAddressOf()), S_OK);
		}
	}

	// Reading back a staging texture depends on the GPU having finished the copy into it. With the
	// busy hook set, a Map that may not wait reports that drawing is still going on, while a Map
	// without the flag waits and succeeds. The rest covers unpaired calls to Map and Unmap.
	TEST_F(D3D11LayerContext, StagingMapsWaitOrAnswerStillDrawing)
	{
		ComPtr<ID3D11Texture2D> source = texture(4, 4, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11Texture2D> staging = texture(4, 4, 1, 0, D3D11_USAGE_STAGING);
		m_context->CopyResource(staging.Get(), source.Get());
		Diagnostics().busyStaging = true;
		D3D11_MAPPED_SUBRESOURCE mapped;
		EXPECT_EQ(m_context->Map(staging.Get(), 0, D3D11_MAP_READ, D3D11_MAP_FLAG_DO_NOT_WAIT, &mapped),
			DXGI_ERROR_WAS_STILL_DRAWING);
		EXPECT_EQ(m_context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
		// The capture starts after the successful Map, so it holds just the two misuses: mapping a
		// texture that is already mapped, and the second Unmap, which has nothing left to unmap.
		// The first Unmap pairs with the successful Map and says nothing.
		test::LogCapture log;
		EXPECT_TRUE(FAILED(m_context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped)));
		m_context->Unmap(staging.Get(), 0);
		m_context->Unmap(staging.Get(), 0);
		EXPECT_EQ(log.lines().size(), 2u);
	}

	// Drawing with incomplete state must not bring the program down. A missing topology is passed
	// over in silence, while a missing vertex shader costs the draw and one line of severity Fail.
	// The two are tried in that order on one capture, so the count of one belongs to the second
	// draw.
	TEST_F(D3D11LayerContext, ADrawWithoutAVertexShaderIsSkippedWithOneLine)
	{
		test::LogCapture log;
		// Without a topology nothing is drawn, and nothing is said.
		m_context->Draw(3, 0);
		EXPECT_TRUE(log.lines().empty());
		m_context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
		m_context->Draw(3, 0);
		ASSERT_EQ(log.lines().size(), 1u);
		EXPECT_EQ(log.lines()[0].severity, LogSeverity::Fail);
	}

	// A GL context is current on one thread at a time, so work from another thread cannot reach GL
	// directly. Creating a resource there succeeds at once and its GL part waits in a queue,
	// whereas a context call is refused with a log line. The home thread drains the queue at its
	// next call.
	TEST_F(D3D11LayerContext, AnotherThreadsCreationIsQueuedForTheHomeThread)
	{
		// The home thread holds the context from its first GL call on.
		ComPtr<ID3D11Texture2D> first = texture(1, 1, 1, D3D11_BIND_SHADER_RESOURCE);
		ASSERT_TRUE(first);

		// Four pixels with sixteen bytes, most of them different, so that the read-back at the end
		// can tell the right upload from a shifted or zeroed one.
		const std::array<uint8, 16> texels{ 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255 };
		ComPtr<ID3D11Texture2D> foreign;
		HRESULT result = E_INVALIDARG;
		test::LogCapture log;
		std::thread other{ [&] {
			D3D11_TEXTURE2D_DESC desc;
			desc.Width = desc.Height = 2;
			desc.MipLevels = desc.ArraySize = 1;
			desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
			desc.BindFlags = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
			// The thread uploads from a copy of its own. It can then wipe that copy straight after
			// the call while texels keeps the values to compare with. The layer has to have taken
			// its own copy inside CreateTexture2D for the comparison to hold.
			std::vector<uint8> pixels(texels.begin(), texels.end());
			// Two pixels of four bytes make a row pitch of 8. The slice pitch is 0, as a 2D
			// texture has no slices.
			const D3D11_SUBRESOURCE_DATA data{ pixels.data(), 8, 0 };
			result = m_device->CreateTexture2D(&desc, &data, foreign.GetAddressOf());
			// The caller's memory goes away before the home thread runs the upload.
			std::fill(pixels.begin(), pixels.end(), uint8{ 0 });
			// A context call from this thread is refused.
			const float colour[4] = { 1, 1, 1, 1 };
			ComPtr<ID3D11RenderTargetView> view;
			(void)m_device->CreateRenderTargetView(foreign.Get(), nullptr, view.GetAddressOf());
			m_context->ClearRenderTargetView(view.Get(), colour);
		} };
		// Joining first makes the thread's writes to result and foreign visible here, so neither
		// needs a lock.
		other.join();
		ASSERT_EQ(result, S_OK);
		ASSERT_TRUE(foreign);
		// The texture's creation, then the view's release.
		EXPECT_EQ(LayerContext::Get().queued(), 2u);
		// The single line is for the refused clear. Creating the texture and the view from the
		// other thread is allowed and leaves no line.
		ASSERT_EQ(log.lines().size(), 1u);
		EXPECT_EQ(log.lines()[0].severity, LogSeverity::Fail);

		// The home thread's next call runs the queued creation first.
		const std::vector<uint8> pixels = readBack(foreign.Get(), 2, 2);
		EXPECT_EQ(LayerContext::Get().queued(), 0u);
		EXPECT_EQ(pixels, std::vector<uint8>(texels.begin(), texels.end()));
	}

	// Dropping the last reference deletes a GL object, which again needs the thread that holds the
	// context. Released elsewhere, the texture leaves one entry in the queue. The second texture
	// is made only because any such call on the home thread runs the queue, which brings the count
	// back to 0.
	TEST_F(D3D11LayerContext, AForeignReleaseQueuesItsDeletion)
	{
		ComPtr<ID3D11Texture2D> made = texture(2, 2, 1, D3D11_BIND_SHADER_RESOURCE);
		ASSERT_TRUE(made);
		std::thread other{ [&] { made.Reset(); } };
		other.join();
		EXPECT_EQ(LayerContext::Get().queued(), 1u);
		ComPtr<ID3D11Texture2D> next = texture(2, 2, 1, D3D11_BIND_SHADER_RESOURCE);
		EXPECT_EQ(LayerContext::Get().queued(), 0u);
	}

	// The triangle's corners come from the vertex number alone, with no vertex buffer bound. Two
	// more things are checked at the same time: the picture keeps its top row on top, and the
	// texels' alpha of 128 comes out as 255.
	TEST_F(D3D11LayerContext, TheFullScreenTriangleDrawsFromTheVertexNumberOpaqueAndUpright)
	{
		const std::array<uint8, 16> texels{ 255, 0, 0, 128, 0, 255, 0, 128, 0, 0, 255, 128, 255, 255, 255, 128 };
		ComPtr<ID3D11Texture2D> picture
			= texture(2, 2, 1, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_DEFAULT, texels.data(), 8);
		ComPtr<ID3D11ShaderResourceView> view;
		ASSERT_EQ(m_device->CreateShaderResourceView(picture.Get(), nullptr, view.GetAddressOf()), S_OK);
		ComPtr<ID3D11Texture2D> target = texture(8, 8, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		// This triangle counts as a back face under Direct3D's default winding, so with the
		// default culling nothing would be drawn.
		cullNone();
		drawFullScreen(targetRTV.Get(), 8, 8, U"fullscreen_triangle", view.Get());
		const std::vector<uint8> pixels = readBack(target.Get(), 8, 8);
		// The points are chosen so that filtering cannot blur the answer. The centre of pixel 1
		// lies at 1.5 / 8 * 2 = 0.375 texels, before the first texel's centre at 0.5, and pixel 6
		// lies at 1.625, past the second centre at 1.5. With clamped edges each point therefore
		// shows one pure texel.
		EXPECT_EQ(Pixel(pixels, 8, 1, 1), (std::array<int, 4>{ 255, 0, 0, 255 }));
		EXPECT_EQ(Pixel(pixels, 8, 6, 1), (std::array<int, 4>{ 0, 255, 0, 255 }));
		EXPECT_EQ(Pixel(pixels, 8, 1, 6), (std::array<int, 4>{ 0, 0, 255, 255 }));
		EXPECT_EQ(Pixel(pixels, 8, 6, 6), (std::array<int, 4>{ 255, 255, 255, 255 }));
	}

	// Viewport and scissor each cut the target in one direction, and only the quarter where they
	// overlap may be lit. Both are given from the top left. Read from the bottom, as GL counts,
	// the same viewport would light rows 4 to 7 instead of rows 0 to 3.
	TEST_F(D3D11LayerContext, ViewportsAndScissorsTakeTopLeftNumbers)
	{
		ComPtr<ID3D11Texture2D> target = texture(8, 8, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		const float black[4] = { 0, 0, 0, 0 };
		m_context->ClearRenderTargetView(targetRTV.Get(), black);
		// The top half through the viewport, the left half through the scissor.
		const D3D11_VIEWPORT viewport{ 0, 0, 8, 4, 0, 1 };
		m_context->RSSetViewports(1, &viewport);
		// The picture expected below depends on the half-height viewport staying in force,
		// although drawFullScreen is given the full 8 by 8 size.
		m_viewportSet = true;
		D3D11_RASTERIZER_DESC rasterDesc;
		rasterDesc.CullMode = D3D11_CULL_NONE;
		rasterDesc.ScissorEnable = TRUE;
		ComPtr<ID3D11RasterizerState> raster;
		ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, raster.GetAddressOf()), S_OK);
		m_context->RSSetState(raster.Get());
		// The rectangle is left, top, right, bottom, with right and bottom outside it, so columns
		// 0 to 3 pass. It has an effect only because the rasterizer state above turns the scissor
		// test on.
		const D3D11_RECT scissor{ 0, 0, 4, 8 };
		m_context->RSSetScissorRects(1, &scissor);
		drawFullScreen(targetRTV.Get(), 8, 8, U"shape");
		const std::vector<uint8> pixels = readBack(target.Get(), 8, 8);
		for (int y = 0; y < 8; ++y)
		{
			for (int x = 0; x < 8; ++x)
			{
				// Every pixel is checked, not only one in each quarter, so a rectangle that is off
				// by a single row or column fails too. Of the 64 pixels 16 must be lit.
				const int expected = (x < 4 && y < 4) ? 255 : 0;
				EXPECT_EQ(Pixel(pixels, 8, x, y)[0], expected) << x << "," << y;
			}
		}
	}

	// The same triangle is drawn under both culling modes and must vanish under one and appear
	// under the other. A single mode would not do: a draw that fails for another reason also
	// leaves the target black.
	TEST_F(D3D11LayerContext, WindingFollowsDirect3DsFrontFace)
	{
		ComPtr<ID3D11Texture2D> target = texture(4, 4, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		const float black[4] = { 0, 0, 0, 0 };
		// The GL program's full-screen triangle (vertices 0, 1, 2 at (-1, -1), (3, -1), (-1, 3)) runs
		// counter-clockwise on the screen: a back face for Direct3D's default clockwise front.
		for (const auto& [cull, drawn] : { std::pair{ D3D11_CULL_BACK, false }, std::pair{ D3D11_CULL_FRONT, true } })
		{
			// The clear belongs inside the loop, since the target is shared by both turns and an
			// earlier drawing would otherwise be taken for the present one.
			m_context->ClearRenderTargetView(targetRTV.Get(), black);
			D3D11_RASTERIZER_DESC rasterDesc;
			rasterDesc.CullMode = cull;
			ComPtr<ID3D11RasterizerState> raster;
			ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, raster.GetAddressOf()), S_OK);
			m_context->RSSetState(raster.Get());
			drawFullScreen(targetRTV.Get(), 4, 4, U"shape");
			EXPECT_EQ(Pixel(readBack(target.Get(), 4, 4), 4, 2, 2)[0], drawn ? 255 : 0) << cull;
		}
	}

	// The blend state replaces the shader's white with the blend factor: source times factor, plus
	// destination times zero. The known colour is written once to a linear target and once to an
	// sRGB one, and the stored bytes show whether the encoding took place on the second only.
	TEST_F(D3D11LayerContext, TheBlendFactorAndSRGBTargetsLandOnGL)
	{
		D3D11_BLEND_DESC blendDesc;
		blendDesc.RenderTarget[0].BlendEnable = TRUE;
		blendDesc.RenderTarget[0].SrcBlend = D3D11_BLEND_BLEND_FACTOR;
		blendDesc.RenderTarget[0].DestBlend = D3D11_BLEND_ZERO;
		blendDesc.RenderTarget[0].SrcBlendAlpha = D3D11_BLEND_ONE;
		blendDesc.RenderTarget[0].DestBlendAlpha = D3D11_BLEND_ZERO;
		ComPtr<ID3D11BlendState> blend;
		ASSERT_EQ(m_device->CreateBlendState(&blendDesc, blend.GetAddressOf()), S_OK);
		const float factor[4] = { 0.5f, 0.25f, 0.0f, 1.0f };
		m_context->OMSetBlendState(blend.Get(), factor, 0xFFFFFFFF);
		cullNone();
		ComPtr<ID3D11Texture2D> linear = texture(4, 4, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> linearRTV = targetView(linear.Get());
		drawFullScreen(linearRTV.Get(), 4, 4, U"shape");
		const std::array<int, 4> plain = Pixel(readBack(linear.Get(), 4, 4), 4, 1, 1);
		// White times the factor gives 0.5 * 255 = 127.5 and 0.25 * 255 = 63.75. The margin of 1
		// allows for a driver that rounds the half the other way.
		EXPECT_NEAR(plain[0], 128, 1);
		EXPECT_NEAR(plain[1], 64, 1);
		EXPECT_EQ(plain[2], 0);

		D3D11_TEXTURE2D_DESC desc;
		desc.Width = desc.Height = 4;
		desc.MipLevels = desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM_SRGB;
		desc.BindFlags = D3D11_BIND_RENDER_TARGET;
		ComPtr<ID3D11Texture2D> srgb;
		ASSERT_EQ(m_device->CreateTexture2D(&desc, nullptr, srgb.GetAddressOf()), S_OK);
		ComPtr<ID3D11RenderTargetView> srgbRTV = targetView(srgb.Get());
		// The blend state and the culling set earlier are still bound, so the same colour is drawn
		// again and only the target's format has changed.
		drawFullScreen(srgbRTV.Get(), 4, 4, U"shape");
		// Read through a plain copy: the blit itself never converts.
		ComPtr<ID3D11Texture2D> staging;
		// The description is reused so that size and format stay equal to the source's, as
		// CopyResource requires. A staging texture may have no bind flags and must name its CPU
		// access, hence the two other changes.
		desc.Usage = D3D11_USAGE_STAGING;
		desc.BindFlags = 0;
		desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
		ASSERT_EQ(m_device->CreateTexture2D(&desc, nullptr, staging.GetAddressOf()), S_OK);
		m_context->CopyResource(staging.Get(), srgb.Get());
		D3D11_MAPPED_SUBRESOURCE mapped;
		ASSERT_EQ(m_context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
		const auto* encoded = static_cast<const uint8*>(mapped.pData);
		// 0.5 and 0.25 in the sRGB curve.
		EXPECT_NEAR(encoded[0], 188, 1);
		EXPECT_NEAR(encoded[1], 137, 1);
		m_context->Unmap(staging.Get(), 0);
	}

	// Mapping a dynamic texture for discard gives the caller memory to fill, and the texels must
	// be in the texture once Unmap has returned. The width of 3 makes the picture uneven in its
	// sides, so swapped width and height would show.
	TEST_F(D3D11LayerContext, ADynamicTextureUploadsAtUnmap)
	{
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = 3;
		desc.Height = 2;
		desc.MipLevels = desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.Usage = D3D11_USAGE_DYNAMIC;
		desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
		desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
		ComPtr<ID3D11Texture2D> dynamic;
		ASSERT_EQ(m_device->CreateTexture2D(&desc, nullptr, dynamic.GetAddressOf()), S_OK);
		D3D11_MAPPED_SUBRESOURCE mapped;
		ASSERT_EQ(m_context->Map(dynamic.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
		// Three pixels of four bytes make 12. The loop below fills 24 bytes in one run, which is
		// right only if no padding lies between the two rows, so a different pitch ends the test
		// here.
		ASSERT_EQ(mapped.RowPitch, 12u);
		for (uint8 i = 0; i < 24; ++i)
		{
			static_cast<uint8*>(mapped.pData)[i] = i;
		}
		m_context->Unmap(dynamic.Get(), 0);
		const std::vector<uint8> pixels = readBack(dynamic.Get(), 3, 2);
		for (uint8 i = 0; i < 24; ++i)
		{
			EXPECT_EQ(pixels[i], i);
		}
	}

	// GL takes the length of a source row in whole pixels, and 10 bytes are two and a half pixels
	// of four bytes. Such rows have to be brought together before the upload. The buffer also ends
	// without padding after its last row, which puts a limit on how much may be read.
	TEST_F(D3D11LayerContext, ATexturePitchThatIsNotWholePixelsIsRepacked)
	{
		// Rows of 2 pixels (8 bytes) 10 bytes apart; the last row ends right after its pixels.
		std::vector<uint8> bytes(18, 0xEE);
		for (int y = 0; y < 2; ++y)
		{
			for (int i = 0; i < 8; ++i)
			{
				bytes[static_cast<size_t>(y) * 10 + i] = static_cast<uint8>(y * 8 + i);
			}
		}
		ComPtr<ID3D11Texture2D> made
			= texture(2, 2, 1, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_DEFAULT, bytes.data(), 10);
		const std::vector<uint8> pixels = readBack(made.Get(), 2, 2);
		for (uint8 i = 0; i < 16; ++i)
		{
			EXPECT_EQ(pixels[i], i);
		}
		// A pitch shorter than a row is refused.
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = desc.Height = 2;
		desc.MipLevels = desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
		// A row of two pixels needs 8 bytes, so 7 is the largest pitch that is too short.
		const D3D11_SUBRESOURCE_DATA shortRows{ bytes.data(), 7, 0 };
		ComPtr<ID3D11Texture2D> refused;
		EXPECT_EQ(m_device->CreateTexture2D(&desc, &shortRows, refused.GetAddressOf()), E_INVALIDARG);
	}

	// Clearing all slots with nulls is a common habit in Direct3D code and must stay silent, even
	// for slots the layer does not offer. A real view in such a slot would go missing from the
	// drawing, so that case gets a line.
	TEST_F(D3D11LayerContext, SlotsAboveSevenAreIgnoredWithALineAndNullsUnbindAnywhere)
	{
		ComPtr<ID3D11Texture2D> made = texture(1, 1, 1, D3D11_BIND_SHADER_RESOURCE);
		ComPtr<ID3D11ShaderResourceView> view;
		ASSERT_EQ(m_device->CreateShaderResourceView(made.Get(), nullptr, view.GetAddressOf()), S_OK);
		test::LogCapture log;
		ID3D11ShaderResourceView* nulls[16] = {};
		// Sixteen nulls from slot 0 reach slot 15, well beyond the last usable slot 7. Slot 8 in
		// the second call is the first one past it.
		m_context->PSSetShaderResources(0, 16, nulls);
		EXPECT_TRUE(log.lines().empty());
		ID3D11ShaderResourceView* views[] = { view.Get() };
		m_context->PSSetShaderResources(8, 1, views);
		EXPECT_EQ(log.lines().size(), 1u);
	}

	// The layer keeps track of the GL state it has set and compares descriptions, not object
	// pointers. One draw brings everything into place, then the calls are counted over a draw with
	// an equal state object and a draw with a changed one.
	TEST_F(D3D11LayerContext, StateIsSetOnlyWhenItChanges)
	{
		ComPtr<ID3D11Texture2D> target = texture(4, 4, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		Diagnostics().traceCalls = true;
		D3D11_RASTERIZER_DESC rasterDesc;
		rasterDesc.CullMode = D3D11_CULL_NONE;
		ComPtr<ID3D11RasterizerState> first;
		ComPtr<ID3D11RasterizerState> same;
		ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, first.GetAddressOf()), S_OK);
		ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, same.GetAddressOf()), S_OK);
		m_context->RSSetState(first.Get());
		drawFullScreen(targetRTV.Get(), 4, 4, U"shape");
		// The counter is made after the first draw on purpose, as that draw may have to set every
		// piece of state once.
		test::GLCallCounter counter;
		// Another object with the same description costs no GL state call; a changed one does.
		m_context->RSSetState(same.Get());
		drawFullScreen(targetRTV.Get(), 4, 4, U"shape");
		EXPECT_EQ(counter.count(detail::GLEntry::PolygonMode), 0u);
		EXPECT_EQ(counter.count(detail::GLEntry::FrontFace), 0u);
		EXPECT_EQ(counter.count(detail::GLEntry::BlendFuncSeparate), 0u);
		// The one draw call proves that the zeros above come from skipped state calls and not from
		// a draw that did not happen or a counter that does not count.
		EXPECT_EQ(counter.count(detail::GLEntry::DrawArrays), 1u);
		rasterDesc.FillMode = D3D11_FILL_WIREFRAME;
		ComPtr<ID3D11RasterizerState> wire;
		ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, wire.GetAddressOf()), S_OK);
		m_context->RSSetState(wire.Get());
		drawFullScreen(targetRTV.Get(), 4, 4, U"shape");
		// The counter is not reset, so this is the total of both draws: none from the equal state
		// and one from the wireframe. The blend state did not change and still stands at 0.
		EXPECT_EQ(counter.count(detail::GLEntry::PolygonMode), 1u);
		EXPECT_EQ(counter.count(detail::GLEntry::BlendFuncSeparate), 0u);
		// Tracing was switched on before the first draw, so all three draws appear here, while the
		// counter has seen only the last two.
		EXPECT_EQ(std::count(Diagnostics().trace.begin(), Diagnostics().trace.end(), std::string{ "Draw 3 0" }), 3);
	}

	// Present with an interval of 1 should keep to the display's rate even where the GL swap
	// returns at once. The clock and the sleep are replaced by a number and a list, so the waiting
	// can be checked exactly and takes no real time.
	TEST_F(D3D11LayerContext, PresentPacesItselfWhereTheSwapDoesNotWait)
	{
		double now = 100.0;
		std::vector<double> sleeps;
		Diagnostics().pacerClock = [&] { return now; };
		// Sleeping moves the clock forward by the same amount, as a real sleep would. Without that
		// the pacer would see no time pass however long it slept.
		Diagnostics().pacerSleep = [&](const double seconds) {
			sleeps.push_back(seconds);
			now += seconds;
		};
		// The hooks are read when a swap chain is made.
		ComPtr<IDXGISwapChain1> paced;
		m_swapChain.Reset();
		// Width and height are not assigned. The swap chain then takes the size of the window,
		// which the checks on its description confirm.
		DXGI_SWAP_CHAIN_DESC1 desc;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.BufferCount = 2;
		ASSERT_EQ(m_factory->CreateSwapChainForHwnd(m_device.Get(), m_window, &desc, nullptr, nullptr,
					  paced.GetAddressOf()),
			S_OK);
		DXGI_SWAP_CHAIN_DESC1 made;
		ASSERT_EQ(paced->GetDesc1(&made), S_OK);
		EXPECT_EQ(made.Width, static_cast<UINT>(Width));
		EXPECT_EQ(made.Height, static_cast<UINT>(Height));

		// Two frames in a row without an interval must not be paced, whatever the time between
		// them.
		ASSERT_EQ(paced->Present(0, 0), S_OK);
		ASSERT_EQ(paced->Present(0, 0), S_OK);
		EXPECT_TRUE(sleeps.empty());
		// The first paced frame sets the start of the period, and 0.001 seconds later the second
		// one comes. At 60 Hz a period is 0.016667 seconds, so the second frame has 0.015667
		// seconds left to sleep.
		ASSERT_EQ(paced->Present(1, 0), S_OK);
		now += 0.001;
		ASSERT_EQ(paced->Present(1, 0), S_OK);
		SDL_DisplayMode mode{};
		ASSERT_EQ(SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m_window), &mode), 0);
		// SDL reports a refresh rate of 0 when it does not know it, and 60 stands in for it. The
		// pacer has to make the same choice for the last check to hold.
		const double period = 1.0 / (mode.refresh_rate > 0 ? mode.refresh_rate : 60);
		// Where the driver's own swap waits, a pacer on top would wait twice, so no sleep is
		// expected and the rest does not apply. The skip comes after the calls to Present, so
		// their results are checked on every machine.
		if (detail::GL().GetSwapInterval() != 0)
		{
			GTEST_SKIP() << "the swap waits for the display here: the pacer stays out of the way";
		}
		// The second frame waits out the rest of its period.
		ASSERT_FALSE(sleeps.empty());
		// Only the last sleep counts, because the first paced frame may have slept as well. The
		// small margin covers the rounding of sums near 100.
		EXPECT_NEAR(sleeps.back(), period - 0.001, 1e-9);
	}

	// Two conventions are tested in one picture. Clip space depth runs from 0 to 1 in Direct3D and
	// from -1 to 1 in GL by default, and the shader multiplies a row vector by matrices stored row
	// by row. Four quads are drawn so that a mistake in either one changes the colour of a checked
	// pixel.
	TEST_F(D3D11LayerContext, DepthRunsZeroToOneAndMatricesUploadAsRows)
	{
		constexpr UINT Size = 8;
		ComPtr<ID3D11Texture2D> target = texture(Size, Size, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		D3D11_TEXTURE2D_DESC depthDesc;
		depthDesc.Width = depthDesc.Height = Size;
		depthDesc.MipLevels = depthDesc.ArraySize = 1;
		depthDesc.Format = DXGI_FORMAT_D32_FLOAT;
		depthDesc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
		ComPtr<ID3D11Texture2D> depth;
		ASSERT_EQ(m_device->CreateTexture2D(&depthDesc, nullptr, depth.GetAddressOf()), S_OK);
		ComPtr<ID3D11DepthStencilView> depthView;
		ASSERT_EQ(m_device->CreateDepthStencilView(depth.Get(), nullptr, depthView.GetAddressOf()), S_OK);

		const ByteBuffer vsCode{ StringView{ U"/engine/shader/d3d11/line3d.vs" } };
		const ByteBuffer psCode{ StringView{ U"/engine/shader/d3d11/line3d.ps" } };
		ComPtr<ID3D11VertexShader> vs;
		ComPtr<ID3D11PixelShader> ps;
		ASSERT_EQ(m_device->CreateVertexShader(vsCode.data(), vsCode.size(), nullptr, vs.GetAddressOf()), S_OK);
		ASSERT_EQ(m_device->CreatePixelShader(psCode.data(), psCode.size(), nullptr, ps.GetAddressOf()), S_OK);
		const D3D11_INPUT_ELEMENT_DESC elements[] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0 },
			{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16 },
		};
		ComPtr<ID3D11InputLayout> layout;
		ASSERT_EQ(m_device->CreateInputLayout(elements, 2, vsCode.data(), vsCode.size(), layout.GetAddressOf()), S_OK);

		// Four quads of two triangles each: x0..x1 across, at depth z, in one colour.
		std::vector<float> vertices;
		const auto quad = [&](const float x0, const float x1, const float z, const std::array<float, 3> rgb) {
			// Both triangles run counter-clockwise, which makes them back faces under Direct3D's
			// default, so the draws below depend on culling being off.
			const float corners[6][2] = { { x0, -1 }, { x1, -1 }, { x0, 1 }, { x0, 1 }, { x1, -1 }, { x1, 1 } };
			for (const auto& corner : corners)
			{
				// A vertex is eight floats, position with w = 1 and then an opaque colour, which
				// gives the stride of 32 bytes and the colour's offset of 16. With six vertices to
				// a quad, the quads start at vertices 0, 6, 12 and 18.
				vertices.insert(vertices.end(), { corner[0], corner[1], z, 1, rgb[0], rgb[1], rgb[2], 1 });
			}
		};
		quad(-1, 1, 0.5f, { 1, 0, 0 });
		quad(-1, 1, 0.75f, { 0, 1, 0 });
		quad(-1, 0, 0.25f, { 0, 0, 1 });
		// In front of everything, but below the near plane of a zero-to-one clip space.
		quad(-1, 1, -0.5f, { 1, 1, 0 });
		ComPtr<ID3D11Buffer> vertexBuffer
			= buffer(D3D11_BIND_VERTEX_BUFFER, vertices.data(), static_cast<UINT>(vertices.size() * sizeof(float)));
		const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
		// The fourth stored row is the translation: x·r0 + y·r1 + z·r2 + w·r3 moves by one in x.
		const float moveRight[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1 };
		ComPtr<ID3D11Buffer> perView = buffer(D3D11_BIND_CONSTANT_BUFFER, identity, sizeof(identity));
		ComPtr<ID3D11Buffer> still = buffer(D3D11_BIND_CONSTANT_BUFFER, identity, sizeof(identity));
		ComPtr<ID3D11Buffer> moved = buffer(D3D11_BIND_CONSTANT_BUFFER, moveRight, sizeof(moveRight));

		const float black[4] = { 0, 0, 0, 1 };
		m_context->ClearRenderTargetView(targetRTV.Get(), black);
		// The depth buffer starts at the far end. No depth state is set, so Direct3D's default
		// applies, where a nearer fragment wins and is written.
		m_context->ClearDepthStencilView(depthView.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
		ID3D11RenderTargetView* targets[] = { targetRTV.Get() };
		m_context->OMSetRenderTargets(1, targets, depthView.Get());
		const D3D11_VIEWPORT viewport{ 0, 0, Size, Size, 0, 1 };
		m_context->RSSetViewports(1, &viewport);
		cullNone();
		m_context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
		m_context->IASetInputLayout(layout.Get());
		ID3D11Buffer* vertexBuffers[] = { vertexBuffer.Get() };
		const UINT stride = 32;
		const UINT offset = 0;
		m_context->IASetVertexBuffers(0, 1, vertexBuffers, &stride, &offset);
		m_context->VSSetShader(vs.Get(), nullptr, 0);
		m_context->PSSetShader(ps.Get(), nullptr, 0);
		// Two buffers starting at slot 1 put the view matrix in slot 1 and the object's matrix in
		// slot 2. The later calls replace slot 2 alone, and buffers + 1 points at the unmoved
		// matrix again.
		ID3D11Buffer* buffers[] = { perView.Get(), still.Get() };
		m_context->VSSetConstantBuffers(1, 2, buffers);
		// Red at 0.5 is drawn first and green at 0.75 after it. Green lies behind and must be
		// rejected, so without a working depth test the left half would be green.
		m_context->Draw(12, 0);
		ID3D11Buffer* movedBuffers[] = { moved.Get() };
		m_context->VSSetConstantBuffers(2, 1, movedBuffers);
		// The blue quad covers x from -1 to 0 and its matrix moves it to 0 to 1, the right half.
		// If the translation were lost, blue would land on the left and both checked pixels would
		// be wrong.
		m_context->Draw(6, 12);
		m_context->VSSetConstantBuffers(2, 1, buffers + 1);
		// The yellow quad covers everything at depth -0.5. Clipped at 0 it leaves no trace, but
		// with GL's range of -1 to 1 it would be in front and cover both halves.
		m_context->Draw(6, 18);

		const std::vector<uint8> pixels = readBack(target.Get(), Size, Size);
		EXPECT_EQ(Pixel(pixels, Size, 1, 4), (std::array<int, 4>{ 255, 0, 0, 255 }));
		EXPECT_EQ(Pixel(pixels, Size, 6, 4), (std::array<int, 4>{ 0, 0, 255, 255 }));
	}

	// Regions are copied by a box in the source and a point in the destination, and mip levels are
	// picked by their subresource number. The first part checks that the right pixels move and the
	// others stay, the second that a generated level can be copied on its own.
	TEST_F(D3D11LayerContext, CopiesOfRegionsAndMipsLandWhereTheyAreAsked)
	{
		std::array<uint8, 64> texels{};
		for (size_t i = 0; i < texels.size(); ++i)
		{
			// The highest value is 63 * 3 = 189, so nothing wraps and each byte of the source is
			// unique. A pixel taken from the wrong place cannot pass.
			texels[i] = static_cast<uint8>(i * 3);
		}
		ComPtr<ID3D11Texture2D> source
			= texture(4, 4, 1, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_DEFAULT, texels.data(), 16);
		ComPtr<ID3D11Texture2D> destination = texture(4, 4, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> destinationRTV = targetView(destination.Get());
		const float zero[4] = { 0, 0, 0, 0 };
		m_context->ClearRenderTargetView(destinationRTV.Get(), zero);
		// Source pixels (1, 2) and (2, 2) to destination (0, 0) and (1, 0).
		const D3D11_BOX box{ 1, 2, 0, 3, 3, 1 };
		m_context->CopySubresourceRegion(destination.Get(), 0, 0, 0, 0, source.Get(), 0, &box);
		// A box past the source is dropped.
		const D3D11_BOX outside{ 3, 3, 0, 5, 4, 1 };
		m_context->CopySubresourceRegion(destination.Get(), 0, 2, 2, 0, source.Get(), 0, &outside);
		const std::vector<uint8> pixels = readBack(destination.Get(), 4, 4);
		for (int c = 0; c < 4; ++c)
		{
			// Source pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36, where the value is 108. The
			// two zero checks look at destination pixel (2, 0), just right of the copied region,
			// and at (2, 2), where the dropped copy would have landed.
			EXPECT_EQ(pixels[c], texels[(2 * 4 + 1) * 4 + c]);
			EXPECT_EQ(pixels[4 + c], texels[(2 * 4 + 2) * 4 + c]);
			EXPECT_EQ(pixels[8 + c], 0);
			EXPECT_EQ(pixels[(2 * 4 + 2) * 4 + c], 0);
		}

		// Mip 1 of a texture whose mips are made from a white level 0 is white.
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = desc.Height = 4;
		desc.MipLevels = 3;
		desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.BindFlags = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
		desc.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS;
		const std::array<uint8, 64> white = [] {
			std::array<uint8, 64> bytes{};
			bytes.fill(255);
			return bytes;
		}();
		// Initial data needs one entry for each mip level. Levels 1 and 2 are left empty here and
		// get their content from GenerateMips.
		const D3D11_SUBRESOURCE_DATA levels[3] = { { white.data(), 16, 0 }, {}, {} };
		ComPtr<ID3D11Texture2D> mipped;
		ASSERT_EQ(m_device->CreateTexture2D(&desc, levels, mipped.GetAddressOf()), S_OK);
		ComPtr<ID3D11ShaderResourceView> mippedView;
		ASSERT_EQ(m_device->CreateShaderResourceView(mipped.Get(), nullptr, mippedView.GetAddressOf()), S_OK);
		m_context->GenerateMips(mippedView.Get());
		ComPtr<ID3D11Texture2D> small = texture(2, 2, 1, D3D11_BIND_RENDER_TARGET);
		// With a single array slice the subresource number is the mip level, so 1 is the 2 by 2
		// level of the 4 by 4 texture. The null box takes all of it, which fills the small target
		// exactly.
		m_context->CopySubresourceRegion(small.Get(), 0, 0, 0, 0, mipped.Get(), 1, nullptr);
		EXPECT_EQ(Pixel(readBack(small.Get(), 2, 2), 2, 1, 1), (std::array<int, 4>{ 255, 255, 255, 255 }));
	}

	// Out-of-memory answers are hard to bring about on a real driver, so hooks produce them for
	// the engine's error paths. Each failure is followed by the same call with the hook off, which
	// shows that the failed call left nothing behind that blocks the next one.
	TEST_F(D3D11LayerContext, HooksFailCreationsAndMaps)
	{
		Diagnostics().failCreate = true;
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = desc.Height = 1;
		desc.MipLevels = desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
		ComPtr<ID3D11Texture2D> made;
		EXPECT_EQ(m_device->CreateTexture2D(&desc, nullptr, made.GetAddressOf()), E_OUTOFMEMORY);
		EXPECT_FALSE(made);
		Diagnostics().failCreate = false;
		ASSERT_EQ(m_device->CreateTexture2D(&desc, nullptr, made.GetAddressOf()), S_OK);
		D3D11_BUFFER_DESC bufferDesc;
		bufferDesc.ByteWidth = 16;
		bufferDesc.Usage = D3D11_USAGE_DYNAMIC;
		bufferDesc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
		bufferDesc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
		ComPtr<ID3D11Buffer> constants;
		ASSERT_EQ(m_device->CreateBuffer(&bufferDesc, nullptr, constants.GetAddressOf()), S_OK);
		Diagnostics().failMap = true;
		D3D11_MAPPED_SUBRESOURCE mapped;
		// A failed Map must not leave the buffer marked as mapped, or the Map that follows would
		// be refused too.
		EXPECT_EQ(m_context->Map(constants.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), E_OUTOFMEMORY);
		Diagnostics().failMap = false;
		ASSERT_EQ(m_context->Map(constants.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
		EXPECT_NE(mapped.pData, nullptr);
		m_context->Unmap(constants.Get(), 0);
		// A multisample texture of the refused format is refused.
		Diagnostics().refusedMultisampleFormat = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.SampleDesc.Count = 4;
		desc.BindFlags = D3D11_BIND_RENDER_TARGET;
		EXPECT_EQ(m_device->CreateTexture2D(&desc, nullptr, made.ReleaseAndGetAddressOf()), E_INVALIDARG);
	}

	// Staging textures also work in the other direction, as a way to bring pixels from the CPU
	// into a texture the GPU reads. The bytes written between Map and Unmap must be the ones that
	// CopyResource delivers.
	TEST_F(D3D11LayerContext, AStagingTextureWrittenThroughMapCopiesIntoATexture)
	{
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = 2;
		desc.Height = 2;
		desc.MipLevels = desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.Usage = D3D11_USAGE_STAGING;
		desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE | D3D11_CPU_ACCESS_READ;
		ComPtr<ID3D11Texture2D> upload;
		ASSERT_EQ(m_device->CreateTexture2D(&desc, nullptr, upload.GetAddressOf()), S_OK);
		D3D11_MAPPED_SUBRESOURCE mapped;
		ASSERT_EQ(m_context->Map(upload.Get(), 0, D3D11_MAP_WRITE, 0, &mapped), S_OK);
		for (uint8 i = 0; i < 16; ++i)
		{
			// The values fall from 200 to 185, so they are all different and none is 0, which an
			// untouched texture might hold.
			static_cast<uint8*>(mapped.pData)[i] = static_cast<uint8>(200 - i);
		}
		m_context->Unmap(upload.Get(), 0);
		ComPtr<ID3D11Texture2D> destination = texture(2, 2, 1, D3D11_BIND_SHADER_RESOURCE);
		m_context->CopyResource(destination.Get(), upload.Get());
		const std::vector<uint8> pixels = readBack(destination.Get(), 2, 2);
		for (uint8 i = 0; i < 16; ++i)
		{
			EXPECT_EQ(pixels[i], 200 - i);
		}
	}

	// One description is changed step by step, and each fault is put right before the next is
	// made, so every refusal has a single cause. The first is a multisample texture with initial
	// data, which Direct3D does not allow.
	TEST_F(D3D11LayerContext, DescriptionsDirect3DRefusesAreRefused)
	{
		const std::array<uint8, 4> texel{ 1, 2, 3, 4 };
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = desc.Height = 1;
		desc.MipLevels = desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.SampleDesc.Count = 4;
		desc.BindFlags = D3D11_BIND_RENDER_TARGET;
		const D3D11_SUBRESOURCE_DATA data{ texel.data(), 4, 0 };
		ComPtr<ID3D11Texture2D> made;
		EXPECT_EQ(m_device->CreateTexture2D(&desc, &data, made.GetAddressOf()), E_INVALIDARG);
		desc.SampleDesc.Count = 2;
		EXPECT_EQ(m_device->CreateTexture2D(&desc, nullptr, made.GetAddressOf()), E_INVALIDARG);
		desc.SampleDesc.Count = 1;
		desc.Format = DXGI_FORMAT_R16_UINT;
		EXPECT_EQ(m_device->CreateTexture2D(&desc, nullptr, made.GetAddressOf()), E_INVALIDARG);
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.Width = 0;
		EXPECT_EQ(m_device->CreateTexture2D(&desc, nullptr, made.GetAddressOf()), E_INVALIDARG);
		EXPECT_FALSE(made);

		D3D11_BUFFER_DESC bufferDesc;
		bufferDesc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
		ComPtr<ID3D11Buffer> buffer;
		// A constant buffer holds whole constants of 16 bytes, at most 4096 of them. 0 is empty,
		// 20 is not a multiple of 16, and 65552 is a multiple but 16 bytes over the limit of
		// 65536. The limit itself is accepted below.
		for (const UINT size : { 0u, 20u, 65552u })
		{
			bufferDesc.ByteWidth = size;
			EXPECT_EQ(m_device->CreateBuffer(&bufferDesc, nullptr, buffer.GetAddressOf()), E_INVALIDARG) << size;
		}
		bufferDesc.ByteWidth = 65536;
		EXPECT_EQ(m_device->CreateBuffer(&bufferDesc, nullptr, buffer.GetAddressOf()), S_OK);
	}
}

namespace vlk::d3d11layer
{
	namespace
	{
		// Each row names one edit to a valid 64 by 64 texture description, and the edit alone must
		// turn S_OK into E_INVALIDARG. To cover another rule, add a row whose edit breaks that
		// rule and no other.
		TEST_F(D3D11LayerContext, ATableOfRefusedDescriptionsMakesNothing)
		{
			std::vector<uint8> pixels(static_cast<size_t>(64) * 64 * 4, 7);
			// The edit gets both the description and the initial data, since the pitch rules
			// concern the data. withData is false unless a row sets it, so most rows pass no data,
			// which the row for an immutable texture depends on.
			struct Row
			{
				const char* what;
				std::function<void(D3D11_TEXTURE2D_DESC&, D3D11_SUBRESOURCE_DATA&)> edit;
				bool withData = false;
			};
			// The limits are tested one step past the edge. Direct3D 11 allows 16384 texels a
			// side, and a 64 by 64 texture has seven levels (64, 32, 16, 8, 4, 2, 1), so 16385 and
			// eight levels are the first values out of range.
			const std::vector<Row> table = {
				{ "zero width", [](auto& d, auto&) { d.Width = 0; } },
				{ "zero height", [](auto& d, auto&) { d.Height = 0; } },
				{ "width 16385", [](auto& d, auto&) { d.Width = 16385; } },
				{ "height 16385", [](auto& d, auto&) { d.Height = 16385; } },
				{ "eight mips on 64 x 64", [](auto& d, auto&) { d.MipLevels = 8; } },
				{ "two mips on 1 x 1", [](auto& d, auto&) { d.Width = d.Height = 1; d.MipLevels = 2; } },
				{ "unknown format", [](auto& d, auto&) { d.Format = DXGI_FORMAT_UNKNOWN; } },
				{ "index format", [](auto& d, auto&) { d.Format = DXGI_FORMAT_R16_UINT; } },
				{ "format 1", [](auto& d, auto&) { d.Format = static_cast<DXGI_FORMAT>(1); } },
				{ "array size 0", [](auto& d, auto&) { d.ArraySize = 0; } },
				{ "array size 2", [](auto& d, auto&) { d.ArraySize = 2; } },
				{ "colour format as depth", [](auto& d, auto&) { d.BindFlags = D3D11_BIND_DEPTH_STENCIL; } },
				{ "depth format as shader resource",
					[](auto& d, auto&) {
						d.Format = DXGI_FORMAT_D32_FLOAT;
						d.BindFlags = D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE;
					} },
				{ "depth format as render target",
					[](auto& d, auto&) {
						d.Format = DXGI_FORMAT_D32_FLOAT;
						d.BindFlags = D3D11_BIND_RENDER_TARGET;
					} },
				{ "texture as vertex buffer", [](auto& d, auto&) { d.BindFlags = D3D11_BIND_VERTEX_BUFFER; } },
				{ "immutable without data", [](auto& d, auto&) { d.Usage = D3D11_USAGE_IMMUTABLE; } },
				{ "dynamic without CPU write", [](auto& d, auto&) { d.Usage = D3D11_USAGE_DYNAMIC; } },
				{ "dynamic with CPU read",
					[](auto& d, auto&) {
						d.Usage = D3D11_USAGE_DYNAMIC;
						d.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE | D3D11_CPU_ACCESS_READ;
					} },
				{ "staging with bind flags",
					[](auto& d, auto&) {
						d.Usage = D3D11_USAGE_STAGING;
						// CPU access is given here so that the bind flag left over from the valid
						// description is the only fault. The next row does the reverse: it clears
						// the flags and leaves the access out.
						d.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
					} },
				{ "staging without CPU access",
					[](auto& d, auto&) {
						d.Usage = D3D11_USAGE_STAGING;
						d.BindFlags = 0;
					} },
				{ "default with CPU access", [](auto& d, auto&) { d.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE; } },
				{ "pitch below a row", [](auto&, auto& data) { data.SysMemPitch = 64 * 4 - 1; }, true },
				{ "pitch of zero", [](auto&, auto& data) { data.SysMemPitch = 0; }, true },
			};
			for (const Row& row : table)
			{
				D3D11_TEXTURE2D_DESC desc;
				desc.Width = desc.Height = 64;
				desc.MipLevels = desc.ArraySize = 1;
				desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
				desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
				D3D11_SUBRESOURCE_DATA data{ pixels.data(), 64 * 4, 0 };
				// The unedited row is accepted, so each refusal is the edit's.
				ComPtr<ID3D11Texture2D> made;
				ASSERT_EQ(m_device->CreateTexture2D(&desc, row.withData ? &data : nullptr, made.GetAddressOf()), S_OK)
					<< row.what;
				row.edit(desc, data);
				// The pointer still holds the accepted texture, so it is released first. It must
				// then stay null, which shows that a refused call hands out no object.
				EXPECT_EQ(m_device->CreateTexture2D(&desc, row.withData ? &data : nullptr, made.ReleaseAndGetAddressOf()),
					E_INVALIDARG)
					<< row.what;
				EXPECT_FALSE(made) << row.what;
			}

			// Buffers follow the same rules on usage: a dynamic one needs CPU write access and a
			// default one may not have it. The size of 64 is valid, so it cannot be the reason for
			// the refusal.
			D3D11_BUFFER_DESC bufferDesc;
			bufferDesc.ByteWidth = 64;
			bufferDesc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
			ComPtr<ID3D11Buffer> buffer;
			bufferDesc.Usage = D3D11_USAGE_DYNAMIC;
			EXPECT_EQ(m_device->CreateBuffer(&bufferDesc, nullptr, buffer.GetAddressOf()), E_INVALIDARG);
			bufferDesc.Usage = D3D11_USAGE_DEFAULT;
			bufferDesc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
			EXPECT_EQ(m_device->CreateBuffer(&bufferDesc, nullptr, buffer.GetAddressOf()), E_INVALIDARG);
			EXPECT_FALSE(buffer);
		}

		// Copies and resolves return nothing, so a refusal can only be seen in the log and in the
		// untouched destination. Each row makes one faulty call and must add exactly one line.
		TEST_F(D3D11LayerContext, RefusedCopiesLeaveTheDestinationAloneWithOneLineEach)
		{
			// The source is 200 throughout and the destination is cleared to 0, so a single byte
			// that gets through any of the calls is found at the end.
			std::array<uint8, 64> texels{};
			texels.fill(200);
			ComPtr<ID3D11Texture2D> source
				= texture(4, 4, 1, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_DEFAULT, texels.data(), 16);
			ComPtr<ID3D11Texture2D> smaller = texture(2, 2, 1, D3D11_BIND_SHADER_RESOURCE);
			ComPtr<ID3D11Texture2D> destination = texture(4, 4, 1, D3D11_BIND_RENDER_TARGET);
			ComPtr<ID3D11Texture2D> multisample = texture(4, 4, 4, D3D11_BIND_RENDER_TARGET);
			D3D11_TEXTURE2D_DESC otherDesc;
			otherDesc.Width = otherDesc.Height = 4;
			otherDesc.MipLevels = otherDesc.ArraySize = 1;
			// This format also takes four bytes a pixel and the size is the same, so nothing but
			// the format itself can be the reason to refuse the copy.
			otherDesc.Format = DXGI_FORMAT_R32_FLOAT;
			otherDesc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
			ComPtr<ID3D11Texture2D> otherFormat;
			ASSERT_EQ(m_device->CreateTexture2D(&otherDesc, nullptr, otherFormat.GetAddressOf()), S_OK);
			ComPtr<ID3D11RenderTargetView> destinationRTV = targetView(destination.Get());
			const float zero[4] = { 0, 0, 0, 0 };
			m_context->ClearRenderTargetView(destinationRTV.Get(), zero);

			ID3D11Texture2D* const to = destination.Get();
			struct Row
			{
				const char* what;
				std::function<void()> call;
			};
			// Each box breaks one rule against the 4 by 4 source: a right edge of 5, a bottom edge
			// of 5, equal left and right edges, and a depth of 2 in a flat texture. The whole box
			// is valid for the source, but placed at x = 1 it would reach column 5 of the
			// destination.
			const D3D11_BOX pastRight{ 2, 0, 0, 5, 4, 1 };
			const D3D11_BOX pastBottom{ 0, 3, 0, 4, 5, 1 };
			const D3D11_BOX empty{ 2, 2, 0, 2, 3, 1 };
			const D3D11_BOX deep{ 0, 0, 0, 2, 2, 2 };
			const D3D11_BOX whole{ 0, 0, 0, 4, 4, 1 };
			const std::vector<Row> table = {
				{ "copy from a smaller texture", [&] { m_context->CopyResource(to, smaller.Get()); } },
				{ "copy from another format", [&] { m_context->CopyResource(to, otherFormat.Get()); } },
				{ "copy from a multisample texture", [&] { m_context->CopyResource(to, multisample.Get()); } },
				{ "box past the right",
					[&] { m_context->CopySubresourceRegion(to, 0, 0, 0, 0, source.Get(), 0, &pastRight); } },
				{ "box past the bottom",
					[&] { m_context->CopySubresourceRegion(to, 0, 0, 0, 0, source.Get(), 0, &pastBottom); } },
				{ "empty box", [&] { m_context->CopySubresourceRegion(to, 0, 0, 0, 0, source.Get(), 0, &empty); } },
				{ "box two deep", [&] { m_context->CopySubresourceRegion(to, 0, 0, 0, 0, source.Get(), 0, &deep); } },
				{ "region past the destination",
					[&] { m_context->CopySubresourceRegion(to, 0, 1, 0, 0, source.Get(), 0, &whole); } },
				{ "region from another format",
					[&] { m_context->CopySubresourceRegion(to, 0, 0, 0, 0, otherFormat.Get(), 0, nullptr); } },
				{ "missing mip", [&] { m_context->CopySubresourceRegion(to, 0, 0, 0, 0, source.Get(), 1, nullptr); } },
				{ "resolve of a 1-sample texture",
					[&] { m_context->ResolveSubresource(to, 0, source.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM); } },
				{ "resolve into a smaller texture",
					[&] {
						// Here the smaller texture is the target, so the pixel check after the
						// loop does not cover this row and the log line is its only evidence.
						m_context->ResolveSubresource(smaller.Get(), 0, multisample.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
					} },
			};
			for (const Row& row : table)
			{
				// A new capture for each row keeps the counts apart, so a call that logs twice
				// cannot make up for one that logs nothing.
				test::LogCapture log;
				row.call();
				EXPECT_EQ(log.lines().size(), 1u) << row.what;
			}
			const std::vector<uint8> pixels = readBack(destination.Get(), 4, 4);
			EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](const uint8 byte) { return byte == 0; }));

			// A copy that fits still works after them.
			m_context->CopySubresourceRegion(to, 0, 0, 0, 0, source.Get(), 0, &whole);
			// The last pixel of the copy is checked. It shows that the refusals left no state
			// behind that hinders a valid copy, and that the zeros above were not due to a source
			// that cannot be copied.
			EXPECT_EQ(Pixel(readBack(destination.Get(), 4, 4), 4, 3, 3), (std::array<int, 4>{ 200, 200, 200, 200 }));
		}
	}

	// The answer about doubles is held against the GL context itself. Shaders have them from GL
	// 4.0 on, or through an extension before that, and the layer must then report them as present.
	TEST_F(D3D11LayerContext, TheDeviceAnswersDoublesAsItsContextHasThem)
	{
		const auto* version = reinterpret_cast<const char*>(detail::GL().GetString(GL_VERSION));
		// GetString gives null when no context is current. Stopping here keeps the null pointer
		// out of the messages below, which print the version.
		ASSERT_NE(version, nullptr);
		EXPECT_TRUE(GLEW_VERSION_4_1) << "the layer's programs are GLSL 4.10: " << version;
		EXPECT_TRUE(GLEW_VERSION_4_0 || GLEW_ARB_gpu_shader_fp64) << "doubles: " << version;
		D3D11_FEATURE_DATA_DOUBLES doubles;
		ASSERT_EQ(m_device->CheckFeatureSupport(D3D11_FEATURE_DOUBLES, &doubles, sizeof(doubles)), S_OK);
		EXPECT_EQ(doubles.DoublePrecisionFloatShaderOps, TRUE);
		// The caller states the size of its structure. One byte is too little for the answer, so
		// the call has to refuse and not write past what it was given.
		EXPECT_EQ(m_device->CheckFeatureSupport(D3D11_FEATURE_DOUBLES, &doubles, 1), E_INVALIDARG);
	}
}
