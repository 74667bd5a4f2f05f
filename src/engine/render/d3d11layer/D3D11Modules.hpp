// velkor: internal
#pragma once

namespace vlk::d3d11layer
{
	/// Serves "d3d11.dll" (D3D11CreateDevice) and "dxgi.dll" (CreateDXGIFactory1) from the layer, and makes
	/// "d3dcompiler_47.dll" absent until the compiler layer serves it (d3d11compiler::RegisterCompilerModule), so
	/// that no search ever finds another. Called before anything loads those modules; calling it again is harmless.
	void RegisterModules();
}
