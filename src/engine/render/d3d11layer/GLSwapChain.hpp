// velkor: internal
#pragma once
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/FramePacer.hpp"
#include "engine/render/d3d11layer/GLResources.hpp"

struct SDL_Window;

namespace vlk::d3d11layer
{
	/// The swap chain of the window: one layer texture as its buffer, shown flipped in the window's default
	/// framebuffer at present.
	class GLSwapChain final : public RefCounted<IDXGISwapChain1>
	{
	public:
		GLSwapChain(ID3D11Device* device, SDL_Window* window, const DXGI_SWAP_CHAIN_DESC1& desc);

		/// Makes the buffer.
		[[nodiscard]] HRESULT create();

		HRESULT QueryInterface(REFIID riid, void** object) override
		{
			return AnswerInterface<IDXGISwapChain1, IUnknown>(this, riid, object);
		}

		HRESULT GetDesc1(DXGI_SWAP_CHAIN_DESC1* desc) override;

		HRESULT GetBuffer(UINT index, REFIID riid, void** surface) override;

		HRESULT ResizeBuffers(UINT count, UINT width, UINT height, DXGI_FORMAT format, UINT flags) override;

		HRESULT Present(UINT syncInterval, UINT flags) override;

		HRESULT GetContainingOutput(IDXGIOutput** output) override;

	private:
		/// The last swap chain takes the context down with it.
		~GLSwapChain() override;

		ComPtr<ID3D11Device> m_device;

		SDL_Window* m_window;

		DXGI_SWAP_CHAIN_DESC1 m_desc;

		ComPtr<ID3D11Texture2D> m_buffer;

		/// The swap interval last set; -1 before the first present.
		int m_swapInterval = -1;

		/// Whether the swap itself waits for the display; where it does not, present paces itself.
		bool m_swapWaits = false;

		double m_refreshRate = 0.0;

		FramePacer m_pacer;

		void readRefreshRate();
	};
}
