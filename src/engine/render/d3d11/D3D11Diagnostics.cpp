/*
 * Keeps one process-wide set of diagnostic controls, built on first use and reset by assignment.
 */
#include "engine/render/d3d11/D3D11Diagnostics.hpp"

namespace vlk::detail
{
	D3D11Diagnostics& BackendDiagnostics() noexcept
	{
		static D3D11Diagnostics diagnostics;
		return diagnostics;
	}

	void ResetBackendDiagnostics()
	{
		BackendDiagnostics() = D3D11Diagnostics{};
	}
}
