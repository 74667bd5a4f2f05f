// velkor: internal
#pragma once
#include <span>
#include <string_view>

namespace vlk::detail
{
	/// One embedded file: its upper-case resource name ('/'-separated, no leading '/') and its bytes.
	struct EmbeddedFileEntry
	{
		std::string_view name;
		const unsigned char* begin;
		const unsigned char* end;
	};

	/// The executable's own table, sorted by the name bytes. Each executable that embeds resources links a
	/// generated definition; the engine library holds a weak empty one for the others.
	[[nodiscard]] std::span<const EmbeddedFileEntry> EmbeddedFileTable() noexcept;
}
