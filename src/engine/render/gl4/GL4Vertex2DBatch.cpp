#include "engine/render/gl4/GL4Vertex2DBatch.hpp"
#include <GL/glew.h>
#include "engine/render/2d/Renderer2DCommandRecorder.hpp"
#include "engine/render/gl4/GL4BufferObjects.hpp"
#include "engine/render/gl4/GL4Functions.hpp"

namespace vlk
{
	namespace
	{
		constexpr std::ptrdiff_t VertexBufferBytes =
			(std::ptrdiff_t{ GL4Vertex2DBatch::MaxBatchVertices } * sizeof(Vertex2D));

		constexpr std::ptrdiff_t IndexBufferBytes =
			(std::ptrdiff_t{ GL4Vertex2DBatch::MaxBatchIndices } * sizeof(Vertex2D::IndexType));
	}

	GL4Vertex2DBatch::GL4Vertex2DBatch()
		: m_vertices(InitialVertexArraySize, Vertex2D{}),
		  m_indices(InitialIndexArraySize, 0),
		  m_batches(1)
	{}

	GL4Vertex2DBatch::~GL4Vertex2DBatch()
	{
		detail::DeleteVertexObjects(m_vertexArray, m_vertexBuffer, m_indexBuffer);
	}

	bool GL4Vertex2DBatch::init()
	{
		auto& gl = detail::GL();
		gl.GenVertexArrays(1, &m_vertexArray);
		gl.GenBuffers(1, &m_vertexBuffer);
		gl.GenBuffers(1, &m_indexBuffer);

		gl.BindVertexArray(m_vertexArray);
		gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
		gl.BufferData(GL_ARRAY_BUFFER, VertexBufferBytes, nullptr, GL_DYNAMIC_DRAW);

		constexpr int32 Stride = sizeof(Vertex2D);
		gl.VertexAttribPointer(
			0, 2, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offsetof(Vertex2D, pos)));
		gl.VertexAttribPointer(
			1, 2, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offsetof(Vertex2D, tex)));
		gl.VertexAttribPointer(
			2, 4, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
		gl.EnableVertexAttribArray(0);
		gl.EnableVertexAttribArray(1);
		gl.EnableVertexAttribArray(2);

		// Bound while the vertex array is, so the vertex array carries the index buffer.
		gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
		gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, IndexBufferBytes, nullptr, GL_DYNAMIC_DRAW);

		gl.BindVertexArray(0);
		return true;
	}

	Vertex2DBufferPointer GL4Vertex2DBatch::requestBuffer(
		const uint16 vertexCount, const uint16 indexCount, Renderer2DCommandRecorder& recorder)
	{
		if (!detail::GrowByDoubling(m_vertices, (uint64{ m_vertexArrayWritePos } + vertexCount), MaxArraySize) ||
			!detail::GrowByDoubling(m_indices, (uint64{ m_indexArrayWritePos } + indexCount), MaxArraySize))
		{
			return {};
		}

		if (((m_batches.back().vertexCount + uint32{ vertexCount }) > MaxBatchVertices) ||
			((m_batches.back().indexCount + uint32{ indexCount }) > MaxBatchIndices))
		{
			recorder.beginBatch(static_cast<uint32>(m_batches.size()));
			m_batches.push_back(BatchInfo{});
		}

		BatchInfo& batch = m_batches.back();
		const Vertex2DBufferPointer result{ (m_vertices.data() + m_vertexArrayWritePos),
			(m_indices.data() + m_indexArrayWritePos), batch.vertexCount };
		m_vertexArrayWritePos += vertexCount;
		m_indexArrayWritePos += indexCount;
		batch.vertexCount = static_cast<uint16>(batch.vertexCount + vertexCount);
		batch.indexCount += indexCount;
		return result;
	}

	GL4Vertex2DBatch::UploadInfo GL4Vertex2DBatch::updateBuffers(const uint32 batchIndex)
	{
		std::size_t vertexStart = 0;
		std::size_t indexStart = 0;
		for (uint32 i = 0; (i < batchIndex) && (i < m_batches.size()); ++i)
		{
			vertexStart += m_batches[i].vertexCount;
			indexStart += m_batches[i].indexCount;
		}

		auto& gl = detail::GL();
		gl.BindVertexArray(m_vertexArray);
		gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);

		UploadInfo result;
		if (batchIndex >= m_batches.size())
		{
			return result;
		}
		const BatchInfo& batch = m_batches[batchIndex];

		if (const uint32 v = batch.vertexCount; v > 0)
		{
			result.baseVertexLocation = detail::WriteToRing(GL_ARRAY_BUFFER, m_vertexBufferWritePos, MaxBatchVertices,
				sizeof(Vertex2D), (m_vertices.data() + vertexStart), v);
		}
		if (const uint32 i = batch.indexCount; i > 0)
		{
			result.startIndexLocation = detail::WriteToRing(GL_ELEMENT_ARRAY_BUFFER, m_indexBufferWritePos,
				MaxBatchIndices, sizeof(Vertex2D::IndexType), (m_indices.data() + indexStart), i);
			result.indexCount = i;
		}

		return result;
	}

	void GL4Vertex2DBatch::setBuffers()
	{
		detail::GL().BindVertexArray(m_vertexArray);
		detail::GL().BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
	}

	void GL4Vertex2DBatch::reset()
	{
		m_batches.assign(1, BatchInfo{});
		m_vertexArrayWritePos = 0;
		m_indexArrayWritePos = 0;
	}
}
