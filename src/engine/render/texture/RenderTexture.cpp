/*
 * Creates textures that can be drawn into and gives them defined contents from the start, by
 * clearing them right after the base class has created them.
 */
#include "engine/render/texture/RenderTexture.hpp"

namespace vlk
{
	RenderTexture::RenderTexture(const Point& size, const ColorF& clearColor, const TextureFormat& format,
		const bool hasDepth, const bool hasMipMap)
		: Texture{ Render{}, size, format, hasDepth, hasMipMap }
	{
		IVelkorTexture& component = Component();
		component.clearRT(id(), clearColor);
		// The mips are computed from level 0, so this must follow the clear; the other way round
		// they would hold the contents from before it.
		if (hasMipMap)
		{
			component.generateMips(id());
		}
	}

	RenderTexture::RenderTexture(const uint32 width, const uint32 height, const ColorF& clearColor,
		const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
		: RenderTexture{ Point{ static_cast<int32>(width), static_cast<int32>(height) }, clearColor, format, hasDepth,
			  hasMipMap }
	{}

	RenderTexture::RenderTexture(const detail::AssetIDTag tag, const TextureID id)
		: Texture{ tag, id }
	{}

	const RenderTexture& RenderTexture::clear(const ColorF& color) const
	{
		Component().clearRT(id(), color);
		return *this;
	}
}
