// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Types.hpp"

struct SDL_Window;
// OpenGL's fence object (GLsync).
struct __GLsync;

// The OpenGL entry points, as one replaceable table: every OpenGL call of the layers over the GL context goes through
// `detail::GL()`, so tests can count or stub calls without a driver. The parameter types spell out the OpenGL types
// (GLenum and GLuint are uint32, GLint and GLsizei int32, GLboolean uint8, GLsizeiptr and GLintptr std::ptrdiff_t);
// GLFunctions.cpp checks every entry against GLEW's declaration.
//
// X(member, result, parameters): the member `member` is loaded from `gl<member>`.
#define VELKOR_GL_FUNCTIONS(X) \
	X(GetError, uint32, ()) \
	X(GetString, const uint8*, (uint32)) \
	X(GetIntegerv, void, (uint32, int32*)) \
	X(Finish, void, ()) \
	X(Enable, void, (uint32)) \
	X(Disable, void, (uint32)) \
	X(BlendEquationSeparate, void, (uint32, uint32)) \
	X(BlendFuncSeparate, void, (uint32, uint32, uint32, uint32)) \
	X(ColorMask, void, (uint8, uint8, uint8, uint8)) \
	X(PolygonMode, void, (uint32, uint32)) \
	X(FrontFace, void, (uint32)) \
	X(CullFace, void, (uint32)) \
	X(PolygonOffset, void, (float, float)) \
	X(DepthMask, void, (uint8)) \
	X(DepthFunc, void, (uint32)) \
	X(GenSamplers, void, (int32, uint32*)) \
	X(DeleteSamplers, void, (int32, const uint32*)) \
	X(BindSampler, void, (uint32, uint32)) \
	X(SamplerParameteri, void, (uint32, uint32, int32)) \
	X(SamplerParameterf, void, (uint32, uint32, float)) \
	X(SamplerParameterfv, void, (uint32, uint32, const float*)) \
	X(Viewport, void, (int32, int32, int32, int32)) \
	X(Scissor, void, (int32, int32, int32, int32)) \
	X(ClearColor, void, (float, float, float, float)) \
	X(ClearDepth, void, (double)) \
	X(Clear, void, (uint32)) \
	X(GenFramebuffers, void, (int32, uint32*)) \
	X(DeleteFramebuffers, void, (int32, const uint32*)) \
	X(BindFramebuffer, void, (uint32, uint32)) \
	X(FramebufferTexture, void, (uint32, uint32, uint32, int32)) \
	X(FramebufferTexture2D, void, (uint32, uint32, uint32, uint32, int32)) \
	X(CheckFramebufferStatus, uint32, (uint32)) \
	X(BlitFramebuffer, void, (int32, int32, int32, int32, int32, int32, int32, int32, uint32, uint32)) \
	X(ReadPixels, void, (int32, int32, int32, int32, uint32, uint32, void*)) \
	X(PixelStorei, void, (uint32, int32)) \
	X(GenTextures, void, (int32, uint32*)) \
	X(DeleteTextures, void, (int32, const uint32*)) \
	X(BindTexture, void, (uint32, uint32)) \
	X(ActiveTexture, void, (uint32)) \
	X(TexImage2D, void, (uint32, int32, int32, int32, int32, int32, uint32, uint32, const void*)) \
	X(TexImage2DMultisample, void, (uint32, int32, uint32, int32, int32, uint8)) \
	X(TexSubImage2D, void, (uint32, int32, int32, int32, int32, int32, uint32, uint32, const void*)) \
	X(TexParameteri, void, (uint32, uint32, int32)) \
	X(GenerateMipmap, void, (uint32)) \
	X(GenBuffers, void, (int32, uint32*)) \
	X(DeleteBuffers, void, (int32, const uint32*)) \
	X(BindBuffer, void, (uint32, uint32)) \
	X(BufferData, void, (uint32, std::ptrdiff_t, const void*, uint32)) \
	X(BufferSubData, void, (uint32, std::ptrdiff_t, std::ptrdiff_t, const void*)) \
	X(MapBufferRange, void*, (uint32, std::ptrdiff_t, std::ptrdiff_t, uint32)) \
	X(UnmapBuffer, uint8, (uint32)) \
	X(BindBufferBase, void, (uint32, uint32, uint32)) \
	X(GenVertexArrays, void, (int32, uint32*)) \
	X(DeleteVertexArrays, void, (int32, const uint32*)) \
	X(BindVertexArray, void, (uint32)) \
	X(VertexAttribPointer, void, (uint32, int32, uint32, uint8, int32, const void*)) \
	X(VertexAttribIPointer, void, (uint32, int32, uint32, int32, const void*)) \
	X(EnableVertexAttribArray, void, (uint32)) \
	X(DrawElementsBaseVertex, void, (uint32, int32, uint32, const void*, int32)) \
	X(DrawArrays, void, (uint32, int32, int32)) \
	X(CreateShaderProgramv, uint32, (uint32, int32, const char* const*)) \
	X(DeleteProgram, void, (uint32)) \
	X(GetProgramiv, void, (uint32, uint32, int32*)) \
	X(GetProgramInfoLog, void, (uint32, int32, int32*, char*)) \
	X(GetUniformLocation, int32, (uint32, const char*)) \
	X(GetUniformBlockIndex, uint32, (uint32, const char*)) \
	X(UniformBlockBinding, void, (uint32, uint32, uint32)) \
	X(UseProgram, void, (uint32)) \
	X(Uniform1i, void, (int32, int32)) \
	X(GenProgramPipelines, void, (int32, uint32*)) \
	X(DeleteProgramPipelines, void, (int32, const uint32*)) \
	X(BindProgramPipeline, void, (uint32)) \
	X(UseProgramStages, void, (uint32, uint32, uint32)) \
	X(ProgramUniform1i, void, (uint32, int32, int32)) \
	X(DisableVertexAttribArray, void, (uint32)) \
	X(ClipControl, void, (uint32, uint32)) \
	X(ViewportIndexedf, void, (uint32, float, float, float, float)) \
	X(DepthRangeIndexed, void, (uint32, double, double)) \
	X(BlendColor, void, (float, float, float, float)) \
	X(ClearBufferfv, void, (uint32, int32, const float*)) \
	X(FenceSync, __GLsync*, (uint32, uint32)) \
	X(ClientWaitSync, uint32, (__GLsync*, uint32, uint64)) \
	X(DeleteSync, void, (__GLsync*)) \
	X(DrawBuffers, void, (int32, const uint32*))

