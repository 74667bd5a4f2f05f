// The checks a script file passes before the engine starts: it exists, is a regular file, holds something and is
// text (UTF-8, or UTF-16 with its byte-order mark).
#pragma once
#include <optional>
#include <string>

namespace scriptrun
{
	/// Reads the file into `bytes`; the reason it cannot be a script otherwise ("no such file", "is a directory",
	/// "is empty", "is not a text file", ...).
	[[nodiscard]] std::optional<std::string> CheckScriptFile(const std::string& path, std::string& bytes);
}
