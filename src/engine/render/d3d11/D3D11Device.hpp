// velkor: internal
#pragma once
#include <optional>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/render/d3d11/D3D11Adapter.hpp"
#include "engine/render/d3d11/D3D11BindCache.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	namespace EngineOption
	{
		/// How the Direct3D 11 back end picks its device.
		enum class AdapterChoice : uint8
		{
			/// The listed adapter with the most dedicated video memory; the adapter cache is read and written.
			MostVideoMemory = 0,
			/// The first Intel adapter, else the last listed one.
			IntelFirst = 1,
			/// Straight to WARP.
			WARP = 2,
			/// Straight to the reference rasteriser (and every value above).
			Reference = 3,
		};
	}

	namespace detail
	{
		/// The engine is built with the most-memory policy.
		inline constexpr uint8 BuildAdapterChoice = static_cast<uint8>(EngineOption::AdapterChoice::MostVideoMemory);

		using D3D11CreateDeviceFunction = d3d11layer::HRESULT (*)(d3d11layer::IDXGIAdapter*,
			d3d11layer::D3D_DRIVER_TYPE, d3d11layer::HMODULE, d3d11layer::UINT, const d3d11layer::D3D_FEATURE_LEVEL*,
			d3d11layer::UINT, d3d11layer::UINT, d3d11layer::ID3D11Device**, d3d11layer::D3D_FEATURE_LEVEL*,
			d3d11layer::ID3D11DeviceContext**);

		/// A device that `CreateDevice` made.
		struct CreatedD3D11Device
		{
			/// The index into the adapter list when the hardware road gave the device; none for WARP and reference.
			std::optional<size_t> adapterIndex;

			int32 driverType = 0;

			int32 featureLevel = 0x9100;

			bool d3d11_1 = false;

			d3d11layer::ComPtr<d3d11layer::ID3D11Device> device;

			d3d11layer::ComPtr<d3d11layer::ID3D11DeviceContext> context;
		};

		/// The probe of a hardware adapter: its levels and compute answer; false (with a fail line) when it makes
		/// no device or none of `minimumLevel` or better.
		[[nodiscard]] bool GetHardwareDevice(
			D3D11CreateDeviceFunction createDevice, D3D11Adapter& adapter, int32 minimumLevel);

		/// Picks by `choice` and makes the device: the listed hardware adapter, else WARP, else the reference
		/// rasteriser; none when every road fails.
		[[nodiscard]] std::optional<CreatedD3D11Device> CreateDevice(D3D11CreateDeviceFunction createDevice,
			const Array<D3D11Adapter>& adapters, uint8 choice, d3d11layer::UINT flags);
	}

	/// The Direct3D 11 device holder: binds "d3d11.dll" and "dxgi.dll", makes the DXGI factories, lists the usable
	/// adapters, picks one and makes the device and its immediate context. Every other part of the back end reaches
	/// the device through it.
	class D3D11Device
	{
	public:
		/// Binds the libraries and makes the factories; throws EngineError.
		D3D11Device();

		D3D11Device(const D3D11Device&) = delete;
		D3D11Device& operator=(const D3D11Device&) = delete;

		/// Releases the context, the device, the adapters and both factories, in that order.
		~D3D11Device();

		/// Lists the adapters (through the adapter cache for the most-memory policy), picks one and makes the
		/// device; throws EngineError "detail::CreateDevice() failed" when no road gives one.
		void createDevice(uint8 choice = detail::BuildAdapterChoice);

		[[nodiscard]] d3d11layer::ID3D11Device* getDevice() const noexcept { return m_device.Get(); }

		/// The device with an added reference.
		[[nodiscard]] d3d11layer::ComPtr<d3d11layer::ID3D11Device> getDeviceReference() const { return m_device; }

		[[nodiscard]] d3d11layer::ID3D11DeviceContext* getContext() const noexcept { return m_context.Get(); }

		/// What the context holds bound; every bind the cache covers goes through it.
		[[nodiscard]] D3D11BindCache& bindings() const noexcept { return m_bindings; }

		[[nodiscard]] d3d11layer::IDXGIFactory2* getFactory() const noexcept { return m_factory.Get(); }

		/// Null when the system offers no IDXGIFactory5.
		[[nodiscard]] d3d11layer::IDXGIFactory5* getFactory5() const noexcept { return m_factory5.Get(); }

		[[nodiscard]] const Array<D3D11Adapter>& adapters() const noexcept { return m_adapters; }

		[[nodiscard]] std::optional<size_t> adapterIndex() const noexcept { return m_adapterIndex; }

		[[nodiscard]] int32 driverType() const noexcept { return m_driverType; }

		[[nodiscard]] int32 featureLevel() const noexcept { return m_featureLevel; }

		[[nodiscard]] bool isD3D11_1() const noexcept { return m_d3d11_1; }

	private:
		detail::D3D11CreateDeviceFunction m_createDevice = nullptr;

		d3d11layer::ComPtr<d3d11layer::IDXGIFactory2> m_factory;

		d3d11layer::ComPtr<d3d11layer::IDXGIFactory5> m_factory5;

		Array<D3D11Adapter> m_adapters;

		std::optional<size_t> m_adapterIndex;

		int32 m_driverType = 0;

		int32 m_featureLevel = 0x9100;

		bool m_d3d11_1 = false;

		d3d11layer::ComPtr<d3d11layer::ID3D11Device> m_device;

		d3d11layer::ComPtr<d3d11layer::ID3D11DeviceContext> m_context;

		mutable D3D11BindCache m_bindings;

		/// Lists the adapters as they come; with a record, until the recorded one, taken from the record.
		void listAdapters(const CachedAdapterInfo* record);
	};
}
