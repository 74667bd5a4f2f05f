#pragma once
#include "engine/render/Texture.hpp"

namespace vlk
{
	/// A texture that can be drawn into.
	class RenderTexture : public Texture
	{
	public:
		using Texture::Texture;

		RenderTexture() noexcept = default;
	};
}
