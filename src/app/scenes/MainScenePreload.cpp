#include "app/scenes/MainScenePreload.hpp"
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
	}

	void MainScenePreload::Start()
	{
		if (m_started)
		{
			return;
		}
		m_started = true;
		// What the first frame shows comes first: the title, then the drone, then the menu pictures.
		PicturePreload::Start(TitleSequence::ImagePath, vlk::TextureDesc::Unmipped);
		vlk::int32 lastPose = -1;
		for (const auto& [id, file] : SpriteAnimation::PlayerSpriteFiles(PlayerFolder))
		{
			PicturePreload::Start(file, vlk::TextureDesc::Mipped);
			if (id != lastPose)
			{
				++m_shadowsLeft;
				lastPose = id;
			}
		}
		for (const vlk::String& path : MainMenu::IconPaths())
		{
			PicturePreload::Start(path, vlk::TextureDesc::Mipped);
		}
		PicturePreload::Start(MenuPage::ReturnIconPath, vlk::TextureDesc::Unmipped);
	}

	void MainScenePreload::Step()
	{
		if (!m_started || (m_shadowsLeft == 0))
		{
			return;
		}
		// One pose a frame: a silhouette and four blurred copies are a few render passes each.
		for (const auto& [id, file] : SpriteAnimation::PlayerSpriteFiles(PlayerFolder))
		{
			if (m_shadows.contains(id))
			{
				continue;
			}
			if (!PicturePreload::IsReady(file, vlk::TextureDesc::Mipped))
			{
				return;
			}
			const vlk::Texture frame = PicturePreload::Get(file, vlk::TextureDesc::Mipped);
			m_shadows.emplace(id, frame.isEmpty() ? vlk::Array<vlk::RenderTexture>{}
												  : PlayerShadow::MakeShadowTextures(frame));
			--m_shadowsLeft;
			return;
		}
	}
}
