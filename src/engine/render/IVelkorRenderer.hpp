#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/LetterboxComposition.hpp"
#include "engine/render/ResizeMode.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class Image;

	/// Renderer component (engine slot 16): owns the device, the scene buffer and the presentation of frames.
	class IVelkorRenderer : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 16;

		/// 1 headless, 2 OpenGL, 3 Direct3D 11.
		[[nodiscard]] virtual uint8 rendererKind() const = 0;

		virtual void init() = 0;

		[[nodiscard]] virtual StringView getName() const = 0;

		/// Clears the back buffer and the scene buffer and starts the 2D renderer's frame.
		virtual void beginFrame() = 0;

		/// Draws the recorded 3D, then 2D commands into the scene buffer and the scene into the back buffer.
		virtual void flush() = 0;

		/// Shows the back buffer; false when the device was lost.
		virtual bool present() = 0;

		virtual void SetVSyncEnabled(bool enabled) = 0;

		[[nodiscard]] virtual bool IsVSyncEnabled() const = 0;

		/// Copies the current scene buffer into the capture image.
		virtual bool requestCapture() = 0;

		/// The last captured image.
		[[nodiscard]] virtual const Image& capturedImage() const = 0;

		virtual void SetResizeMode(ResizeMode mode) = 0;

		[[nodiscard]] virtual ResizeMode GetResizeMode() const = 0;

		virtual void Resize(const Point& size) = 0;

		[[nodiscard]] virtual Point sceneBufferSize() const = 0;

		/// The filter with which the scene buffer is drawn into the back buffer.
		virtual void SetSceneTextureFilter(TextureFilter filter) = 0;

		[[nodiscard]] virtual TextureFilter GetSceneTextureFilter() const = 0;

		virtual void SetBackground(const ColorF& color) = 0;

		[[nodiscard]] virtual const ColorF& GetBackground() const = 0;

		virtual void SetLetterbox(const ColorF& color) = 0;

		[[nodiscard]] virtual const ColorF& GetLetterBox() const = 0;

		[[nodiscard]] virtual LetterboxComposition getLetterboxComposition() const = 0;

		/// Applies the resize mode to the window's current size.
		virtual void updateSceneSize() = 0;
	};

	namespace detail
	{
		inline constexpr ColorF DefaultBackgroundColor{ 11 / 255.0, 22 / 255.0, 33 / 255.0, 1.0 };

		inline constexpr ColorF DefaultLetterboxColor{ 1 / 255.0, 2 / 255.0, 3 / 255.0, 1.0 };
	}
}
