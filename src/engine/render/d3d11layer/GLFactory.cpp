/*
 * Hands out the layer's DXGI objects over GL and SDL. CreateDXGIFactory1 makes the factory, which
 * then lists adapters, answers the tearing query and builds swap chains on SDL windows.
 * LayerDiagnostics can refuse IDXGIFactory5, replace the adapter list or fail swap chain creation.
 * Methods that return an object null the caller's pointer before doing the work, so a later
 * failure leaves it null.
 */
#include "engine/render/d3d11layer/GLFactory.hpp"
#include <string>
#include <SDL2/SDL_video.h>
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"
#include "engine/render/d3d11layer/GLAdapter.hpp"
#include "engine/render/d3d11layer/GLSwapChain.hpp"
#include "engine/render/d3d11layer/LayerContext.hpp"
#include "engine/render/d3d11layer/LayerThreads.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"

namespace vlk::d3d11layer
{
	HRESULT GLFactory::QueryInterface(REFIID riid, void** object)
	{
		if (!object)
		{
			return E_INVALIDARG;
		}
		*object = nullptr;
		// Interface ids are matched by address, not by value: a copy of a GUID with the same bytes
		// gets E_NOINTERFACE.
		if (&riid == &IID_IUnknown || &riid == &IID_IDXGIFactory1 || &riid == &IID_IDXGIFactory2)
		{
			*object = static_cast<IDXGIFactory2*>(this);
		}
		else if (&riid == &IID_IDXGIFactory5 && !Diagnostics().refuseFactory5)
		{
			*object = static_cast<IDXGIFactory5*>(this);
		}
		else
		{
			return E_NOINTERFACE;
		}
		AddRef();
		return S_OK;
	}

	// Callers count up from 0 until DXGI_ERROR_NOT_FOUND: a table of two adapters answers 0 and 1
	// and ends at 2, an empty one ends at 0.
	HRESULT GLFactory::EnumAdapters(const UINT index, IDXGIAdapter** adapter)
	{
		if (Tracing())
		{
			TraceCall("EnumAdapters " + std::to_string(index));
		}
		if (!adapter)
		{
			return E_INVALIDARG;
		}
		*adapter = nullptr;
		const LayerDiagnostics& diagnostics = Diagnostics();
		if (diagnostics.useAdapterTable)
		{
			if (index >= diagnostics.adapters.size())
			{
				return DXGI_ERROR_NOT_FOUND;
			}
			*adapter = new GLAdapter{ diagnostics.adapters[index] };
			return S_OK;
		}
		if (index != 0)
		{
			return DXGI_ERROR_NOT_FOUND;
		}
		*adapter = new GLAdapter{};
		return S_OK;
	}

	HRESULT GLFactory::CreateSwapChainForHwnd(IUnknown* device, HWND window, const DXGI_SWAP_CHAIN_DESC1* desc,
		const void* fullscreenDesc, IDXGIOutput* restrictToOutput, IDXGISwapChain1** swapChain)
	{
		if (Tracing())
		{
			TraceCall(desc ? "CreateSwapChainForHwnd " + std::to_string(desc->Width) + "x" +
						std::to_string(desc->Height) + " " + std::to_string(desc->BufferCount)
						   : "CreateSwapChainForHwnd");
		}
		if (!swapChain)
		{
			return E_INVALIDARG;
		}
		*swapChain = nullptr;
		ComPtr<ID3D11Device> d3dDevice;
		// Order matters: `desc` is tested for null before its fields are read. Only two or three
		// buffers pass.
		if (!device || FAILED(device->QueryInterface(IID_ID3D11Device, reinterpret_cast<void**>(d3dDevice.GetAddressOf())))
			|| !desc || fullscreenDesc || restrictToOutput || desc->BufferCount < 2 || desc->BufferCount > 3
			|| desc->Format != DXGI_FORMAT_R8G8B8A8_UNORM || desc->SampleDesc.Count != 1)
		{
			return E_INVALIDARG;
		}
		if (Diagnostics().failSwapChain)
		{
			return DXGI_ERROR_UNSUPPORTED;
		}
		auto* sdlWindow = static_cast<SDL_Window*>(window);
		// The HWND carries an SDL_Window pointer, and the window must have been created with
		// SDL_WINDOW_OPENGL for a GL context to be made on it.
		if (!sdlWindow || !(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL))
		{
			return E_INVALIDARG;
		}
		if (const HRESULT made = LayerContext::Get().create(sdlWindow); FAILED(made))
		{
			return made;
		}
		auto* created = new GLSwapChain{ d3dDevice.Get(), sdlWindow, *desc };
		if (const HRESULT made = created->create(); FAILED(made))
		{
			// Drops the only reference; `*swapChain` is still null.
			created->Release();
			return made;
		}
		*swapChain = created;
		return S_OK;
	}

	HRESULT GLFactory::MakeWindowAssociation(HWND, const UINT flags)
	{
		if (Tracing())
		{
			TraceCall("MakeWindowAssociation " + std::to_string(flags));
		}
		return S_OK;
	}

	HRESULT GLFactory::CheckFeatureSupport(const DXGI_FEATURE feature, void* data, const UINT dataSize)
	{
		if (feature != DXGI_FEATURE_PRESENT_ALLOW_TEARING || !data || dataSize != sizeof(BOOL))
		{
			return E_INVALIDARG;
		}
		*static_cast<BOOL*>(data) = TRUE;
		return S_OK;
	}

	HRESULT CreateDXGIFactory1(REFIID riid, void** factory)
	{
		if (!factory)
		{
			return E_INVALIDARG;
		}
		*factory = nullptr;
		SetHomeThread();
		GLFactory* created = new GLFactory{};
		const HRESULT result = created->QueryInterface(riid, factory);
		// Drops the creation reference: on success the count goes 1, 2, 1 and the caller owns the
		// last; on an unknown id it reaches 0 and the factory is destroyed.
		created->Release();
		return result;
	}
}
