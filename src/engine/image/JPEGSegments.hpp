// velkor: internal
#pragma once
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	class IReader;
}

namespace vlk::detail
{
	/// What the frame header of a JPEG stream says.
	struct JPEGFrame
	{
		uint32 width = 0;

		uint32 height = 0;

		/// The start-of-frame marker, 0xC0 to 0xCF.
		uint8 marker = 0;

		/// Huffman-coded (SOF0-SOF3, SOF5-SOF7) rather than arithmetic-coded.
		[[nodiscard]] bool isHuffman() const noexcept { return ((marker & 0x08) == 0); }
	};

	/// Walks the segments from the start-of-image marker at the reader's position to the first frame header,
	/// by peeking (the reader does not move). No value when the stream does not start with a marker after the
	/// start of image, a segment's length runs past the end, or the stream ends first.
	[[nodiscard]] Optional<JPEGFrame> FindJPEGFrame(IReader& reader);
}
