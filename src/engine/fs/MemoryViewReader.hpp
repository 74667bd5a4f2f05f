#pragma once
#include "engine/fs/IReader.hpp"

namespace vlk
{
	/// A reader over bytes it does not own; the caller keeps them alive. A null pointer gives a closed reader of
	/// size 0.
	class MemoryViewReader : public IReader
	{
	public:
		MemoryViewReader() = default;
		MemoryViewReader(const void* data, int64 size) noexcept;

		[[nodiscard]] bool supportsPeek() const override { return true; }
		[[nodiscard]] bool isOpen() const override { return m_data != nullptr; }
		[[nodiscard]] int64 size() const override { return m_size; }
		[[nodiscard]] int64 getPos() const override { return m_pos; }
		bool setPos(int64 pos) override;
		int64 skip(int64 offset) override;
		int64 read(void* dst, int64 pos, int64 size) override;
		int64 read(void* dst, int64 size) override;
		int64 peek(void* dst, int64 pos, int64 size) override;
		int64 peek(void* dst, int64 size) override;

	private:
		int64 m_size = 0;
		int64 m_pos = 0;
		const unsigned char* m_data = nullptr;
	};
}
