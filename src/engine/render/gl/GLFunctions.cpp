/*
 * Holds the table that GL calls go through, first filled with stubs and later with GLEW's entry
 * points, and drains the GL error queue into the log. LoadGLFunctions replaces only the OpenGL
 * entries; the window entries point at SDL from the start.
 */
#include "engine/render/gl/GLFunctions.hpp"
#include <GL/glew.h>
#include <SDL2/SDL_video.h>
#include <type_traits>
#include "engine/core/log/EngineLogFormat.hpp"

namespace vlk::detail
{
	static_assert(
		std::is_same_v<GLenum, uint32> && std::is_same_v<GLuint, uint32> && std::is_same_v<GLbitfield, uint32>);
	static_assert(std::is_same_v<GLint, int32> && std::is_same_v<GLsizei, int32>);
	static_assert(std::is_same_v<GLboolean, uint8> && std::is_same_v<GLubyte, uint8>);
	static_assert(std::is_same_v<GLsizeiptr, std::ptrdiff_t> && std::is_same_v<GLintptr, std::ptrdiff_t>);
	static_assert(std::is_same_v<GLfloat, float> && std::is_same_v<GLdouble, double> && std::is_same_v<GLchar, char>);

	namespace
	{
		template <class Function>
		struct NoCall;

		// Splits a function pointer type into its result and arguments, so each table entry gets a
		// stub of exactly its own signature.
		template <class Result, class... Args>
		struct NoCall<Result (*)(Args...)>
		{
			static Result Call(Args...) noexcept
			{
				if constexpr (!std::is_void_v<Result>)
				{
					return Result{};
				}
			}
		};
	}

	// Built at compile time, so even static initializers in other source files find every entry
	// callable.
	constinit GLFunctions g_gl = [] {
		GLFunctions table;
#define VELKOR_GL_NO_CALL(member, ...) table.member = &NoCall<decltype(table.member)>::Call;
		VELKOR_GL_FUNCTIONS(VELKOR_GL_NO_CALL)
#undef VELKOR_GL_NO_CALL
#define VELKOR_GL_WINDOW_LOAD(member, result, parameters, function) table.member = &function;
		VELKOR_GL_WINDOW_FUNCTIONS(VELKOR_GL_WINDOW_LOAD)
#undef VELKOR_GL_WINDOW_LOAD
		return table;
	}();

	void LoadGLFunctions() noexcept
	{
		// The assignments fail to compile where a member's type differs from GLEW's declaration.
#define VELKOR_GL_LOAD(member, result, parameters) g_gl.member = gl##member;
		// Copies the pointers GLEW holds at this moment, which is why glewInit has to come first.
		VELKOR_GL_FUNCTIONS(VELKOR_GL_LOAD)
#undef VELKOR_GL_LOAD
	}

	void ReportOpenGLErrors()
	{
		// Past this many codes the queue is left for the next report, so a broken driver cannot flood the log.
		constexpr int MaxReported = 31;

		// Each GetError call removes one code from the queue. The stub returns 0, which is
		// GL_NO_ERROR, so nothing is logged before loading.
		uint32 code = GL().GetError();
		int reported = 0;
		while (code != GL_NO_ERROR)
		{
			WriteEngineLog(LogSeverity::Error, U"OpenGL Error: 0x{:x}", code);
			if (++reported >= MaxReported)
			{
				WriteEngineLog(LogSeverity::Error, U"OpenGL error report interrupted.");
				return;
			}
			code = GL().GetError();
		}
	}
}
