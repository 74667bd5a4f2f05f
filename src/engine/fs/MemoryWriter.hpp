#pragma once
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IWriter.hpp"

namespace vlk
{
	/// A writer into a growing byte buffer; always open.
	class MemoryWriter : public IWriter
	{
	public:
		[[nodiscard]] bool isOpen() const override { return true; }
		[[nodiscard]] int64 size() const override { return int64(m_buffer.size()); }
		[[nodiscard]] int64 getPos() const override { return m_pos; }
		/// Any position is accepted; writing beyond the end leaves zero bytes before the written ones.
		bool setPos(int64 pos) override;
		int64 write(const void* src, int64 size) override;

		/// Moves the bytes out and leaves the writer empty (the position is kept).
		[[nodiscard]] ByteBuffer retrieve() noexcept;

		[[nodiscard]] const ByteBuffer& buffer() const noexcept { return m_buffer; }

	private:
		ByteBuffer m_buffer;
		int64 m_pos = 0;
	};
}
