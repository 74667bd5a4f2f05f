// The layer on a real GL context: an SDL window on the test's own X server, as the Direct3D 11 back end uses it.
#pragma once
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <algorithm>
#include <array>
#include <functional>
#include <thread>
#include <vector>
#include "engine/fs/ByteBuffer.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"
#include "engine/render/d3d11layer/LayerContext.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"
#include "engine/window/SDLWindow.hpp"
#include "LogCapture.hpp"
#include "gl4/GLCallCounter.hpp"
#include "xvfb/XClient.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk::d3d11layer
{
	// Named, not anonymous: the suites of several files share this fixture.
	namespace test_context
	{
		// The size of the window and of the swap chain; drawQuad also builds its vertices,
		// constants and viewport from it.
		inline constexpr int Width = 64;
		inline constexpr int Height = 48;

		/// A buffer of `size` bytes from `data`, made on `device`.
		[[nodiscard]] inline ComPtr<ID3D11Buffer> MakeBuffer(ID3D11Device* device, const UINT bind, const void* data,
			const UINT size)
		{
			// A failed creation is recorded but doesn't stop the test here, and the returned
			// pointer may then be empty.
			D3D11_BUFFER_DESC desc;
			desc.ByteWidth = size;
			desc.BindFlags = bind;
			const D3D11_SUBRESOURCE_DATA initial{ data, 0, 0 };
			ComPtr<ID3D11Buffer> made;
			EXPECT_EQ(device->CreateBuffer(&desc, &initial, made.GetAddressOf()), S_OK);
			return made;
		}

		/// A quad over the whole target at depth `z`, in clip space, for `drawClip`.
		[[nodiscard]] inline std::vector<float> ClipQuad(const float z, const std::array<float, 4> rgba)
		{
			std::vector<float> vertices;
			// Two triangles sharing the diagonal from top left to bottom right. Both run clockwise
			// with y up, which is the front face for Direct3D's default state, so the quad
			// survives back-face culling.
			const float corners[6][2] = { { -1, -1 }, { -1, 1 }, { 1, -1 }, { 1, -1 }, { -1, 1 }, { 1, 1 } };
			for (const auto& corner : corners)
			{
				// Eight floats per vertex with w fixed at 1, so z reaches the depth range
				// undivided. The quad has 6 * 8 = 48 floats, which drawClip turns back into 6
				// vertices.
				vertices.insert(vertices.end(), { corner[0], corner[1], z, 1, rgba[0], rgba[1], rgba[2], rgba[3] });
			}
			return vertices;
		}

		// 32 bytes without padding. The field order must match the input layout in drawQuad, which
		// reads the position at offset 0, the texture coordinate at 8 and the colour at 16.
		struct Vertex
		{
			float x, y, u, v;
			float r, g, b, a;
		};

		/// A window, the factory, the device and the swap chain, made as the back end makes them.
		class D3D11LayerContext : public testing::Test
		{
		protected:
			// A failed ASSERT ends this method early; GoogleTest then skips the test body but
			// still calls TearDown, which therefore has to cope with a half-made fixture.
			void SetUp() override
			{
				test::SharedXvfb();
				// Reset here and again in TearDown, so that settings made by one test don't reach
				// the next.
				ResetDiagnostics();
				ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
				// SDL reads the GL attributes when it creates the window, so they have to be set
				// before that call.
				detail::SetWindowGLAttributes();
				m_window = SDL_CreateWindow("d3d11layer", 0, 0, Width, Height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
				ASSERT_NE(m_window, nullptr) << SDL_GetError();
				pump();

				ASSERT_EQ(CreateDXGIFactory1(IID_IDXGIFactory2, reinterpret_cast<void**>(m_factory.GetAddressOf())), S_OK);
				const D3D_FEATURE_LEVEL levels[] = { D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1 };
				ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, levels, 2, D3D11_SDK_VERSION,
							  m_device.GetAddressOf(), nullptr, m_context.GetAddressOf()),
					S_OK);
				DXGI_SWAP_CHAIN_DESC1 desc;
				desc.Width = Width;
				desc.Height = Height;
				desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
				desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
				// The flip swap effects need at least two buffers.
				desc.BufferCount = 2;
				desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
				ASSERT_EQ(m_factory->CreateSwapChainForHwnd(m_device.Get(), m_window, &desc, nullptr, nullptr,
							  m_swapChain.GetAddressOf()),
					S_OK);
			}

			// Undoes SetUp in reverse: the COM pointers go first, then the layer's context, and
			// the window last, since the GL context was made for that window.
			void TearDown() override
			{
				m_swapChain.Reset();
				m_context.Reset();
				m_device.Reset();
				m_factory.Reset();
				LayerContext::Get().destroy();
				// Null when SetUp stopped before the window was made.
				if (m_window)
				{
					SDL_DestroyWindow(m_window);
				}
				SDL_QuitSubSystem(SDL_INIT_VIDEO);
				ResetDiagnostics();
			}

			// Drains the SDL events for 20 rounds with a 5 ms pause each, so about 100 ms at
			// least. The pauses give the X server time to answer, as a single poll could find the
			// queue still empty.
			static void pump()
			{
				SDL_Event event;
				for (int i = 0; i < 20; ++i)
				{
					while (SDL_PollEvent(&event))
					{
					}
					SDL_Delay(5);
				}
			}

			// SDL fills the info only if its version field is set beforehand. The x11 member of
			// the union is the valid one because the window lives on an X server.
			[[nodiscard]] unsigned long xWindow() const
			{
				SDL_SysWMinfo info;
				SDL_VERSION(&info.version);
				EXPECT_TRUE(SDL_GetWindowWMInfo(m_window, &info));
				return info.info.x11.window;
			}

			// Makes a one-level RGBA8 texture. Without pixels it has no initial data; with them,
			// pitch is the byte length of one row, so 8 for two texels. An immutable texture needs
			// pixels, and a staging one needs a bind of 0.
			[[nodiscard]] ComPtr<ID3D11Texture2D> texture(const UINT width, const UINT height, const UINT samples,
				const UINT bind, const D3D11_USAGE usage = D3D11_USAGE_DEFAULT, const void* pixels = nullptr,
				const UINT pitch = 0)
			{
				D3D11_TEXTURE2D_DESC desc;
				desc.Width = width;
				desc.Height = height;
				desc.MipLevels = 1;
				desc.ArraySize = 1;
				desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
				desc.SampleDesc.Count = samples;
				desc.Usage = usage;
				desc.BindFlags = bind;
				// Only a staging texture is made readable by the CPU; readBack depends on this for
				// its Map call.
				desc.CPUAccessFlags = (usage == D3D11_USAGE_STAGING ? UINT{ D3D11_CPU_ACCESS_READ } : 0u);
				const D3D11_SUBRESOURCE_DATA data{ pixels, pitch, 0 };
				ComPtr<ID3D11Texture2D> made;
				EXPECT_EQ(m_device->CreateTexture2D(&desc, pixels ? &data : nullptr, made.GetAddressOf()), S_OK);
				return made;
			}

			[[nodiscard]] ComPtr<ID3D11Buffer> buffer(const UINT bind, const void* data, const UINT size)
			{
				return MakeBuffer(m_device.Get(), bind, data, size);
			}

			/// The pixels of a 1-sample texture, read back through a staging copy, top row first.
			[[nodiscard]] std::vector<uint8> readBack(ID3D11Texture2D* source, const UINT width, const UINT height)
			{
				// A default-usage texture can't be mapped for reading, hence the copy.
				// CopyResource wants equal sizes and formats, so width and height must be those of
				// the source, and the source must be RGBA8.
				ComPtr<ID3D11Texture2D> staging = texture(width, height, 1, 0, D3D11_USAGE_STAGING);
				m_context->CopyResource(staging.Get(), source);
				D3D11_MAPPED_SUBRESOURCE mapped;
				EXPECT_EQ(m_context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
				// The copy below takes the rows as one block, which is right only when they are
				// packed without padding: a width of 64 gives a pitch of 256.
				EXPECT_EQ(mapped.RowPitch, width * 4);
				std::vector<uint8> pixels(static_cast<const uint8*>(mapped.pData),
					static_cast<const uint8*>(mapped.pData) + static_cast<size_t>(width) * height * 4);
				// The pixels are already copied into the vector, because the mapped pointer is no
				// longer valid after this call.
				m_context->Unmap(staging.Get(), 0);
				return pixels;
			}

			/// Draws a 2×2 texture (red, green / blue, white) over the whole target with sprite.vs and texture.ps.
			void drawQuad(ID3D11RenderTargetView* target)
			{
				// The bytecode is used twice, for the shader itself and for checking the input
				// layout against the shader's inputs.
				const ByteBuffer vsCode{ StringView{ U"/engine/shader/d3d11/sprite.vs" } };
				const ByteBuffer psCode{ StringView{ U"/engine/shader/d3d11/texture.ps" } };
				ASSERT_FALSE(vsCode.isEmpty());
				ComPtr<ID3D11VertexShader> vs;
				ComPtr<ID3D11PixelShader> ps;
				ASSERT_EQ(m_device->CreateVertexShader(vsCode.data(), vsCode.size(), nullptr, vs.GetAddressOf()), S_OK);
				ASSERT_EQ(m_device->CreatePixelShader(psCode.data(), psCode.size(), nullptr, ps.GetAddressOf()), S_OK);
				const D3D11_INPUT_ELEMENT_DESC elements[] = {
					{ "POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0 },
					{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 8 },
					{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16 },
				};
				ComPtr<ID3D11InputLayout> layout;
				ASSERT_EQ(m_device->CreateInputLayout(elements, 3, vsCode.data(), vsCode.size(), layout.GetAddressOf()),
					S_OK);

				// Four RGBA texels, top row first; the pitch of 8 passed below is 2 texels of 4
				// bytes.
				const std::array<uint8, 16> texels{ 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 };
				ComPtr<ID3D11Texture2D> picture
					= texture(2, 2, 1, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_IMMUTABLE, texels.data(), 8);
				ComPtr<ID3D11ShaderResourceView> view;
				ASSERT_EQ(m_device->CreateShaderResourceView(picture.Get(), nullptr, view.GetAddressOf()), S_OK);
				D3D11_SAMPLER_DESC samplerDesc;
				samplerDesc.AddressU = samplerDesc.AddressV = samplerDesc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
				// The texture has a single level, so this upper limit cuts nothing off.
				samplerDesc.MaxLOD = D3D11_FLOAT32_MAX;
				ComPtr<ID3D11SamplerState> sampler;
				ASSERT_EQ(m_device->CreateSamplerState(&samplerDesc, sampler.GetAddressOf()), S_OK);

				// The constants below send pixel (0, 0) to clip (-1, 1) and pixel (64, 48) to (1,
				// -1): 64 * 2 / 64 - 1 = 1 and 48 * -2 / 48 + 1 = -1. The negative y scale flips
				// the axis, since scene pixels count downwards and clip space upwards.
				const float w = Width;
				const float h = Height;
				const Vertex vertices[] = {
					{ 0, 0, 0, 0, 1, 1, 1, 1 },
					{ w, 0, 1, 0, 1, 1, 1, 1 },
					{ 0, h, 0, 1, 1, 1, 1, 1 },
					{ w, h, 1, 1, 1, 1, 1, 1 },
				};
				// The corners are top left, top right, bottom left, bottom right. Both triangles
				// run clockwise on screen, so the back-face culling set below keeps them. The
				// 16-bit type must agree with the index format given to IASetIndexBuffer.
				const std::uint16_t indices[] = { 0, 1, 2, 2, 1, 3 };
				// Scene pixels to clip space, as the 2D renderer's constants have it.
				const float vsConstants[12] = { 2.0f / w, 0, -1, 1, 0, -2.0f / h, 0, 1, 1, 1, 1, 1 };
				// 20 floats are 80 bytes, a multiple of 16 as Direct3D 11 requires of constant
				// buffers.
				const float psConstants[20] = {};
				ComPtr<ID3D11Buffer> vertexBuffer = buffer(D3D11_BIND_VERTEX_BUFFER, vertices, sizeof(vertices));
				ComPtr<ID3D11Buffer> indexBuffer = buffer(D3D11_BIND_INDEX_BUFFER, indices, sizeof(indices));
				ComPtr<ID3D11Buffer> vsBuffer = buffer(D3D11_BIND_CONSTANT_BUFFER, vsConstants, sizeof(vsConstants));
				ComPtr<ID3D11Buffer> psBuffer = buffer(D3D11_BIND_CONSTANT_BUFFER, psConstants, sizeof(psConstants));

				D3D11_RASTERIZER_DESC rasterDesc;
				rasterDesc.CullMode = D3D11_CULL_BACK;
				ComPtr<ID3D11RasterizerState> raster;
				ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, raster.GetAddressOf()), S_OK);

				m_context->OMSetRenderTargets(1, &target, nullptr);
				// Fixed to the window's size and set regardless of m_viewportSet, so the target
				// should be Width × Height for the quad to fill it.
				const D3D11_VIEWPORT viewport{ 0, 0, w, h, 0, 1 };
				m_context->RSSetViewports(1, &viewport);
				m_context->RSSetState(raster.Get());
				m_context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
				m_context->IASetInputLayout(layout.Get());
				ID3D11Buffer* vertexBuffers[] = { vertexBuffer.Get() };
				const UINT stride = sizeof(Vertex);
				const UINT offset = 0;
				m_context->IASetVertexBuffers(0, 1, vertexBuffers, &stride, &offset);
				m_context->IASetIndexBuffer(indexBuffer.Get(), DXGI_FORMAT_R16_UINT, 0);
				m_context->VSSetShader(vs.Get(), nullptr, 0);
				m_context->PSSetShader(ps.Get(), nullptr, 0);
				ID3D11Buffer* vsBuffers[] = { vsBuffer.Get() };
				ID3D11Buffer* psBuffers[] = { psBuffer.Get() };
				m_context->VSSetConstantBuffers(0, 1, vsBuffers);
				m_context->PSSetConstantBuffers(0, 1, psBuffers);
				ID3D11ShaderResourceView* views[] = { view.Get() };
				m_context->PSSetShaderResources(0, 1, views);
				ID3D11SamplerState* samplers[] = { sampler.Get() };
				m_context->PSSetSamplers(0, 1, samplers);
				// Released while bound: they keep working until unbound.
				vs.Reset();
				view.Reset();
				// Six indices for two triangles. The draw has to come before the method returns,
				// while the remaining local pointers still hold their objects too.
				m_context->DrawIndexed(6, 0, 0);
			}

			/// A full-screen triangle from the vertex number alone, with `pixelShader` and no input layout.
			void drawFullScreen(ID3D11RenderTargetView* target, const UINT width, const UINT height,
				const char32_t* pixelShader, ID3D11ShaderResourceView* view = nullptr)
			{
				// The rasterizer state stays as the caller left it. Under the default one the
				// triangle is culled and nothing is drawn, so cullNone has to be called first.
				const ByteBuffer vsCode{ StringView{ U"/engine/shader/d3d11/fullscreen_triangle.vs" } };
				// The caller passes the bare program name: U"texture" becomes
				// /engine/shader/d3d11/texture.ps.
				const ByteBuffer psCode{ StringView{ std::u32string{ U"/engine/shader/d3d11/" } + pixelShader + U".ps" } };
				ComPtr<ID3D11VertexShader> vs;
				ComPtr<ID3D11PixelShader> ps;
				ASSERT_EQ(m_device->CreateVertexShader(vsCode.data(), vsCode.size(), nullptr, vs.GetAddressOf()), S_OK);
				ASSERT_EQ(m_device->CreatePixelShader(psCode.data(), psCode.size(), nullptr, ps.GetAddressOf()), S_OK);
				const float psConstants[20] = {};
				ComPtr<ID3D11Buffer> psBuffer = buffer(D3D11_BIND_CONSTANT_BUFFER, psConstants, sizeof(psConstants));
				D3D11_SAMPLER_DESC samplerDesc;
				samplerDesc.AddressU = samplerDesc.AddressV = samplerDesc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
				ComPtr<ID3D11SamplerState> sampler;
				ASSERT_EQ(m_device->CreateSamplerState(&samplerDesc, sampler.GetAddressOf()), S_OK);
				m_context->OMSetRenderTargets(1, &target, nullptr);
				// A test that bound its own viewport sets the flag, and then width and height have
				// no effect here.
				if (!m_viewportSet)
				{
					const D3D11_VIEWPORT viewport{ 0, 0, static_cast<float>(width), static_cast<float>(height), 0, 1 };
					m_context->RSSetViewports(1, &viewport);
				}
				m_context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
				// No layout and no vertex buffer are needed, as the shader works from the vertex
				// number; setting null also clears a layout left by an earlier drawQuad or
				// drawClip.
				m_context->IASetInputLayout(nullptr);
				m_context->VSSetShader(vs.Get(), nullptr, 0);
				m_context->PSSetShader(ps.Get(), nullptr, 0);
				ID3D11Buffer* psBuffers[] = { psBuffer.Get() };
				m_context->PSSetConstantBuffers(0, 1, psBuffers);
				// Bound even when view is null, which empties slot 0 instead of leaving an earlier
				// draw's texture there.
				m_context->PSSetShaderResources(0, 1, &view);
				ID3D11SamplerState* samplers[] = { sampler.Get() };
				m_context->PSSetSamplers(0, 1, samplers);
				m_context->Draw(3, 0);
			}

			/// Triangles given in clip space (x, y, z, w, r, g, b, a per vertex) through line3d.vs|.ps with identity
			/// matrices, into `target` (and `depth` when given) with the rasterizer and depth states set before.
			void drawClip(ID3D11RenderTargetView* target, ID3D11DepthStencilView* depth,
				const std::vector<float>& vertices, const UINT width, const UINT height,
				const D3D11_PRIMITIVE_TOPOLOGY topology = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST)
			{
				const ByteBuffer vsCode{ StringView{ U"/engine/shader/d3d11/line3d.vs" } };
				const ByteBuffer psCode{ StringView{ U"/engine/shader/d3d11/line3d.ps" } };
				ComPtr<ID3D11VertexShader> vs;
				ComPtr<ID3D11PixelShader> ps;
				ASSERT_EQ(m_device->CreateVertexShader(vsCode.data(), vsCode.size(), nullptr, vs.GetAddressOf()), S_OK);
				ASSERT_EQ(m_device->CreatePixelShader(psCode.data(), psCode.size(), nullptr, ps.GetAddressOf()), S_OK);
				// Position and colour as four floats each, so the colour starts at byte 16 and a
				// vertex takes 32 bytes, the stride used below.
				const D3D11_INPUT_ELEMENT_DESC elements[] = {
					{ "POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0 },
					{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16 },
				};
				ComPtr<ID3D11InputLayout> layout;
				ASSERT_EQ(m_device->CreateInputLayout(elements, 2, vsCode.data(), vsCode.size(), layout.GetAddressOf()),
					S_OK);
				ComPtr<ID3D11Buffer> vertexBuffer = buffer(
					D3D11_BIND_VERTEX_BUFFER, vertices.data(), static_cast<UINT>(vertices.size() * sizeof(float)));
				// An identity matrix reads the same by rows and by columns, so the positions pass
				// through unchanged whichever order the shader expects.
				const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
				ComPtr<ID3D11Buffer> perView = buffer(D3D11_BIND_CONSTANT_BUFFER, identity, sizeof(identity));
				ComPtr<ID3D11Buffer> perObject = buffer(D3D11_BIND_CONSTANT_BUFFER, identity, sizeof(identity));
				// With a null depth there is no depth buffer to test against, and the triangles
				// cover each other in drawing order.
				m_context->OMSetRenderTargets(1, &target, depth);
				if (!m_viewportSet)
				{
					const D3D11_VIEWPORT viewport{ 0, 0, static_cast<float>(width), static_cast<float>(height), 0, 1 };
					m_context->RSSetViewports(1, &viewport);
				}
				m_context->IASetPrimitiveTopology(topology);
				m_context->IASetInputLayout(layout.Get());
				ID3D11Buffer* vertexBuffers[] = { vertexBuffer.Get() };
				const UINT stride = 32;
				const UINT offset = 0;
				m_context->IASetVertexBuffers(0, 1, vertexBuffers, &stride, &offset);
				m_context->VSSetShader(vs.Get(), nullptr, 0);
				m_context->PSSetShader(ps.Get(), nullptr, 0);
				ID3D11Buffer* buffers[] = { perView.Get(), perObject.Get() };
				// Fills slots 1 and 2, perView first; slot 0 keeps whatever was bound to it.
				m_context->VSSetConstantBuffers(1, 2, buffers);
				// The vertex count comes from the float count: ClipQuad's 48 floats give 6. The
				// vector must hold whole vertices, since the division drops a remainder.
				m_context->Draw(static_cast<UINT>(vertices.size() / 8), 0);
			}

			/// No culling: the full-screen triangle is a back face for Direct3D's default state.
			void cullNone()
			{
				// Binds a whole new state, so any other rasterizer setting a test made before this
				// call is replaced as well. A test that needs more than the cull mode has to bind
				// its own state.
				D3D11_RASTERIZER_DESC rasterDesc;
				rasterDesc.CullMode = D3D11_CULL_NONE;
				ComPtr<ID3D11RasterizerState> raster;
				ASSERT_EQ(m_device->CreateRasterizerState(&rasterDesc, raster.GetAddressOf()), S_OK);
				m_context->RSSetState(raster.Get());
			}

			// The null description makes the view take the texture's own format and its first
			// level. The texture must have been made with the render target bind flag.
			[[nodiscard]] ComPtr<ID3D11RenderTargetView> targetView(ID3D11Texture2D* target)
			{
				ComPtr<ID3D11RenderTargetView> view;
				EXPECT_EQ(m_device->CreateRenderTargetView(target, nullptr, view.GetAddressOf()), S_OK);
				return view;
			}

			[[nodiscard]] static std::array<int, 4> Pixel(const std::vector<uint8>& pixels, const int width, const int x,
				const int y)
			{
				// Four bytes per pixel, rows packed as readBack returns them: with a width of 64,
				// pixel (10, 2) starts at (2 * 64 + 10) * 4 = 552. x must be below width and y
				// below the image's height.
				const size_t i = (static_cast<size_t>(y) * width + x) * 4;
				return { pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3] };
			}

			// While false, drawFullScreen and drawClip set a viewport over the whole target. A
			// test that binds its own viewport sets this to true first, or those two would
			// overwrite it. drawQuad doesn't look at it.
			bool m_viewportSet = false;

			// Compares three channels, without alpha, and allows a difference of 2 in each; the
			// message names the place and the channel.
			static void ExpectNear(const std::array<int, 3>& got, const std::array<int, 3>& expected, const char* where)
			{
				for (int i = 0; i < 3; ++i)
				{
					EXPECT_NEAR(got[i], expected[i], 2) << where << " channel " << i;
				}
			}

			// A raw pointer owned by the fixture: SetUp creates the window and TearDown destroys
			// it.
			SDL_Window* m_window = nullptr;

			// TearDown empties this and the three pointers below by hand. Left to the destructor,
			// they would release their objects only after the layer's context and the window are
			// gone.
			ComPtr<IDXGIFactory2> m_factory;

			ComPtr<ID3D11Device> m_device;

			ComPtr<ID3D11DeviceContext> m_context;

			// Tied to m_window, so it has to be released before the window is destroyed.
			ComPtr<IDXGISwapChain1> m_swapChain;
		};
	}

	using test_context::ClipQuad;
	using test_context::D3D11LayerContext;
	using test_context::MakeBuffer;
	using test_context::Vertex;
	using test_context::Width;
	using test_context::Height;
}
