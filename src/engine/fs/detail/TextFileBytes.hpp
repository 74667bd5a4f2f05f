#pragma once
#include <string>
#include "engine/fs/TextEncoding.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// The bytes a TextWriter opened on an empty file writes for `text`: the encoding's mark, then the text with
	/// every line feed not after a CR as CR LF.
	[[nodiscard]] std::string TextFileBytes(StringView text, TextEncoding encoding);
}
