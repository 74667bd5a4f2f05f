// The swap chain over the window's default framebuffer: its buffer is an ordinary layer texture, shown at present by a
// blit that flips it (the layer keeps rows top first) and scales it when the window's size has changed since. A hidden
// or minimised window answers DXGI_STATUS_OCCLUDED, as DXGI does. The last swap chain to go (on the home thread) takes
// the GL context with it, so that the context never outlives its window.
#include "engine/render/d3d11layer/GLSwapChain.hpp"
#include <GL/glew.h>
#include <SDL2/SDL_video.h>
#include <algorithm>
#include <string>
#include "engine/render/d3d11layer/LayerContext.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		/// The output of a window: its display.
		class GLOutput final : public RefCounted<IDXGIOutput>
		{
		public:
			explicit GLOutput(SDL_Window* window) noexcept
				: m_window{ window }
			{}

			HRESULT QueryInterface(REFIID riid, void** object) override
			{
				return AnswerInterface<IDXGIOutput, IUnknown>(this, riid, object);
			}

			HRESULT GetDesc(DXGI_OUTPUT_DESC* desc) override
			{
				if (!desc)
				{
					return E_INVALIDARG;
				}
				*desc = DXGI_OUTPUT_DESC{};
				const int display = SDL_GetWindowDisplayIndex(m_window);
				const char* name = (display >= 0 ? SDL_GetDisplayName(display) : nullptr);
				// SDL's names are ASCII on X11; anything else is cut to one unit per byte.
				const std::string text = (name ? name : "");
				const size_t length = std::min<size_t>(text.size(), std::size(desc->DeviceName) - 1);
				for (size_t i = 0; i < length; ++i)
				{
					desc->DeviceName[i] = static_cast<unsigned char>(text[i]);
				}
				SDL_Rect bounds{};
				if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0)
				{
					desc->DesktopCoordinates = RECT{ bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h };
					desc->AttachedToDesktop = TRUE;
				}
				return S_OK;
			}

		private:
			SDL_Window* m_window;
		};
	}

	namespace
	{
		[[nodiscard]] FramePacer MakePacer()
		{
			const LayerDiagnostics& diagnostics = Diagnostics();
			if (diagnostics.pacerClock && diagnostics.pacerSleep)
			{
				return FramePacer{ diagnostics.pacerClock, diagnostics.pacerSleep };
			}
			return FramePacer{};
		}
	}

	GLSwapChain::GLSwapChain(ID3D11Device* device, SDL_Window* window, const DXGI_SWAP_CHAIN_DESC1& desc)
		: m_device{ device }
		, m_window{ window }
		, m_desc{ desc }
		, m_pacer{ MakePacer() }
	{
		LayerContext::Get().addSwapChain();
		readRefreshRate();
	}

	GLSwapChain::~GLSwapChain()
	{
		m_buffer.Reset();
		LayerContext::Get().removeSwapChain();
	}

	void GLSwapChain::readRefreshRate()
	{
		m_refreshRate = 0.0;
		SDL_DisplayMode mode{};
		if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m_window), &mode) == 0)
		{
			m_refreshRate = double(mode.refresh_rate);
		}
	}

	HRESULT GLSwapChain::create()
	{
		int width = 0;
		int height = 0;
		SDL_GL_GetDrawableSize(m_window, &width, &height);
		if (m_desc.Width == 0)
		{
			m_desc.Width = static_cast<UINT>(std::max(width, 1));
		}
		if (m_desc.Height == 0)
		{
			m_desc.Height = static_cast<UINT>(std::max(height, 1));
		}
		D3D11_TEXTURE2D_DESC buffer;
		buffer.Width = m_desc.Width;
		buffer.Height = m_desc.Height;
		buffer.MipLevels = 1;
		buffer.ArraySize = 1;
		buffer.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		buffer.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
		m_buffer.Reset();
		const HRESULT made = m_device->CreateTexture2D(&buffer, nullptr, m_buffer.GetAddressOf());
		if (SUCCEEDED(made))
		{
			static_cast<GLTexture2D*>(m_buffer.Get())->markPresentable();
		}
		return made;
	}

	HRESULT GLSwapChain::GetDesc1(DXGI_SWAP_CHAIN_DESC1* desc)
	{
		if (!desc)
		{
			return E_INVALIDARG;
		}
		*desc = m_desc;
		return S_OK;
	}

	HRESULT GLSwapChain::GetBuffer(const UINT index, REFIID riid, void** surface)
	{
		if (!surface)
		{
			return E_INVALIDARG;
		}
		*surface = nullptr;
		if (index != 0 || !m_buffer)
		{
			return E_INVALIDARG;
		}
		return m_buffer->QueryInterface(riid, surface);
	}

	HRESULT GLSwapChain::ResizeBuffers(const UINT count, const UINT width, const UINT height, const DXGI_FORMAT format,
		const UINT flags)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers("ResizeBuffers", count, width, height);
		}
		if (m_buffer)
		{
			// Only the chain's own reference may be left.
			m_buffer->AddRef();
			if (m_buffer->Release() > 1)
			{
				return E_INVALIDARG;
			}
		}
		if ((count != 0 && (count < 2 || count > 3))
			|| (format != DXGI_FORMAT_UNKNOWN && format != DXGI_FORMAT_R8G8B8A8_UNORM))
		{
			return E_INVALIDARG;
		}
		if (count != 0)
		{
			m_desc.BufferCount = count;
		}
		m_desc.Width = width;
		m_desc.Height = height;
		m_desc.Flags = flags;
		readRefreshRate();
		return create();
	}

	// A present in its steps. The buffer's waiting work goes into the blit where it can (a waiting resolve is blitted
	// straight from its multisample source, a waiting clear clears the window) and is done first otherwise. The swap
	// interval is set when it changes, and whether the swap then waits is asked back. Where vertical sync is asked for
	// and the swap does not wait (no vblank, as under Xvfb), the frame is finished, held until the pacer's deadline
	// and swapped then, so that frames appear at the display's rate however long each took to draw.
	HRESULT GLSwapChain::Present(const UINT syncInterval, const UINT flags)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers("Present", syncInterval, flags);
		}
		LayerDiagnostics& diagnostics = Diagnostics();
		if (diagnostics.nextPresentResult != 0)
		{
			return std::exchange(diagnostics.nextPresentResult, 0);
		}
		if (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))
		{
			return DXGI_STATUS_OCCLUDED;
		}
		ContextScope scope{ U"IDXGISwapChain1::Present()" };
		if (!scope.ok())
		{
			return DXGI_ERROR_DEVICE_REMOVED;
		}
		auto& gl = detail::GL();
		LayerContext& layer = LayerContext::Get();
		GLTexture2D* buffer = static_cast<GLTexture2D*>(m_buffer.Get());
		int width = 0;
		int height = 0;
		SDL_GL_GetDrawableSize(m_window, &width, &height);
		const auto bufferWidth = static_cast<int32>(m_desc.Width);
		const auto bufferHeight = static_cast<int32>(m_desc.Height);
		const bool sameSize = (width == bufferWidth && height == bufferHeight);
		layer.bumpStateEpoch();
		gl.Disable(GL_FRAMEBUFFER_SRGB);
		gl.Disable(GL_SCISSOR_TEST);
		// A frame resolved into the buffer and not used since is shown straight from its multisample source, and a
		// buffer only cleared is a clear of the window: the buffer's contents are not kept past a present.
		GLTexture2D* source = (sameSize ? buffer->deferredResolveSource() : nullptr);
		if (!source && sameSize && buffer->deferredClear())
		{
			gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
			gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
			gl.ClearBufferfv(GL_COLOR, 0, buffer->deferredClear()->data());
		}
		else
		{
			if (!source)
			{
				buffer->settle();
				source = buffer;
			}
			gl.BindFramebuffer(GL_READ_FRAMEBUFFER, layer.readScratch());
			gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
			gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, source->target(), source->name(), 0);
			gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
			// The one flip: the buffer's row 0 is the window's top row.
			gl.BlitFramebuffer(0, 0, bufferWidth, bufferHeight, 0, height, width, 0, GL_COLOR_BUFFER_BIT,
				sameSize ? GL_NEAREST : GL_LINEAR);
		}
		buffer->discardDeferred();
		gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
		const int interval = (syncInterval == 0 ? 0 : 1);
		if (interval != m_swapInterval)
		{
			const bool set = (gl.SetSwapInterval(interval) == 0);
			m_swapWaits = (interval != 0 && set && gl.GetSwapInterval() != 0);
			m_swapInterval = interval;
		}
		if (interval != 0 && !m_swapWaits)
		{
			// As a vblank would: the finished frame is shown at the deadline. Elsewhere the swap waits for the
			// frame itself, as the OpenGL back end's does.
			gl.Finish();
			m_pacer.pace(true, m_refreshRate);
			layer.swap();
			return S_OK;
		}
		layer.swap();
		m_pacer.pace(false, m_refreshRate);
		return S_OK;
	}

	HRESULT GLSwapChain::GetContainingOutput(IDXGIOutput** output)
	{
		if (!output)
		{
			return E_INVALIDARG;
		}
		*output = new GLOutput{ m_window };
		return S_OK;
	}
}
