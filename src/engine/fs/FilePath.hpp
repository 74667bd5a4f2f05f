#pragma once
#include "engine/text/String.hpp"

namespace vlk
{
	/// A path to a file, folder or embedded resource ("/"-prefixed), with '/' separators.
	using FilePath = String;
}
