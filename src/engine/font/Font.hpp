#pragma once
#include "engine/core/engine/AssetHandle.hpp"
#include "engine/font/IVelkorFont.hpp"

namespace vlk
{
	class Font;

	template <>
	struct AssetKindTraits<Font>
	{
		static constexpr const char32* Name = U"Font";

		using Component = IVelkorFont;

		static void Release(Component& owner, const FontID id) { owner.release(id); }
	};

	/// Handle of a font owned by the font component: one shared ID holder, nothing else. Copies share the font;
	/// the last one releases it. Two handles are equal when they name the same font.
	class Font : public AssetHandle<Font>
	{
	public:
		/// The null font (ID 0). Without an engine: error 200 and exit(1).
		Font();

		/// Wraps an ID without the engine check (components' own members, tests).
		Font(detail::AssetIDTag tag, FontID id);

		void swap(Font& other) noexcept { AssetHandle::swap(other); }
	};
}
