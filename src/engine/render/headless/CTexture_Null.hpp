// velkor: internal
#pragma once
#include "engine/render/texture/IVelkorTexture.hpp"

namespace vlk
{
	/// Headless texture component: creates nothing (every creation gives the null texture, ID 0), answers size
	/// (0, 0), desc 0 and format Unknown for every ID, and fills or reads nothing.
	class CTexture_Null : public IVelkorTexture
	{
	public:
		void updateAsyncTextureLoad(std::size_t maxUpdate) override;

		[[nodiscard]] std::size_t getTextureCount() const override;

		[[nodiscard]] TextureID create(const Image& image, const Array<Image>& mipmaps, TextureDesc desc) override;

		[[nodiscard]] TextureID create(const Image& image, TextureDesc desc) override;

		[[nodiscard]] TextureID createDynamic(
			const Point& size, const ColorF& color, const TextureFormat& format, TextureDesc desc) override;

		[[nodiscard]] TextureID createDynamic(const Point& size, const void* pData, uint32 stride,
			const TextureFormat& format, TextureDesc desc) override;

		[[nodiscard]] TextureID createRT(const Grid<Float4>& image, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createRT(const Grid<Float2>& image, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createRT(const Grid<float>& image, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createRT(const Image& image, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createRT(
			const Point& size, const TextureFormat& format, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createMSRT(
			const Point& size, const TextureFormat& format, bool hasDepth, bool hasMipMap) override;

		void release(TextureID id) override;

		[[nodiscard]] Point getSize(TextureID id) const override;

		[[nodiscard]] TextureDesc getDesc(TextureID id) const override;

		[[nodiscard]] TextureFormat getFormat(TextureID id) const override;

		[[nodiscard]] bool hasDepth(TextureID id) const override;

		bool fill(TextureID id, const void* src, uint32 stride, bool wait) override;

		bool fill(TextureID id, const ColorF& color, bool wait) override;

		bool fillRegion(TextureID id, const void* src, uint32 stride, const Rect& rect, bool wait) override;

		bool fillRegion(TextureID id, const ColorF& color, const Rect& rect) override;

		void clearRT(TextureID id, const ColorF& color) override;

		void generateMips(TextureID id) override;

		void readRT(TextureID id, Grid<Float4>& image) override;

		void readRT(TextureID id, Grid<Float2>& image) override;

		void readRT(TextureID id, Grid<float>& image) override;

		void readRT(TextureID id, Image& image) override;

		void resolveMSRT(TextureID id) override;

		void init() override;
	};
}
