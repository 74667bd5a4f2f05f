#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// The input method's candidate list: the current page of candidates and where it stands in the whole list.
	struct IMECandidateState
	{
		Array<String> candidates;

		uint32 selectedIndex = 0;

		bool hasSelectedIndex = false;

		uint32 count = 0;

		uint32 pageStart = 0;

		uint32 pageSize = 0;
	};
}
