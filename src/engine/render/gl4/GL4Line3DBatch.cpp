#include "engine/render/gl4/GL4Line3DBatch.hpp"
#include <GL/glew.h>
#include "engine/render/3d/Renderer3DCommandRecorder.hpp"
#include "engine/render/gl4/GL4BufferObjects.hpp"
#include "engine/render/gl4/GL4Functions.hpp"

namespace vlk
{
	namespace
	{
		constexpr std::ptrdiff_t VertexBufferBytes =
			(std::ptrdiff_t{ GL4Line3DBatch::MaxSegmentVertices } * sizeof(Line3DVertex));

		constexpr std::ptrdiff_t IndexBufferBytes =
			(std::ptrdiff_t{ GL4Line3DBatch::MaxSegmentIndices } * sizeof(uint32));

		static_assert((VertexBufferBytes == 2097152) && (IndexBufferBytes == 262144));
	}

	GL4Line3DBatch::GL4Line3DBatch()
		: m_vertices(InitialVertexArraySize, Line3DVertex{}),
		  m_indices(InitialIndexArraySize, 0),
		  m_batches(1)
	{}

	GL4Line3DBatch::~GL4Line3DBatch()
	{
		detail::DeleteVertexObjects(m_vertexArray, m_vertexBuffer, m_indexBuffer);
	}

	bool GL4Line3DBatch::init()
	{
		auto& gl = detail::GL();
		gl.GenVertexArrays(1, &m_vertexArray);
		gl.GenBuffers(1, &m_vertexBuffer);
		gl.GenBuffers(1, &m_indexBuffer);

		gl.BindVertexArray(m_vertexArray);
		gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
		gl.BufferData(GL_ARRAY_BUFFER, VertexBufferBytes, nullptr, GL_DYNAMIC_DRAW);

		constexpr int32 Stride = sizeof(Line3DVertex);
		gl.VertexAttribPointer(
			0, 4, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offsetof(Line3DVertex, pos)));
		gl.VertexAttribPointer(
			1, 4, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offsetof(Line3DVertex, color)));
		gl.EnableVertexAttribArray(0);
		gl.EnableVertexAttribArray(1);

		// Bound while the vertex array is, so the vertex array carries the index buffer.
		gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
		gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, IndexBufferBytes, nullptr, GL_DYNAMIC_DRAW);

		gl.BindVertexArray(0);
		return ((m_vertexArray != 0) && (m_vertexBuffer != 0) && (m_indexBuffer != 0));
	}

	GL4Line3DBatch::BufferPointer GL4Line3DBatch::requestBuffer(
		const uint32 vertexCount, const uint32 indexCount, Renderer3DCommandRecorder& recorder)
	{
		if (!detail::GrowByDoubling(m_vertices, (uint64{ m_vertexArrayWritePos } + vertexCount), MaxArraySize) ||
			!detail::GrowByDoubling(m_indices, (uint64{ m_indexArrayWritePos } + indexCount), MaxArraySize))
		{
			return {};
		}

		if (((uint64{ m_batches.back().vertexCount } + vertexCount) > MaxSegmentVertices) ||
			((uint64{ m_batches.back().indexCount } + indexCount) > MaxSegmentIndices))
		{
			recorder.pushLine3DSegment(static_cast<uint32>(m_batches.size()));
			m_batches.push_back(BatchInfo3D{});
		}

		BatchInfo3D& segment = m_batches.back();
		const BufferPointer result{ (m_vertices.data() + m_vertexArrayWritePos),
			(m_indices.data() + m_indexArrayWritePos), segment.vertexCount };
		m_vertexArrayWritePos += vertexCount;
		m_indexArrayWritePos += indexCount;
		segment.vertexCount += vertexCount;
		segment.indexCount += indexCount;
		return result;
	}

	GL4Line3DBatch::BatchUploadInfo GL4Line3DBatch::updateBuffers(const uint32 segment)
	{
		std::size_t vertexStart = 0;
		std::size_t indexStart = 0;
		for (uint32 i = 0; (i < segment) && (i < m_batches.size()); ++i)
		{
			vertexStart += m_batches[i].vertexCount;
			indexStart += m_batches[i].indexCount;
		}

		auto& gl = detail::GL();
		gl.BindVertexArray(m_vertexArray);
		gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);

		BatchUploadInfo result;
		if (segment >= m_batches.size())
		{
			return result;
		}
		const BatchInfo3D& batch = m_batches[segment];

		if (const uint32 v = batch.vertexCount; v > 0)
		{
			result.baseVertexLocation = detail::WriteToRing(GL_ARRAY_BUFFER, m_vertexBufferWritePos, MaxSegmentVertices,
				sizeof(Line3DVertex), (m_vertices.data() + vertexStart), v);
		}
		if (const uint32 i = batch.indexCount; i > 0)
		{
			result.startIndexLocation = detail::WriteToRing(GL_ELEMENT_ARRAY_BUFFER, m_indexBufferWritePos,
				MaxSegmentIndices, sizeof(uint32), (m_indices.data() + indexStart), i);
			result.indexCount = i;
		}

		return result;
	}

	void GL4Line3DBatch::setBuffers()
	{
		detail::GL().BindVertexArray(m_vertexArray);
		detail::GL().BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
	}

	void GL4Line3DBatch::reset()
	{
		m_batches.assign(1, BatchInfo3D{});
		m_vertexArrayWritePos = 0;
		m_indexArrayWritePos = 0;
	}
}
