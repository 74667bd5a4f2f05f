#include "app/scenes/MainScenePreload.hpp"
#include <iterator>
#include "app/core/PicturePreload.hpp"
#include "app/scenes/TitleSequence.hpp"
#include "app/sim/PlayerShadow.hpp"
#include "app/sim/SpriteAnimation.hpp"
#include "app/ui/MainMenu.hpp"
#include "app/ui/MenuPage.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedQuad.hpp"

namespace Tarnwick
{
	namespace
	{
		/// Where the main scene loads the drone's frames from.
		constexpr const char32_t* PlayerFolder = U"Hovrix/image/unit/player/";

		/// Pictures loading at once. Each finished task queues one upload (and mipmap chain) for the engine thread,
		/// which serves what is queued in the next frame: a few at a time keep that a small part of a frame, and a
		/// few decoding threads leave the cores to the renderer.
		constexpr std::size_t InFlight = 3;
	}

	void MainScenePreload::Start()
	{
		if (m_started)
		{
			return;
		}
		m_started = true;
		// What the first frame shows comes first: the title, then the drone, then the menu pictures.
		m_pictures.push_back({ TitleSequence::ImagePath, vlk::TextureDesc::Unmipped });
		vlk::int32 lastPose = -1;
		for (const auto& [id, file] : SpriteAnimation::PlayerSpriteFiles(PlayerFolder))
		{
			m_pictures.push_back({ file, vlk::TextureDesc::Mipped });
			if (id != lastPose)
			{
				m_poses.push_back({ id, file });
				lastPose = id;
			}
		}
		for (const vlk::String& path : MainMenu::IconPaths())
		{
			m_pictures.push_back({ path, vlk::TextureDesc::Mipped });
		}
		m_pictures.push_back({ MenuPage::ReturnIconPath, vlk::TextureDesc::Unmipped });
		Step();
	}

	bool MainScenePreload::done() const noexcept
	{
		return m_started && (m_loaded == m_pictures.size()) && (m_nextPose == m_poses.size());
	}

	void MainScenePreload::Step()
	{
		if (!m_started)
		{
			return;
		}
		while ((m_loaded < m_nextPicture) &&
			PicturePreload::IsReady(m_pictures[m_loaded].first, m_pictures[m_loaded].second))
		{
			++m_loaded;
		}
		while ((m_nextPicture < m_pictures.size()) && (m_nextPicture - m_loaded < InFlight))
		{
			PicturePreload::Start(m_pictures[m_nextPicture].first, m_pictures[m_nextPicture].second);
			++m_nextPicture;
		}

		// Then the shadows, one render step a frame: the silhouette, then each blurred copy. Not beside an upload,
		// which waits for the renderer to finish the drawing before it.
		if ((m_loaded < m_pictures.size()) || (m_nextPose == m_poses.size()))
		{
			return;
		}
		const auto& [id, file] = m_poses[m_nextPose];
		if (!PicturePreload::IsReady(file, vlk::TextureDesc::Mipped))
		{
			return;
		}
		vlk::Array<vlk::RenderTexture>& textures = m_shadows[id];
		if (textures.isEmpty())
		{
			const vlk::Texture frame = PicturePreload::Get(file, vlk::TextureDesc::Mipped);
			if (frame.isEmpty())
			{
				// The scene makes (or leaves out) this pose's shadow itself.
				m_shadows.erase(id);
				++m_nextPose;
				return;
			}
			m_frameSize = frame.size();
			m_canvas = PlayerShadow::MakeSilhouette(frame);
			textures.push_back(PlayerShadow::Shown(m_canvas, m_frameSize, 1));
			return;
		}
		const vlk::int32 divisor = PlayerShadow::BlurDivisors[textures.size() - 1];
		textures.push_back(PlayerShadow::Shown(PlayerShadow::MakeBlurred(m_canvas, divisor), m_frameSize, divisor));
		if (textures.size() == (std::size(PlayerShadow::BlurDivisors) + 1))
		{
			m_canvas = vlk::RenderTexture{};
			++m_nextPose;
		}
	}

	void MainScenePreload::DrawUnderLogo() const
	{
		if (m_drawnUnderLogo || !m_started || (m_loaded < m_pictures.size()))
		{
			return;
		}
		m_drawnUnderLogo = true;
		for (const auto& [path, desc] : m_pictures)
		{
			if (desc == vlk::TextureDesc::Mipped)
			{
				PicturePreload::Get(path, desc).scaled(0.1).rotated(0.5).drawAt(vlk::Scene::Center());
			}
		}
	}

	std::map<vlk::int32, vlk::Array<vlk::RenderTexture>> MainScenePreload::shadows() const
	{
		// A pose still half made is left to the scene.
		std::map<vlk::int32, vlk::Array<vlk::RenderTexture>> whole;
		for (const auto& [id, textures] : m_shadows)
		{
			if (textures.size() == (std::size(PlayerShadow::BlurDivisors) + 1))
			{
				whole.emplace(id, textures);
			}
		}
		return whole;
	}
}
