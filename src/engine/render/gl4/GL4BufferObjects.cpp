/*
 * Streams vertex and index data into ring buffers through mapped ranges and deletes the objects
 * behind them. Both upload functions work on whatever buffer is bound to the target, so the caller
 * binds it first.
 */
#include "engine/render/gl4/GL4BufferObjects.hpp"
#include <GL/glew.h>
#include <cstring>
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk::detail
{
	namespace
	{
		constexpr uint32 UploadFlags = (GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);

		static_assert(UploadFlags == 0x26);
	}

	void UploadThroughMap(
		const uint32 target, const std::ptrdiff_t offset, const std::ptrdiff_t bytes, const void* source)
	{
		if (void* destination = GL().MapBufferRange(target, offset, bytes, UploadFlags))
		{
			std::memcpy(destination, source, static_cast<std::size_t>(bytes));
			GL().UnmapBuffer(target);
		}
	}

	uint32 WriteToRing(const uint32 target, uint32& writePos, const uint32 capacity, const std::size_t elementSize,
		const void* source, const uint32 count)
	{
		const auto size = static_cast<std::ptrdiff_t>(elementSize);
		// The sum is taken in 64 bits so that it cannot wrap. With capacity 100 and writePos 90,
		// 10 elements still fit, while 20 orphan the storage, land at 0 and leave writePos at 20.
		// The count itself must not exceed the capacity.
		if ((uint64{ writePos } + count) > capacity)
		{
			writePos = 0;
			GL().BufferData(target, (std::ptrdiff_t{ capacity } * size), nullptr, GL_DYNAMIC_DRAW);
		}
		UploadThroughMap(target, (std::ptrdiff_t{ writePos } * size), (std::ptrdiff_t{ count } * size), source);
		const uint32 position = writePos;
		writePos += count;
		return position;
	}

	void DeleteVertexObjects(uint32& vertexArray, uint32& vertexBuffer, uint32& indexBuffer)
	{
		if (indexBuffer)
		{
			GL().DeleteBuffers(1, &indexBuffer);
			indexBuffer = 0;
		}
		if (vertexBuffer)
		{
			GL().DeleteBuffers(1, &vertexBuffer);
			vertexBuffer = 0;
		}
		if (vertexArray)
		{
			GL().DeleteVertexArrays(1, &vertexArray);
			vertexArray = 0;
		}
	}
}
