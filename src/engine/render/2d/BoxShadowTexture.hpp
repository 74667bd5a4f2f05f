// velkor: internal
#pragma once
#include "engine/render/texture/Texture.hpp"

namespace vlk::detail
{
	/// The box-shadow image with its mipmaps, from the build-made PNGs every back end loads; ID 0 when the
	/// device refuses it.
	[[nodiscard]] Texture LoadBoxShadowTexture();
}
