/*
 * Keeps the absolute paths of the installed fonts in one place, so a system that stores them
 * elsewhere needs changes only here.
 */
#pragma once
// Debian's font files that the font tests open, and a UTF-8 path as an engine path.
#include <string>
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::test
{
	inline constexpr const char* DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
	inline constexpr const char* DejaVuSansMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
	// A folder, unlike its neighbours; the final slash lets a test append a name such as
	// Mplus1-Bold.otf.
	inline constexpr const char* MplusDir = "/usr/share/fonts/opentype/mplus/";
	inline constexpr const char* MplusLight = "/usr/share/fonts/opentype/mplus/Mplus1-Light.otf";
	inline constexpr const char* MplusRegular = "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf";
	inline constexpr const char* ColorEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
	inline constexpr const char* CJKCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
	inline constexpr const char* Terminus = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";
	// An embedded resource's name, already UTF-32, so it is passed on without Path().
	inline constexpr const char32* MinimalFontResource = U"/engine/font/min/velkor-min.woff";

	[[nodiscard]] inline String Path(const std::string& path)
	{
		return TextCodec::DecodeUTF8(path);
	}
}
