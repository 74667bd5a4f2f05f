// velkor: internal
#pragma once
#include <functional>
#include <utility>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/LetterboxComposition.hpp"
#include "engine/render/ResizeMode.hpp"
#include "engine/render/SceneDefaults.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	class D3D11BindCache;
	class D3D11Device;
	class D3D11SwapChain;

	/// One render target: its texture and views, and its size (0 × 0 when empty).
	struct D3D11RenderTargetTexture
	{
		d3d11layer::ComPtr<d3d11layer::ID3D11Texture2D> texture;

		d3d11layer::ComPtr<d3d11layer::ID3D11RenderTargetView> renderTargetView;

		/// Null for the swap chain's buffer.
		d3d11layer::ComPtr<d3d11layer::ID3D11ShaderResourceView> shaderResourceView;

		Point size{ 0, 0 };

		d3d11layer::UINT sampleCount = 1;

		/// Releases the three references; the size becomes 0 × 0.
		void release();

		[[nodiscard]] bool isEmpty() const noexcept { return (size.x == 0) || (size.y == 0); }
	};

	/// The window's back buffer and the scene buffer that every frame is drawn into: a 4-sample render texture of
	/// the scene size, copied, resolved or scaled into the back buffer at the end of the frame between letterbox
	/// bars. Owns the background and letterbox colours and the resize mode.
	class D3D11BackBuffer
	{
	public:
		/// `clear` flags.
		static constexpr uint32 ClearBackBuffer = 1;

		static constexpr uint32 ClearSceneBuffer = 2;

		/// Draws `source` (bound as pixel-shader resource 0) over the bound back buffer at the composition, smooth
		/// or nearest: the 2D renderer's full-screen triangle.
		using FullscreenDraw = std::function<void(bool smooth, const LetterboxComposition& composition)>;

		/// Takes the swap chain's buffer 0 and makes the scene buffer at the window's virtual size; throws
		/// EngineError.
		D3D11BackBuffer(const D3D11Device& device, const D3D11SwapChain& swapChain);

		D3D11BackBuffer(const D3D11BackBuffer&) = delete;
		D3D11BackBuffer& operator=(const D3D11BackBuffer&) = delete;

		~D3D11BackBuffer();

		/// Bit 1 the back buffer to the letterbox colour, bit 2 the scene buffer to the background colour; empty
		/// targets are skipped.
		void clear(uint32 targets);

		/// Clears one target to the colour; an empty one (0 × 0) is skipped.
		void clearTarget(const D3D11RenderTargetTexture& target, const ColorF& color);

		/// The scene buffer as the only render target, no depth.
		void bindSceneBuffer();

		void bindRenderTarget(d3d11layer::ID3D11RenderTargetView* view, d3d11layer::ID3D11DepthStencilView* depth);

		[[nodiscard]] const Point& backBufferSize() const noexcept { return m_backBuffer.size; }

		[[nodiscard]] const Point& sceneSize() const noexcept { return m_sceneSize; }

		[[nodiscard]] ResizeMode resizeMode() const noexcept { return m_resizeMode; }

		[[nodiscard]] const ColorF& letterboxColor() const noexcept { return m_letterboxColor; }

		[[nodiscard]] const ColorF& backgroundColor() const noexcept { return m_backgroundColor; }

		[[nodiscard]] bool smoothLetterboxScaling() const noexcept { return m_smoothLetterboxScaling; }

		void setLetterboxColor(const ColorF& color) noexcept { m_letterboxColor = color; }

		void setBackgroundColor(const ColorF& color) noexcept { m_backgroundColor = color; }

		void setSmoothLetterboxScaling(bool smooth) noexcept { m_smoothLetterboxScaling = smooth; }

		/// New swap-chain buffers of that size, then the resize mode; throws EngineError.
		void resizeBackBuffer(const Point& size);

		/// A new scene buffer of that size, cleared; the current size, or a side below 1, changes nothing.
		void setSceneSize(const Point& size);

		void setResizeMode(ResizeMode mode);

		/// Actual takes the window's frame-buffer size, Virtual its virtual size, Keep nothing.
		void applyResizeMode();

		/// Where the scene lies in the back buffer, scaled to fit and centred.
		[[nodiscard]] LetterboxComposition letterboxTransform() const noexcept;

		/// Copies or resolves the scene into the back buffer, or scales it there when the sizes differ.
		void finishFrame();

		/// The single-sample texture that holds the finished scene, and its size.
		[[nodiscard]] std::pair<d3d11layer::ID3D11Texture2D*, Point> captureSource();

		/// The scaled copy's draw; until one is set, a scene of another size than the back buffer is not drawn and
		/// the back buffer keeps the letterbox colour.
		void setFullscreenDraw(FullscreenDraw draw) { m_fullscreenDraw = std::move(draw); }

		[[nodiscard]] d3d11layer::ID3D11Texture2D* sceneTexture() const noexcept { return m_sceneBuffer.texture.Get(); }

		[[nodiscard]] d3d11layer::ID3D11Texture2D* backBufferTexture() const noexcept
		{
			return m_backBuffer.texture.Get();
		}

	private:
		d3d11layer::ID3D11Device* m_device = nullptr;

		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		d3d11layer::IDXGISwapChain1* m_swapChain = nullptr;

		D3D11BindCache* m_bindings = nullptr;

		d3d11layer::UINT m_sampleCount = 4;

		ResizeMode m_resizeMode = Scene::DefaultResizeMode;

		Point m_sceneSize = Scene::DefaultSceneSize;

		mutable detail::LetterboxCompositionCache m_composition;

		D3D11RenderTargetTexture m_backBuffer;

		D3D11RenderTargetTexture m_sceneBuffer;

		D3D11RenderTargetTexture m_resolvedScene;

		ColorF m_letterboxColor = Scene::DefaultLetterBoxColor;

		ColorF m_backgroundColor = Scene::DefaultBackgroundColor;

		bool m_smoothLetterboxScaling = true;

		FullscreenDraw m_fullscreenDraw;

		void takeBackBuffer();

		[[nodiscard]] D3D11RenderTargetTexture makeRenderTexture(const Point& size, d3d11layer::UINT sampleCount) const;

		void unbindRenderTargets();

		/// The resolved scene at scene size, remade when its size differs.
		void prepareResolvedScene();
	};
}
