// velkor: internal
#pragma once
#include <memory>
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/FramePacer.hpp"
#include "engine/render/gl/GLContext.hpp"
#include "engine/render/gl4/GL4Backend.hpp"
#include "engine/render/gl4/GL4StateObjects.hpp"

namespace vlk
{
	class GL4BackBuffer;
	class GL4BlendState;
	class GL4DepthStencilState;
	class GL4RasterizerState;
	class GL4SamplerState;
	class IVelkorRenderer3D;
	class IVelkorWindow;

	/// The OpenGL 4.1 renderer: owns the context on the engine thread, the scene buffer and the four render-state
	/// objects; each frame it flushes (3D, 2D, then the scene into the window), presents and begins the next frame.
	class CRenderer_GL4 : public IVelkorRenderer
	{
	public:
		/// No OpenGL; vertical sync counts as on.
		CRenderer_GL4();

		~CRenderer_GL4() override;

		[[nodiscard]] uint8 rendererKind() const override { return RendererKindByte(RendererKind::OpenGL); }

		/// Takes the back end's components as the engine built them and hands the context to the 2D and 3D
		/// renderers; the engine does this once its slots are filled, before any init.
		void connect(const GL4Backend& backend) noexcept;

		[[nodiscard]] const GL4Backend& backend() const noexcept { return m_backend; }

		/// Creates the context on the window, the scene buffer, the state objects and the null texture, then
		/// initialises the shader and mesh components and begins the first frame. Throws EngineError.
		void init() override;

		[[nodiscard]] StringView getName() const override { return U"OpenGL"; }

		void beginFrame() override;

		void flush() override;

		/// Swaps; where vertical sync is on but the swap does not wait, paces to the display's refresh rate.
		bool present() override;

		void SetVSyncEnabled(bool enabled) override;

		[[nodiscard]] bool IsVSyncEnabled() const override { return m_vSyncEnabled; }

		bool requestCapture() override;

		[[nodiscard]] const Image& capturedImage() const override;

		void SetResizeMode(ResizeMode mode) override;

		[[nodiscard]] ResizeMode GetResizeMode() const override;

		void Resize(const Point& size) override;

		[[nodiscard]] Point sceneBufferSize() const override;

		void SetSceneTextureFilter(TextureFilter filter) override;

		[[nodiscard]] TextureFilter GetSceneTextureFilter() const override;

		void SetBackground(const ColorF& color) override;

		[[nodiscard]] const ColorF& GetBackground() const override;

		void SetLetterbox(const ColorF& color) override;

		[[nodiscard]] const ColorF& GetLetterBox() const override;

		[[nodiscard]] LetterboxComposition getLetterboxComposition() const override;

		void updateSceneSize() override;

		[[nodiscard]] GL4BackBuffer* getBackBuffer() const noexcept { return m_backBuffer.get(); }

		[[nodiscard]] GL4BlendState* getBlendState() const noexcept { return m_blendState.get(); }

		[[nodiscard]] GL4RasterizerState* getRasterizerState() const noexcept { return m_rasterizerState.get(); }

		[[nodiscard]] GL4DepthStencilState* getDepthStencilState() const noexcept { return m_depthStencilState.get(); }

		[[nodiscard]] GL4SamplerState* getSamplerState() const noexcept { return m_samplerState.get(); }

		[[nodiscard]] GL4StateObjects stateObjects() const noexcept;

		[[nodiscard]] const GLContext& context() const noexcept { return m_context; }

		/// Replaces the pacer's clock and sleep (tests).
		void setFramePacer(FramePacer pacer) { m_pacer = std::move(pacer); }

		/// Whether a present waits for the display by itself (the swap interval took effect).
		[[nodiscard]] bool swapWaits() const noexcept { return m_swapWaits; }

	private:
		GL4Backend m_backend;

		IVelkorRenderer3D* m_renderer3D = nullptr;

		const IVelkorWindow* m_window = nullptr;

		GLContext m_context;

		std::unique_ptr<GL4BackBuffer> m_backBuffer;

		std::unique_ptr<GL4BlendState> m_blendState;

		std::unique_ptr<GL4RasterizerState> m_rasterizerState;

		std::unique_ptr<GL4DepthStencilState> m_depthStencilState;

		std::unique_ptr<GL4SamplerState> m_samplerState;

		bool m_vSyncEnabled = true;

		bool m_swapWaits = false;

		/// Hz; 0 when the display does not say.
		double m_refreshRate = 0.0;

		FramePacer m_pacer;

		void readRefreshRate();
	};
}
