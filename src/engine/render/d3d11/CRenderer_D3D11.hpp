// velkor: internal
#pragma once
#include <memory>
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/RendererSecondStage.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	class CTexture_D3D11;
	class D3D11BackBuffer;
	class D3D11BlendState;
	class D3D11DepthStencilState;
	class D3D11Device;
	class D3D11RasterizerState;
	class D3D11SamplerState;
	class D3D11ScreenCapture;
	class D3D11SwapChain;
	class IVelkorRenderer2D;
	class IVelkorRenderer3D;

	/// The Direct3D 11 renderer: owns the device holder, the swap chain, the back buffer and scene buffer, the four
	/// state caches and the screen capture. It starts in two stages: `init` on the engine thread binds the libraries,
	/// `init2` on the start-up task makes the device and everything on it and starts the texture, shader and mesh
	/// components.
	class CRenderer_D3D11 : public IVelkorRenderer, public IRendererSecondStage
	{
	public:
		CRenderer_D3D11();

		/// Destroys the capture, the caches, the back buffer, the swap chain and the device holder, in that order.
		~CRenderer_D3D11() override;

		[[nodiscard]] uint8 rendererKind() const override { return RendererKindByte(RendererKind::Direct3D11); }

		/// Takes the 2D and 3D renderers and makes the device holder; throws EngineError.
		void init() override;

		/// The device, swap chain, back buffer, caches and capture, then the texture, shader and mesh components'
		/// init; throws EngineError.
		void init2() override;

		[[nodiscard]] StringView getName() const override { return U"D3D11"; }

		void beginFrame() override;

		void flush() override;

		bool present() override;

		void SetVSyncEnabled(bool enabled) override { m_vSyncEnabled = enabled; }

		[[nodiscard]] bool IsVSyncEnabled() const override { return m_vSyncEnabled; }

		bool requestCapture() override;

		[[nodiscard]] const Image& capturedImage() const override;

		void SetResizeMode(ResizeMode mode) override;

		[[nodiscard]] ResizeMode GetResizeMode() const override;

		void Resize(const Point& size) override;

		[[nodiscard]] Point sceneBufferSize() const override;

		/// Linear is the smooth letterbox scaling.
		void SetSceneTextureFilter(TextureFilter filter) override;

		[[nodiscard]] TextureFilter GetSceneTextureFilter() const override;

		void SetBackground(const ColorF& color) override;

		[[nodiscard]] const ColorF& GetBackground() const override;

		void SetLetterbox(const ColorF& color) override;

		[[nodiscard]] const ColorF& GetLetterBox() const override;

		[[nodiscard]] LetterboxComposition getLetterboxComposition() const override;

		void updateSceneSize() override;

		/// Null before `init2` made the device.
		[[nodiscard]] d3d11layer::ID3D11Device* getDevice() const noexcept;

		[[nodiscard]] d3d11layer::ID3D11DeviceContext* getContext() const noexcept;

		[[nodiscard]] D3D11Device* getDeviceHolder() const noexcept { return m_device.get(); }

		[[nodiscard]] D3D11SwapChain* getSwapChain() const noexcept { return m_swapChain.get(); }

		[[nodiscard]] D3D11BackBuffer* getBackBuffer() const noexcept { return m_backBuffer.get(); }

		[[nodiscard]] D3D11BlendState* getBlendState() const noexcept { return m_blendState.get(); }

		[[nodiscard]] D3D11RasterizerState* getRasterizerState() const noexcept { return m_rasterizerState.get(); }

		[[nodiscard]] D3D11DepthStencilState* getDepthStencilState() const noexcept
		{
			return m_depthStencilState.get();
		}

		[[nodiscard]] D3D11SamplerState* getSamplerState() const noexcept { return m_samplerState.get(); }

		[[nodiscard]] CTexture_D3D11* getTexture() const noexcept { return m_texture; }

	private:
		IVelkorRenderer2D* m_renderer2D = nullptr;

		IVelkorRenderer3D* m_renderer3D = nullptr;

		CTexture_D3D11* m_texture = nullptr;

		std::unique_ptr<D3D11Device> m_device;

		std::unique_ptr<D3D11SwapChain> m_swapChain;

		std::unique_ptr<D3D11BackBuffer> m_backBuffer;

		std::unique_ptr<D3D11BlendState> m_blendState;

		std::unique_ptr<D3D11RasterizerState> m_rasterizerState;

		std::unique_ptr<D3D11DepthStencilState> m_depthStencilState;

		std::unique_ptr<D3D11SamplerState> m_samplerState;

		std::unique_ptr<D3D11ScreenCapture> m_screenCapture;

		bool m_vSyncEnabled = true;
	};
}
