/*
 * Runs the frame cycle without a device, which leaves the 2D statistics as the only thing a frame
 * touches. init fetches the components from the engine's slots, so those must be filled first;
 * beginFrame then works through the pointer that init kept. The remaining queries answer from
 * constants.
 */
#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"

namespace vlk
{
	uint8 CRenderer_Null::rendererKind() const
	{
		return RendererKindByte(RendererKind::Headless);
	}

	void CRenderer_Null::init()
	{
		// Kept for beginFrame and not owned, as nothing here deletes it. It must not be null,
		// since resetStat below is called on it without a test.
		m_renderer2D = VELKOR_ENGINE(Renderer2D);
		m_texture = VELKOR_ENGINE(Texture);
		// Until this call the shader component holds the handles built with it, not the ones its
		// own init makes.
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
		// The pointer is null until init has run, so a frame begun earlier skips the reset.
		if (m_renderer2D)
		{
			m_renderer2D->resetStat();
		}
	}

	void CRenderer_Null::flush()
	{}

	bool CRenderer_Null::present()
	{
		// A main loop that stops on a failed present keeps running.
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
		// No capture is taken, and capturedImage stays empty.
		return false;
	}

	const Image& CRenderer_Null::capturedImage() const
	{
		static const Image image;
		return image;
	}

	void CRenderer_Null::SetResizeMode(ResizeMode)
	{}

	ResizeMode CRenderer_Null::GetResizeMode() const
	{
		return ResizeMode::Virtual;
	}

	void CRenderer_Null::Resize(const Point&)
	{}

	Point CRenderer_Null::sceneBufferSize() const
	{
		return Point{ 0, 0 };
	}

	void CRenderer_Null::SetSceneTextureFilter(TextureFilter)
	{}

	TextureFilter CRenderer_Null::GetSceneTextureFilter() const
	{
		return TextureFilter::Linear;
	}

	void CRenderer_Null::SetBackground(const ColorF&)
	{}

	const ColorF& CRenderer_Null::GetBackground() const
	{
		return Scene::DefaultBackgroundColor;
	}

	void CRenderer_Null::SetLetterbox(const ColorF&)
	{}

	const ColorF& CRenderer_Null::GetLetterBox() const
	{
		return Scene::DefaultLetterBoxColor;
	}

	LetterboxComposition CRenderer_Null::getLetterboxComposition() const
	{
		// With scale 1, a division by the scale leaves a value as it is (10 / 1 = 10), although
		// the rectangle is empty.
		return LetterboxComposition{ 1.0f, RectF{ 0, 0, 0, 0 } };
	}

	void CRenderer_Null::updateSceneSize()
	{}
}
