// velkor: internal
#pragma once
#include "engine/render/3d/Line3DVertex.hpp"
#include "engine/render/VertexBatch.hpp"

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
	};

	/// The 3D line segments of a frame: segments of at most 65,536 vertices and 65,536 indices. A request that does
	/// not fit the current segment records the start of the next one in the recorder.
	class LineBatch3D : public VertexBatch<Line3DLayout>
	{
	public:
		static constexpr uint32 MaxSegmentVertices = MaxBatchVertices;

		static constexpr uint32 MaxSegmentIndices = MaxBatchIndices;

		explicit LineBatch3D(Renderer3DCommandRecorder& recorder) noexcept
			: m_recorder{ &recorder }
		{}

		/// Room for vertexCount vertices and indexCount indices; refused (nothing changes) when either array would
		/// pass its limit.
		[[nodiscard]] BufferPointer requestBuffer(const uint32 vertexCount, const uint32 indexCount)
		{
			return request(vertexCount, indexCount, [this](const uint32 segment) { beginSegment(segment); });
		}

	private:
		Renderer3DCommandRecorder* m_recorder = nullptr;

		void beginSegment(uint32 segment);
	};
}
