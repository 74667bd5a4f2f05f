// Maps keep or drop storage as Direct3D says, and copies move the bytes of every served format unchanged.
#include <GL/glew.h>
#include <cstring>
#include "ContextFixture.hpp"
#include "engine/render/d3d11layer/GLResources.hpp"
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// Clip space is 2 wide, so a column of the 16-pixel target covers 1/8: a quad from -1 to
		// -0.5 fills columns 0 to 3.
		constexpr UINT Size = 16;

		/// Six clip-space vertices of a red quad from x0 to x1 over the whole height.
		void WriteQuad(float* out, const float x0, const float x1)
		{
			const float corners[6][2] = { { x0, -1 }, { x0, 1 }, { x1, -1 }, { x1, -1 }, { x0, 1 }, { x1, 1 } };
			for (const auto& corner : corners)
			{
				// Position with w = 1, then opaque red: 32 bytes, matching the stride and the
				// COLOR offset of 16 used by the draw. The six vertices need room for 48 floats at
				// out.
				const float vertex[8] = { corner[0], corner[1], 0.5f, 1, 1, 0, 0, 1 };
				std::memcpy(out, vertex, sizeof(vertex));
				out += 8;
			}
		}

		/// Half floats from 1.0 up by 1/1024: never a denormal, infinity or NaN that a copy might change.
		[[nodiscard]] std::vector<uint8> Pattern(const DXGI_FORMAT format, const size_t pixels, const uint32 pixelSize)
		{
			// The pixel size must be the format's true size, since the cases below write whole
			// channels at i * pixelSize.
			std::vector<uint8> bytes(pixels * pixelSize);
			const auto put32 = [&](const size_t at, const uint32 value) { std::memcpy(bytes.data() + at, &value, 4); };
			const auto putFloat = [&](const size_t at, const float value) { std::memcpy(bytes.data() + at, &value, 4); };
			for (size_t i = 0; i < pixels; ++i)
			{
				const size_t at = i * pixelSize;
				const auto k = static_cast<uint32>(i);
				switch (format)
				{
				// Steps of 1/8 are exact in binary, and the value differs for each channel and
				// pixel, so swapped channels or shifted pixels show up. Pixel 2, channel 3 gets 1
				// + 11/8 = 2.375.
				case DXGI_FORMAT_R32G32B32A32_FLOAT:
				case DXGI_FORMAT_R32G32_FLOAT:
				case DXGI_FORMAT_R32_FLOAT:
					for (uint32 c = 0; c < pixelSize / 4; ++c)
					{
						putFloat(at + c * 4, 1.0f + static_cast<float>(k * 4 + c) / 8.0f);
					}
					break;
				// Kept between 0 and 1, the range of depth values: the 15 pixels used here run
				// from 0.25 to 0.25 + 14/1024.
				case DXGI_FORMAT_D32_FLOAT:
					putFloat(at, 0.25f + static_cast<float>(k) / 1024.0f);
					break;
				// 0x3C00 is 1.0 as a half float. The mask keeps the count within the ten mantissa
				// bits, so it cannot carry into the exponent; pixel 1, channel 2 gives 0x3C06.
				case DXGI_FORMAT_R16G16B16A16_FLOAT:
				case DXGI_FORMAT_R16G16_FLOAT:
					for (uint32 c = 0; c < pixelSize / 2; ++c)
					{
						const auto half = static_cast<std::uint16_t>(0x3C00 + ((k * 4 + c) & 0x3FF));
						std::memcpy(bytes.data() + at + c * 2, &half, 2);
					}
					break;
				// Red takes bits 0 to 10 and green 11 to 21, with six mantissa bits each; blue
				// takes bits 22 to 31 and has five, hence its own shift and mask. Pixel 0 has the
				// mantissas 0, 7 and 3, so exchanged fields would be noticed.
				case DXGI_FORMAT_R11G11B10_FLOAT:
					// Exponent 15 (1.0) in each field, the mantissas counting.
					put32(at, ((15u << 6) | (k & 63)) | (((15u << 6) | ((k + 7) & 63)) << 11)
							| (((15u << 5) | ((k + 3) & 31)) << 22));
					break;
				// The remaining formats hold normalised integers, where every bit pattern is a
				// number, so plain bytes will do: pixel 1, byte 2 gets 37 + 22 + 5 = 64.
				default:
					for (uint32 c = 0; c < pixelSize; ++c)
					{
						bytes[at + c] = static_cast<uint8>((k * 37 + c * 11 + 5) & 0xFF);
					}
					break;
				}
			}
			return bytes;
		}
	}

	// Fills one dynamic vertex buffer through three maps, drawing between them, and reads from the
	// pixel columns which vertices each draw saw. Quads at separate columns tell kept, appended
	// and discarded contents apart.
	TEST_F(D3D11LayerContext, NoOverwriteKeepsAnEarlierDrawsVerticesAndDiscardGivesFreshStorage)
	{
		ComPtr<ID3D11Texture2D> target = texture(Size, Size, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		const float black[4] = { 0, 0, 0, 0 };
		m_context->ClearRenderTargetView(targetRTV.Get(), black);
		cullNone();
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
		D3D11_BUFFER_DESC desc;
		// Room for two quads of six 32-byte vertices: one for the first map and one to append
		// behind it.
		desc.ByteWidth = 12 * 32;
		desc.Usage = D3D11_USAGE_DYNAMIC;
		desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
		desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
		ComPtr<ID3D11Buffer> vertices;
		ASSERT_EQ(m_device->CreateBuffer(&desc, nullptr, vertices.GetAddressOf()), S_OK);
		// The quads are written in clip space already, so the matrices must leave them unmoved.
		// The identity also reads the same by rows as by columns.
		const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
		ComPtr<ID3D11Buffer> perView = buffer(D3D11_BIND_CONSTANT_BUFFER, identity, sizeof(identity));
		m_context->OMSetRenderTargets(1, targetRTV.GetAddressOf(), nullptr);
		const D3D11_VIEWPORT viewport{ 0, 0, Size, Size, 0, 1 };
		m_context->RSSetViewports(1, &viewport);
		m_context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
		m_context->IASetInputLayout(layout.Get());
		const UINT stride = 32;
		const UINT offset = 0;
		m_context->IASetVertexBuffers(0, 1, vertices.GetAddressOf(), &stride, &offset);
		m_context->VSSetShader(vs.Get(), nullptr, 0);
		m_context->PSSetShader(ps.Get(), nullptr, 0);
		ID3D11Buffer* buffers[] = { perView.Get(), perView.Get() };
		// Start slot 1 and two buffers: the same matrix goes to slots 1 and 2, and slot 0 is left
		// alone.
		m_context->VSSetConstantBuffers(1, 2, buffers);

		// Columns 0-3 from the first six vertices.
		D3D11_MAPPED_SUBRESOURCE mapped;
		ASSERT_EQ(m_context->Map(vertices.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
		WriteQuad(static_cast<float*>(mapped.pData), -1.0f, -0.5f);
		m_context->Unmap(vertices.Get(), 0);
		m_context->Draw(6, 0);
		// Columns 8-11 appended behind them; the first six are drawn again from the kept storage.
		ASSERT_EQ(m_context->Map(vertices.Get(), 0, D3D11_MAP_WRITE_NO_OVERWRITE, 0, &mapped), S_OK);
		// Skips the 48 floats of the first quad. Under NO_OVERWRITE the caller promises not to
		// touch data an earlier draw may still be reading, so only the unused half is written.
		WriteQuad(static_cast<float*>(mapped.pData) + 6 * 8, 0.0f, 0.5f);
		m_context->Unmap(vertices.Get(), 0);
		const float clear[4] = { 0, 0, 0, 0 };
		// Clearing wipes the first draw's pixels, so red in columns 0 to 3 afterwards can come
		// only from the first six vertices having survived the second map.
		m_context->ClearRenderTargetView(targetRTV.Get(), clear);
		m_context->Draw(12, 0);
		std::vector<uint8> pixels = readBack(target.Get(), Size, Size);
		// Column 1 lies in the first quad and column 9 in the appended one; column 5 lies in the
		// gap and must stay black.
		EXPECT_EQ(Pixel(pixels, Size, 1, 8)[0], 255);
		EXPECT_EQ(Pixel(pixels, Size, 9, 8)[0], 255);
		EXPECT_EQ(Pixel(pixels, Size, 5, 8)[0], 0);

		// Discard: the draw already made keeps its vertices, the next sees only what is written now.
		m_context->ClearRenderTargetView(targetRTV.Get(), clear);
		// Uses the old quad just before the discard. If the discard wrote over storage this draw
		// still needed, column 1 would come out black.
		m_context->Draw(6, 0);
		ASSERT_EQ(m_context->Map(vertices.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
		// Clip space 0.5 to 1 is columns 12 to 15, touched by neither earlier quad.
		WriteQuad(static_cast<float*>(mapped.pData), 0.5f, 1.0f);
		m_context->Unmap(vertices.Get(), 0);
		m_context->Draw(6, 0);
		pixels = readBack(target.Get(), Size, Size);
		EXPECT_EQ(Pixel(pixels, Size, 1, 8)[0], 255);
		EXPECT_EQ(Pixel(pixels, Size, 13, 8)[0], 255);
		// The appended quad was not drawn since the clear, so its columns stay black.
		EXPECT_EQ(Pixel(pixels, Size, 9, 8)[0], 0);
	}

	namespace
	{
		/// The fence waits made: timeout and answer.
		std::vector<std::pair<uint64, uint32>>& ClientWaits()
		{
			static std::vector<std::pair<uint64, uint32>> waits;
			return waits;
		}

		// Holds the entry point that RecordClientWaitSync passes its calls to. It starts as null
		// and has to be set before the recorder is installed.
		decltype(detail::GLFunctions::ClientWaitSync)& RealClientWaitSync()
		{
			static decltype(detail::GLFunctions::ClientWaitSync) real = nullptr;
			return real;
		}

		// A plain function, because it stands in for a GL function pointer and so cannot capture
		// anything; its state lives in the two statics above. The wait itself is carried out
		// unchanged.
		uint32 RecordClientWaitSync(__GLsync* sync, const uint32 flags, const uint64 timeout)
		{
			const uint32 answer = RealClientWaitSync()(sync, flags, timeout);
			ClientWaits().emplace_back(timeout, answer);
			return answer;
		}
	}

	// The copy is made large so that the map may find it unfinished, but either outcome is
	// accepted: what is checked is that the answer agrees with the first fence poll and that
	// nothing blocks. The second half forces the busy answer, so that path is covered however fast
	// the copy was.
	TEST_F(D3D11LayerContext, DoNotWaitAfterALargeCopyAnswersAtOnce)
	{
		ComPtr<ID3D11Texture2D> source = texture(2048, 2048, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11Texture2D> staging = texture(2048, 2048, 1, 0, D3D11_USAGE_STAGING);
		m_context->CopyResource(staging.Get(), source.Get());
		// The list is static and outlives a test, so entries from an earlier run in the same
		// process are dropped.
		ClientWaits().clear();
		// Read before the recorder is installed; read afterwards, it could be the recorder itself,
		// which would then call itself without end.
		RealClientWaitSync() = detail::GL().ClientWaitSync;
		test::GLCallCounter counter;
		counter.forward(&detail::GLFunctions::ClientWaitSync, &RecordClientWaitSync);
		D3D11_MAPPED_SUBRESOURCE mapped;
		const HRESULT first = m_context->Map(staging.Get(), 0, D3D11_MAP_READ, D3D11_MAP_FLAG_DO_NOT_WAIT, &mapped);
		EXPECT_TRUE(first == S_OK || first == DXGI_ERROR_WAS_STILL_DRAWING) << first;
		// Never blocks: no finish, and a wait with a timeout only on a fence a poll found signalled.
		EXPECT_EQ(counter.count(detail::GLEntry::Finish), 0u);
		// Stops here if no wait was recorded, since front() on an empty vector is undefined.
		ASSERT_FALSE(ClientWaits().empty());
		// A timeout of 0 makes the wait a poll: it reports the fence's state and returns.
		EXPECT_EQ(ClientWaits().front().first, 0u);
		const bool stillDrawing = (ClientWaits().front().second == GL_TIMEOUT_EXPIRED);
		EXPECT_EQ(first, stillDrawing ? DXGI_ERROR_WAS_STILL_DRAWING : S_OK);
		// An unsignalled poll must end the matter; a second wait would mean the layer went on to
		// wait in spite of the flag.
		if (stillDrawing)
		{
			EXPECT_EQ(ClientWaits().size(), 1u);
		}
		// Unmapped only if the map succeeded, so that the staging texture is free for the next
		// copy.
		if (first == S_OK)
		{
			m_context->Unmap(staging.Get(), 0);
		}
		// With the busy hook it refuses every time, and a waiting map still succeeds.
		m_context->CopyResource(staging.Get(), source.Get());
		Diagnostics().busyStaging = true;
		for (int i = 0; i < 3; ++i)
		{
			EXPECT_EQ(m_context->Map(staging.Get(), 0, D3D11_MAP_READ, D3D11_MAP_FLAG_DO_NOT_WAIT, &mapped),
				DXGI_ERROR_WAS_STILL_DRAWING);
		}
		// The hook is still set, so this shows that it affects maps with the DO_NOT_WAIT flag and
		// not those allowed to wait.
		EXPECT_EQ(m_context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
		m_context->Unmap(staging.Get(), 0);
	}

	// Sends a known pattern through a texture upload, a copy into a staging texture and a read
	// map, then compares raw bytes. A conversion, a channel swap or row padding on the way would
	// show as a difference.
	TEST_F(D3D11LayerContext, EveryServedFormatCopiesItsBytesUnchanged)
	{
		const DXGI_FORMAT formats[] = { DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_FORMAT_R8G8B8A8_UNORM_SRGB,
			DXGI_FORMAT_R16G16_UNORM, DXGI_FORMAT_R16G16_FLOAT, DXGI_FORMAT_R32_FLOAT, DXGI_FORMAT_R10G10B10A2_UNORM,
			DXGI_FORMAT_R11G11B10_FLOAT, DXGI_FORMAT_R16G16B16A16_FLOAT, DXGI_FORMAT_R32G32_FLOAT,
			DXGI_FORMAT_R32G32B32A32_FLOAT, DXGI_FORMAT_D32_FLOAT };
		// Odd, unequal sizes: rows of five 4-byte pixels are 20 bytes, which a layer padding its
		// rows to a larger alignment would not return, and swapped width and height would be
		// noticed.
		constexpr UINT W = 5;
		constexpr UINT H = 3;
		for (const DXGI_FORMAT format : formats)
		{
			const bool depth = (format == DXGI_FORMAT_D32_FLOAT);
			// Formats not named here count as 4 bytes, so one of another size added to the list
			// has to be named here too.
			const uint32 pixelSize = (format == DXGI_FORMAT_R16G16B16A16_FLOAT || format == DXGI_FORMAT_R32G32_FLOAT) ? 8
				: format == DXGI_FORMAT_R32G32B32A32_FLOAT                                                      ? 16
																												: 4;
			const std::vector<uint8> bytes = Pattern(format, static_cast<size_t>(W) * H, pixelSize);
			D3D11_TEXTURE2D_DESC desc;
			desc.Width = W;
			desc.Height = H;
			desc.MipLevels = desc.ArraySize = 1;
			desc.Format = format;
			desc.BindFlags = depth ? D3D11_BIND_DEPTH_STENCIL : D3D11_BIND_SHADER_RESOURCE;
			const D3D11_SUBRESOURCE_DATA data{ bytes.data(), W * pixelSize, 0 };
			ComPtr<ID3D11Texture2D> made;
			ASSERT_EQ(m_device->CreateTexture2D(&desc, &data, made.GetAddressOf()), S_OK) << format;
			// The description is reused, so size and format stay equal, as CopyResource needs.
			// Staging textures take no bind flags, hence the reset to 0.
			desc.Usage = D3D11_USAGE_STAGING;
			desc.BindFlags = 0;
			desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
			ComPtr<ID3D11Texture2D> staging;
			ASSERT_EQ(m_device->CreateTexture2D(&desc, nullptr, staging.GetAddressOf()), S_OK) << format;
			m_context->CopyResource(staging.Get(), made.Get());
			D3D11_MAPPED_SUBRESOURCE mapped;
			ASSERT_EQ(m_context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK) << format;
			EXPECT_EQ(mapped.RowPitch, W * pixelSize) << format;
			const auto* got = static_cast<const uint8*>(mapped.pData);
			// Reads the image as one run of bytes, which is right only with the tight pitch
			// checked above; padded rows would shift the data from the second row on.
			EXPECT_EQ(std::vector<uint8>(got, got + bytes.size()), bytes) << format;
			m_context->Unmap(staging.Get(), 0);
		}
	}

	// Resolves one 4-sample scene twice, through the layer and by a direct GL blit, and requires
	// identical bytes. The layer's result is read back before the GL calls begin to change
	// bindings.
	TEST_F(D3D11LayerContext, AResolveEqualsTheOpenGLBackEndsResolveOfTheSameDraw)
	{
		ComPtr<ID3D11Texture2D> scene = texture(Size, Size, 4, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> sceneRTV = targetView(scene.Get());
		// Alpha is 1 here and in the triangle, so resolved alpha is 255 throughout and cannot be
		// mistaken for a partly covered pixel in the count at the end.
		const float black[4] = { 0, 0, 0, 1 };
		m_context->ClearRenderTargetView(sceneRTV.Get(), black);
		cullNone();
		// A triangle over half the target, its diagonal edge through partly covered pixels.
		const std::vector<float> half = {
			-1, 1, 0.5f, 1, 1, 1, 1, 1,
			1, 1, 0.5f, 1, 1, 1, 1, 1,
			-1, -1, 0.5f, 1, 1, 1, 1, 1,
		};
		drawClip(sceneRTV.Get(), nullptr, half, Size, Size);
		ComPtr<ID3D11Texture2D> resolved = texture(Size, Size, 1, D3D11_BIND_SHADER_RESOURCE);
		m_context->ResolveSubresource(resolved.Get(), 0, scene.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
		const std::vector<uint8> layerPixels = readBack(resolved.Get(), Size, Size);

		// The OpenGL back end's resolve: one blit of the whole multisample target into a 1-sample one.
		auto& gl = detail::GL();
		const auto* multisample = static_cast<const GLTexture2D*>(scene.Get());
		uint32 frameBuffers[2] = {};
		uint32 plain = 0;
		gl.GenFramebuffers(2, frameBuffers);
		gl.GenTextures(1, &plain);
		gl.BindTexture(GL_TEXTURE_2D, plain);
		gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Size, Size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
		gl.BindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffers[0]);
		gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
			multisample->name(), 0);
		gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, frameBuffers[1]);
		gl.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, plain, 0);
		// An enabled scissor test would clip the blit, and earlier drawing may have left either
		// state on.
		gl.Disable(GL_SCISSOR_TEST);
		gl.Disable(GL_FRAMEBUFFER_SRGB);
		// Source and destination rectangles are the same size, which GL demands when a blit
		// resolves samples.
		gl.BlitFramebuffer(0, 0, Size, Size, 0, 0, Size, Size, GL_COLOR_BUFFER_BIT, GL_LINEAR);
		// The resolved image is in the framebuffer bound for drawing until now; ReadPixels takes
		// its data from the read binding.
		gl.BindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffers[1]);
		std::vector<uint8> glPixels(static_cast<size_t>(Size) * Size * 4);
		gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
		gl.ReadPixels(0, 0, Size, Size, GL_RGBA, GL_UNSIGNED_BYTE, glPixels.data());
		gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
		gl.DeleteFramebuffers(2, frameBuffers);
		gl.DeleteTextures(1, &plain);

		// Compared without flipping, so both paths must also deliver their rows in the same order.
		EXPECT_EQ(layerPixels, glPixels);
		// Half covered: some pixels are neither black nor white.
		const size_t mixed = static_cast<size_t>(std::count_if(layerPixels.begin(), layerPixels.end(),
			[](const uint8 byte) { return byte != 0 && byte != 255; }));
		// Equality alone would also hold for two blank images or for two without antialiasing;
		// this rules both out.
		EXPECT_GT(mixed, 0u);
	}

	// A 4x4 checkerboard has levels of 4, 2 and 1 pixels. Each 2x2 block holds two white and two
	// black texels, so level 1 is even grey, and averaging that gives the same grey in the single
	// texel of level 2.
	TEST_F(D3D11LayerContext, GeneratedMipsOfACheckerboardAverageToMidGrey)
	{
		std::array<uint8, 64> checker{};
		for (int y = 0; y < 4; ++y)
		{
			for (int x = 0; x < 4; ++x)
			{
				const uint8 v = ((x + y) % 2 == 0) ? 255 : 0;
				for (int c = 0; c < 3; ++c)
				{
					checker[static_cast<size_t>((y * 4 + x) * 4 + c)] = v;
				}
				checker[static_cast<size_t>((y * 4 + x) * 4 + 3)] = 255;
			}
		}
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = desc.Height = 4;
		desc.MipLevels = 3;
		desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		// Direct3D requires both bind flags on a texture created with GENERATE_MIPS.
		desc.BindFlags = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
		desc.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS;
		// One entry per mip level; the lower two carry no data, so their contents have to come
		// from GenerateMips.
		const D3D11_SUBRESOURCE_DATA levels[3] = { { checker.data(), 16, 0 }, {}, {} };
		ComPtr<ID3D11Texture2D> mipped;
		ASSERT_EQ(m_device->CreateTexture2D(&desc, levels, mipped.GetAddressOf()), S_OK);
		ComPtr<ID3D11ShaderResourceView> view;
		ASSERT_EQ(m_device->CreateShaderResourceView(mipped.Get(), nullptr, view.GetAddressOf()), S_OK);
		m_context->GenerateMips(view.Get());
		ComPtr<ID3D11Texture2D> texel = texture(1, 1, 1, D3D11_BIND_RENDER_TARGET);
		// With one array slice the subresource index equals the mip level, so 2 is the 1x1 level,
		// which fits the 1x1 target exactly.
		m_context->CopySubresourceRegion(texel.Get(), 0, 0, 0, 0, mipped.Get(), 2, nullptr);
		const std::array<int, 4> level2 = Pixel(readBack(texel.Get(), 1, 1), 1, 0, 0);
		for (int c = 0; c < 3; ++c)
		{
			// The exact mean is 127.5, which 8 bits cannot hold, so rounding either way is
			// accepted.
			EXPECT_TRUE(level2[c] == 127 || level2[c] == 128) << c << ": " << level2[c];
		}
		// Alpha was 255 in each texel, so averaging must leave it unchanged.
		EXPECT_EQ(level2[3], 255);
	}
}
