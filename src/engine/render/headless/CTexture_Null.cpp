/*
 * Gives each texture operation its headless result: creation returns ID 0, queries return
 * constants and fills report false. There is no table of textures, so an ID doesn't select
 * anything and release has nothing to free. No call depends on an earlier one, init included.
 */
#include "engine/render/headless/CTexture_Null.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	void CTexture_Null::updateAsyncTextureLoad(std::size_t)
	{}

	std::size_t CTexture_Null::getTextureCount() const
	{
		// Stays 0 after any number of creations, as ID 0 stands for no stored texture.
		return 0;
	}

	TextureID CTexture_Null::create(const Image&, const Array<Image>&, TextureDesc)
	{
		// The images are not inspected, so an empty one and a filled one give the same result.
		return 0;
	}

	TextureID CTexture_Null::create(const Image&, TextureDesc)
	{
		return 0;
	}

	TextureID CTexture_Null::createDynamic(const Point&, const ColorF&, const TextureFormat&, TextureDesc)
	{
		return 0;
	}

	TextureID CTexture_Null::createDynamic(const Point&, const void*, uint32, const TextureFormat&, TextureDesc)
	{
		return 0;
	}

	TextureID CTexture_Null::createRT(const Grid<Float4>&, bool, bool)
	{
		return 0;
	}

	TextureID CTexture_Null::createRT(const Grid<Float2>&, bool, bool)
	{
		return 0;
	}

	TextureID CTexture_Null::createRT(const Grid<float>&, bool, bool)
	{
		return 0;
	}

	TextureID CTexture_Null::createRT(const Image&, bool, bool)
	{
		return 0;
	}

	TextureID CTexture_Null::createRT(const Point&, const TextureFormat&, bool, bool)
	{
		return 0;
	}

	TextureID CTexture_Null::createMSRT(const Point&, const TextureFormat&, bool, bool)
	{
		return 0;
	}

	void CTexture_Null::release(TextureID)
	{}

	Point CTexture_Null::getSize(TextureID) const
	{
		// The size asked for is lost: after createDynamic with (256, 256), getSize on the returned
		// ID gives (0, 0), so a caller dividing by the width must handle zero.
		return Point{ 0, 0 };
	}

	TextureDesc CTexture_Null::getDesc(TextureID) const
	{
		return TextureDesc::Unmipped;
	}

	TextureFormat CTexture_Null::getFormat(TextureID) const
	{
		return TextureFormat::Unknown;
	}

	bool CTexture_Null::hasDepth(TextureID) const
	{
		return false;
	}

	bool CTexture_Null::fill(TextureID, const void*, uint32, bool)
	{
		return false;
	}

	bool CTexture_Null::fill(TextureID, const ColorF&, bool)
	{
		return false;
	}

	bool CTexture_Null::fillRegion(TextureID, const void*, uint32, const Rect&, bool)
	{
		return false;
	}

	bool CTexture_Null::fillRegion(TextureID, const ColorF&, const Rect&)
	{
		return false;
	}

	void CTexture_Null::clearRT(TextureID, const ColorF&)
	{}

	void CTexture_Null::generateMips(TextureID)
	{}

	// The grid is left as it was passed in, neither cleared nor resized: a 4 × 4 grid stays 4 × 4
	// with its old contents.
	void CTexture_Null::readRT(TextureID, Grid<Float4>&)
	{}

	void CTexture_Null::readRT(TextureID, Grid<Float2>&)
	{}

	void CTexture_Null::readRT(TextureID, Grid<float>&)
	{}

	void CTexture_Null::readRT(TextureID, Image&)
	{}

	void CTexture_Null::resolveMSRT(TextureID)
	{}

	void CTexture_Null::init()
	{}
}