// The window-system calls of the context: X(member, result, parameters, SDL function).
#define VELKOR_GL_WINDOW_FUNCTIONS(X) \
	X(SetSwapInterval, int, (int), SDL_GL_SetSwapInterval) \
	X(GetSwapInterval, int, (), SDL_GL_GetSwapInterval) \
	X(SwapWindow, void, (SDL_Window*), SDL_GL_SwapWindow)

namespace vlk::detail
{
	/// The entries of the table, by name; `Count` is their number.
	enum class GLEntry : uint32
	{
#define VELKOR_GL_ENTRY(member, ...) member,
		VELKOR_GL_FUNCTIONS(VELKOR_GL_ENTRY)
		VELKOR_GL_WINDOW_FUNCTIONS(VELKOR_GL_ENTRY)
#undef VELKOR_GL_ENTRY
			Count
	};

	struct GLFunctions
	{
#define VELKOR_GL_MEMBER(member, result, parameters, ...) result(*member) parameters = nullptr;
		VELKOR_GL_FUNCTIONS(VELKOR_GL_MEMBER)
		VELKOR_GL_WINDOW_FUNCTIONS(VELKOR_GL_MEMBER)
#undef VELKOR_GL_MEMBER
	};

	/// The table in use. The window-system entries are set from the start; the OpenGL entries are calls that do
	/// nothing (and give 0) until `LoadGLFunctions`: a component used without a context fails to make its objects
	/// (and says so) instead of calling through a null pointer.
	extern GLFunctions g_gl;

	[[nodiscard]] inline GLFunctions& GL() noexcept
	{
		return g_gl;
	}

	/// glEnable or glDisable of a capability.
	inline void GLSetEnabled(const uint32 capability, const bool enabled)
	{
		(enabled ? g_gl.Enable : g_gl.Disable)(capability);
	}

	/// Fills the OpenGL entries from GLEW; call after a successful glewInit with the context current.
	void LoadGLFunctions() noexcept;

	/// Logs every queued OpenGL error as "OpenGL Error: 0x{:x}" at the error level, at most 31 of them; then
	/// "OpenGL error report interrupted." and stops, leaving the rest queued.
	void ReportOpenGLErrors();
}
