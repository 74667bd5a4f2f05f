#pragma once
#include "engine/text/StringView.hpp"

namespace vlk
{
	class IReader;
	class IWriter;

	namespace detail
	{
		/// Streams the zstd frames of `input` into `output` through buffers of zstd's recommended sizes. True when
		/// every byte was read, every frame ended and every write succeeded; input that ends inside a frame fails.
		[[nodiscard]] bool DecompressZstdStream(IReader& input, IWriter& output);

		/// Decompresses a zstd file or embedded resource into the file `out`, creating its folder. The bytes go to a
		/// temporary beside `out`, which is synced and renamed over `out` only when everything succeeded, so a
		/// killed, full-disk or concurrent run never leaves a partial file there. The temporary is locked (flock)
		/// from its creation until it is renamed or removed, so that another program's sweep of the folder keeps it
		/// however long the sync takes. False otherwise, with no temporary left behind and `out` untouched.
		[[nodiscard]] bool DecompressZstdFile(StringView in, StringView out);
	}
}
