/*
 * Moves bytes between the codecs and the engine's readers, writers and buffers. ReadRest sizes its
 * buffer from BytesLeft before a single read. ByteSink latches its first failure, so an encoder's
 * later writes do nothing.
 */
#include "engine/image/detail/CodecBytes.hpp"
#include <new>
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/fs/IWriter.hpp"

namespace vlk::detail
{
	int64 BytesLeft(const IReader& reader)
	{
		const int64 size = reader.size();
		const int64 pos = reader.getPos();
		if ((size < 0) || (pos < 0))
		{
			return -1;
		}
		// A position past the end counts as nothing left: size 10 at position 12 gives 0.
		return ((pos < size) ? (size - pos) : 0);
	}

	bool ReadRest(IReader& reader, ByteBuffer& source)
	{
		source.resize(0);
		const int64 left = BytesLeft(reader);
		if (left < 0)
		{
			return false;
		}
		try
		{
			source.resize(static_cast<std::size_t>(left));
		}
		catch (const std::bad_alloc&)
		{
			return false;
		}
		if ((left > 0) && (reader.read(source.data(), left) != left))
		{
			source.resize(0);
			return false;
		}
		return true;
	}

	bool ByteSink::write(const void* data, const std::size_t size)
	{
		if (!m_ok || (size == 0))
		{
			return m_ok;
		}
		try
		{
			if (m_buffer)
			{
				m_buffer->append(data, size);
			}
			else
			{
				m_ok = (m_writer->write(data, static_cast<int64>(size)) == static_cast<int64>(size));
			}
		}
		catch (...)
		{
			// Exceptions stop here because the caller may be a C library's callback, which they
			// must not unwind through.
			m_ok = false;
		}
		return m_ok;
	}
}
