// velkor: internal
#pragma once
// TurboJPEG glue shared by the JPEG decoder and encoder. Include only from their .cpp files.
#include <turbojpeg.h>
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// A TurboJPEG compressor or decompressor, destroyed with the object; null when the library could not make one.
	class TurboJPEGHandle
	{
	public:
		explicit TurboJPEGHandle(bool compressor) noexcept;

		~TurboJPEGHandle();

		TurboJPEGHandle(const TurboJPEGHandle&) = delete;

		TurboJPEGHandle& operator=(const TurboJPEGHandle&) = delete;

		[[nodiscard]] tjhandle get() const noexcept { return m_handle; }

		/// The library's message about the handle's latest call.
		[[nodiscard]] String errorText() const;

	private:
		tjhandle m_handle = nullptr;
	};
}
