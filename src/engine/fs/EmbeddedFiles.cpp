#include "engine/fs/EmbeddedFiles.hpp"
#include <algorithm>
#include "engine/fs/EmbeddedFileTable.hpp"

namespace vlk::detail
{
	namespace
	{
		// Stored names are upper-case printable ASCII; a query code point is upper-cased the same way. Code
		// points above ASCII compare greater than every stored byte, so they keep the order and never match.
		[[nodiscard]] constexpr uint32 FoldCase(char32 ch) noexcept
		{
			return (U'a' <= ch && ch <= U'z') ? uint32(ch - 32) : uint32(ch);
		}

		// <0, 0 or >0 as a stored name orders before, equal to or after the query (followed by a '/' when asked).
		[[nodiscard]] int CompareName(std::string_view stored, std::u32string_view query, bool slash = false) noexcept
		{
			const std::size_t length = query.size() + (slash ? 1 : 0);
			const std::size_t common = std::min(stored.size(), length);
			for (std::size_t i = 0; i < common; ++i)
			{
				const uint32 a = static_cast<unsigned char>(stored[i]);
				const uint32 b = (i < query.size()) ? FoldCase(query[i]) : uint32(U'/');
				if (a != b)
				{
					return (a < b) ? -1 : 1;
				}
			}
			return (stored.size() < length) ? -1 : (stored.size() > length) ? 1 : 0;
		}

		[[nodiscard]] const EmbeddedFileEntry* LowerBound(std::u32string_view query, bool slash) noexcept
		{
			const auto table = EmbeddedFileTable();
			const auto it = std::lower_bound(
				table.begin(), table.end(), query, [slash](const EmbeddedFileEntry& entry, std::u32string_view q) {
					return CompareName(entry.name, q, slash) < 0;
				});
			return (it == table.end()) ? nullptr : &*it;
		}
	}

	Optional<std::span<const uint8>> FindEmbeddedFile(const StringView path) noexcept
	{
		if (path.empty() || path.front() != U'/')
		{
			return none;
		}
		const std::u32string_view name = path.view().substr(1);
		const EmbeddedFileEntry* entry = LowerBound(name, false);
		if (!entry || CompareName(entry->name, name) != 0)
		{
			return none;
		}
		return std::span<const uint8>{ entry->begin, entry->end };
	}

	bool IsEmbeddedTopFolder(const StringView name) noexcept
	{
		if (name.empty() || name.includes(U'/'))
		{
			return false;
		}
		// The first name at or after "NAME/" shows whether any name starts with that folder.
		const EmbeddedFileEntry* entry = LowerBound(name.view(), true);
		return entry && entry->name.size() > name.size() + 1 &&
			CompareName(entry->name.substr(0, name.size() + 1), name.view(), true) == 0;
	}
}
