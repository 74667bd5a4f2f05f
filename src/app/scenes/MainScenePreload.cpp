#include "app/scenes/MainScenePreload.hpp"
#include <iterator>
#include "app/core/PicturePreload.hpp"
#include "app/scenes/TitleSequence.hpp"
#include "app/sim/PlayerShadow.hpp"
#include "app/sim/SpriteAnimation.hpp"
#include "app/ui/MainMenu.hpp"
#include "app/ui/MenuPage.hpp"

namespace Tarnwick
{
	namespace
	{
		/// Where the main scene loads the drone's frames from.
		constexpr const char32_t* PlayerFolder = U"Hovrix/image/unit/player/";

		/// Loading tasks started per frame: each queues one upload for the engine thread, which stays a small part
		/// of a frame, and a few decoding threads leave the cores to the renderer.
		constexpr std::size_t StartsPerFrame = 2;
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
		return m_started && (m_nextPicture == m_pictures.size()) && (m_nextPose == m_poses.size());
	}

	void MainScenePreload::Step()
	{
		if (!m_started)
		{
			return;
		}
		for (std::size_t i = 0; (i < StartsPerFrame) && (m_nextPicture < m_pictures.size()); ++i, ++m_nextPicture)
		{
			PicturePreload::Start(m_pictures[m_nextPicture].first, m_pictures[m_nextPicture].second);
		}

		// Then the shadows, one render step a frame: the silhouette, then each blurred copy.
		if (m_nextPose == m_poses.size())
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
			textures.push_back(PlayerShadow::MakeSilhouette(frame));
			return;
		}
		textures.push_back(
			PlayerShadow::MakeBlurred(textures.front(), PlayerShadow::BlurDivisors[textures.size() - 1]));
		if (textures.size() == (std::size(PlayerShadow::BlurDivisors) + 1))
		{
			++m_nextPose;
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
