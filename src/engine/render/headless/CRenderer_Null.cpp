#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/LetterboxComposition.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"
#include "engine/window/IVelkorWindow.hpp"

namespace vlk
{
	uint8 CRenderer_Null::rendererKind() const
	{
		return 1;
	}

	void CRenderer_Null::init()
	{
		m_renderer2D = VELKOR_ENGINE(Renderer2D);
		m_renderer3D = VELKOR_ENGINE(Renderer3D);
		m_texture = VELKOR_ENGINE(Texture);
		if (const IVelkorWindow* window = VELKOR_ENGINE(Window))
		{
			const Point virtualSize = window->getState().virtualSize;
			if ((virtualSize.x >= 1) && (virtualSize.y >= 1))
			{
				m_sceneSize = virtualSize;
			}
		}
		VELKOR_ENGINE(Shader)->init();
		VELKOR_ENGINE(Mesh)->init();
		m_renderer2D->resetStat();
	}

	StringView CRenderer_Null::getName() const
	{
		return U"Null";
	}

	void CRenderer_Null::beginFrame()
	{
		if (m_renderer2D)
		{
			m_renderer2D->resetStat();
		}
	}

	void CRenderer_Null::flush()
	{
		// Its recorder would otherwise grow and hold the frame's handles for ever.
		if (m_renderer3D)
		{
			m_renderer3D->flush();
		}
	}

	bool CRenderer_Null::present()
	{
		return true;
	}

	void CRenderer_Null::SetVSyncEnabled(bool)
	{}

	bool CRenderer_Null::IsVSyncEnabled() const
	{
		return false;
	}

	bool CRenderer_Null::requestCapture()
	{
		return false;
	}

	const Image& CRenderer_Null::capturedImage() const
	{
		static const Image image;
		return image;
	}

	void CRenderer_Null::SetResizeMode(const ResizeMode mode)
	{
		m_resizeMode = mode;
		applyResizeMode();
	}

	ResizeMode CRenderer_Null::GetResizeMode() const
	{
		return m_resizeMode;
	}

	void CRenderer_Null::Resize(const Point& size)
	{
		// As on a device: a side below 1 has nothing to draw into and is ignored.
		if ((size.x >= 1) && (size.y >= 1))
		{
			m_sceneSize = size;
		}
	}

	Point CRenderer_Null::sceneBufferSize() const
	{
		return m_sceneSize;
	}

	void CRenderer_Null::SetSceneTextureFilter(const TextureFilter filter)
	{
		m_sceneFilter = filter;
	}

	TextureFilter CRenderer_Null::GetSceneTextureFilter() const
	{
		return m_sceneFilter;
	}

	void CRenderer_Null::SetBackground(const ColorF& color)
	{
		m_background = color;
	}

	const ColorF& CRenderer_Null::GetBackground() const
	{
		return m_background;
	}

	void CRenderer_Null::SetLetterbox(const ColorF& color)
	{
		m_letterbox = color;
	}

	const ColorF& CRenderer_Null::GetLetterBox() const
	{
		return m_letterbox;
	}

	LetterboxComposition CRenderer_Null::getLetterboxComposition() const
	{
		return detail::MakeLetterboxComposition(windowFrameBufferSize(), m_sceneSize);
	}

	void CRenderer_Null::updateSceneSize()
	{
		applyResizeMode();
	}

	void CRenderer_Null::applyResizeMode()
	{
		const IVelkorWindow* window = VELKOR_ENGINE(Window);
		if ((!window) || (m_resizeMode == ResizeMode::Keep))
		{
			return;
		}
		const WindowState state = window->getState();
		Resize((m_resizeMode == ResizeMode::Actual) ? state.frameBufferSize : state.virtualSize);
	}

	Point CRenderer_Null::windowFrameBufferSize() const
	{
		const IVelkorWindow* window = VELKOR_ENGINE(Window);
		return window ? window->getState().frameBufferSize : m_sceneSize;
	}
}
