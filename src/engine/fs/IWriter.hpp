#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// A sink of bytes with a position.
	class IWriter
	{
	public:
		virtual ~IWriter() = default;

		[[nodiscard]] virtual bool isOpen() const = 0;
		[[nodiscard]] virtual int64 size() const = 0;
		[[nodiscard]] virtual int64 getPos() const = 0;
		virtual bool setPos(int64 pos) = 0;
		/// Returns the number of bytes accepted.
		virtual int64 write(const void* src, int64 size) = 0;
	};
}
