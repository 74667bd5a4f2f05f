// velkor: internal
#pragma once
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"

namespace vlk
{
	/// Headless texture component: creates nothing (every creation gives the null texture, ID 0), answers size
	/// (0, 0), desc 0 and format Unknown for every ID, and fills or reads nothing.
	class CTexture_Null : public IVelkorTexture
	{
	public:
		// Creation finishes at once with ID 0 and queues nothing, so there is no pending load to
		// move along.
		void updateAsyncTextureLoad(std::size_t) override {}

		[[nodiscard]] std::size_t getTextureCount() const override { return 0; }

		[[nodiscard]] TextureID create(const Image&, const Array<Image>&, TextureDesc) override { return 0; }

		[[nodiscard]] TextureID create(const Image&, TextureDesc) override { return 0; }

		[[nodiscard]] TextureID createDynamic(const Point&, const ColorF&, const TextureFormat&, TextureDesc) override
		{
			return 0;
		}

		// Neither the source pointer nor the number after it is used, so the result is 0 whatever
		// they hold.
		[[nodiscard]] TextureID createDynamic(
			const Point&, const void*, uint32, const TextureFormat&, TextureDesc) override
		{
			return 0;
		}

		// The createRT overloads differ in their source (a grid of Float4, Float2 or float, an
		// image, or a size and format) but end in the same ID. The two flags are dropped, so
		// hasDepth answers false even when both were true.
		[[nodiscard]] TextureID createRT(const Grid<Float4>&, bool, bool) override { return 0; }

		[[nodiscard]] TextureID createRT(const Grid<Float2>&, bool, bool) override { return 0; }

		[[nodiscard]] TextureID createRT(const Grid<float>&, bool, bool) override { return 0; }

		[[nodiscard]] TextureID createRT(const Image&, bool, bool) override { return 0; }

		// The format is not kept, so getFormat on the returned ID gives Unknown.
		[[nodiscard]] TextureID createRT(const Point&, const TextureFormat&, bool, bool) override { return 0; }

		[[nodiscard]] TextureID createMSRT(const Point&, const TextureFormat&, bool, bool) override { return 0; }

		// Releasing ID 0 twice, or an ID that was not handed out here, changes nothing.
		void release(TextureID) override {}

		[[nodiscard]] Point getSize(TextureID) const override { return Point{ 0, 0 }; }

		[[nodiscard]] TextureDesc getDesc(TextureID) const override { return TextureDesc::Unmipped; }

		[[nodiscard]] TextureFormat getFormat(TextureID) const override { return TextureFormat::Unknown; }

		[[nodiscard]] bool hasDepth(TextureID) const override { return false; }

		// False for any ID, so code that repeats a fill until it succeeds would not finish in a
		// headless run.
		bool fill(TextureID, const void*, uint32, bool) override { return false; }

		bool fill(TextureID, const ColorF&, bool) override { return false; }

		bool fillRegion(TextureID, const void*, uint32, const Rect&, bool) override { return false; }

		// The rectangle is not compared with the size, so one outside (0, 0) gets the same false
		// as an empty one.
		bool fillRegion(TextureID, const ColorF&, const Rect&) override { return false; }

		void clearRT(TextureID, const ColorF&) override {}

		void generateMips(TextureID) override {}

		void readRT(TextureID, Grid<Float4>&) override {}

		void readRT(TextureID, Grid<Float2>&) override {}

		void readRT(TextureID, Grid<float>&) override {}

		void readRT(TextureID, Image&) override {}

		// Nothing is resolved, so calling readRT before or after this leaves the destination
		// equally untouched.
		void resolveMSRT(TextureID) override {}

		void init() override {}
	};
}
