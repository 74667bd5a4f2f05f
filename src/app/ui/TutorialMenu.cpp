/*
 * Registers four gamepad pictures as texture assets and draws the one that fits the language and
 * the mode over the darkened scene. TextureName links the two steps: each name it returns must
 * also stand in the table of RegisterTextures, and the registration belongs before the first
 * visible Draw.
 */
#include "app/ui/TutorialMenu.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/TextureAsset.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace Tarnwick
{
	void TutorialMenu::RegisterTextures()
	{
		constexpr struct
		{
			const char32_t* name;
			const char32_t* file;
		} Pictures[] = {
			{ U"ControllerMode1JP", U"mode1_jp.png" },
			{ U"ControllerMode2JP", U"mode2_jp.png" },
			{ U"ControllerMode1EN", U"mode1_en.png" },
			{ U"ControllerMode2EN", U"mode2_en.png" },
		};
		for (const auto& picture : Pictures)
		{
			vlk::TextureAsset::Register(
				picture.name, vlk::Resource(vlk::String{ U"Hovrix/image/tutorial/joystick_" } + picture.file));
		}
	}

	vlk::StringView TutorialMenu::TextureName(const Language language, const Input::DroneControllMode mode) noexcept
	{
		const bool mode1 = (mode == Input::DroneControllMode::Mode1);
		if (language == Language::Japanese)
		{
			return mode1 ? U"ControllerMode1JP" : U"ControllerMode2JP";
		}
		// Every language other than Japanese gets the English pictures.
		return mode1 ? U"ControllerMode1EN" : U"ControllerMode2EN";
	}

	void TutorialMenu::Draw(const Language language, const Input::DroneControllMode mode) const
	{
		if (!shown)
		{
			return;
		}
		vlk::Scene::Rect().draw(vlk::ColorF{ 0.0, 0.0, 0.0, 200.0 / 255.0 });
		const vlk::int32 width = vlk::Scene::Width();
		const vlk::int32 height = vlk::Scene::Height();
		// The scale follows the scene height: at 1000 pixels the picture is drawn at 0.8 of its
		// size.
		vlk::TextureAsset(TextureName(language, mode)).scaled(height * 0.0008).drawAt(width / 2, height / 2);
	}
}
