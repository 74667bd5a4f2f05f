/*
 * Reads from memory the caller owns, with bounds checked against m_size. Both read forms and the
 * short peek end in the absolute peek, so its checks cover them too, and m_pos stays within [0,
 * m_size].
 */
#include "engine/fs/MemoryViewReader.hpp"
#include <algorithm>
#include <cstring>

namespace vlk
{
	MemoryViewReader::MemoryViewReader(const void* data, const int64 size) noexcept
		: m_size{ (data && size > 0) ? size : 0 },
		  m_data{ static_cast<const unsigned char*>(data) }
	{}

	bool MemoryViewReader::setPos(const int64 pos)
	{
		if (pos < 0 || pos > m_size)
		{
			return false;
		}
		m_pos = pos;
		return true;
	}

	int64 MemoryViewReader::skip(const int64 offset)
	{
		// Clamp without overflowing on extreme offsets.
		const int64 room = m_size - m_pos;
		// With size 10 and position 4, an offset of 100 gives 10, -100 gives 0 and 3 gives 7.
		m_pos = (offset >= room) ? m_size : (offset <= -m_pos) ? 0 : m_pos + offset;
		return m_pos;
	}

	int64 MemoryViewReader::peek(void* dst, const int64 pos, const int64 size)
	{
		if (!dst || !m_data || pos < 0 || size <= 0 || pos >= m_size)
		{
			return 0;
		}
		const int64 count = std::min(size, m_size - pos);
		std::memcpy(dst, m_data + pos, std::size_t(count));
		return count;
	}

	int64 MemoryViewReader::peek(void* dst, const int64 size)
	{
		return peek(dst, m_pos, size);
	}

	int64 MemoryViewReader::read(void* dst, const int64 pos, const int64 size)
	{
		const int64 count = peek(dst, pos, size);
		// A read that gets nothing leaves the position alone, even when `pos` differs from it.
		if (count > 0)
		{
			m_pos = pos + count;
		}
		return count;
	}

	int64 MemoryViewReader::read(void* dst, const int64 size)
	{
		return read(dst, m_pos, size);
	}
}
