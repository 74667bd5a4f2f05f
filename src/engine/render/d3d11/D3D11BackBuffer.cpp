// The device work of the back buffer and the scene buffer. The scene is drawn into a 4-sample texture of its own size,
// so that the scene size and the window's frame-buffer size can differ, and `finishFrame` brings it into the swap
// chain's buffer at the end of the frame. The back buffer's views are given up before each `ResizeBuffers`, which
// refuses a buffer still referenced. Every target bind goes through the bind cache.
#include "engine/render/d3d11/D3D11BackBuffer.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/render/d3d11/D3D11BindCache.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"
#include "engine/render/d3d11/D3D11SwapChain.hpp"
#include "engine/window/IVelkorWindow.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	namespace
	{
		[[nodiscard]] WindowState CurrentWindowState()
		{
			const IVelkorWindow* window = detail::EngineComponent<IVelkorWindow>();
			return (window ? window->getState() : WindowState{});
		}
	}

	void D3D11RenderTargetTexture::release()
	{
		shaderResourceView.Reset();
		renderTargetView.Reset();
		texture.Reset();
		size = Point{ 0, 0 };
	}

	D3D11BackBuffer::D3D11BackBuffer(const D3D11Device& device, const D3D11SwapChain& swapChain)
		: m_device{ device.getDevice() },
		  m_context{ device.getContext() },
		  m_swapChain{ swapChain.getSwapChain() },
		  m_bindings{ &device.bindings() }
	{
		takeBackBuffer();
		m_sceneSize = CurrentWindowState().virtualSize;
		m_sceneBuffer = makeRenderTexture(m_sceneSize, m_sampleCount);
		clearTarget(m_backBuffer, m_letterboxColor);
		clearTarget(m_sceneBuffer, m_backgroundColor);
	}

	D3D11BackBuffer::~D3D11BackBuffer()
	{
		m_resolvedScene.release();
		m_sceneBuffer.release();
		m_backBuffer.release();
	}

	void D3D11BackBuffer::takeBackBuffer()
	{
		DXGI_SWAP_CHAIN_DESC1 desc;
		if (FAILED(m_swapChain->GetDesc1(&desc)))
		{
			throw EngineError{ U"IDXGISwapChain1::GetDesc1() failed" };
		}
		D3D11RenderTargetTexture target;
		if (FAILED(m_swapChain->GetBuffer(
				0, IID_ID3D11Texture2D, reinterpret_cast<void**>(target.texture.GetAddressOf()))))
		{
			throw EngineError{ U"IDXGISwapChain1::GetBuffer() failed" };
		}
		if (FAILED(m_device->CreateRenderTargetView(
				target.texture.Get(), nullptr, target.renderTargetView.GetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateRenderTargetView() failed" };
		}
		target.size = Point{ static_cast<int32>(desc.Width), static_cast<int32>(desc.Height) };
		m_backBuffer = std::move(target);
	}

	D3D11RenderTargetTexture D3D11BackBuffer::makeRenderTexture(const Point& size, const UINT sampleCount) const
	{
		D3D11RenderTargetTexture target;
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = static_cast<UINT>(size.x);
		desc.Height = static_cast<UINT>(size.y);
		desc.MipLevels = 1;
		desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.SampleDesc = DXGI_SAMPLE_DESC{ sampleCount, 0 };
		desc.Usage = D3D11_USAGE_DEFAULT;
		desc.BindFlags = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
		desc.CPUAccessFlags = 0;
		desc.MiscFlags = 0;
		if (FAILED(m_device->CreateTexture2D(&desc, nullptr, target.texture.GetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateTexture2D() failed" };
		}
		const bool multisample = (sampleCount > 1);
		D3D11_RENDER_TARGET_VIEW_DESC rtvDesc;
		rtvDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		rtvDesc.ViewDimension = (multisample ? D3D11_RTV_DIMENSION_TEXTURE2DMS : D3D11_RTV_DIMENSION_TEXTURE2D);
		rtvDesc.Texture2D.MipSlice = 0;
		if (FAILED(m_device->CreateRenderTargetView(
				target.texture.Get(), &rtvDesc, target.renderTargetView.GetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateRenderTargetView() failed" };
		}
		D3D11_SHADER_RESOURCE_VIEW_DESC srvDesc;
		srvDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		srvDesc.ViewDimension = (multisample ? D3D11_SRV_DIMENSION_TEXTURE2DMS : D3D11_SRV_DIMENSION_TEXTURE2D);
		srvDesc.Texture2D.MostDetailedMip = 0;
		srvDesc.Texture2D.MipLevels = desc.MipLevels;
		if (FAILED(m_device->CreateShaderResourceView(
				target.texture.Get(), &srvDesc, target.shaderResourceView.GetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateShaderResourceView() failed" };
		}
		target.size = size;
		target.sampleCount = sampleCount;
		return target;
	}

	void D3D11BackBuffer::clearTarget(const D3D11RenderTargetTexture& target, const ColorF& color)
	{
		if (target.isEmpty())
		{
			return;
		}
		const FLOAT rgba[4] = { static_cast<FLOAT>(color.r), static_cast<FLOAT>(color.g), static_cast<FLOAT>(color.b),
			static_cast<FLOAT>(color.a) };
		m_context->ClearRenderTargetView(target.renderTargetView.Get(), rgba);
	}

	void D3D11BackBuffer::clear(const uint32 targets)
	{
		if (targets & ClearBackBuffer)
		{
			clearTarget(m_backBuffer, m_letterboxColor);
		}
		if (targets & ClearSceneBuffer)
		{
			clearTarget(m_sceneBuffer, m_backgroundColor);
		}
	}

	void D3D11BackBuffer::unbindRenderTargets()
	{
		m_bindings->setRenderTarget(nullptr, nullptr);
	}

	void D3D11BackBuffer::bindSceneBuffer()
	{
		m_bindings->setRenderTarget(m_sceneBuffer.renderTargetView.Get(), nullptr);
	}

	void D3D11BackBuffer::bindRenderTarget(ID3D11RenderTargetView* view, ID3D11DepthStencilView* depth)
	{
		m_bindings->setRenderTarget(view, depth);
	}

	void D3D11BackBuffer::resizeBackBuffer(const Point& size)
	{
		unbindRenderTargets();
		m_backBuffer.release();
		DXGI_SWAP_CHAIN_DESC1 desc;
		if (FAILED(m_swapChain->GetDesc1(&desc)) ||
			FAILED(m_swapChain->ResizeBuffers(
				desc.BufferCount, static_cast<UINT>(size.x), static_cast<UINT>(size.y), desc.Format, desc.Flags)))
		{
			throw EngineError{ U"IDXGISwapChain1->ResizeBuffers() failed" };
		}
		takeBackBuffer();
		clearTarget(m_backBuffer, m_letterboxColor);
		applyResizeMode();
	}

	void D3D11BackBuffer::setSceneSize(const Point& size)
	{
		// A side below 1 would make no texture and end the frame loop with an error: it is kept out, as the OpenGL
		// back end keeps it out.
		if ((size == m_sceneSize) || (size.x < 1) || (size.y < 1))
		{
			return;
		}
		unbindRenderTargets();
		m_sceneSize = size;
		m_sceneBuffer.release();
		m_resolvedScene.release();
		m_sceneBuffer = makeRenderTexture(m_sceneSize, m_sampleCount);
		clearTarget(m_backBuffer, m_letterboxColor);
		clearTarget(m_sceneBuffer, m_backgroundColor);
	}

	void D3D11BackBuffer::setResizeMode(const ResizeMode mode)
	{
		m_resizeMode = mode;
		applyResizeMode();
	}

	void D3D11BackBuffer::applyResizeMode()
	{
		if (m_resizeMode == ResizeMode::Actual)
		{
			setSceneSize(CurrentWindowState().frameBufferSize);
		}
		else if (m_resizeMode == ResizeMode::Virtual)
		{
			setSceneSize(CurrentWindowState().virtualSize);
		}
	}

	LetterboxComposition D3D11BackBuffer::letterboxTransform() const noexcept
	{
		return m_composition.get(m_backBuffer.size, m_sceneSize);
	}

	void D3D11BackBuffer::prepareResolvedScene()
	{
		if (m_resolvedScene.size != m_sceneSize)
		{
			m_resolvedScene.release();
			m_resolvedScene = makeRenderTexture(m_sceneSize, 1);
		}
		m_context->ResolveSubresource(
			m_resolvedScene.texture.Get(), 0, m_sceneBuffer.texture.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
	}

	// The scene reaches the back buffer by the cheapest road that fits: a copy (one sample, equal sizes), a resolve
	// (four samples, equal sizes), or, when the sizes differ, the 2D renderer's full-screen triangle, which scales the
	// scene into the letterbox composition (a copy or resolve cannot scale; a 4-sample scene is resolved first into a
	// single-sample texture of its size). The bars around the scene keep the colour `beginFrame` cleared them to.
	void D3D11BackBuffer::finishFrame()
	{
		// A copy or resolve takes its source bound as a target: the scene buffer stays bound for the next frame,
		// which binds it first.
		const bool sameSize = (m_sceneSize == m_backBuffer.size);
		const D3D11RenderTargetTexture* source = &m_sceneBuffer;
		if (m_sampleCount == 1)
		{
			if (sameSize)
			{
				m_context->CopyResource(m_backBuffer.texture.Get(), m_sceneBuffer.texture.Get());
				return;
			}
		}
		else
		{
			if (sameSize)
			{
				m_context->ResolveSubresource(
					m_backBuffer.texture.Get(), 0, m_sceneBuffer.texture.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
				return;
			}
			prepareResolvedScene();
			source = &m_resolvedScene;
		}
		if (!m_fullscreenDraw)
		{
			return;
		}
		bindRenderTarget(m_backBuffer.renderTargetView.Get(), nullptr);
		m_bindings->setShaderResource(false, 0, source->shaderResourceView.Get(), true);
		m_fullscreenDraw(m_smoothLetterboxScaling, letterboxTransform());
		m_bindings->unbindShaderResources(false, 16);
	}

	std::pair<ID3D11Texture2D*, Point> D3D11BackBuffer::captureSource()
	{
		unbindRenderTargets();
		if (m_sampleCount == 1)
		{
			return { m_sceneBuffer.texture.Get(), m_sceneSize };
		}
		// finishFrame resolved into the resolved scene only when the sizes differ.
		if (m_sceneSize == m_backBuffer.size)
		{
			prepareResolvedScene();
		}
		return { m_resolvedScene.texture.Get(), m_sceneSize };
	}
}
