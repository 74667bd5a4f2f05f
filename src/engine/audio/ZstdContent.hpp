// velkor: internal
#pragma once
#include <span>
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// What a zstd stream records of the bytes it holds: their size and the lower 32 bits of their XXH64 (seed 0).
	struct ZstdContent
	{
		uint64 size = 0;

		uint32 checksum = 0;
	};

	/// The content record of a zstd file or embedded resource of one frame that has both (the build compresses the
	/// engine's assets with --content-size and --check); none otherwise, silently.
	[[nodiscard]] Optional<ZstdContent> ReadZstdContent(StringView path);

	/// Whether the file holds `content`: its size, then its checksum, read in blocks (a 6 MB bank takes a few
	/// milliseconds); false for a missing file, silently.
	[[nodiscard]] bool FileHasZstdContent(StringView path, const ZstdContent& content);

	/// XXH64 (xxHash) over bytes given in pieces of any size.
	class XXH64Stream
	{
	public:
		explicit XXH64Stream(uint64 seed = 0) noexcept;

		void update(std::span<const uint8> bytes) noexcept;

		[[nodiscard]] uint64 digest() const noexcept;

		/// Room for xxHash's streaming state, which only the source file knows.
		using State = uint64[11];

	private:
		State m_state;
	};
}
