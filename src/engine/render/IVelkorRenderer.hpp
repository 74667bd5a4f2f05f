// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/LetterboxComposition.hpp"
#include "engine/render/RendererKind.hpp"
#include "engine/render/ResizeMode.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/SceneDefaults.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class Image;

	/// Renderer component (engine slot 16): owns the device, the scene buffer (an off-screen target of the scene
	/// size that every frame is drawn into) and the presentation of frames. The back ends implement exactly these
	/// operations, in this order.
	///
	/// Per frame, `System::Update` calls flush, present, the pending captures and, after the window update,
	/// beginFrame for the next frame.
	class IVelkorRenderer : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Renderer;

		/// The back end's RendererKind, as its byte (RendererKindByte).
		[[nodiscard]] virtual uint8 rendererKind() const = 0;

		/// Creates the device side and fetches the renderer components it drives.
		virtual void init() = 0;

		/// "Null", "OpenGL" or "D3D11".
		[[nodiscard]] virtual StringView getName() const = 0;

		/// Clears the back buffer to the letterbox colour and the scene buffer to the background colour, follows
		/// the window's frame-buffer size, then resets the 2D statistics.
		virtual void beginFrame() = 0;

		/// Draws the recorded 3D, then 2D commands into the scene buffer and the scene buffer into the back buffer
		/// at the letterbox composition.
		virtual void flush() = 0;

		/// Shows the back buffer; false when the device was lost or reset.
		virtual bool present() = 0;

		virtual void SetVSyncEnabled(bool enabled) = 0;

		[[nodiscard]] virtual bool IsVSyncEnabled() const = 0;

		/// Copies the current scene buffer into the capture image.
		virtual bool requestCapture() = 0;

		[[nodiscard]] virtual const Image& capturedImage() const = 0;

		/// Stores the mode and applies it at once, as updateSceneSize does.
		virtual void SetResizeMode(ResizeMode mode) = 0;

		[[nodiscard]] virtual ResizeMode GetResizeMode() const = 0;

		/// A different size recreates the scene buffer and clears it to the background colour; the same size does
		/// nothing.
		virtual void Resize(const Point& size) = 0;

		[[nodiscard]] virtual Point sceneBufferSize() const = 0;

		/// The filter of the scene buffer's draw into the back buffer: Linear samples with ClampLinear, Nearest with
		/// ClampNearest.
		virtual void SetSceneTextureFilter(TextureFilter filter) = 0;

		[[nodiscard]] virtual TextureFilter GetSceneTextureFilter() const = 0;

		virtual void SetBackground(const ColorF& color) = 0;

		[[nodiscard]] virtual const ColorF& GetBackground() const = 0;

		virtual void SetLetterbox(const ColorF& color) = 0;

		[[nodiscard]] virtual const ColorF& GetLetterBox() const = 0;

		/// Where the scaled scene lies in the back buffer (`detail::MakeLetterboxComposition`).
		[[nodiscard]] virtual LetterboxComposition getLetterboxComposition() const = 0;

		/// Applies the resize mode: Actual takes the window's frame-buffer size, Virtual its virtual size, Keep
		/// changes nothing.
		virtual void updateSceneSize() = 0;
	};
}
