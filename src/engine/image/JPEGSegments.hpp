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
	/// by peeking (the reader does not move), finding each marker as libjpeg does (bytes between segments are
	/// skipped), so that the header found is the one the decoder reads. No value when the stream does not start
	/// with a marker after the start of image, ends first, or holds what the library stops at before a frame
	/// header it decodes (a scan, a marker it does not know, a frame type it refuses, a malformed frame header).
	[[nodiscard]] Optional<JPEGFrame> FindJPEGFrame(IReader& reader);
}
