/*
 * Registers the layer's device and factory creation functions under the system module names, so
 * that a lookup by name reaches them, and then has the compiler module registered.
 */
#include "engine/render/d3d11layer/D3D11Modules.hpp"
#include "engine/core/DLL.hpp"
#include "engine/render/d3d11compiler/D3DCompiler.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// The cast drops the signature: whoever looks the name up must cast back to the exact
		// function type.
		const DLL::BuiltinExport D3D11Exports[] = {
			{ "D3D11CreateDevice", reinterpret_cast<void*>(&D3D11CreateDevice) },
		};

		const DLL::BuiltinExport DXGIExports[] = {
			{ "CreateDXGIFactory1", reinterpret_cast<void*>(&CreateDXGIFactory1) },
		};
	}

	void RegisterModules()
	{
		DLL::RegisterBuiltinModule(U"d3d11.dll", D3D11Exports, std::size(D3D11Exports));
		DLL::RegisterBuiltinModule(U"dxgi.dll", DXGIExports, std::size(DXGIExports));
		// Absent until the first compile request opens the compiler's library.
		d3d11compiler::RegisterCompilerModule(false);
	}
}
