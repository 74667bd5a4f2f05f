#pragma once
#include "engine/text/String.hpp"

namespace vlk
{
	/// The system's message for the last failed call (errno), without trailing blanks or control characters;
	/// "Unknown error" when the system has none.
	[[nodiscard]] String GetLastErrorMessage();

	/// The same for a given errno value.
	[[nodiscard]] String GetErrorMessage(int errorNumber);
}
