// velkor: internal
#pragma once
#include <memory>
#include "engine/image/Color.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/LetterboxComposition.hpp"
#include "engine/render/ResizeMode.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/gl4/GL4RenderTarget.hpp"
#include "engine/render/gl4/GL4StateObjects.hpp"

namespace vlk
{
	class CRenderer2D_GL4;
	class IVelkorWindow;

	/// The scene buffer: all 2D and 3D drawing of a frame goes into a 4-sample RGBA8 scene target of the scene size,
	/// with a 4-sample float depth attachment cleared to 0 with it, which is resolved (its colour only) once per
	/// frame and drawn into the window's default framebuffer, scaled to fit, with letterbox bars.
	/// Every target holds its picture top row first; the draw into the window turns it upright.
	///
	/// A target that cannot be made leaves none: drawing into the scene, the window draw and the capture then skip
	/// their OpenGL work (the capture is empty).
	class GL4BackBuffer
	{
	public:
		static constexpr int32 SampleCount = 4;

		/// Clear flag: the window's default framebuffer, to the letterbox colour.
		static constexpr uint32 ClearWindow = 1;

		/// Clear flag: the scene target, to the background colour and depth 0 (its framebuffer stays bound).
		static constexpr uint32 ClearScene = 2;

		/// The scene takes the window's virtual size; both targets are made and cleared.
		GL4BackBuffer(CRenderer2D_GL4* renderer2D, const IVelkorWindow* window, const GL4StateObjects& states);

		GL4BackBuffer(const GL4BackBuffer&) = delete;
		GL4BackBuffer& operator=(const GL4BackBuffer&) = delete;

		~GL4BackBuffer();

		void clear(uint32 flags);

		void bindSceneFramebuffer();

		void bindFramebuffer(uint32 framebuffer);

		void bindDefaultFramebuffer();

		/// Stores the window's frame-buffer size, then applies the resize mode.
		void onWindowResized(const Point& frameBufferSize);

		void setResizeMode(ResizeMode mode);

		[[nodiscard]] ResizeMode getResizeMode() const noexcept { return m_resizeMode; }

		/// Applies the resize mode to the window's current size.
		void updateSceneSize();

		/// New targets of that size, cleared; an equal size, or a side below 1, changes nothing.
		void resizeScene(const Point& size);

		[[nodiscard]] const Point& sceneBufferSize() const noexcept { return m_sceneSize; }

		[[nodiscard]] const Point& windowFrameBufferSize() const noexcept { return m_windowFrameBufferSize; }

		void setLetterboxColor(const ColorF& color) noexcept { m_letterboxColor = color; }

		[[nodiscard]] const ColorF& getLetterboxColor() const noexcept { return m_letterboxColor; }

		void setBackgroundColor(const ColorF& color) noexcept { m_backgroundColor = color; }

		[[nodiscard]] const ColorF& getBackgroundColor() const noexcept { return m_backgroundColor; }

		void setSceneTextureFilter(TextureFilter filter) noexcept { m_sceneFilter = filter; }

		[[nodiscard]] TextureFilter getSceneTextureFilter() const noexcept { return m_sceneFilter; }

		[[nodiscard]] LetterboxComposition getLetterboxComposition() const noexcept;

		/// Resolves the scene and draws it into the window's default framebuffer.
		void drawSceneToWindow();

		/// Reads the last resolved scene into the capture image, top row first, alpha 255.
		void capture();

		[[nodiscard]] const Image& captureImage() const noexcept { return m_captureImage; }

		/// The state objects through which clears and the resolve switch off the scissor test and the colour mask.
		void setStateObjects(const GL4StateObjects& states) noexcept { m_states = states; }

		/// Whether the scene target exists.
		[[nodiscard]] bool hasSceneTarget() const noexcept { return (m_sceneTarget != nullptr); }

	private:
		CRenderer2D_GL4* m_renderer2D;

		const IVelkorWindow* m_window;

		GL4StateObjects m_states;

		ResizeMode m_resizeMode = ResizeMode::Virtual;

		Point m_windowFrameBufferSize{ 800, 600 };

		Point m_sceneSize{ 800, 600 };

		std::unique_ptr<GL4RenderTarget> m_sceneTarget;

		std::unique_ptr<GL4RenderTarget> m_resolveTarget;

		ColorF m_letterboxColor{ 1 / 255.0, 2 / 255.0, 3 / 255.0, 1.0 };

		ColorF m_backgroundColor{ 11 / 255.0, 22 / 255.0, 33 / 255.0, 1.0 };

		TextureFilter m_sceneFilter = TextureFilter::Linear;

		Image m_captureImage;

		void createTargets();

		void applyResizeMode();

		/// The target holding the last finished frame: the resolve target, or the scene target with one sample.
		[[nodiscard]] const GL4RenderTarget* resolvedTarget() const noexcept;
	};
}
