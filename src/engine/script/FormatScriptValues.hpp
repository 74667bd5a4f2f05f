// velkor: internal
#pragma once
// The text of script values of any type, for the bound functions that take "const ?&in" (the text writer's and
// the print and speech streams' <<, the font's call operator).
#include <cstddef>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// The texts of `count` values, one after another without separators, as a bound function receives "?&in"
	/// arguments: an address and a type id each (a "const ?&in" parameter arrives as `void* address, int typeId`).
	/// Primitives, char32, String, None_t ("none"), the time, colour, vector and shape types by their engine text
	/// form (5 decimal places), enum values by name ("TextEncoding::Default"); every other type gives
	/// "[Name value (Format not implemented)]" ("Array<>" for a template instance), a null handle (type id 0)
	/// nothing. Call it from a bound function while a script runs: the type ids are looked up once per script
	/// engine through the running context.
	[[nodiscard]] String FormatScriptValues(const void* const* addresses, const int32* typeIds, std::size_t count);
}
