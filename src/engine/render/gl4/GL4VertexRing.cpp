#include "engine/render/gl4/GL4VertexRing.hpp"
#include <GL/glew.h>
#include "engine/render/gl/GLFunctions.hpp"
#include "engine/render/gl4/GL4Line3DBatch.hpp"
#include "engine/render/gl4/GL4Vertex2DBatch.hpp"

namespace vlk
{
	template <class Layout>
	GL4VertexRing<Layout>::~GL4VertexRing()
	{
		detail::DeleteVertexObjects(m_vertexArray, m_vertexBuffer, m_indexBuffer);
	}

	template <class Layout>
	bool GL4VertexRing<Layout>::init()
	{
		auto& gl = detail::GL();
		gl.GenVertexArrays(1, &m_vertexArray);
		gl.GenBuffers(1, &m_vertexBuffer);
		gl.GenBuffers(1, &m_indexBuffer);

		gl.BindVertexArray(m_vertexArray);
		gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
		gl.BufferData(GL_ARRAY_BUFFER, (std::ptrdiff_t{ MaxBatchVertices } * std::ptrdiff_t{ sizeof(Vertex) }), nullptr,
			GL_DYNAMIC_DRAW);
		Layout::SetAttributes();

		// Bound while the vertex array is, so the vertex array carries the index buffer.
		gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
		gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, (std::ptrdiff_t{ MaxBatchIndices } * std::ptrdiff_t{ sizeof(Index) }),
			nullptr, GL_DYNAMIC_DRAW);

		gl.BindVertexArray(0);
		return ((m_vertexArray != 0) && (m_vertexBuffer != 0) && (m_indexBuffer != 0));
	}

	template <class Layout>
	bool GL4VertexRing<Layout>::grow(const uint64 vertexEnd, const uint64 indexEnd)
	{
		if ((vertexEnd > MaxArraySize) || (indexEnd > MaxArraySize))
		{
			return false;
		}
		return (detail::GrowByDoubling(m_vertices, vertexEnd, MaxArraySize) &&
			detail::GrowByDoubling(m_indices, indexEnd, MaxArraySize));
	}

	template <class Layout>
	typename GL4VertexRing<Layout>::UploadInfo GL4VertexRing<Layout>::updateBuffers(const uint32 batchIndex)
	{
		std::size_t vertexStart = 0;
		std::size_t indexStart = 0;
		for (uint32 i = 0; (i < batchIndex) && (i < m_batches.size()); ++i)
		{
			vertexStart += m_batches[i].vertexCount;
			indexStart += m_batches[i].indexCount;
		}

		setBuffers();

		UploadInfo result;
		if (batchIndex >= m_batches.size())
		{
			return result;
		}
		const BatchInfo& batch = m_batches[batchIndex];
		result.vertices = (m_vertices.data() + vertexStart);
		result.indices = (m_indices.data() + indexStart);
		result.vertexCount = batch.vertexCount;

		if (const uint32 v = batch.vertexCount; v > 0)
		{
			result.baseVertexLocation = detail::WriteToRing(GL_ARRAY_BUFFER, m_vertexBufferWritePos, MaxBatchVertices,
				sizeof(Vertex), (m_vertices.data() + vertexStart), v);
		}
		if (const uint32 i = batch.indexCount; i > 0)
		{
			result.startIndexLocation = detail::WriteToRing(GL_ELEMENT_ARRAY_BUFFER, m_indexBufferWritePos,
				MaxBatchIndices, sizeof(Index), (m_indices.data() + indexStart), i);
			result.indexCount = i;
		}
		return result;
	}

	template <class Layout>
	void GL4VertexRing<Layout>::setBuffers()
	{
		detail::GL().BindVertexArray(m_vertexArray);
		detail::GL().BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
	}

	template <class Layout>
	void GL4VertexRing<Layout>::reset()
	{
		m_batches.assign(1, BatchInfo{});
		m_vertexArrayWritePos = 0;
		m_indexArrayWritePos = 0;
	}

	template class GL4VertexRing<Vertex2DLayout>;

	template class GL4VertexRing<Line3DLayout>;
}
