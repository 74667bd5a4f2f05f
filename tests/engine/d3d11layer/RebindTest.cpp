// A draw binds only what changed since the draw before: every change, and every other layer call that moves GL's
// bindings or switches in between, must still reach the next draw.
#include <GL/glew.h>
#include "ContextFixture.hpp"
#include "engine/render/d3d11layer/GLStateObjects.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		/// sprite.vs and texture.ps (or shape.ps) over one quad that fills the viewport: texel × vertex colour ×
		/// g_colorMul, each part in its own object so that a step can change one of them.
		struct Sprites
		{
			ComPtr<ID3D11VertexShader> vs;
			ComPtr<ID3D11PixelShader> texturePS;
			ComPtr<ID3D11PixelShader> shapePS;
			ComPtr<ID3D11InputLayout> layout;
			// The white and half pairs differ only in shade, 1.0 against 0.5, so swapping either
			// buffer halves the colour: 255 becomes 128, and with both halved 64.
			ComPtr<ID3D11Buffer> whiteVertices;
			ComPtr<ID3D11Buffer> halfVertices;
			ComPtr<ID3D11Buffer> indices;
			ComPtr<ID3D11Buffer> whiteConstants;
			ComPtr<ID3D11Buffer> halfConstants;
			ComPtr<ID3D11Buffer> psConstants;
			ComPtr<ID3D11SamplerState> sampler;
			ComPtr<ID3D11RasterizerState> raster;

			// Width and height go into both the quad and the constants, so they cancel out: the
			// quad covers the whole of clip space and fills whatever viewport the caller sets,
			// even a single pixel.
			Sprites(ID3D11Device* device, const UINT width, const UINT height)
			{
				const ByteBuffer vsCode{ StringView{ U"/engine/shader/d3d11/sprite.vs" } };
				const ByteBuffer textureCode{ StringView{ U"/engine/shader/d3d11/texture.ps" } };
				const ByteBuffer shapeCode{ StringView{ U"/engine/shader/d3d11/shape.ps" } };
				EXPECT_EQ(device->CreateVertexShader(vsCode.data(), vsCode.size(), nullptr, vs.GetAddressOf()), S_OK);
				EXPECT_EQ(device->CreatePixelShader(textureCode.data(), textureCode.size(), nullptr,
							  texturePS.GetAddressOf()),
					S_OK);
				EXPECT_EQ(
					device->CreatePixelShader(shapeCode.data(), shapeCode.size(), nullptr, shapePS.GetAddressOf()), S_OK);
				// The offsets follow the floats that Quad writes: two for position at 0, two for
				// texture coordinates at 8, four for colour at 16, which makes 32 bytes a vertex.
				// Quad, this table and the stride must change together.
				const D3D11_INPUT_ELEMENT_DESC elements[] = {
					{ "POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0 },
					{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 8 },
					{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16 },
				};
				// The vertex shader's code is passed again because the layout is checked against
				// that shader's inputs.
				EXPECT_EQ(device->CreateInputLayout(elements, 3, vsCode.data(), vsCode.size(), layout.GetAddressOf()),
					S_OK);
				const auto w = static_cast<float>(width);
				const auto h = static_cast<float>(height);
				whiteVertices = Buffer(device, D3D11_BIND_VERTEX_BUFFER, Quad(w, h, 1.0f));
				halfVertices = Buffer(device, D3D11_BIND_VERTEX_BUFFER, Quad(w, h, 0.5f));
				// Corners 0 to 3 are top left, top right, bottom left and bottom right. The two
				// triangles share the diagonal between 1 and 2.
				const std::uint16_t quadIndices[] = { 0, 1, 2, 2, 1, 3 };
				indices = MakeBuffer(device, D3D11_BIND_INDEX_BUFFER, quadIndices, sizeof(quadIndices));
				whiteConstants = Buffer(device, D3D11_BIND_CONSTANT_BUFFER, Constants(w, h, 1.0f));
				halfConstants = Buffer(device, D3D11_BIND_CONSTANT_BUFFER, Constants(w, h, 0.5f));
				// Twenty floats are 80 bytes. Direct3D 11 wants constant buffer sizes in multiples
				// of 16, which the 48 bytes from Constants also meet.
				const std::vector<float> zeros(20, 0.0f);
				psConstants = Buffer(device, D3D11_BIND_CONSTANT_BUFFER, zeros);
				D3D11_SAMPLER_DESC samplerDesc;
				samplerDesc.AddressU = samplerDesc.AddressV = samplerDesc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
				EXPECT_EQ(device->CreateSamplerState(&samplerDesc, sampler.GetAddressOf()), S_OK);
				D3D11_RASTERIZER_DESC rasterDesc;
				rasterDesc.CullMode = D3D11_CULL_NONE;
				EXPECT_EQ(device->CreateRasterizerState(&rasterDesc, raster.GetAddressOf()), S_OK);
			}

			/// Everything a draw needs, with `view` in pixel slot 0.
			void bind(ID3D11DeviceContext* context, ID3D11RenderTargetView* target, ID3D11ShaderResourceView* view) const
			{
				// No viewport, blend state or depth state is set here, so callers set the viewport
				// themselves and any other state on the context stays in force. A null `view`
				// empties slot 0.
				context->OMSetRenderTargets(1, &target, nullptr);
				context->RSSetState(raster.Get());
				context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
				context->IASetInputLayout(layout.Get());
				setVertices(context, whiteVertices.Get());
				context->IASetIndexBuffer(indices.Get(), DXGI_FORMAT_R16_UINT, 0);
				context->VSSetShader(vs.Get(), nullptr, 0);
				context->PSSetShader(texturePS.Get(), nullptr, 0);
				context->VSSetConstantBuffers(0, 1, whiteConstants.GetAddressOf());
				context->PSSetConstantBuffers(0, 1, psConstants.GetAddressOf());
				context->PSSetShaderResources(0, 1, &view);
				context->PSSetSamplers(0, 1, sampler.GetAddressOf());
			}

			// Kept apart from bind so that a step can swap the vertex buffer and leave every other
			// binding as it was.
			static void setVertices(ID3D11DeviceContext* context, ID3D11Buffer* vertices)
			{
				const UINT stride = sizeof(Vertex);
				const UINT offset = 0;
				context->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
			}

			static std::vector<float> Quad(const float w, const float h, const float shade)
			{
				std::vector<float> floats;
				for (const auto& [x, y] : { std::pair{ 0.0f, 0.0f }, { w, 0.0f }, { 0.0f, h }, { w, h } })
				{
					// Eight floats a corner: position in pixels, texture coordinates from 0 to 1,
					// the shade three times and an alpha of 1. For w = 14 and h = 1 the last
					// corner is 14, 1, 1, 1, then its colour.
					floats.insert(floats.end(), { x, y, x / w, y / h, shade, shade, shade, 1.0f });
				}
				return floats;
			}

			static std::vector<float> Constants(const float w, const float h, const float shade)
			{
				// The first eight numbers hold the mapping x' = 2x/w - 1 and y' = 1 - 2y/h, with
				// the offsets -1 and 1 at the end of the first four. With w = 14, x = 0 lands on
				// -1 and x = 14 on 1. The last four are the colour multiplier, whose alpha stays 1
				// so that only the colour dims.
				return { 2.0f / w, 0, -1, 1, 0, -2.0f / h, 0, 1, shade, shade, shade, 1 };
			}

			static ComPtr<ID3D11Buffer> Buffer(ID3D11Device* device, const UINT bind, const std::vector<float>& floats)
			{
				return MakeBuffer(device, bind, floats.data(), static_cast<UINT>(floats.size() * sizeof(float)));
			}
		};

		[[nodiscard]] std::array<int, 3> RGB(const std::array<int, 4>& pixel)
		{
			return { pixel[0], pixel[1], pixel[2] };
		}
	}

	// Everything is bound once, then each step makes its change and draws into a column of its
	// own. State carries over from step to step, so an expected colour depends on all the steps
	// before it, and a new step has to be placed with that in mind.
	TEST_F(D3D11LayerContext, EachDrawSeesWhatChangedOrWasDisturbedSinceTheDrawBefore)
	{
		// One column of the target per draw: each step changes one thing, or calls something that moves GL's
		// bindings behind the context's back, and the column shows what the draw used.
		constexpr UINT Columns = 14;
		ComPtr<ID3D11Texture2D> target = texture(Columns, 1, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		// The returned view holds its own reference to the texture, so `made` may go out of scope.
		// One step calls this only for the binding that the upload does on the way.
		const auto solid = [&](const std::array<uint8, 4> texel) {
			ComPtr<ID3D11Texture2D> made =
				texture(1, 1, 1, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_IMMUTABLE, texel.data(), 4);
			ComPtr<ID3D11ShaderResourceView> view;
			EXPECT_EQ(m_device->CreateShaderResourceView(made.Get(), nullptr, view.GetAddressOf()), S_OK);
			return view;
		};
		ComPtr<ID3D11ShaderResourceView> red = solid({ 255, 0, 0, 255 });
		ComPtr<ID3D11ShaderResourceView> green = solid({ 0, 255, 0, 255 });
		ComPtr<ID3D11ShaderResourceView> blue = solid({ 0, 0, 255, 255 });
		const Sprites sprites{ m_device.Get(), Columns, 1 };
		sprites.bind(m_context.Get(), targetRTV.Get(), red.Get());

		// What the unrelated work of the steps uses.
		const std::array<uint8, 4> grey{ 90, 90, 90, 255 };
		ComPtr<ID3D11Texture2D> staging = texture(1, 1, 1, 0, D3D11_USAGE_STAGING, grey.data(), 4);
		ComPtr<ID3D11Texture2D> other = texture(1, 1, 1, D3D11_BIND_SHADER_RESOURCE);
		ComPtr<ID3D11Texture2D> multisample = texture(2, 2, 4, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11Texture2D> resolved = texture(2, 2, 1, D3D11_BIND_SHADER_RESOURCE);
		D3D11_TEXTURE2D_DESC mipDesc;
		mipDesc.Width = mipDesc.Height = 4;
		mipDesc.MipLevels = 3;
		mipDesc.ArraySize = 1;
		mipDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		mipDesc.BindFlags = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
		// GenerateMips needs this flag together with both bind flags above. A 4 by 4 texture has
		// three levels: 4, 2 and 1.
		mipDesc.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS;
		ComPtr<ID3D11Texture2D> mipped;
		ASSERT_EQ(m_device->CreateTexture2D(&mipDesc, nullptr, mipped.GetAddressOf()), S_OK);
		ComPtr<ID3D11ShaderResourceView> mippedView;
		ASSERT_EQ(m_device->CreateShaderResourceView(mipped.Get(), nullptr, mippedView.GetAddressOf()), S_OK);
		D3D11_TEXTURE2D_DESC dynamicDesc;
		dynamicDesc.Width = dynamicDesc.Height = 1;
		dynamicDesc.MipLevels = dynamicDesc.ArraySize = 1;
		dynamicDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		// Mapping with WRITE_DISCARD is allowed only for dynamic usage with CPU write access.
		dynamicDesc.Usage = D3D11_USAGE_DYNAMIC;
		dynamicDesc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
		dynamicDesc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
		ComPtr<ID3D11Texture2D> dynamic;
		ASSERT_EQ(m_device->CreateTexture2D(&dynamicDesc, nullptr, dynamic.GetAddressOf()), S_OK);
		// A second device's context draws on the same GL context.
		ComPtr<ID3D11Device> secondDevice;
		// This context keeps its own record of what is bound, while GL has one set of bindings for
		// both. Neither record can be relied on once the other context has drawn.
		ComPtr<ID3D11DeviceContext> secondContext;
		const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
		ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, &level, 1, D3D11_SDK_VERSION,
					  secondDevice.GetAddressOf(), nullptr, secondContext.GetAddressOf()),
			S_OK);
		ComPtr<ID3D11Texture2D> secondTarget = texture(2, 2, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> secondRTV = targetView(secondTarget.Get());
		const Sprites secondSprites{ secondDevice.Get(), 2, 2 };

		struct Step
		{
			const char* what;

			// Runs just before the step's draw. It captures locals by reference, which is fine
			// because the steps run within this same test body.
			std::function<void()> change;

			// Red, green and blue of the step's column, given the state that all earlier steps
			// have left.
			std::array<int, 3> expected;
		};
		// The dimmed values multiply up. Green at 255 with the half constants gives 127.5, read as
		// 128; the half vertices as well give 63.75, read as 64. The shader without the texture
		// then shows that same 64 in all three channels, as white shaded twice. Steps that only
		// disturb GL repeat the colour of the step before.
		const Step steps[] = {
			{ "the first draw", [] {}, { 255, 0, 0 } },
			{ "the view in slot 0 changes", [&] { m_context->PSSetShaderResources(0, 1, green.GetAddressOf()); },
				{ 0, 255, 0 } },
			{ "the view changes and comes back to the one drawn with",
				[&] {
					// Red is never drawn with here. The slot ends on green, the view of the last
					// draw, and red would show if the first of these two calls were the one that
					// reached GL.
					m_context->PSSetShaderResources(0, 1, red.GetAddressOf());
					m_context->PSSetShaderResources(0, 1, green.GetAddressOf());
				},
				{ 0, 255, 0 } },
			{ "a staging copy binds another texture on unit 0",
				[&] { m_context->CopyResource(other.Get(), staging.Get()); }, { 0, 255, 0 } },
			{ "a texture made with data binds on the active unit", [&] { (void)solid({ 9, 9, 9, 255 }); },
				{ 0, 255, 0 } },
			{ "mips generated for another texture", [&] { m_context->GenerateMips(mippedView.Get()); },
				{ 0, 255, 0 } },
			{ "a dynamic texture uploads at unmap",
				[&] {
					D3D11_MAPPED_SUBRESOURCE mapped;
					// ASSERT_EQ works here because the lambda returns nothing. A failure leaves
					// only the lambda, and the loop still goes on to draw this column.
					ASSERT_EQ(m_context->Map(dynamic.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
					std::memcpy(mapped.pData, grey.data(), 4);
					m_context->Unmap(dynamic.Get(), 0);
				},
				{ 0, 255, 0 } },
			{ "a resolve blits between two other textures and binds the window's framebuffer",
				[&] {
					// If the next draw took its target as still bound, its pixel would land in
					// another framebuffer and this column would never turn green.
					m_context->ResolveSubresource(resolved.Get(), 0, multisample.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
				},
				{ 0, 255, 0 } },
			{ "the vertex constant buffer changes",
				[&] { m_context->VSSetConstantBuffers(0, 1, sprites.halfConstants.GetAddressOf()); }, { 0, 128, 0 } },
			{ "the vertex buffer changes", [&] { Sprites::setVertices(m_context.Get(), sprites.halfVertices.Get()); },
				{ 0, 64, 0 } },
			{ "the pixel shader changes to one without the texture",
				[&] { m_context->PSSetShader(sprites.shapePS.Get(), nullptr, 0); }, { 64, 64, 64 } },
			{ "another device's context draws in between",
				[&] {
					// This replaces the target, shaders, buffers and texture that GL has bound,
					// all without a call on the first context. The first context's next draw must
					// still come out as 64, 64, 64 in its own target.
					secondSprites.bind(secondContext.Get(), secondRTV.Get(), red.Get());
					const D3D11_VIEWPORT viewport{ 0, 0, 2, 2, 0, 1 };
					secondContext->RSSetViewports(1, &viewport);
					secondContext->DrawIndexed(6, 0, 0);
				},
				{ 64, 64, 64 } },
			{ "the buffers, shader and a third view back in one go",
				[&] {
					// Four changes before one draw: each has to arrive, or the column would be
					// dimmed, untextured or green in place of full blue.
					m_context->PSSetShader(sprites.texturePS.Get(), nullptr, 0);
					m_context->VSSetConstantBuffers(0, 1, sprites.whiteConstants.GetAddressOf());
					Sprites::setVertices(m_context.Get(), sprites.whiteVertices.Get());
					m_context->PSSetShaderResources(0, 1, blue.GetAddressOf());
				},
				{ 0, 0, 255 } },
			{ "a present", [&] { ASSERT_EQ(m_swapChain->Present(0, 0), S_OK); }, { 0, 0, 255 } },
		};
		// The loops index `steps` by column, so a step added without widening the target has to
		// fail the build.
		static_assert(std::size(steps) == Columns);
		for (UINT column = 0; column < Columns; ++column)
		{
			steps[column].change();
			// A viewport of one pixel squeezes the whole quad into this column and leaves the
			// neighbours alone. It also means that the viewport changes before each draw.
			const D3D11_VIEWPORT viewport{ static_cast<float>(column), 0, 1, 1, 0, 1 };
			m_context->RSSetViewports(1, &viewport);
			m_context->DrawIndexed(6, 0, 0);
		}
		// Read once, after the last draw: reading between draws would itself copy and bind, and so
		// disturb what the steps are meant to test.
		const std::vector<uint8> pixels = readBack(target.Get(), Columns, 1);
		for (UINT column = 0; column < Columns; ++column)
		{
			// A tolerance is needed because half of 255 falls between two byte values.
			ExpectNear(RGB(Pixel(pixels, Columns, static_cast<int>(column), 0)), steps[column].expected,
				steps[column].what);
		}
		// The second context drew its own red quad, whatever the first one had bound.
		EXPECT_EQ(Pixel(readBack(secondTarget.Get(), 2, 2), 2, 1, 1), (std::array<int, 4>{ 255, 0, 0, 255 }));
	}

	// Asks GL itself which sampler is bound, since the pixels could not tell these two samplers
	// apart with no texture in the slot.
	TEST_F(D3D11LayerContext, AChangedSamplerReachesTheNextDrawAndOneSetAgainStaysBound)
	{
		ComPtr<ID3D11Texture2D> target = texture(2, 2, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		const Sprites sprites{ m_device.Get(), 2, 2 };
		sprites.bind(m_context.Get(), targetRTV.Get(), nullptr);
		const D3D11_VIEWPORT viewport{ 0, 0, 2, 2, 0, 1 };
		m_context->RSSetViewports(1, &viewport);
		D3D11_SAMPLER_DESC linearDesc;
		linearDesc.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
		ComPtr<ID3D11SamplerState> linear;
		ASSERT_EQ(m_device->CreateSamplerState(&linearDesc, linear.GetAddressOf()), S_OK);
		const auto boundSampler = [] {
			// Unit 0 is the active unit between layer calls.
			int32 name = -1;
			detail::GL().GetIntegerv(GL_SAMPLER_BINDING, &name);
			return static_cast<uint32>(name);
		};
		m_context->DrawIndexed(6, 0, 0);
		// The cast to the layer's own class gives access to the GL name that the query returns.
		EXPECT_EQ(boundSampler(), static_cast<GLSamplerState*>(sprites.sampler.Get())->name());
		m_context->PSSetSamplers(0, 1, linear.GetAddressOf());
		m_context->DrawIndexed(6, 0, 0);
		EXPECT_EQ(boundSampler(), static_cast<GLSamplerState*>(linear.Get())->name());
		// Set again, and after a copy that binds on unit 0: the same sampler is what GL samples with.
		m_context->PSSetSamplers(0, 1, linear.GetAddressOf());
		ComPtr<ID3D11Texture2D> staging = texture(1, 1, 1, 0, D3D11_USAGE_STAGING);
		ComPtr<ID3D11Texture2D> other = texture(1, 1, 1, D3D11_BIND_SHADER_RESOURCE);
		m_context->CopyResource(other.Get(), staging.Get());
		m_context->DrawIndexed(6, 0, 0);
		EXPECT_EQ(boundSampler(), static_cast<GLSamplerState*>(linear.Get())->name());
		// Passing no array empties the slot, and the next draw must carry that through to GL too:
		// 0 means that no sampler object is bound.
		m_context->PSSetSamplers(0, 1, nullptr);
		m_context->DrawIndexed(6, 0, 0);
		EXPECT_EQ(boundSampler(), 0u);
	}

	TEST_F(D3D11LayerContext, TheScissorAndWriteMasksHoldAcrossPresentsClearsAndCopies)
	{
		// Presents, depth clears and copies turn the scissor test off and open the write masks for their own work;
		// the next draw with unchanged states must have them back.
		constexpr UINT Size = 4;
		ComPtr<ID3D11Texture2D> target = texture(Size, 1, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		D3D11_TEXTURE2D_DESC depthDesc;
		depthDesc.Width = Size;
		depthDesc.Height = 1;
		depthDesc.MipLevels = depthDesc.ArraySize = 1;
		depthDesc.Format = DXGI_FORMAT_D32_FLOAT;
		depthDesc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
		ComPtr<ID3D11Texture2D> depth;
		ComPtr<ID3D11Texture2D> otherDepth;
		// Two depth buffers of the same size: the quads are tested against the first, and the
		// second exists only to be cleared between draws.
		ASSERT_EQ(m_device->CreateTexture2D(&depthDesc, nullptr, depth.GetAddressOf()), S_OK);
		ASSERT_EQ(m_device->CreateTexture2D(&depthDesc, nullptr, otherDepth.GetAddressOf()), S_OK);
		ComPtr<ID3D11DepthStencilView> depthView;
		ComPtr<ID3D11DepthStencilView> otherDepthView;
		ASSERT_EQ(m_device->CreateDepthStencilView(depth.Get(), nullptr, depthView.GetAddressOf()), S_OK);
		ASSERT_EQ(m_device->CreateDepthStencilView(otherDepth.Get(), nullptr, otherDepthView.GetAddressOf()), S_OK);

		D3D11_RASTERIZER_DESC rasterDesc;
		rasterDesc.CullMode = D3D11_CULL_NONE;
		rasterDesc.ScissorEnable = TRUE;
		ComPtr<ID3D11RasterizerState> raster;
		ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, raster.GetAddressOf()), S_OK);
		D3D11_BLEND_DESC blendDesc;
		blendDesc.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_RED | D3D11_COLOR_WRITE_ENABLE_ALPHA;
		ComPtr<ID3D11BlendState> blend;
		ASSERT_EQ(m_device->CreateBlendState(&blendDesc, blend.GetAddressOf()), S_OK);
		D3D11_DEPTH_STENCIL_DESC depthStateDesc;
		// With writes off, the first buffer keeps its cleared 1.0 however many quads pass the
		// test. The last quad depends on this.
		depthStateDesc.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ZERO;
		depthStateDesc.DepthFunc = D3D11_COMPARISON_LESS;
		ComPtr<ID3D11DepthStencilState> depthState;
		ASSERT_EQ(m_device->CreateDepthStencilState(&depthStateDesc, depthState.GetAddressOf()), S_OK);
		// The three states and the scissor rectangle are set once. The test body does not set them
		// again, so later draws show whether the layer restores them by itself.
		m_context->RSSetState(raster.Get());
		m_context->OMSetBlendState(blend.Get(), nullptr, 0xFFFFFFFF);
		m_context->OMSetDepthStencilState(depthState.Get(), 0);
		const D3D11_RECT leftHalf{ 0, 0, 2, 1 };
		m_context->RSSetScissorRects(1, &leftHalf);
		const float black[4] = { 0, 0, 0, 0 };
		// In Direct3D a clear ignores both the scissor and the write mask, so all four pixels
		// start at zero, alpha included.
		m_context->ClearRenderTargetView(targetRTV.Get(), black);
		m_context->ClearDepthStencilView(depthView.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);

		drawClip(targetRTV.Get(), depthView.Get(), ClipQuad(0.5f, { 1, 1, 1, 1 }), Size, 1);
		// The window's buffer cleared and shown: the present clears the window with every channel written.
		ComPtr<ID3D11Texture2D> backBuffer;
		ASSERT_EQ(m_swapChain->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(backBuffer.GetAddressOf())),
			S_OK);
		ComPtr<ID3D11RenderTargetView> backRTV = targetView(backBuffer.Get());
		const float white[4] = { 1, 1, 1, 1 };
		m_context->ClearRenderTargetView(backRTV.Get(), white);
		ASSERT_EQ(m_swapChain->Present(0, 0), S_OK);
		// Another depth buffer cleared: depth writes on for the clear. One here would hide the last quad.
		m_context->ClearDepthStencilView(otherDepthView.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
		// If the clear had left depth writes on, this quad would store 0.5, and the next one at
		// 0.6 would fail the LESS test.
		drawClip(targetRTV.Get(), depthView.Get(), ClipQuad(0.5f, { 0.5f, 1, 1, 1 }), Size, 1);
		ComPtr<ID3D11Texture2D> from = texture(2, 2, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11Texture2D> to = texture(2, 2, 1, D3D11_BIND_SHADER_RESOURCE);
		// What is copied does not matter, and neither texture is read. The copy is here for the GL
		// state it changes.
		m_context->CopyResource(to.Get(), from.Get());
		// Farther than the quads before it, yet nearer than the cleared 1.0, so it passes only
		// while the depth buffer is untouched.
		drawClip(targetRTV.Get(), depthView.Get(), ClipQuad(0.6f, { 0.25f, 1, 1, 1 }), Size, 1);

		const std::vector<uint8> pixels = readBack(target.Get(), Size, 1);
		for (const int x : { 0, 1 })
		{
			// Red alone written, by the last quad: the depth buffer kept its clear.
			EXPECT_EQ(Pixel(pixels, Size, x, 0)[1], 0) << x;
			EXPECT_EQ(Pixel(pixels, Size, x, 0)[2], 0) << x;
			// The last quad's red of 0.25 gives 63.75. A value near 128 would mean that it was
			// rejected and the second quad still shows, and 255 would point to the first.
			EXPECT_NEAR(Pixel(pixels, Size, x, 0)[0], 64, 1) << x;
			// Alpha was cleared to 0, so 255 can only come from the quads and shows that the mask
			// lets alpha through along with red.
			EXPECT_EQ(Pixel(pixels, Size, x, 0)[3], 255) << x;
		}
		for (const int x : { 2, 3 })
		{
			// Even one draw with the scissor test off would leave red and alpha here.
			EXPECT_EQ(Pixel(pixels, Size, x, 0), (std::array<int, 4>{ 0, 0, 0, 0 })) << "outside the scissor " << x;
		}
	}

	// Tracing has to happen before the check for an unchanged slot, or the second round of calls
	// would go unrecorded. No draw is needed for this.
	TEST_F(D3D11LayerContext, ASlotSetToWhatItHoldsIsStillTracedAndChangesNothing)
	{
		ComPtr<ID3D11Texture2D> made = texture(1, 1, 1, D3D11_BIND_SHADER_RESOURCE);
		ComPtr<ID3D11ShaderResourceView> view;
		ASSERT_EQ(m_device->CreateShaderResourceView(made.Get(), nullptr, view.GetAddressOf()), S_OK);
		ComPtr<ID3D11Texture2D> target = texture(2, 2, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		const Sprites sprites{ m_device.Get(), 2, 2 };
		// Switched on once the objects exist, so the loop's calls are the ones under test.
		Diagnostics().traceCalls = true;
		// The first round fills the slots and the second sets each one to what it already holds.
		for (int i = 0; i < 2; ++i)
		{
			m_context->PSSetShaderResources(0, 1, view.GetAddressOf());
			m_context->VSSetConstantBuffers(0, 1, sprites.whiteConstants.GetAddressOf());
			m_context->PSSetSamplers(0, 1, sprites.sampler.GetAddressOf());
			m_context->OMSetRenderTargets(1, targetRTV.GetAddressOf(), nullptr);
		}
		for (const char* line :
			{ "PSSetShaderResources 0 1", "VSSetConstantBuffers 0", "PSSetSamplers 0", "OMSetRenderTargets 1" })
		{
			// Two matches for each line, one a round. A repeated call that returned before tracing
			// would leave one.
			EXPECT_EQ(std::count(Diagnostics().trace.begin(), Diagnostics().trace.end(), std::string{ line }), 2) << line;
		}
		// Set twice, held once by the context.
		Diagnostics().traceCalls = false;
		ID3D11ShaderResourceView* raw = view.Get();
		raw->AddRef();
		// Release reports what remains: one reference in `view` and one in the context's slot.
		// AddRef raises that to 3 and Release brings it back to 2. A context that took a new
		// reference on the second call without dropping the old one would give 3.
		EXPECT_EQ(raw->Release(), 2u);
	}
}
