// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/render/2d/VertexBatch2D.hpp"
#include "engine/render/3d/LineBatch3D.hpp"

namespace vlk
{
	/// A vertex and an index buffer used as rings, which the finished batches of a neutral `VertexBatch` are copied
	/// into at flush time: uploads go to the next free range without synchronisation; a full ring is orphaned and
	/// starts again at 0. Each ring holds one batch's worth (`Layout`'s batch limits).
	template <class Layout>
	class GL4VertexRing
	{
	public:
		using Vertex = typename Layout::Vertex;

		using Index = typename Layout::Index;

		using Range = VertexBatchRange<Vertex, Index>;

		static constexpr uint32 MaxBatchVertices = Layout::MaxBatchVertices;

		static constexpr uint32 MaxBatchIndices = Layout::MaxBatchIndices;

		struct UploadInfo
		{
			uint32 indexCount = 0;

			uint32 startIndexLocation = 0;

			uint32 baseVertexLocation = 0;
		};

		/// No OpenGL.
		GL4VertexRing() = default;

		GL4VertexRing(const GL4VertexRing&) = delete;
		GL4VertexRing& operator=(const GL4VertexRing&) = delete;

		~GL4VertexRing();

		/// Creates the vertex array and the two buffers; false when OpenGL gave no object names.
		[[nodiscard]] bool init();

		/// Binds the buffers, copies the batch into the rings and tells where it landed.
		[[nodiscard]] UploadInfo upload(const Range& batch);

		/// Binds the vertex array (and with it the index buffer) and the vertex buffer.
		void setBuffers();

		[[nodiscard]] uint32 vertexBufferWritePos() const noexcept { return m_vertexBufferWritePos; }

		[[nodiscard]] uint32 indexBufferWritePos() const noexcept { return m_indexBufferWritePos; }

	private:
		uint32 m_vertexArray = 0;

		uint32 m_vertexBuffer = 0;

		uint32 m_vertexBufferWritePos = 0;

		uint32 m_indexBuffer = 0;

		uint32 m_indexBufferWritePos = 0;

		/// Describes the vertex to the bound vertex array.
		static void SetAttributes();
	};

	using GL4Vertex2DRing = GL4VertexRing<Vertex2DLayout>;

	using GL4Line3DRing = GL4VertexRing<Line3DLayout>;
}
