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
	/// with a 4-sample float depth attachment, which is resolved (its colour only) once per frame into the window's
	/// default framebuffer. A scene of the window's size is resolved straight into it; any other is resolved into
	/// a one-sample target and drawn, scaled to fit, between letterbox bars.
	/// Every target holds its picture top row first; the resolve or the draw into the window turns it upright.
	/// The depth is cleared to 0 before the first 3D draw of a frame (`prepareSceneDepth`): a frame without 3D
	/// leaves it alone.
	///
	/// A target that cannot be made leaves none: drawing into the scene, the window draw and the capture then skip
	/// their OpenGL work (the capture is empty).
	class GL4BackBuffer
	{
	public:
		static constexpr int32 SampleCount = 4;

		/// Clear flag: the window's default framebuffer, to the letterbox colour.
		static constexpr uint32 ClearWindow = 1;

		/// Clear flag: the scene target's colour, to the background colour of the moment. The clear itself waits
		/// for the scene's next use (bound for drawing, depth prepared, resolved), so that a software rasteriser
		/// gets it with the frame's first draws instead of as a pass of its own when something flushes between
		/// frames. Its depth is cleared by the next `prepareSceneDepth`.
		static constexpr uint32 ClearScene = 2;

		/// The scene takes the window's virtual size; both targets are made and cleared.
		GL4BackBuffer(CRenderer2D_GL4* renderer2D, const IVelkorWindow* window, const GL4StateObjects& states);

		GL4BackBuffer(const GL4BackBuffer&) = delete;
		GL4BackBuffer& operator=(const GL4BackBuffer&) = delete;

		~GL4BackBuffer();

		void clear(uint32 flags);

		/// Clears the scene's depth to 0 unless it was cleared since the scene's last clear; the scene's
		/// framebuffer is bound then.
		void prepareSceneDepth();

		/// Binds the scene's framebuffer, after its pending colour clear.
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

		/// Resolves the scene into the window's default framebuffer: straight at the window's size, else through
		/// the resolve target, drawn between bars of the letterbox colour. Either counts as one draw of one
		/// triangle in the 2D statistics.
		void drawSceneToWindow();

		/// Whether the scene has the window's size, so that it is resolved straight into the window.
		[[nodiscard]] bool resolvesIntoWindow() const noexcept;

		/// Reads the scene as last resolved into the capture image, top row first, alpha 255. After a resolve
		/// straight into the window the scene is resolved again for it, so it reads the frame shown as long as the
		/// next frame has not begun (the screen capture asks right after the present).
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

		mutable detail::LetterboxCompositionCache m_composition;

		std::unique_ptr<GL4RenderTarget> m_sceneTarget;

		std::unique_ptr<GL4RenderTarget> m_resolveTarget;

		ColorF m_letterboxColor{ 1 / 255.0, 2 / 255.0, 3 / 255.0, 1.0 };

		ColorF m_backgroundColor{ 11 / 255.0, 22 / 255.0, 33 / 255.0, 1.0 };

		TextureFilter m_sceneFilter = TextureFilter::Linear;

		Image m_captureImage;

		/// Whether the resolve target holds the scene as last resolved.
		bool m_resolveCurrent = false;

		/// Whether the scene's depth was cleared since its colour was.
		bool m_depthCleared = false;

		/// A colour clear asked for and not yet issued, with its colour.
		bool m_sceneClearPending = false;

		ColorF m_sceneClearColor;

		void applyPendingSceneClear();

		void createTargets();

		/// Resolves the scene into the resolve target.
		void resolveScene();

		void applyResizeMode();

		/// The target holding the last finished frame: the resolve target, or the scene target with one sample.
		[[nodiscard]] const GL4RenderTarget* resolvedTarget() const noexcept;
	};
}
