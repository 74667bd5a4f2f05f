#pragma once
#include "engine/render/texture/Texture.hpp"

namespace vlk
{
	/// A texture the 2D and 3D renderers can draw into (through `ScopedRenderTarget2D`). Its contents persist
	/// between frames until it is cleared or drawn over.
	class RenderTexture : public Texture
	{
	public:
		/// The null texture. Without an engine: error 200 and exit(1).
		RenderTexture() = default;

		/// Creates, clears to the colour and, when mipped, generates the mips (also after a failed creation: the
		/// component ignores ID 0). Without an engine: error 200 ("RenderTexture") and exit(1).
		RenderTexture(const Point& size, const ColorF& clearColor,
			const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm, bool hasDepth = false, bool hasMipMap = false);

		RenderTexture(uint32 width, uint32 height, const ColorF& clearColor,
			const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm, bool hasDepth = false, bool hasMipMap = false);

		/// Wraps an ID without the engine check (components' own members, tests).
		RenderTexture(detail::AssetIDTag tag, TextureID id);

		/// Clears the contents to the colour (and any depth to 0).
		const RenderTexture& clear(const ColorF& color) const;
	};
}
