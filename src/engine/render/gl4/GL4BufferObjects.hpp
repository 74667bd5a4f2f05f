// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"

// What the back end's vertex batches and meshes do alike with their buffers.
namespace vlk::detail
{
	/// Copies `bytes` into the buffer bound to `target` at `offset` through an unsynchronised, range-invalidating
	/// map (the ring uploads never overwrite a range a pending draw reads).
	void UploadThroughMap(uint32 target, std::ptrdiff_t offset, std::ptrdiff_t bytes, const void* source);

	/// Copies `count` elements of `elementSize` bytes into the ring buffer bound to `target` at `writePos` and
	/// returns that position. A ring without room behind the position is orphaned (fresh storage of `capacity`
	/// elements, while earlier draws may still read the old) and written from 0.
	[[nodiscard]] uint32 WriteToRing(
		uint32 target, uint32& writePos, uint32 capacity, std::size_t elementSize, const void* source, uint32 count);

	/// Deletes the index buffer, the vertex buffer and the vertex array, each only when it exists, and zeroes them.
	void DeleteVertexObjects(uint32& vertexArray, uint32& vertexBuffer, uint32& indexBuffer);
}
