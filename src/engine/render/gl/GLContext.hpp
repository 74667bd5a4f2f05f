// velkor: internal
#pragma once
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk
{
	/// The OpenGL context of the process, on the window's GLX visual. Created, made current, swapped and deleted
	/// on the engine thread; the window itself stays the main thread's.
	class GLContext
	{
	public:
		GLContext() = default;

		GLContext(const GLContext&) = delete;
		GLContext& operator=(const GLContext&) = delete;

		~GLContext();

		/// Creates the context for the window, makes it current on this thread, loads the entry points and logs the
		/// driver's eight description lines. Throws EngineError: "GetDC() failed" (no window), "ChoosePixelFormat()
		/// failed" (a window without OpenGL), "wglMakeCurrent() failed", "glewInit() failed".
		void create(SDL_Window* window);

		/// Makes no context current and deletes it; nothing without a context.
		void release() noexcept;

		[[nodiscard]] bool exists() const noexcept { return (m_glContext != nullptr); }

		[[nodiscard]] SDL_Window* window() const noexcept { return m_window; }

		/// Shows the back buffer.
		void swap();

	private:
		SDL_Window* m_window = nullptr;

		/// SDL_GLContext.
		void* m_glContext = nullptr;
	};
}
