#include "engine/fs/EmbeddedFileTable.hpp"

// Kept alone in its file: an executable's generated table replaces it at link time, and a weak definition in
// the same file as its callers could still be folded into them.
__attribute__((weak)) std::span<const vlk::detail::EmbeddedFileEntry> vlk::detail::EmbeddedFileTable() noexcept
{
	return {};
}
