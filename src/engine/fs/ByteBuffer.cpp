/*
 * Fills a byte vector from memory, a reader or a path; only the path form trims itself to the
 * bytes read.
 */
#include "engine/fs/ByteBuffer.hpp"
#include <cstring>
#include "engine/fs/BinaryReader.hpp"

namespace vlk
{
	ByteBuffer::ByteBuffer(const std::size_t size)
		: m_bytes(size)
	{}

	ByteBuffer::ByteBuffer(const void* data, const std::size_t size)
	{
		append(data, size);
	}

	// A negative size counts as 0; cast unclamped, -1 would become a huge length.
	ByteBuffer::ByteBuffer(IReader& reader)
		: m_bytes(std::size_t(std::max<int64>(reader.size(), 0)))
	{
		if (!m_bytes.empty())
		{
			reader.read(m_bytes.data(), int64(m_bytes.size()));
		}
	}

	ByteBuffer::ByteBuffer(const StringView path)
	{
		BinaryReader reader{ path };
		if (reader.isOpen())
		{
			m_bytes.resize(std::size_t(reader.size()));
			const int64 got = reader.read(m_bytes.data(), int64(m_bytes.size()));
			// A file that shrank after it was opened gives what was there.
			m_bytes.resize(std::size_t(std::max<int64>(got, 0)));
		}
	}

	void ByteBuffer::append(const void* data, const std::size_t size)
	{
		// With size 0, data may be null; otherwise it must not point into m_bytes, which insert
		// may reallocate.
		if (size != 0)
		{
			const uint8* bytes = static_cast<const uint8*>(data);
			m_bytes.insert(m_bytes.end(), bytes, bytes + size);
		}
	}
}
