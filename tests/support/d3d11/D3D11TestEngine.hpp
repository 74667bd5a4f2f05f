#pragma once
// A Direct3D 11 engine for tests: a private Xvfb server with Mesa's software rasteriser, an SDL window on it, and
// the engine built with the Direct3D 11 components (over the layer), started through the normal start-up stages, so
// that the renderer's second stage really runs as a task. The test's thread is the engine thread.
//
//     auto& d3d = vlk::test::D3D11TestEngine::Get();   // once per process; later calls return the same engine
//     const vlk::Image frame = d3d.captureFrame();      // flush, capture, present, next frame
//
// The executable uses D3D11TestMain.cpp as its main, which shuts the engine down before the server goes.
#include <memory>
#include <optional>
#include "engine/geometry2d/Rect.hpp"
#include "engine/image/Image.hpp"
#include "gl4/GLTestEngine.hpp"

namespace vlk
{
	class VelkorEngine;
	class CMesh_D3D11;
	class CRenderer_D3D11;
	class CShader_D3D11;
	class CTexture_D3D11;
}

namespace vlk::test
{
	/// The OpenGL test window, whose reported bounds a test can move (the display each frame's present follows).
	class D3D11TestWindow : public GLTestWindow
	{
	public:
		[[nodiscard]] WindowState getState() const override;

		void setBounds(const Rect& bounds) noexcept { m_bounds = bounds; }

	private:
		std::optional<Rect> m_bounds;
	};

	class D3D11TestEngine
	{
	public:
		/// The process's engine, started on first use (throws what start-up throws).
		static D3D11TestEngine& Get();

		/// Destroys the engine, if any; D3D11TestMain.cpp calls it after the tests.
		static void Shutdown();

		D3D11TestEngine(const D3D11TestEngine&) = delete;
		D3D11TestEngine& operator=(const D3D11TestEngine&) = delete;

		~D3D11TestEngine();

		[[nodiscard]] CRenderer_D3D11& renderer() const;

		[[nodiscard]] CTexture_D3D11& texture() const;

		[[nodiscard]] CShader_D3D11& shader() const;

		[[nodiscard]] CMesh_D3D11& mesh() const;

		[[nodiscard]] D3D11TestWindow& window() const;

		/// Flush, present and the next frame's start, as System::Update does them.
		void endFrame();

		/// Flushes, captures the scene, presents and starts the next frame.
		[[nodiscard]] Image captureFrame();

	private:
		D3D11TestEngine();

		std::unique_ptr<VelkorEngine> m_engine;
	};

	/// Sets the environment and the SDL video subsystem as the test engines want them, on a private X server.
	void PrepareD3D11Display();
}
