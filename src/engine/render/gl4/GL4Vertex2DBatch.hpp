// velkor: internal
#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/render/2d/Vertex2D.hpp"

namespace vlk
{
	class Renderer2DCommandRecorder;

	/// The 2D geometry of a frame: CPU arrays the shape builders write into, split into batches of at most 65,535
	/// vertices and 262,144 indices so that 16-bit indices relative to a batch's first vertex always suffice. At
	/// flush time each batch is copied into a vertex and an index buffer used as rings: uploads go to the next free
	/// range without synchronisation; a full ring is orphaned and starts again at 0.
	class GL4Vertex2DBatch
	{
	public:
		static constexpr uint32 MaxBatchVertices = 65535;

		static constexpr uint32 MaxBatchIndices = 262144;

		/// Neither CPU array grows past this many elements.
		static constexpr uint32 MaxArraySize = 4194304;

		static constexpr uint32 InitialVertexArraySize = 4096;

		static constexpr uint32 InitialIndexArraySize = 32768;

		struct BatchInfo
		{
			uint16 vertexCount = 0;

			uint32 indexCount = 0;
		};

		struct UploadInfo
		{
			uint32 indexCount = 0;

			uint32 startIndexLocation = 0;

			uint32 baseVertexLocation = 0;
		};

		/// CPU arrays only; no OpenGL.
		GL4Vertex2DBatch();

		GL4Vertex2DBatch(const GL4Vertex2DBatch&) = delete;
		GL4Vertex2DBatch& operator=(const GL4Vertex2DBatch&) = delete;

		~GL4Vertex2DBatch();

		/// Creates the vertex array and the two buffers.
		[[nodiscard]] bool init();

		/// Room for one shape; null pointers when either array would pass its limit (nothing changes then). A request
		/// that does not fit the current batch records the start of a new one.
		[[nodiscard]] Vertex2DBufferPointer requestBuffer(
			uint16 vertexCount, uint16 indexCount, Renderer2DCommandRecorder& recorder);

		/// Copies batch n into the rings and tells where it landed.
		[[nodiscard]] UploadInfo updateBuffers(uint32 batchIndex);

		/// Binds the vertex array (and with it the index buffer) and the vertex buffer.
		void setBuffers();

		/// Ends the frame: one empty batch, write positions 0. Array sizes and ring positions stay.
		void reset();

		[[nodiscard]] const Array<BatchInfo>& batches() const noexcept { return m_batches; }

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

		Array<Vertex2D> m_vertices;

		uint32 m_vertexArrayWritePos = 0;

		Array<Vertex2D::IndexType> m_indices;

		uint32 m_indexArrayWritePos = 0;

		Array<BatchInfo> m_batches;
	};
}
