#pragma once
#include "app/core/DroneControllMode.hpp"
#include "app/core/Language.hpp"
#include "engine/text/StringView.hpp"

namespace Tarnwick
{
	/// The controller guide shown while Tab is held: the gamepad picture of the current mode and language over
	/// the darkened screen.
	class TutorialMenu
	{
	public:
		/// Registers the four guide pictures as texture assets under the names Draw picks from.
		static void RegisterTextures();

		/// The asset name for a language and a mode; any mode other than Mode1 counts as Mode2.
		[[nodiscard]] static vlk::StringView TextureName(Language language, Input::DroneControllMode mode) noexcept;

		bool shown = false;

		void Draw(Language language, Input::DroneControllMode mode) const;
	};
}
