#pragma once
// Byte helpers shared by the codecs. Include only from their .cpp files.
#include <cstring>
#include "engine/core/Types.hpp"

namespace vlk
{
	class ByteBuffer;
	class IReader;
	class IWriter;
}

namespace vlk::detail
{
	[[nodiscard]] inline uint16 ReadUint16LE(const uint8* bytes) noexcept
	{
		return static_cast<uint16>(bytes[0] | (bytes[1] << 8));
	}

	[[nodiscard]] inline uint32 ReadUint32LE(const uint8* bytes) noexcept
	{
		return (
			uint32{ bytes[0] } | (uint32{ bytes[1] } << 8) | (uint32{ bytes[2] } << 16) | (uint32{ bytes[3] } << 24));
	}

	inline void WriteUint16LE(uint8* bytes, const uint32 value) noexcept
	{
		bytes[0] = static_cast<uint8>(value);
		bytes[1] = static_cast<uint8>(value >> 8);
	}

	inline void WriteUint32LE(uint8* bytes, const uint32 value) noexcept
	{
		WriteUint16LE(bytes, value);
		WriteUint16LE(bytes + 2, value >> 16);
	}

	/// Bytes the reader still holds after its position; -1 when it cannot tell.
	[[nodiscard]] int64 BytesLeft(const IReader& reader);

	/// Every byte after the reader's position, in one read. False, with `source` empty, when the reader cannot tell
	/// its size, the buffer cannot be had, or fewer bytes arrive.
	[[nodiscard]] bool ReadRest(IReader& reader, ByteBuffer& source);

	/// Where an encoder's bytes go: a buffer it fills in order, or a writer whose every write is counted. After
	/// the first write that was not taken whole, nothing more is written and `ok` stays false.
	class ByteSink
	{
	public:
		explicit ByteSink(ByteBuffer& buffer) noexcept
			: m_buffer{ &buffer }
		{}

		explicit ByteSink(IWriter& writer) noexcept
			: m_writer{ &writer }
		{}

		bool write(const void* data, std::size_t size);

		[[nodiscard]] bool ok() const noexcept { return m_ok; }

	private:
		ByteBuffer* m_buffer = nullptr;

		IWriter* m_writer = nullptr;

		bool m_ok = true;
	};
}
