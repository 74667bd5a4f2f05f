// velkor: internal
#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/render/3d/Line3DVertex.hpp"

namespace vlk
{
	class Renderer3DCommandRecorder;

	/// The 3D line segments of a frame: CPU arrays split into segments of at most 65,536 vertices and 65,536
	/// indices, copied at flush time into a vertex and an index buffer used as rings (a full ring is orphaned and
	/// starts again at 0). Indices are 32-bit and relative to their segment's first vertex.
	class GL4Line3DBatch
	{
	public:
		static constexpr uint32 MaxSegmentVertices = 65536;

		static constexpr uint32 MaxSegmentIndices = 65536;

		/// Neither CPU array grows past this many elements.
		static constexpr uint32 MaxArraySize = 4194304;

		static constexpr uint32 InitialVertexArraySize = 4096;

		static constexpr uint32 InitialIndexArraySize = 32768;

		struct BatchInfo3D
		{
			uint32 vertexCount = 0;

			uint32 indexCount = 0;
		};

		struct BatchUploadInfo
		{
			uint32 indexCount = 0;

			uint32 startIndexLocation = 0;

			uint32 baseVertexLocation = 0;
		};

		/// Where one request writes; null pointers when it was refused.
		struct BufferPointer
		{
			Line3DVertex* vertices = nullptr;

			uint32* indices = nullptr;

			/// The index of the first new vertex within its segment.
			uint32 indexOffset = 0;
		};

		/// CPU arrays only; no OpenGL.
		GL4Line3DBatch();

		GL4Line3DBatch(const GL4Line3DBatch&) = delete;
		GL4Line3DBatch& operator=(const GL4Line3DBatch&) = delete;

		~GL4Line3DBatch();

		/// Creates the vertex array and the two buffers; false when OpenGL gave no object names.
		[[nodiscard]] bool init();

		/// Room for vertexCount vertices and indexCount indices; refused (nothing changes) when either array would
		/// pass its limit. A request that does not fit the current segment opens the next one and records it.
		[[nodiscard]] BufferPointer requestBuffer(
			uint32 vertexCount, uint32 indexCount, Renderer3DCommandRecorder& recorder);

		/// Copies segment n into the rings and tells where it landed.
		[[nodiscard]] BatchUploadInfo updateBuffers(uint32 segment);

		/// Binds the vertex array (and with it the index buffer) and the vertex buffer.
		void setBuffers();

		/// Ends the frame: one empty segment, write positions 0. Array sizes and ring positions stay.
		void reset();

		[[nodiscard]] const Array<BatchInfo3D>& batches() const noexcept { return m_batches; }

		[[nodiscard]] std::size_t vertexArraySize() const noexcept { return m_vertices.size(); }

		[[nodiscard]] std::size_t indexArraySize() const noexcept { return m_indices.size(); }

		[[nodiscard]] uint32 vertexBufferWritePos() const noexcept { return m_vertexBufferWritePos; }

		[[nodiscard]] uint32 indexBufferWritePos() const noexcept { return m_indexBufferWritePos; }

	private:
		uint32 m_vertexArray = 0;

		uint32 m_vertexBuffer = 0;

		uint32 m_vertexBufferWritePos = 0;

		uint32 m_indexBuffer = 0;

		uint32 m_indexBufferWritePos = 0;

		Array<Line3DVertex> m_vertices;

		uint32 m_vertexArrayWritePos = 0;

		Array<uint32> m_indices;

		uint32 m_indexArrayWritePos = 0;

		Array<BatchInfo3D> m_batches;
	};
}
