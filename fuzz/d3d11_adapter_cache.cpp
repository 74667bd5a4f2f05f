// replay-area: d3d11
// The adapter cache record of the Direct3D 11 back end, as the device holder reads "gpu/adapter.cache": the first 36
// bytes of a file, taken as they stand. A record written back keeps every byte but the flags, which read as 0 or 1.
#include <array>
#include <cstring>
#include "FuzzTarget.hpp"
#include "engine/render/d3d11/D3D11Adapter.hpp"

VELKOR_FUZZ_TARGET(d3d11_adapter_cache)
{
	using vlk::CachedAdapterInfo;
	if (size < CachedAdapterInfo::Size)
	{
		return;
	}
	std::array<vlk::uint8, CachedAdapterInfo::Size> bytes{};
	std::memcpy(bytes.data(), data, bytes.size());
	const CachedAdapterInfo info = CachedAdapterInfo::FromBytes(bytes);
	const std::array<vlk::uint8, CachedAdapterInfo::Size> written = info.toBytes();
	VELKOR_FUZZ_CHECK(std::memcmp(written.data(), bytes.data(), 32) == 0);
	VELKOR_FUZZ_CHECK(written[32] == (bytes[32] != 0 ? 1 : 0));
	VELKOR_FUZZ_CHECK(written[33] == (bytes[33] != 0 ? 1 : 0));
	VELKOR_FUZZ_CHECK((written[34] == 0) && (written[35] == 0));
	vlk::d3d11layer::DXGI_ADAPTER_DESC desc;
	desc.AdapterLuid = info.luid;
	desc.VendorId = info.vendorId;
	desc.DeviceId = info.deviceId;
	desc.SubSysId = info.subSysId;
	desc.Revision = info.revision;
	VELKOR_FUZZ_CHECK(info.matches(desc));
}
