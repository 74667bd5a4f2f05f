/*
 * Describes the 3D line vertex to OpenGL and records the start of each new line segment for the 3D
 * command recorder.
 */
#include "engine/render/gl4/GL4Line3DBatch.hpp"
#include <GL/glew.h>
#include <cstddef>
#include "engine/render/3d/Renderer3DCommandRecorder.hpp"
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk
{
	// Pins the vertex at 32 bytes (2097152 / 65536) and the index at 4.
	static_assert((GL4Line3DBatch::MaxSegmentVertices * sizeof(Line3DVertex) == 2097152) &&
		(GL4Line3DBatch::MaxSegmentIndices * sizeof(uint32) == 262144));

	void Line3DLayout::SetAttributes()
	{
		auto& gl = detail::GL();
		constexpr int32 Stride = sizeof(Line3DVertex);
		// Each pointer call captures the currently bound array buffer into the bound vertex array,
		// so both must be bound beforehand.
		gl.VertexAttribPointer(
			0, 4, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offsetof(Line3DVertex, pos)));
		gl.VertexAttribPointer(
			1, 4, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offsetof(Line3DVertex, color)));
		gl.EnableVertexAttribArray(0);
		gl.EnableVertexAttribArray(1);
	}

	void GL4Line3DBatch::BeginSegment(Renderer3DCommandRecorder& recorder, const uint32 segment)
	{
		recorder.pushLine3DSegment(segment);
	}
}
