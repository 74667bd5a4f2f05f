// velkor: internal
#pragma once
#include "engine/render/2d/Vertex2D.hpp"
#include "engine/render/VertexBatch.hpp"

namespace vlk
{
	class Renderer2DCommandRecorder;

	/// The 2D vertex: position, texture coordinate and colour; 16-bit indices relative to a batch's first vertex.
	struct Vertex2DLayout
	{
		using Vertex = Vertex2D;

		using Index = Vertex2D::IndexType;

		static constexpr uint32 MaxBatchVertices = 65535;

		static constexpr uint32 MaxBatchIndices = 262144;
	};

	/// The 2D geometry of a frame, which the shape builders write into: batches of at most 65,535 vertices and
	/// 262,144 indices. A request that does not fit the current batch records the start of the next one in the
	/// recorder; a back end uploads each batch when the frame's `UpdateBuffers` command names it.
	class VertexBatch2D : public VertexBatch<Vertex2DLayout>
	{
	public:
		/// `arrayLimit` 0 hands out no room at all.
		explicit VertexBatch2D(Renderer2DCommandRecorder& recorder, uint32 arrayLimit = MaxArraySize) noexcept;

		virtual ~VertexBatch2D() = default;

		/// Room for one shape; null pointers when either array would pass its limit (nothing changes then).
		[[nodiscard]] Vertex2DBufferPointer requestBuffer(const uint16 vertexCount, const uint16 indexCount)
		{
			if (fits(vertexCount, indexCount)) [[likely]]
			{
				const BufferPointer p = take(vertexCount, indexCount);
				return { p.vertices, p.indices, static_cast<Vertex2D::IndexType>(p.indexOffset) };
			}
			return requestSlow(vertexCount, indexCount);
		}

	protected:
		/// A request that needs the arrays to grow or the next batch; a test double hands out its own room here.
		[[nodiscard]] virtual Vertex2DBufferPointer requestSlow(uint16 vertexCount, uint16 indexCount);

	private:
		Renderer2DCommandRecorder* m_recorder = nullptr;
	};
}
