// velkor: internal
#pragma once
#include <atomic>
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk::d3d11layer
{
	/// The GL device; every device made shares the process's one GL context.
	class GLDevice final : public ID3D11Device, public IDXGIDevice2
	{
	public:
		explicit GLDevice(D3D_FEATURE_LEVEL level) noexcept
			: m_level{ level }
		{}

		GLDevice(const GLDevice&) = delete;
		GLDevice& operator=(const GLDevice&) = delete;

		UINT AddRef() override { return ++m_count; }

		UINT Release() override;

		HRESULT QueryInterface(REFIID riid, void** object) override;

		HRESULT CheckFeatureSupport(D3D11_FEATURE feature, void* data, UINT dataSize) override;

		HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT sampleCount, UINT* levels) override;

		HRESULT SetMaximumFrameLatency(UINT maxLatency) override;

		[[nodiscard]] UINT maximumFrameLatency() const noexcept { return m_maximumFrameLatency; }

		[[nodiscard]] D3D_FEATURE_LEVEL featureLevel() const noexcept { return m_level; }

	private:
		~GLDevice() = default;

		std::atomic<UINT> m_count{ 1 };

		D3D_FEATURE_LEVEL m_level;

		/// DXGI's default.
		UINT m_maximumFrameLatency = 3;
	};
}
