#pragma once
// An OpenGL engine for tests, all on the test's own thread: a private Xvfb server with Mesa's software rasteriser,
// an SDL window on it, and the engine built with the OpenGL components, started through the normal start-up stages.
//
//     auto& gl = vlk::test::GLTestEngine::Get();       // once per process; later calls return the same engine
//     gl.renderer2D().addRect(...);                     // or any drawing through the public API
//     const vlk::Image frame = gl.captureFrame();       // flush, capture (top row first), present, next frame
//
// The executable uses GLTestMain.cpp as its main, which shuts the engine down before the server goes.
#include <memory>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Image.hpp"
#include "engine/window/CWindow_Null.hpp"

struct SDL_Window;

namespace vlk
{
	class VelkorEngine;
	class CRenderer_GL4;
	class CRenderer2D_GL4;
	class CShader_GL4;
	class CTexture_GL4;
}

namespace vlk::test
{
	/// The window component of the test engine: a real SDL window with the engine's GL attributes, shown at once,
	/// at display scaling 1. Everything runs on the calling thread.
	class GLTestWindow : public CWindow_Null
	{
	public:
		/// The client size the window is created with.
		static inline Point InitialSize{ 800, 600 };

		~GLTestWindow() override;

		void init() override;

		[[nodiscard]] void* getHandle() const override { return m_window; }

		[[nodiscard]] WindowState getState() const override;

		/// Resizes the client area and waits until the drawable has the size.
		bool resizeToFrameBuffer(const Point& size) override;

		bool resizeToVirtualSize(const Point& size) override { return resizeToFrameBuffer(size); }

		/// The state reports a window being dragged or sized.
		void setSizeMove(bool sizeMove) noexcept { m_sizeMove = sizeMove; }

	private:
		SDL_Window* m_window = nullptr;

		bool m_sizeMove = false;
	};

	class GLTestEngine
	{
	public:
		/// The process's engine, started on first use (throws what start-up throws).
		static GLTestEngine& Get();

		/// Destroys the engine, if any; GLTestMain.cpp calls it after the tests.
		static void Shutdown();

		GLTestEngine(const GLTestEngine&) = delete;
		GLTestEngine& operator=(const GLTestEngine&) = delete;

		~GLTestEngine();

		[[nodiscard]] CRenderer_GL4& renderer() const;

		[[nodiscard]] CRenderer2D_GL4& renderer2D() const;

		[[nodiscard]] CTexture_GL4& texture() const;

		[[nodiscard]] CShader_GL4& shader() const;

		[[nodiscard]] GLTestWindow& window() const;

		/// Flush, present and the next frame's start, as System::Update does them (without its other services).
		void endFrame();

		/// Flushes, captures the scene (top row first, alpha 255), presents and starts the next frame.
		[[nodiscard]] Image captureFrame();

		/// Flushes, reads the window's back buffer (rows turned to top first), presents and starts the next frame.
		[[nodiscard]] Image readWindowFrame();

	private:
		GLTestEngine();

		std::unique_ptr<VelkorEngine> m_engine;
	};

	/// The window's back buffer (default framebuffer) as an image, top row first.
	[[nodiscard]] Image ReadDefaultFramebuffer(const Point& size);
}
