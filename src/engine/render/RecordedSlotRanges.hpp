// velkor: internal
#pragma once
// The sampler and texture slots both command recorders keep per shader stage: one range of command types each.
#include <array>
#include "engine/render/RecordedState.hpp"

namespace vlk::detail
{
	/// One range of slot commands: its first type, the recorded list of every slot and the current values.
	template <class Kind, class Lists, class Values>
	struct SlotRange
	{
		Kind first;

		Lists& lists;

		const Values& values;
	};

	// Spelled out for compilers without deduction for aggregates (clang 14 of the fuzz build).
	template <class Kind, class Lists, class Values>
	SlotRange(Kind, Lists&, const Values&) -> SlotRange<Kind, Lists, Values>;

	/// Appends the command of the slot type `type` through append(list, value), looking in each range; false when
	/// the type lies in none of them.
	template <class Append, class... Ranges>
	bool AppendSlotState(const uint32 type, Append&& append, const Ranges&... ranges)
	{
		const auto tryRange = [&](const auto& range) {
			uint32 slot = 0;
			if (not SlotOf(type, range.first, static_cast<uint32>(range.values.size()), slot))
			{
				return false;
			}
			append(range.lists[slot], range.values[slot]);
			return true;
		};
		return (tryRange(ranges) || ...);
	}
}
