/*
 * Numbers the language choices; each value indexes AppConfig's LanguageTable, so keep both in
 * step.
 */
#pragma once
#include "engine/core/Types.hpp"

namespace Tarnwick
{
	enum class Language : vlk::int32
	{
		English = 0,
		Japanese = 1,
	};
}
