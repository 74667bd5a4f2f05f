// velkor: internal
#pragma once
#include <array>
#include <optional>
#include "engine/core/Types.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/DXGI.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// The graphics vendor of an adapter, from its PCI vendor id.
	enum class AdapterVendor : int32
	{
		NVIDIA = 0,
		AMD = 1,
		Intel = 2,
		Microsoft = 3,
		OtherVendor = 4,
	};

	/// One usable adapter of the device holder's list.
	struct D3D11Adapter
	{
		d3d11layer::ComPtr<d3d11layer::IDXGIAdapter> adapter;

		/// The adapter's DXGI enumeration index (skipped adapters count too).
		uint32 index = 0;

		String name;

		d3d11layer::DXGI_ADAPTER_DESC desc;

		AdapterVendor vendor = AdapterVendor::OtherVendor;

		/// The highest feature level the probe obtained.
		int32 maxLevel = 0x9100;

		/// The level the device is created with.
		int32 selectedLevel = 0x9100;

		bool supportsD3D11_1 = false;

		bool computeShadersOn4x = false;
	};

	/// The 36 bytes of "gpu/adapter.cache": the adapter that last gave a hardware device.
	struct CachedAdapterInfo
	{
		d3d11layer::LUID luid;

		uint32 vendorId = 0;

		uint32 deviceId = 0;

		uint32 subSysId = 0;

		uint32 revision = 0;

		int32 maxLevel = 0;

		int32 selectedLevel = 0;

		bool supportsD3D11_1 = false;

		bool computeShadersOn4x = false;

		static constexpr size_t Size = 36;

		/// The record as stored, little-endian, the last two bytes zero.
		[[nodiscard]] std::array<uint8, Size> toBytes() const noexcept;

		/// The record of 36 bytes; a flag byte other than 0 reads as true, the levels are taken as they stand.
		[[nodiscard]] static CachedAdapterInfo FromBytes(const std::array<uint8, Size>& bytes) noexcept;

		/// Whether `desc` is the recorded adapter: LUID, vendor, device, subsystem and revision.
		[[nodiscard]] bool matches(const d3d11layer::DXGI_ADAPTER_DESC& desc) const noexcept;
	};

	namespace detail
	{
		[[nodiscard]] AdapterVendor AdapterVendorOf(uint32 vendorId) noexcept;

		/// "D3D_FEATURE_LEVEL_11_0" and the other levels' names; "Unknown" for anything else.
		[[nodiscard]] StringView FeatureLevelName(int32 level) noexcept;

		/// The description text converted from UTF-16, up to its terminator.
		[[nodiscard]] String AdapterName(const d3d11layer::DXGI_ADAPTER_DESC& desc);

		/// "<name> (Dedicated GPU memory: …, System: …, Shared: …)".
		[[nodiscard]] String AdapterDescriptionLine(const D3D11Adapter& adapter);

		/// The cache file's path; "" without an engine cache folder.
		[[nodiscard]] String AdapterCachePath();

		/// The record of the cache file; none when 36 bytes cannot be read. Bytes past 36 are not read.
		[[nodiscard]] std::optional<CachedAdapterInfo> ReadAdapterCache();

		/// Writes the record of `adapter` (making the "gpu" folder); a failure is ignored.
		void WriteAdapterCache(const D3D11Adapter& adapter);
	}
}
