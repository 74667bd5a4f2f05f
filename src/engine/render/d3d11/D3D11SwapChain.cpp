// The swap chain's device work: three buffers, flip-model where the system offers IDXGIFactory5, tearing where DXGI
// allows it. A present that finds the window occluded sleeps most of a refresh period, so that the frame loop does not
// spin while nothing is shown, and the refresh rate is read again whenever the window's bounds change, as the window
// may then lie on another display.
#include "engine/render/d3d11/D3D11SwapChain.hpp"
#include <SDL2/SDL_video.h>
#include <chrono>
#include <cmath>
#include <thread>
#include "engine/core/Error.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"
#include "engine/render/d3d11/D3D11Diagnostics.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/IVelkorWindow.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	namespace
	{
		[[nodiscard]] Rect WindowBounds()
		{
			const IVelkorWindow* window = detail::EngineComponent<IVelkorWindow>();
			return (window ? window->getState().bounds : Rect{ 0, 0, 0, 0 });
		}

		/// SDL's rate of the display of that name; 0 when none has it or it says nothing.
		[[nodiscard]] double DisplayRate(const String& name)
		{
			if (const auto& hook = detail::BackendDiagnostics().displayRate)
			{
				return hook(name);
			}
			const std::string wanted = TextCodec::EncodeUTF8(name);
			for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
			{
				const char* displayName = SDL_GetDisplayName(i);
				SDL_DisplayMode mode{};
				if (displayName && (wanted == displayName) && (SDL_GetCurrentDisplayMode(i, &mode) == 0))
				{
					return mode.refresh_rate;
				}
			}
			return 0.0;
		}

		/// The composition's rate: on this platform the rate of the first display.
		[[nodiscard]] double DesktopRate()
		{
			SDL_DisplayMode mode{};
			return (SDL_GetCurrentDisplayMode(0, &mode) == 0) ? mode.refresh_rate : 0.0;
		}

		void Sleep(const int32 milliseconds)
		{
			if (const auto& hook = detail::BackendDiagnostics().sleep)
			{
				hook(milliseconds);
				return;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds{ milliseconds });
		}
	}

	D3D11SwapChain::D3D11SwapChain(const D3D11Device& device, const HWND window, const Point& frameBufferSize)
		: m_window{ window },
		  m_device{ device.getDevice() },
		  m_context{ device.getContext() }
	{
		if (IDXGIFactory5* factory5 = device.getFactory5())
		{
			BOOL allowTearing = FALSE;
			m_tearingSupported = SUCCEEDED(factory5->CheckFeatureSupport(
									 DXGI_FEATURE_PRESENT_ALLOW_TEARING, &allowTearing, sizeof(allowTearing))) &&
				(allowTearing == TRUE);
		}
		m_desc.Width = static_cast<UINT>(frameBufferSize.x);
		m_desc.Height = static_cast<UINT>(frameBufferSize.y);
		m_desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		m_desc.Stereo = FALSE;
		m_desc.SampleDesc = DXGI_SAMPLE_DESC{ 1, 0 };
		m_desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
		m_desc.BufferCount = 3;
		m_desc.Scaling = 0;
		m_desc.SwapEffect = (device.getFactory5() ? DXGI_SWAP_EFFECT_FLIP_DISCARD : DXGI_SWAP_EFFECT_DISCARD);
		m_desc.AlphaMode = 3;
		m_desc.Flags = (m_tearingSupported ? DXGI_SWAP_CHAIN_FLAG_ALLOW_TEARING : 0u);
		if (FAILED(device.getFactory()->CreateSwapChainForHwnd(
				m_device, m_window, &m_desc, nullptr, nullptr, m_swapChain.GetAddressOf())))
		{
			throw EngineError{ U"IDXGIFactory2::CreateSwapChainForHwnd() failed" };
		}
		if (FAILED(device.getFactory()->MakeWindowAssociation(m_window, 3)))
		{
			throw EngineError{ U"IDXGIFactory2::MakeWindowAssociation() failed" };
		}
		const ComPtr<ID3D11Device> deviceReference = device.getDeviceReference();
		ComPtr<IDXGIDevice2> dxgiDevice;
		if (SUCCEEDED(deviceReference.As(&dxgiDevice)))
		{
			(void)dxgiDevice->SetMaximumFrameLatency(2);
		}
		readRefreshRate();
		m_windowBounds = WindowBounds();
	}

	D3D11SwapChain::~D3D11SwapChain() = default;

	void D3D11SwapChain::readRefreshRate()
	{
		ComPtr<IDXGIOutput> output;
		if (FAILED(m_swapChain->GetContainingOutput(output.GetAddressOf())))
		{
			return;
		}
		DXGI_OUTPUT_DESC desc;
		double rate = 0.0;
		if (SUCCEEDED(output->GetDesc(&desc)))
		{
			size_t length = 0;
			while ((length < std::size(desc.DeviceName)) && (desc.DeviceName[length] != 0))
			{
				++length;
			}
			rate = DisplayRate(TextCodec::FromUTF16(std::u16string_view{ desc.DeviceName, length }));
		}
		else
		{
			rate = DesktopRate();
		}
		// A query that reports nothing (0, negative or not a number) keeps the rate the sleep divides by.
		if (!std::isfinite(rate) || (rate <= 0.0))
		{
			return;
		}
		if (rate != m_refreshRate)
		{
			m_refreshRate = rate;
			WriteEngineLog(LogSeverity::Info, U"Display refresh rate: {:.1f} Hz", m_refreshRate);
		}
	}

	bool D3D11SwapChain::present(const bool vsync)
	{
		if (const Rect bounds = WindowBounds(); bounds != m_windowBounds)
		{
			readRefreshRate();
			m_windowBounds = bounds;
		}
		const HRESULT result = vsync ? m_swapChain->Present(1, 0)
									 : m_swapChain->Present(0, (m_tearingSupported ? DXGI_PRESENT_ALLOW_TEARING : 0u));
		if (result == DXGI_STATUS_OCCLUDED)
		{
			skipPresent();
			return true;
		}
		if (result == DXGI_ERROR_DEVICE_RESET)
		{
			WriteEngineLog(LogSeverity::Fail,
				vsync ? U"❌ IDXGISwapChain1::Present() failed (DXGI_ERROR_DEVICE_RESET)"
					  : U"❌ IDXGISwapChain::Present() failed (DXGI_ERROR_DEVICE_RESET)");
			return false;
		}
		if (result == DXGI_ERROR_DEVICE_REMOVED)
		{
			WriteEngineLog(LogSeverity::Fail,
				vsync ? U"❌ IDXGISwapChain1::Present() failed (DXGI_ERROR_DEVICE_REMOVED)"
					  : U"❌ IDXGISwapChain::Present() failed (DXGI_ERROR_DEVICE_REMOVED)");
			return false;
		}
		return true;
	}

	void D3D11SwapChain::skipPresent()
	{
		Sleep(static_cast<int32>(1000.0 / m_refreshRate * 0.9));
	}
}
