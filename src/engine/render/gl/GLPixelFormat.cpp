/*
 * Copies a texture format's three OpenGL values, then replaces a single field for three special
 * formats.
 */
#include "engine/render/gl/GLPixelFormat.hpp"
#include <GL/glew.h>
#include "engine/render/texture/TextureFormat.hpp"

namespace vlk::detail
{
	GLPixelFormat GLPixelFormatOf(const TextureFormat& format) noexcept
	{
		GLPixelFormat gl{ format.GLInternalFormat(), uint32(format.GLFormat()), uint32(format.GLType()) };
		if (format == TextureFormat::R16G16_Unorm)
		{
			gl.internalFormat = GL_RG16;
		}
		else if (format == TextureFormat::R10G10B10A2_Unorm)
		{
			gl.type = GL_UNSIGNED_INT_2_10_10_10_REV;
		}
		else if (format == TextureFormat::R11G11B10_UFloat)
		{
			// The reversed type reads red from bits 0 to 10, green from 11 to 21, blue from 22 to
			// 31.
			gl.type = GL_UNSIGNED_INT_10F_11F_11F_REV;
		}
		return gl;
	}
}
