#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/image/Image.hpp"

namespace vlk
{
	const Image& CRenderer_Null::capturedImage() const
	{
		static const Image empty;
		return empty;
	}
}
