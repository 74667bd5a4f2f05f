/*
 * Serves the requests that miss the inline path: the base class finds the room, and its callback
 * has the recorder begin a batch whenever a new one is needed.
 */
#include "engine/render/2d/VertexBatch2D.hpp"
#include "engine/render/2d/Renderer2DCommandRecorder.hpp"

namespace vlk
{
	VertexBatch2D::VertexBatch2D(Renderer2DCommandRecorder& recorder, const uint32 arrayLimit) noexcept
		: VertexBatch{ arrayLimit },
		  m_recorder{ &recorder }
	{}

	Vertex2DBufferPointer VertexBatch2D::requestSlow(const uint16 vertexCount, const uint16 indexCount)
	{
		const BufferPointer p =
			request(vertexCount, indexCount, [this](const uint32 batch) { m_recorder->beginBatch(batch); });
		return { p.vertices, p.indices, static_cast<Vertex2D::IndexType>(p.indexOffset) };
	}
}
