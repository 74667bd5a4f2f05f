/*
 * Creates textures whose pixels can be replaced and passes each fill on to the texture component.
 * The constructors funnel into the base class's Dynamic forms, and the image fills into two
 * private helpers whose wait flag separates the waiting forms from the IfNotBusy ones. Handle,
 * size and rectangle are checked here first, since the component receives only an ID, a pointer
 * and a stride and cannot tell how large the source image is.
 */
#include "engine/render/texture/DynamicTexture.hpp"
#include "engine/image/Image.hpp"

namespace vlk
{
	namespace
	{
		/// The rectangle is not empty and lies inside a texture of that size.
		[[nodiscard]] bool InsideTexture(const Rect& rect, const Point& size) noexcept
		{
			// The sums are taken in 64 bits so that a huge x + w cannot wrap to a negative value
			// and pass. In a texture 64 wide, x = 60 with w = 4 passes (64 <= 64) and x = 61
			// fails.
			return (0 <= rect.x) && (0 <= rect.y) && (0 < rect.w) && (0 < rect.h) &&
				((int64{ rect.x } + rect.w) <= size.x) && ((int64{ rect.y } + rect.h) <= size.y);
		}
	}

	// A side above 2147483647 turns negative in the cast, and the component answers such a size
	// with ID 0.
	DynamicTexture::DynamicTexture(
		const uint32 width, const uint32 height, const TextureFormat& format, const TextureDesc desc)
		: DynamicTexture{ Point{ static_cast<int32>(width), static_cast<int32>(height) }, format, desc }
	{}

	DynamicTexture::DynamicTexture(const Point& size, const TextureFormat& format, const TextureDesc desc)
		: Texture{ Dynamic{}, size, nullptr, 0, format, desc }
	{}

	DynamicTexture::DynamicTexture(const uint32 width, const uint32 height, const ColorF& color,
		const TextureFormat& format, const TextureDesc desc)
		: DynamicTexture{ Point{ static_cast<int32>(width), static_cast<int32>(height) }, color, format, desc }
	{}

	DynamicTexture::DynamicTexture(
		const Point& size, const ColorF& color, const TextureFormat& format, const TextureDesc desc)
		: Texture{ Dynamic{}, size, color, format, desc }
	{}

	DynamicTexture::DynamicTexture(const Image& image, const TextureFormat& format, const TextureDesc desc)
		: Texture{ Dynamic{}, image.size(), image.data(), image.stride(), format, desc }
	{
		// Only level 0 is uploaded by the creation, so the lower levels are made here; a failed
		// creation left ID 0 and is skipped.
		if (detail::IsMipped(desc) && !isEmpty())
		{
			Component().generateMips(id());
		}
	}

	DynamicTexture::DynamicTexture(const Image& image, const TextureDesc desc)
		: DynamicTexture{ image, TextureFormat::R8G8B8A8_Unorm, desc }
	{}

	DynamicTexture::DynamicTexture(const detail::AssetIDTag tag, const TextureID id)
		: Texture{ tag, id }
	{}

	bool DynamicTexture::fill(const ColorF& color)
	{
		// An empty handle stands for the shared null texture, which must not be painted over.
		if (isEmpty())
		{
			return false;
		}
		return Component().fill(id(), color, true);
	}

	bool DynamicTexture::fillRegion(const ColorF& color, const Rect& rect)
	{
		if (isEmpty())
		{
			return false;
		}
		IVelkorTexture& component = Component();
		// Rejected rather than clipped: a rectangle that is partly outside draws nothing at all.
		if (!InsideTexture(rect, component.getSize(id())))
		{
			return false;
		}
		return component.fillRegion(id(), color, rect);
	}

	bool DynamicTexture::fill(const Image& image)
	{
		return fillImage(image, true);
	}

	bool DynamicTexture::fillIfNotBusy(const Image& image)
	{
		return fillImage(image, false);
	}

	bool DynamicTexture::fillRegion(const Image& image, const Rect& rect)
	{
		return fillImageRegion(image, rect, true);
	}

	bool DynamicTexture::fillRegionIfNotBusy(const Image& image, const Rect& rect)
	{
		return fillImageRegion(image, rect, false);
	}

	bool DynamicTexture::fillImage(const Image& image, const bool wait)
	{
		if (isEmpty())
		{
			// The swap hands the new ID to this handle and leaves the old empty one in the
			// temporary. The wait flag plays no part, as no device work can be pending on a new
			// texture.
			DynamicTexture created{ image, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped };
			swap(created);
			return true;
		}
		IVelkorTexture& component = Component();
		// The component reads as many rows as the texture has, so a smaller image would be read
		// past its end.
		if (image.size() != component.getSize(id()))
		{
			return false;
		}
		return component.fill(id(), image.data(), image.stride(), wait);
	}

	bool DynamicTexture::fillImageRegion(const Image& image, const Rect& rect, const bool wait)
	{
		if (isEmpty())
		{
			return false;
		}
		IVelkorTexture& component = Component();
		const Point size = component.getSize(id());
		// The image must match the whole texture, not the rectangle: {10, 20, 4, 4} copies the
		// image's pixels from (10, 20) to the same place.
		if ((image.size() != size) || !InsideTexture(rect, size))
		{
			return false;
		}
		return component.fillRegion(id(), image.data(), image.stride(), rect, wait);
	}
}
