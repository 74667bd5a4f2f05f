/*
 * Makes an OpenGL context on an SDL window, fills the GL function table from it and logs what the
 * driver reports. After create succeeds, swap and release act on the stored window and context,
 * and both do nothing when no context is held.
 */
#include "engine/render/gl/GLContext.hpp"
#include <GL/glew.h>
#include <SDL2/SDL_video.h>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/core/Error.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] String GLText(const uint32 name)
		{
			// GetString can give null, on an error or while the table still holds its stubs; that
			// becomes an empty string.
			const auto* text = reinterpret_cast<const char*>(detail::GL().GetString(name));
			return (text ? TextCodec::DecodeUTF8(text) : String{});
		}

		[[nodiscard]] int32 GLInteger(const uint32 name)
		{
			// Stays 0 when the query fails and writes nothing.
			int32 value = 0;
			detail::GL().GetIntegerv(name, &value);
			return value;
		}
	}

	GLContext::~GLContext()
	{
		release();
	}

	void GLContext::create(SDL_Window* window)
	{
		m_window = window;
		if (!window)
		{
			throw EngineError{ U"GetDC() failed" };
		}

		// The visual was fixed when the window was created; a window made without OpenGL has none to offer.
		if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL))
		{
			throw EngineError{ U"ChoosePixelFormat() failed" };
		}

		m_glContext = SDL_GL_CreateContext(window);
		// If only making it current fails, m_glContext is already set, so release still deletes
		// the context.
		if ((!m_glContext) || (SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(m_glContext)) != 0))
		{
			throw EngineError{ U"wglMakeCurrent() failed" };
		}

		// GLEW looks up its entry points through the current context, and LoadGLFunctions copies
		// them, so this order matters. The queries below go through the table and would read only
		// empty strings and zeros before it is loaded.
		if (glewInit() != GLEW_OK)
		{
			throw EngineError{ U"glewInit() failed" };
		}
		detail::LoadGLFunctions();

		const String renderer = GLText(GL_RENDERER);
		const String vendor = GLText(GL_VENDOR);
		const String version = GLText(GL_VERSION);
		const String glslVersion = GLText(GL_SHADING_LANGUAGE_VERSION);
		const int32 major = GLInteger(GL_MAJOR_VERSION);
		const int32 minor = GLInteger(GL_MINOR_VERSION);
		const int32 maxBlockSize = GLInteger(GL_MAX_UNIFORM_BLOCK_SIZE);
		const int32 maxBindings = GLInteger(GL_MAX_UNIFORM_BUFFER_BINDINGS);

		WriteEngineLog(LogSeverity::Info, U"renderer: {}", renderer);
		WriteEngineLog(LogSeverity::Info, U"vendor: {}", vendor);
		WriteEngineLog(LogSeverity::Info, U"version: {}", version);
		WriteEngineLog(LogSeverity::Info, U"glslVersion: {}", glslVersion);
		WriteEngineLog(LogSeverity::Info, U"GL_MAJOR_VERSION: {}", major);
		WriteEngineLog(LogSeverity::Info, U"GL_MINOR_VERSION: {}", minor);
		WriteEngineLog(LogSeverity::Info, U"GL_MAX_UNIFORM_BLOCK_SIZE: {}", maxBlockSize);
		WriteEngineLog(LogSeverity::Info, U"GL_MAX_UNIFORM_BUFFER_BINDINGS: {}", maxBindings);
	}

	void GLContext::release() noexcept
	{
		if (m_glContext)
		{
			// Detached before it is deleted; clearing the pointer afterwards lets the destructor
			// follow an explicit release.
			SDL_GL_MakeCurrent(m_window, nullptr);
			SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_glContext));
			m_glContext = nullptr;
		}
	}

	void GLContext::swap()
	{
		if (m_glContext)
		{
			detail::GL().SwapWindow(m_window);
		}
	}
}
