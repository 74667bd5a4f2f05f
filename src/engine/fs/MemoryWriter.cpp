/*
 * Writes bytes into a growing buffer at a movable position, appending at the end and overwriting
 * elsewhere.
 */
#include "engine/fs/MemoryWriter.hpp"
#include <cstring>
#include <utility>

namespace vlk
{
	bool MemoryWriter::setPos(const int64 pos)
	{
		m_pos = pos;
		return true;
	}

	int64 MemoryWriter::write(const void* src, const int64 size)
	{
		if (!src || m_pos < 0 || size <= 0)
		{
			return 0;
		}
		if (m_pos == int64(m_buffer.size()))
		{
			m_buffer.append(src, std::size_t(size));
		}
		else
		{
			// With 4 bytes held, writing 5 at position 2 grows the buffer to 7 and replaces bytes
			// 2 and 3.
			if (int64(m_buffer.size()) < m_pos + size)
			{
				m_buffer.resize(std::size_t(m_pos + size));
			}
			std::memcpy(m_buffer.data() + m_pos, src, std::size_t(size));
		}
		m_pos += size;
		return size;
	}

	ByteBuffer MemoryWriter::retrieve() noexcept
	{
		ByteBuffer result = std::move(m_buffer);
		m_buffer = ByteBuffer{};
		return result;
	}
}
