/*
 * Forwards each new line segment to the command recorder and pins the batch's buffer sizes at
 * compile time.
 */
#include "engine/render/3d/LineBatch3D.hpp"
#include "engine/render/3d/Renderer3DCommandRecorder.hpp"

namespace vlk
{
	// 65,536 vertices of 32 bytes and 65,536 indices of 4 bytes.
	static_assert((LineBatch3D::MaxSegmentVertices * sizeof(Line3DVertex) == 2097152) &&
		(LineBatch3D::MaxSegmentIndices * sizeof(uint32) == 262144));

	void LineBatch3D::beginSegment(const uint32 segment)
	{
		m_recorder->pushLine3DSegment(segment);
	}
}
