#pragma once

namespace vlk
{
	// Engine version; also names the engine's folder in the user cache ("Velkor/0.6.16/").
	inline constexpr char32_t VelkorVersion[] = U"0.6.16";
}
