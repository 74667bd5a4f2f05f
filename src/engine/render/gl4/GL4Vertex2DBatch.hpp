// velkor: internal
#pragma once
#include "engine/render/2d/Vertex2D.hpp"
#include "engine/render/gl4/GL4VertexRing.hpp"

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

		static void SetAttributes();
	};

	/// The 2D geometry of a frame, which the shared shape builders write into: batches of at most 65,535 vertices
	/// and 262,144 indices, each copied into the rings at flush time.
	class GL4Vertex2DBatch : public GL4VertexRing<Vertex2DLayout>
	{
	public:
		/// Creates the vertex array and the two buffers; always true, so that a context which gives no object
		/// names leaves the 2D renderer running (its draws then show nothing).
		[[nodiscard]] bool init()
		{
			static_cast<void>(GL4VertexRing::init());
			return true;
		}

		/// Room for one shape; null pointers when either array would pass its limit (nothing changes then). A request
		/// that does not fit the current batch records the start of a new one.
		[[nodiscard]] Vertex2DBufferPointer requestBuffer(
			const uint16 vertexCount, const uint16 indexCount, Renderer2DCommandRecorder& recorder)
		{
			const BufferPointer p =
				request(vertexCount, indexCount, [&recorder](const uint32 batch) { BeginBatch(recorder, batch); });
			return { p.vertices, p.indices, static_cast<Vertex2D::IndexType>(p.indexOffset) };
		}

	private:
		static void BeginBatch(Renderer2DCommandRecorder& recorder, uint32 batch);
	};
}
