/*
 * Describes the 2D vertex to OpenGL and passes the start of a new batch on to the command
 * recorder.
 */
#include "engine/render/gl4/GL4Vertex2DBatch.hpp"
#include <GL/glew.h>
#include <cstddef>
#include "engine/render/2d/Renderer2DCommandRecorder.hpp"
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk
{
	void Vertex2DLayout::SetAttributes()
	{
		auto& gl = detail::GL();
		constexpr int32 Stride = sizeof(Vertex2D);
		// The vertex array and the GL_ARRAY_BUFFER must be bound already: each call stores the
		// current buffer with the byte offset.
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

	// Kept out of the header, where the recorder is only forward-declared; requestBuffer() hands
	// this over as its new-batch callback.
	void GL4Vertex2DBatch::BeginBatch(Renderer2DCommandRecorder& recorder, const uint32 batch)
	{
		recorder.beginBatch(batch);
	}
}
