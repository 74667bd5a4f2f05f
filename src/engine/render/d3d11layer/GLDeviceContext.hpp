// velkor: internal
#pragma once
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk::d3d11layer
{
	/// The immediate context; it keeps its device alive.
	class GLDeviceContext final : public RefCounted<ID3D11DeviceContext>
	{
	public:
		explicit GLDeviceContext(ID3D11Device* device)
			: m_device{ device }
		{}

		HRESULT QueryInterface(REFIID riid, void** object) override;

	private:
		ComPtr<ID3D11Device> m_device;
	};
}
