/*
 * Ties a TurboJPEG handle to an object's lifetime and turns the library's error text into a
 * String, with a fallback for null.
 */
#include "engine/image/JPEGLibrary.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	TurboJPEGHandle::TurboJPEGHandle(const bool compressor) noexcept
		: m_handle{ compressor ? tjInitCompress() : tjInitDecompress() }
	{}

	TurboJPEGHandle::~TurboJPEGHandle()
	{
		if (m_handle)
		{
			tjDestroy(m_handle);
		}
	}

	String TurboJPEGHandle::errorText() const
	{
		const char* text = tjGetErrorStr2(m_handle);
		return TextCodec::DecodeUTF8(text ? text : "unknown error");
	}
}
