#include "engine/font/Font.hpp"

namespace vlk
{
	Font::Font() = default;

	Font::Font(const detail::AssetIDTag tag, const FontID id)
		: AssetHandle{ tag, id }
	{}
}
