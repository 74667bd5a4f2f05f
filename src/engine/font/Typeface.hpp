/*
 * Numbers the built-in faces from 0 to 16 in one byte.
 */
#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The engine's built-in faces.
	enum class Typeface : uint8
	{
		CJK_Regular_JP = 0,

		CJK_Regular_KR = 1,

		CJK_Regular_SC = 2,

		CJK_Regular_TC = 3,

		CJK_Regular_HK = 4,

		MonochromeEmoji = 5,

		ColorEmoji = 6,

		Mplus_Thin = 7,

		Mplus_Light = 8,

		Mplus_Regular = 9,

		Mplus_Medium = 10,

		Mplus_Bold = 11,

		Mplus_Heavy = 12,

		Mplus_Black = 13,

		Icon_Awesome_Solid = 14,

		Icon_Awesome_Brand = 15,

		Icon_MaterialDesign = 16,

		// From here on the names are aliases adding no values: Thin equals Mplus_Thin (7), so a
		// switch cannot have a case for both.
		Thin = Mplus_Thin,

		Light = Mplus_Light,

		Regular = Mplus_Regular,

		Medium = Mplus_Medium,

		Bold = Mplus_Bold,

		Heavy = Mplus_Heavy,

		Black = Mplus_Black,
	};
}
