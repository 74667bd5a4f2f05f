#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// A language by its Windows language identifier. Any value may be passed; these are the named ones.
	enum class LanguageCode : uint32
	{
		Unspecified = 0,
		ArabicSA = 1025,
		ChineseCN = 2052,
		ChineseHK = 3076,
		ChineseTW = 1028,
		EnglishAU = 3081,
		EnglishGB = 2057,
		EnglishUS = 1033,
		FrenchFR = 1036,
		GermanDE = 1031,
		HindiIN = 1081,
		ItalianIT = 1040,
		Japanese = 1041,
		Korean = 1042,
		PortugueseBR = 1046,
		RussianRU = 1049,
		SpanishES = 1034,
	};
}
