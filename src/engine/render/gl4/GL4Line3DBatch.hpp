// velkor: internal
#pragma once
#include "engine/render/3d/Line3DVertex.hpp"
#include "engine/render/gl4/GL4VertexRing.hpp"

namespace vlk
{
	class Renderer3DCommandRecorder;

	/// The 3D line vertex: position and colour; 32-bit indices relative to a segment's first vertex.
	struct Line3DLayout
	{
		using Vertex = Line3DVertex;

		using Index = uint32;

		static constexpr uint32 MaxBatchVertices = 65536;

		static constexpr uint32 MaxBatchIndices = 65536;

		static void SetAttributes();
	};

	/// The 3D line segments of a frame: segments of at most 65,536 vertices and 65,536 indices, each copied into the
	/// rings at flush time.
	class GL4Line3DBatch : public GL4VertexRing<Line3DLayout>
	{
	public:
		static constexpr uint32 MaxSegmentVertices = MaxBatchVertices;

		static constexpr uint32 MaxSegmentIndices = MaxBatchIndices;

		using BatchInfo3D = BatchInfo;

		using BatchUploadInfo = UploadInfo;

		/// Room for vertexCount vertices and indexCount indices; refused (nothing changes) when either array would
		/// pass its limit. A request that does not fit the current segment opens the next one and records it.
		[[nodiscard]] BufferPointer requestBuffer(
			const uint32 vertexCount, const uint32 indexCount, Renderer3DCommandRecorder& recorder)
		{
			return request(
				vertexCount, indexCount, [&recorder](const uint32 segment) { BeginSegment(recorder, segment); });
		}

	private:
		static void BeginSegment(Renderer3DCommandRecorder& recorder, uint32 segment);
	};
}
