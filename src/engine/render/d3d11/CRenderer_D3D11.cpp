// The Direct3D 11 renderer's start-up and frame. Each frame `beginFrame` clears the scene buffer (and the back buffer
// where the scene leaves letterbox bars) and follows the window's frame-buffer size, `flush` runs the 3D then the 2D
// renderer and brings the scene into the back buffer, and `present` shows it. After an X error the window may be gone
// already: nothing more is written to it, and a present only waits out most of a refresh period. What was made on the
// device goes before the device holder, in the reverse of the order `init2` made it.
#include "engine/render/d3d11/CRenderer_D3D11.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/d3d11/CTexture_D3D11.hpp"
#include "engine/render/d3d11/D3D11BackBuffer.hpp"
#include "engine/render/d3d11/D3D11BlendState.hpp"
#include "engine/render/d3d11/D3D11DepthStencilState.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"
#include "engine/render/d3d11/D3D11RasterizerState.hpp"
#include "engine/render/d3d11/D3D11SamplerState.hpp"
#include "engine/render/d3d11/D3D11ScreenCapture.hpp"
#include "engine/render/d3d11/D3D11SwapChain.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/window/IVelkorWindow.hpp"
#include "engine/window/XErrorGuard.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	namespace
	{
		const Image EmptyImage;
	}

	CRenderer_D3D11::CRenderer_D3D11() = default;

	CRenderer_D3D11::~CRenderer_D3D11()
	{
		m_screenCapture.reset();
		m_samplerState.reset();
		m_depthStencilState.reset();
		m_rasterizerState.reset();
		m_blendState.reset();
		m_backBuffer.reset();
		m_swapChain.reset();
		m_device.reset();
	}

	void CRenderer_D3D11::init()
	{
		m_renderer2D = detail::EngineComponent<IVelkorRenderer2D>();
		m_renderer3D = detail::EngineComponent<IVelkorRenderer3D>();
		m_device = std::make_unique<D3D11Device>();
	}

	void CRenderer_D3D11::init2()
	{
		const IVelkorWindow* window = detail::EngineComponent<IVelkorWindow>();
		const HWND handle = (window ? window->getHandle() : nullptr);
		const WindowState state = (window ? window->getState() : WindowState{});

		m_device->createDevice();
		m_swapChain = std::make_unique<D3D11SwapChain>(*m_device, handle, state.frameBufferSize);
		m_backBuffer = std::make_unique<D3D11BackBuffer>(*m_device, *m_swapChain);
		m_blendState = std::make_unique<D3D11BlendState>(*m_device);
		m_rasterizerState = std::make_unique<D3D11RasterizerState>(*m_device);
		m_depthStencilState = std::make_unique<D3D11DepthStencilState>(*m_device);
		m_samplerState = std::make_unique<D3D11SamplerState>(*m_device);
		m_screenCapture = std::make_unique<D3D11ScreenCapture>(*m_device);

		if (IVelkorTexture* texture = detail::EngineComponent<IVelkorTexture>())
		{
			m_texture = dynamic_cast<CTexture_D3D11*>(texture);
			texture->init();
		}
		if (IVelkorShader* shader = detail::EngineComponent<IVelkorShader>())
		{
			shader->init();
		}
		if (IVelkorMesh* mesh = detail::EngineComponent<IVelkorMesh>())
		{
			mesh->init();
		}
		m_device->bindings().setTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
	}

	ID3D11Device* CRenderer_D3D11::getDevice() const noexcept
	{
		return (m_device ? m_device->getDevice() : nullptr);
	}

	ID3D11DeviceContext* CRenderer_D3D11::getContext() const noexcept
	{
		return (m_device ? m_device->getContext() : nullptr);
	}

	void CRenderer_D3D11::beginFrame()
	{
		if (!m_backBuffer)
		{
			return;
		}
		// A scene of the back buffer's size is copied or resolved over all of it: no bar to clear.
		const bool bars = (m_backBuffer->sceneSize() != m_backBuffer->backBufferSize());
		m_backBuffer->clear((bars ? D3D11BackBuffer::ClearBackBuffer : 0) | D3D11BackBuffer::ClearSceneBuffer);
		if (const IVelkorWindow* window = detail::EngineComponent<IVelkorWindow>())
		{
			const Point frameBufferSize = window->getState().frameBufferSize;
			if (frameBufferSize != m_backBuffer->backBufferSize())
			{
				m_backBuffer->resizeBackBuffer(frameBufferSize);
			}
		}
		if (m_renderer2D)
		{
			m_renderer2D->resetStat();
		}
	}

	void CRenderer_D3D11::flush()
	{
		if (!m_backBuffer)
		{
			return;
		}
		// 3D first, so that the frame's 2D lies on top.
		if (m_renderer3D)
		{
			m_renderer3D->flush();
		}
		if (m_renderer2D)
		{
			m_renderer2D->flush();
		}
		// After an X error the window is closing and may be gone already: nothing more goes into its buffers.
		if (detail::XWindowClosedByError())
		{
			return;
		}
		m_backBuffer->finishFrame();
	}

	bool CRenderer_D3D11::present()
	{
		if (!m_swapChain)
		{
			return true;
		}
		if (detail::XWindowClosedByError())
		{
			m_swapChain->skipPresent();
			return true;
		}
		return m_swapChain->present(m_vSyncEnabled);
	}

	bool CRenderer_D3D11::requestCapture()
	{
		if (!m_backBuffer || !m_screenCapture)
		{
			return false;
		}
		const auto [texture, size] = m_backBuffer->captureSource();
		return m_screenCapture->capture(texture, size);
	}

	const Image& CRenderer_D3D11::capturedImage() const
	{
		return (m_screenCapture ? m_screenCapture->image() : EmptyImage);
	}

	void CRenderer_D3D11::SetResizeMode(const ResizeMode mode)
	{
		if (m_backBuffer)
		{
			m_backBuffer->setResizeMode(mode);
		}
	}

	ResizeMode CRenderer_D3D11::GetResizeMode() const
	{
		return (m_backBuffer ? m_backBuffer->resizeMode() : Scene::DefaultResizeMode);
	}

	void CRenderer_D3D11::Resize(const Point& size)
	{
		if (m_backBuffer)
		{
			m_backBuffer->setSceneSize(size);
		}
	}

	Point CRenderer_D3D11::sceneBufferSize() const
	{
		return (m_backBuffer ? m_backBuffer->sceneSize() : Scene::DefaultSceneSize);
	}

	void CRenderer_D3D11::SetSceneTextureFilter(const TextureFilter filter)
	{
		if (m_backBuffer)
		{
			m_backBuffer->setSmoothLetterboxScaling(filter == TextureFilter::Linear);
		}
	}

	TextureFilter CRenderer_D3D11::GetSceneTextureFilter() const
	{
		if (!m_backBuffer)
		{
			return Scene::DefaultSceneTextureFilter;
		}
		return (m_backBuffer->smoothLetterboxScaling() ? TextureFilter::Linear : TextureFilter::Nearest);
	}

	void CRenderer_D3D11::SetBackground(const ColorF& color)
	{
		if (m_backBuffer)
		{
			m_backBuffer->setBackgroundColor(color);
		}
	}

	const ColorF& CRenderer_D3D11::GetBackground() const
	{
		return (m_backBuffer ? m_backBuffer->backgroundColor() : detail::DefaultBackgroundColor);
	}

	void CRenderer_D3D11::SetLetterbox(const ColorF& color)
	{
		if (m_backBuffer)
		{
			m_backBuffer->setLetterboxColor(color);
		}
	}

	const ColorF& CRenderer_D3D11::GetLetterBox() const
	{
		return (m_backBuffer ? m_backBuffer->letterboxColor() : detail::DefaultLetterboxColor);
	}

	LetterboxComposition CRenderer_D3D11::getLetterboxComposition() const
	{
		return (m_backBuffer ? m_backBuffer->letterboxTransform() : LetterboxComposition{});
	}

	void CRenderer_D3D11::updateSceneSize()
	{
		if (m_backBuffer)
		{
			m_backBuffer->applyResizeMode();
		}
	}
}
