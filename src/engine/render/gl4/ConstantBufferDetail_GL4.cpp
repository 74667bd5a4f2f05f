/*
 * Owns the uniform buffer behind a constant buffer. It is made on first need, by an upload or a
 * bind, with room for m_size bytes, and then reused until the detail is destroyed.
 */
#include "engine/render/gl4/ConstantBufferDetail_GL4.hpp"
#include <GL/glew.h>
#include <algorithm>
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk
{
	ConstantBufferDetail_GL4::~ConstantBufferDetail_GL4()
	{
		if (m_buffer)
		{
			detail::GL().DeleteBuffers(1, &m_buffer);
		}
	}

	uint32 ConstantBufferDetail_GL4::getBuffer()
	{
		if (!m_buffer)
		{
			auto& gl = detail::GL();
			gl.GenBuffers(1, &m_buffer);
			gl.BindBuffer(GL_UNIFORM_BUFFER, m_buffer);
			// Null data only reserves the storage; its contents are undefined until update()
			// writes them.
			gl.BufferData(GL_UNIFORM_BUFFER, std::ptrdiff_t(m_size), nullptr, GL_DYNAMIC_DRAW);
			gl.BindBuffer(GL_UNIFORM_BUFFER, 0);
		}
		return m_buffer;
	}

	bool ConstantBufferDetail_GL4::update(const void* data, const std::size_t size)
	{
		const uint32 buffer = getBuffer();
		auto& gl = detail::GL();
		gl.BindBuffer(GL_UNIFORM_BUFFER, buffer);
		// A user upload longer than the buffer would raise an error and change nothing: its head fits.
		gl.BufferSubData(GL_UNIFORM_BUFFER, 0, std::ptrdiff_t(std::min(size, m_size)), data);
		gl.BindBuffer(GL_UNIFORM_BUFFER, 0);
		return true;
	}
}
