// Work asked for before any swap chain has made the GL context, as the start-up task may ask it.
#include <gtest/gtest.h>
#include <SDL.h>
#include <array>
#include <thread>
#include <vector>
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"
#include "engine/render/d3d11layer/LayerContext.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"
#include "engine/window/SDLWindow.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// The fixture stops short of a swap chain: it makes a window able to carry OpenGL, a
		// factory and a device, and each test then chooses what brings the GL context into being.
		class D3D11LayerQueue : public testing::Test
		{
		protected:
			void SetUp() override
			{
				// The X display has to be running before SDL's video subsystem starts, since that
				// is when SDL connects to it.
				test::SharedXvfb();
				ResetDiagnostics();
				ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
				// SDL reads the GL attributes when it creates an OpenGL window, so they must be
				// set before the window is made.
				detail::SetWindowGLAttributes();
				m_window = SDL_CreateWindow("queue", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
				ASSERT_NE(m_window, nullptr);
				ASSERT_EQ(CreateDXGIFactory1(IID_IDXGIFactory2, reinterpret_cast<void**>(m_factory.GetAddressOf())), S_OK);
				ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
							  m_device.GetAddressOf(), nullptr, m_context.GetAddressOf()),
					S_OK);
			}

			void TearDown() override
			{
				// The layer's objects go first, while the GL context still exists, then the
				// context, then the window it was made for, and SDL's video last.
				m_context.Reset();
				m_device.Reset();
				m_factory.Reset();
				LayerContext::Get().destroy();
				SDL_DestroyWindow(m_window);
				SDL_QuitSubSystem(SDL_INIT_VIDEO);
				ResetDiagnostics();
			}

			[[nodiscard]] ComPtr<ID3D11Texture2D> pictureOf(const std::array<uint8, 4>& texel)
			{
				D3D11_TEXTURE2D_DESC desc;
				desc.Width = desc.Height = 1;
				desc.MipLevels = desc.ArraySize = 1;
				desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
				desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
				std::vector<uint8> bytes(texel.begin(), texel.end());
				// The pitch of 4 is one row of one RGBA8 texel. The bytes live only until this
				// method returns, so work that is queued cannot rely on them still being there.
				const D3D11_SUBRESOURCE_DATA data{ bytes.data(), 4, 0 };
				ComPtr<ID3D11Texture2D> made;
				EXPECT_EQ(m_device->CreateTexture2D(&desc, &data, made.GetAddressOf()), S_OK);
				return made;
			}

			// Copies the texture into a staging one that the CPU may read, then maps that. If the
			// map fails the result stays all zeros, which matches none of the texels the tests
			// expect.
			[[nodiscard]] std::array<uint8, 4> readBack(ID3D11Texture2D* texture)
			{
				D3D11_TEXTURE2D_DESC desc;
				desc.Width = desc.Height = 1;
				desc.MipLevels = desc.ArraySize = 1;
				desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
				desc.Usage = D3D11_USAGE_STAGING;
				desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
				ComPtr<ID3D11Texture2D> staging;
				EXPECT_EQ(m_device->CreateTexture2D(&desc, nullptr, staging.GetAddressOf()), S_OK);
				m_context->CopyResource(staging.Get(), texture);
				D3D11_MAPPED_SUBRESOURCE mapped;
				std::array<uint8, 4> texel{};
				if (m_context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped) == S_OK)
				{
					std::copy_n(static_cast<const uint8*>(mapped.pData), 4, texel.begin());
					m_context->Unmap(staging.Get(), 0);
				}
				return texel;
			}

			SDL_Window* m_window = nullptr;

			ComPtr<IDXGIFactory2> m_factory;

			ComPtr<ID3D11Device> m_device;

			ComPtr<ID3D11DeviceContext> m_context;
		};
	}

	TEST_F(D3D11LayerQueue, ACreationBeforeTheSwapChainLandsWhenTheSwapChainIsMade)
	{
		ComPtr<ID3D11Texture2D> early = pictureOf({ 9, 8, 7, 6 });
		ASSERT_TRUE(early);
		// Creation has already succeeded with no GL context; the upload is the one piece of work
		// waiting. The read at the end shows that the texel outlived the buffer it was passed in.
		EXPECT_EQ(LayerContext::Get().queued(), 1u);

		DXGI_SWAP_CHAIN_DESC1 desc;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.BufferCount = 2;
		ComPtr<IDXGISwapChain1> swapChain;
		ASSERT_EQ(m_factory->CreateSwapChainForHwnd(m_device.Get(), m_window, &desc, nullptr, nullptr,
					  swapChain.GetAddressOf()),
			S_OK);
		EXPECT_EQ(LayerContext::Get().queued(), 0u);
		EXPECT_EQ(readBack(early.Get()), (std::array<uint8, 4>{ 9, 8, 7, 6 }));
	}

	TEST_F(D3D11LayerQueue, AnAttachedWindowServesTestsWithoutASwapChain)
	{
		// Set before the first creation, this lets the layer make its context on the window at
		// once, so the texture's upload never enters the queue.
		Diagnostics().attachedWindow = m_window;
		ComPtr<ID3D11Texture2D> made = pictureOf({ 1, 2, 3, 4 });
		EXPECT_EQ(LayerContext::Get().queued(), 0u);
		EXPECT_TRUE(LayerContext::Get().exists());
		EXPECT_EQ(readBack(made.Get()), (std::array<uint8, 4>{ 1, 2, 3, 4 }));
	}

	TEST_F(D3D11LayerQueue, AWindowWithoutOpenGLGetsNoSwapChain)
	{
		SDL_Window* plain = SDL_CreateWindow("plain", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
		ASSERT_NE(plain, nullptr);
		DXGI_SWAP_CHAIN_DESC1 desc;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.BufferCount = 2;
		ComPtr<IDXGISwapChain1> swapChain;
		EXPECT_EQ(m_factory->CreateSwapChainForHwnd(m_device.Get(), plain, &desc, nullptr, nullptr,
					  swapChain.GetAddressOf()),
			E_INVALIDARG);
		EXPECT_FALSE(swapChain);
		// This time the window is the fixture's OpenGL one, so the buffer count is what gets
		// refused: 4 fails where the other tests succeed with 2.
		desc.BufferCount = 4;
		EXPECT_EQ(m_factory->CreateSwapChainForHwnd(m_device.Get(), m_window, &desc, nullptr, nullptr,
					  swapChain.GetAddressOf()),
			E_INVALIDARG);
		SDL_DestroyWindow(plain);
	}

	TEST_F(D3D11LayerQueue, AStartUpTaskBorrowsTheContextUntilTheHomeThreadTakesIt)
	{
		// As the renderer's second stage runs on its task: swap chain and textures there, drawing here after the join.
		ComPtr<IDXGISwapChain1> swapChain;
		ComPtr<ID3D11Texture2D> made;
		// A plain bool is enough: the task writes it, and this thread reads it only after the
		// join.
		bool releasedAfterEachCall = false;
		std::thread task{ [&] {
			DXGI_SWAP_CHAIN_DESC1 desc;
			desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
			desc.BufferCount = 2;
			EXPECT_EQ(m_factory->CreateSwapChainForHwnd(m_device.Get(), m_window, &desc, nullptr, nullptr,
						  swapChain.GetAddressOf()),
				S_OK);
			made = pictureOf({ 40, 30, 20, 10 });
			// A GL context can be current on one thread at a time. The task must not keep it after
			// a layer call, or this thread could not take it over.
			releasedAfterEachCall = (SDL_GL_GetCurrentContext() == nullptr);
			// SDL keeps per-thread data for a thread it did not make until the thread frees it.
			SDL_TLSCleanup();
		} };
		task.join();
		EXPECT_TRUE(releasedAfterEachCall);
		EXPECT_EQ(LayerContext::Get().queued(), 0u);
		EXPECT_EQ(readBack(made.Get()), (std::array<uint8, 4>{ 40, 30, 20, 10 }));
		// Unlike the task, the home thread keeps the context current after its calls; the read
		// just above is what took it.
		EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
		EXPECT_EQ(swapChain->Present(0, 0), S_OK);
	}
}
