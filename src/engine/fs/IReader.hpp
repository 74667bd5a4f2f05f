#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// A source of bytes with a position. Sizes, positions and counts are in bytes.
	class IReader
	{
	public:
		virtual ~IReader() = default;

		[[nodiscard]] virtual bool supportsPeek() const = 0;
		[[nodiscard]] virtual bool isOpen() const = 0;
		[[nodiscard]] virtual int64 size() const = 0;
		[[nodiscard]] virtual int64 getPos() const = 0;
		/// False for a position below 0 or beyond size(); the position is then unchanged.
		virtual bool setPos(int64 pos) = 0;
		/// Moves by `offset`, clamped to [0, size()]; returns the new position.
		virtual int64 skip(int64 offset) = 0;
		/// Reads at an absolute position and leaves the position after the bytes read; returns their count.
		virtual int64 read(void* dst, int64 pos, int64 size) = 0;
		/// Reads at the current position and advances.
		virtual int64 read(void* dst, int64 size) = 0;
		/// Copies from an absolute position without moving.
		virtual int64 peek(void* dst, int64 pos, int64 size) = 0;
		/// Copies from the current position without moving.
		virtual int64 peek(void* dst, int64 size) = 0;
	};
}
