/*
 * Creates, fills and binds the vertex and index buffers that finished batches are drawn from.
 * init() must run once before upload(), which binds the objects, copies the batch and returns the
 * offsets for the draw call. The write positions carry over from one upload to the next, so each
 * ring continues where the last batch ended.
 */
#include "engine/render/gl4/GL4VertexRing.hpp"
#include <GL/glew.h>
#include <cstddef>
#include "engine/render/gl/GLFunctions.hpp"
#include "engine/render/gl4/GL4BufferObjects.hpp"

namespace vlk
{
	// SetAttributes() has no general definition: a new layout needs its own specialisation, placed
	// before the instantiations at the end, as init() calls it.
	template <>
	void GL4VertexRing<Vertex2DLayout>::SetAttributes()
	{
		auto& gl = detail::GL();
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
	}

	template <>
	void GL4VertexRing<Line3DLayout>::SetAttributes()
	{
		auto& gl = detail::GL();
		constexpr int32 Stride = sizeof(Line3DVertex);
		// Position has four floats here, against two in the 2D layout.
		gl.VertexAttribPointer(
			0, 4, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offsetof(Line3DVertex, pos)));
		gl.VertexAttribPointer(
			1, 4, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offsetof(Line3DVertex, color)));
		gl.EnableVertexAttribArray(0);
		gl.EnableVertexAttribArray(1);
	}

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
		// Needs both bindings above: the vertex array records the attributes together with the
		// buffer bound to GL_ARRAY_BUFFER.
		SetAttributes();

		// Bound while the vertex array is, so the vertex array carries the index buffer.
		gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
		// Sized for one full batch: 262,144 indices of 16 bits take 524,288 bytes in the 2D
		// layout.
		gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, (std::ptrdiff_t{ MaxBatchIndices } * std::ptrdiff_t{ sizeof(Index) }),
			nullptr, GL_DYNAMIC_DRAW);

		// Unbound first, so that a later index buffer binding cannot replace the one stored in
		// this vertex array.
		gl.BindVertexArray(0);
		return ((m_vertexArray != 0) && (m_vertexBuffer != 0) && (m_indexBuffer != 0));
	}

	template <class Layout>
	typename GL4VertexRing<Layout>::UploadInfo GL4VertexRing<Layout>::upload(const Range& batch)
	{
		// Must come first, since the writes below name only a buffer target and so reach whatever
		// is bound there.
		setBuffers();

		UploadInfo result;
		// An empty part leaves its ring and write position untouched and its location 0; without
		// indices, indexCount stays 0 too.
		if (const uint32 v = batch.vertexCount; v > 0)
		{
			result.baseVertexLocation = detail::WriteToRing(
				GL_ARRAY_BUFFER, m_vertexBufferWritePos, MaxBatchVertices, sizeof(Vertex), batch.vertices, v);
		}
		if (const uint32 i = batch.indexCount; i > 0)
		{
			result.startIndexLocation = detail::WriteToRing(
				GL_ELEMENT_ARRAY_BUFFER, m_indexBufferWritePos, MaxBatchIndices, sizeof(Index), batch.indices, i);
			result.indexCount = i;
		}
		return result;
	}

	template <class Layout>
	void GL4VertexRing<Layout>::setBuffers()
	{
		detail::GL().BindVertexArray(m_vertexArray);
		// The vertex array does not hold the GL_ARRAY_BUFFER binding, so it is restored
		// separately.
		detail::GL().BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
	}

	template class GL4VertexRing<Vertex2DLayout>;

	template class GL4VertexRing<Line3DLayout>;
}
