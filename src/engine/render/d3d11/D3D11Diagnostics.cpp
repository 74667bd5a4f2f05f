#include "engine/render/d3d11/D3D11Diagnostics.hpp"

namespace vlk::detail
{
	D3D11TestHooks& D3D11Hooks() noexcept
	{
		static D3D11TestHooks hooks;
		return hooks;
	}

	void ResetD3D11TestHooks()
	{
		D3D11Hooks() = D3D11TestHooks{};
	}
}
