// velkor: internal
#pragma once
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	class D3D11Device;

	/// The swap chain of the engine window: shows each finished frame, and keeps the display's refresh rate, which
	/// sets how long a present sleeps while the window is occluded.
	class D3D11SwapChain
	{
	public:
		/// Makes the swap chain on the window; throws EngineError.
		D3D11SwapChain(const D3D11Device& device, d3d11layer::HWND window, const Point& frameBufferSize);

		D3D11SwapChain(const D3D11SwapChain&) = delete;
		D3D11SwapChain& operator=(const D3D11SwapChain&) = delete;

		~D3D11SwapChain();

		[[nodiscard]] d3d11layer::IDXGISwapChain1* getSwapChain() const noexcept { return m_swapChain.Get(); }

		/// Presents with sync interval 1, or 0 (tearing allowed where supported); false only for a lost device.
		bool present(bool vsync);

		/// A frame that shows nothing (the window is going) still takes most of a refresh period, as an occluded
		/// window's does, so that the frame loop does not spin until it ends.
		void skipPresent();

		/// Hz: 60 until a query reports a rate.
		[[nodiscard]] double refreshRate() const noexcept { return m_refreshRate; }

		[[nodiscard]] bool tearingSupported() const noexcept { return m_tearingSupported; }

		/// The description the swap chain was made with.
		[[nodiscard]] const d3d11layer::DXGI_SWAP_CHAIN_DESC1& description() const noexcept { return m_desc; }

	private:
		d3d11layer::HWND m_window = nullptr;

		d3d11layer::ID3D11Device* m_device = nullptr;

		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		bool m_tearingSupported = false;

		d3d11layer::DXGI_SWAP_CHAIN_DESC1 m_desc;

		d3d11layer::ComPtr<d3d11layer::IDXGISwapChain1> m_swapChain;

		double m_refreshRate = 60.0;

		/// The window bounds when the rate was last taken.
		Rect m_windowBounds{ 0, 0, 0, 0 };

		/// Takes the rate of the display that holds the window; a query that reports nothing keeps the stored rate.
		void readRefreshRate();
	};
}
