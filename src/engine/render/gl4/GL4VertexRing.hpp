// velkor: internal
#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/render/gl4/GL4BufferObjects.hpp"

namespace vlk
{
	/// The vertices and indices of a frame: CPU arrays the builders write into, split into batches of at most
	/// `Layout::MaxBatchVertices` vertices and `Layout::MaxBatchIndices` indices, so that indices relative to a
	/// batch's first vertex always fit their type. At flush time each batch is copied into a vertex and an index
	/// buffer used as rings: uploads go to the next free range without synchronisation; a full ring is orphaned and
	/// starts again at 0.
	///
	/// `Layout` names `Vertex`, `Index`, the two batch limits and `SetAttributes()`, which describes the vertex
	/// to the bound vertex array.
	template <class Layout>
	class GL4VertexRing
	{
	public:
		using Vertex = typename Layout::Vertex;

		using Index = typename Layout::Index;

		static constexpr uint32 MaxBatchVertices = Layout::MaxBatchVertices;

		static constexpr uint32 MaxBatchIndices = Layout::MaxBatchIndices;

		/// Neither CPU array grows past this many elements.
		static constexpr uint32 MaxArraySize = 4194304;

		static constexpr uint32 InitialVertexArraySize = 4096;

		static constexpr uint32 InitialIndexArraySize = 32768;

		struct BatchInfo
		{
			uint32 vertexCount = 0;

			uint32 indexCount = 0;
		};

		struct UploadInfo
		{
			uint32 indexCount = 0;

			uint32 startIndexLocation = 0;

			uint32 baseVertexLocation = 0;

			/// The batch's own vertices and indices in the CPU arrays (null for a batch that does not exist), and
			/// how many vertices it has.
			const Vertex* vertices = nullptr;

			const Index* indices = nullptr;

			uint32 vertexCount = 0;
		};

		/// Where one request writes; null pointers when it was refused.
		struct BufferPointer
		{
			Vertex* vertices = nullptr;

			Index* indices = nullptr;

			/// The index of the first new vertex within its batch.
			uint32 indexOffset = 0;
		};

		/// CPU arrays only; no OpenGL.
		GL4VertexRing()
			: m_vertices(InitialVertexArraySize, Vertex{}),
			  m_indices(InitialIndexArraySize, 0),
			  m_batches(1)
		{}

		GL4VertexRing(const GL4VertexRing&) = delete;
		GL4VertexRing& operator=(const GL4VertexRing&) = delete;

		~GL4VertexRing();

		/// Creates the vertex array and the two buffers; false when OpenGL gave no object names.
		[[nodiscard]] bool init();

		/// Room for one shape; refused (nothing changes) when either array would pass its limit. A request that
		/// does not fit the current batch opens the next one and calls `onNewBatch(its number)`.
		template <class OnNewBatch>
		[[nodiscard]] BufferPointer request(const uint32 vertexCount, const uint32 indexCount, OnNewBatch&& onNewBatch)
		{
			const uint64 vertexEnd = (uint64{ m_vertexArrayWritePos } + vertexCount);
			const uint64 indexEnd = (uint64{ m_indexArrayWritePos } + indexCount);
			if (((vertexEnd > m_vertices.size()) || (indexEnd > m_indices.size())) && (!grow(vertexEnd, indexEnd)))
			{
				return {};
			}

			if (((uint64{ m_batches.back().vertexCount } + vertexCount) > MaxBatchVertices) ||
				((uint64{ m_batches.back().indexCount } + indexCount) > MaxBatchIndices))
			{
				onNewBatch(static_cast<uint32>(m_batches.size()));
				m_batches.push_back(BatchInfo{});
			}

			BatchInfo& batch = m_batches.back();
			const BufferPointer result{ (m_vertices.data() + m_vertexArrayWritePos),
				(m_indices.data() + m_indexArrayWritePos), batch.vertexCount };
			m_vertexArrayWritePos += vertexCount;
			m_indexArrayWritePos += indexCount;
			batch.vertexCount += vertexCount;
			batch.indexCount += indexCount;
			return result;
		}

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

		Array<Vertex> m_vertices;

		uint32 m_vertexArrayWritePos = 0;

		Array<Index> m_indices;

		uint32 m_indexArrayWritePos = 0;

		Array<BatchInfo> m_batches;

		/// Both arrays doubled until they hold the ends; false (nothing changes) past the limit.
		[[nodiscard]] bool grow(uint64 vertexEnd, uint64 indexEnd);
	};
}
