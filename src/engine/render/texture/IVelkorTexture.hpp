#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"
#include "engine/render/texture/TextureDesc.hpp"
#include "engine/render/texture/TextureFormat.hpp"

namespace vlk
{
	struct ColorF;
	struct Float2;
	struct Float4;
	struct Point;
	struct Rect;
	class Image;
	template <class Type>
	class Grid;

	using TextureID = uint64;

	/// Texture component (engine slot 15): owns every texture in its pool under a 64-bit ID; ID 0 is the null texture,
	/// kept for the whole run. The back ends implement exactly these operations, in this order.
	///
	/// A create operation returns 0 after logging why (empty input, device failure, exhausted IDs); it never throws.
	/// A query or release of an ID the pool never issued must not add an entry: it answers as for the null texture.
	/// Data uploads take a stride in bytes: one below width × pixel size is refused (0 or false), a larger one
	/// is honoured row by row.
	class IVelkorTexture : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Texture;

		/// Finishes up to maxUpdate creations queued from other threads; SIZE_MAX abandons every queued request.
		virtual void updateAsyncTextureLoad(std::size_t maxUpdate) = 0;

		/// Textures in the pool, the null texture included.
		[[nodiscard]] virtual std::size_t getTextureCount() const = 0;

		/// Level 0 from the image, the next levels from the mip images in order; an empty image gives 0.
		[[nodiscard]] virtual TextureID create(const Image& image, const Array<Image>& mipmaps, TextureDesc desc) = 0;

		/// A mipped desc generates the mips on the device; an empty image gives 0.
		[[nodiscard]] virtual TextureID create(const Image& image, TextureDesc desc) = 0;

		/// A dynamic texture filled with the colour converted to the format.
		[[nodiscard]] virtual TextureID createDynamic(
			const Point& size, const ColorF& color, const TextureFormat& format, TextureDesc desc) = 0;

		/// A dynamic texture from rows of `stride` bytes; null data leaves the contents undefined. A width or height
		/// of 0 or less gives 0.
		[[nodiscard]] virtual TextureID createDynamic(
			const Point& size, const void* pData, uint32 stride, const TextureFormat& format, TextureDesc desc) = 0;

		/// Render textures from data: R32G32B32A32_Float, R32G32_Float, R32_Float and R8G8B8A8_Unorm; desc Mipped when
		/// hasMipMap, else Unmipped; empty input gives 0.
		[[nodiscard]] virtual TextureID createRT(const Grid<Float4>& image, bool hasDepth, bool hasMipMap) = 0;

		[[nodiscard]] virtual TextureID createRT(const Grid<Float2>& image, bool hasDepth, bool hasMipMap) = 0;

		[[nodiscard]] virtual TextureID createRT(const Grid<float>& image, bool hasDepth, bool hasMipMap) = 0;

		[[nodiscard]] virtual TextureID createRT(const Image& image, bool hasDepth, bool hasMipMap) = 0;

		/// desc = the format's sRGB flag plus 2 when hasMipMap; a width or height of 0 or less gives 0.
		[[nodiscard]] virtual TextureID createRT(
			const Point& size, const TextureFormat& format, bool hasDepth, bool hasMipMap) = 0;

		/// 4x multisampled; a format without 4x support gives 0.
		[[nodiscard]] virtual TextureID createMSRT(
			const Point& size, const TextureFormat& format, bool hasDepth, bool hasMipMap) = 0;

		/// ID 0 is ignored.
		virtual void release(TextureID id) = 0;

		[[nodiscard]] virtual Point getSize(TextureID id) const = 0;

		[[nodiscard]] virtual TextureDesc getDesc(TextureID id) const = 0;

		[[nodiscard]] virtual TextureFormat getFormat(TextureID id) const = 0;

		[[nodiscard]] virtual bool hasDepth(TextureID id) const = 0;

		/// The whole contents of a dynamic texture; wait = false gives up (false) while the device uses it.
		virtual bool fill(TextureID id, const void* src, uint32 stride, bool wait) = 0;

		virtual bool fill(TextureID id, const ColorF& color, bool wait) = 0;

		/// The rectangle selects both the source pixels and the destination.
		virtual bool fillRegion(TextureID id, const void* src, uint32 stride, const Rect& rect, bool wait) = 0;

		virtual bool fillRegion(TextureID id, const ColorF& color, const Rect& rect) = 0;

		/// Clears a render texture to the colour and its depth buffer to 0; other kinds are left alone.
		virtual void clearRT(TextureID id, const ColorF& color) = 0;

		/// Regenerates the mip chain of a texture created with mips; other textures are left alone.
		virtual void generateMips(TextureID id) = 0;

		virtual void readRT(TextureID id, Grid<Float4>& image) = 0;

		virtual void readRT(TextureID id, Grid<Float2>& image) = 0;

		virtual void readRT(TextureID id, Grid<float>& image) = 0;

		virtual void readRT(TextureID id, Image& image) = 0;

		/// Resolves a multisampled render texture into its single-sample copy; other kinds are left alone.
		virtual void resolveMSRT(TextureID id) = 0;

		/// Creates the null texture; a device back end's renderer calls it once the device exists.
		virtual void init() = 0;
	};
}
