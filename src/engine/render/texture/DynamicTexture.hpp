#pragma once
#include "engine/render/texture/Texture.hpp"

namespace vlk
{
	/// A texture whose pixels the program replaces from memory (video frames, generated images). Fills act only
	/// on textures the component created as dynamic; a failed fill changes nothing and returns false.
	class DynamicTexture : public Texture
	{
	public:
		/// The null texture. Without an engine: error 200 and exit(1).
		DynamicTexture() = default;

		/// Contents undefined. Without an engine: error 200 ("DynamicTexture") and exit(1), as for every creating form.
		DynamicTexture(uint32 width, uint32 height, const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm,
			TextureDesc desc = TextureDesc::Unmipped);

		explicit DynamicTexture(const Point& size, const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm,
			TextureDesc desc = TextureDesc::Unmipped);

		/// Filled with the colour converted to the format.
		DynamicTexture(uint32 width, uint32 height, const ColorF& color,
			const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped);

		DynamicTexture(const Point& size, const ColorF& color,
			const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped);

		/// The image's pixels; a mipped desc generates the mips once.
		explicit DynamicTexture(const Image& image, const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm,
			TextureDesc desc = TextureDesc::Unmipped);

		DynamicTexture(const Image& image, TextureDesc desc);

		/// Wraps an ID without the engine check (components' own members, tests).
		DynamicTexture(detail::AssetIDTag tag, TextureID id);

		bool fill(const ColorF& color);

		/// The rectangle must lie inside the texture and not be empty.
		bool fillRegion(const ColorF& color, const Rect& rect);

		/// An empty handle becomes a new R8G8B8A8_Unorm texture of the image (true, even for an empty image); otherwise
		/// the image must have the texture's size. Waits for the device.
		bool fill(const Image& image);

		/// As `fill`, but false while the device still uses the texture.
		bool fillIfNotBusy(const Image& image);

		/// The image must have the texture's size; the rectangle, inside it and not empty, selects both the source
		/// pixels and the destination.
		bool fillRegion(const Image& image, const Rect& rect);

		bool fillRegionIfNotBusy(const Image& image, const Rect& rect);

	private:
		bool fillImage(const Image& image, bool wait);

		bool fillImageRegion(const Image& image, const Rect& rect, bool wait);
	};
}
