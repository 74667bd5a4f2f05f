// velkor: internal
#pragma once
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/SceneDefaults.hpp"

namespace vlk
{
	class IVelkorRenderer2D;
	class IVelkorRenderer3D;
	class IVelkorTexture;

	/// Headless renderer: no device, nothing drawn or shown. The scene settings (size, resize mode, filter,
	/// background and letterbox colours) are kept as a device renderer keeps them, the size following the window
	/// by the resize mode; vertical sync is off and present succeeds.
	class CRenderer_Null : public IVelkorRenderer
	{
	public:
		[[nodiscard]] uint8 rendererKind() const override;

		/// Takes the 2D and 3D renderer and texture components, initialises the shader and mesh components (there is no
		/// device stage to do it) and resets the 2D statistics.
		void init() override;

		[[nodiscard]] StringView getName() const override;

		/// Resets the 2D statistics only.
		void beginFrame() override;

		/// Ends the 3D renderer's frame, as a device renderer's flush does; nothing is drawn.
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

		IVelkorRenderer3D* m_renderer3D = nullptr;

		IVelkorTexture* m_texture = nullptr;

		Point m_sceneSize = Scene::DefaultSceneSize;

		ResizeMode m_resizeMode = ResizeMode::Virtual;

		TextureFilter m_sceneFilter = TextureFilter::Linear;

		ColorF m_background = detail::DefaultBackgroundColor;

		ColorF m_letterbox = detail::DefaultLetterboxColor;

		void applyResizeMode();

		[[nodiscard]] Point windowFrameBufferSize() const;
	};
}
