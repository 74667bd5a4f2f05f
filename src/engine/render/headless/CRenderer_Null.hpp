// velkor: internal
#pragma once
#include "engine/render/IVelkorRenderer.hpp"

namespace vlk
{
	class IVelkorRenderer2D;
	class IVelkorTexture;

	/// Headless renderer: no device, nothing drawn or shown. Every setter does nothing and every query gives the
	/// same answer whatever was set, so that a run without a device is the same every time: the scene is 0 × 0 in
	/// the Virtual mode with the Linear filter, the colours are the engine's defaults, the letterbox composition
	/// is scale 1 over an empty rectangle, vertical sync is off and present succeeds.
	class CRenderer_Null : public IVelkorRenderer
	{
	public:
		[[nodiscard]] uint8 rendererKind() const override;

		/// Takes the 2D renderer and texture components, initialises the shader and mesh components (there is no
		/// device stage to do it) and resets the 2D statistics.
		void init() override;

		[[nodiscard]] StringView getName() const override;

		/// Resets the 2D statistics only.
		void beginFrame() override;

		void flush() override;

		bool present() override;

		void SetVSyncEnabled(bool enabled) override;

		[[nodiscard]] bool IsVSyncEnabled() const override;

		bool requestCapture() override;

		/// One empty image, made on first use.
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

	private:
		IVelkorRenderer2D* m_renderer2D = nullptr;

		IVelkorTexture* m_texture = nullptr;
	};
}
