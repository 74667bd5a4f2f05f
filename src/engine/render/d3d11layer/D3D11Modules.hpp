// velkor: internal
#pragma once

namespace vlk::d3d11layer
{
	/// Serves "d3d11.dll" (D3D11CreateDevice) and "dxgi.dll" (CreateDXGIFactory1) from the layer, and makes
	/// "d3dcompiler_47.dll" absent, so that HLSL sources take the "not available" road on every machine. Called
	/// before anything loads those modules; calling it again is harmless.
	void RegisterModules();
}
