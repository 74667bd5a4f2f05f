#pragma once
#include "engine/render/RenderHandle.hpp"

namespace vlk
{
	using TextureID = uint64;

	/// Handle of a texture owned by the texture component; the default handle is the null texture (ID 0).
	/// Two handles are equal when they name the same texture.
	class Texture : public detail::RenderHandle
	{
	public:
		using RenderHandle::RenderHandle;

		Texture() noexcept = default;

		[[nodiscard]] friend bool operator==(const Texture& a, const Texture& b) noexcept { return (a.id() == b.id()); }
	};
}
