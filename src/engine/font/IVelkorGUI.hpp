// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"

namespace vlk
{
	class Font;
	class Texture;

	/// Simple GUI component (engine slot 7): the font every widget writes with and the colour picker's wheel.
	class IVelkorGUI : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::GUI;

		/// Makes the GUI font and its icon fallbacks; never throws.
		virtual void init() = 0;

		[[nodiscard]] virtual const Font& getFont() const = 0;

		/// The 49 x 49 hue and saturation wheel, made on the first call.
		[[nodiscard]] virtual const Texture& getColorPickerTexture() = 0;
	};
}
