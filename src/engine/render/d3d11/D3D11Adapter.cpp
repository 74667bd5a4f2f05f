// The adapter helpers: vendor and feature-level names, an adapter's log line, and the adapter cache, the file
// "gpu/adapter.cache" in the engine's cache folder (none without a home folder). The cache keeps a stored format: one
// record of 36 little-endian bytes, whose layout must not change.
#include "engine/render/d3d11/D3D11Adapter.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/BinaryWriter.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	namespace
	{
		// Writes the lowest byte first whatever the machine's own byte order: 0x10DE becomes DE 10
		// 00 00.
		void Put32(uint8* out, const uint32 value) noexcept
		{
			for (int i = 0; i < 4; ++i)
			{
				out[i] = static_cast<uint8>(value >> (8 * i));
			}
		}

		[[nodiscard]] uint32 Get32(const uint8* in) noexcept
		{
			// Each byte is widened to `uint32` before its shift; as a promoted `int`, a top byte
			// of 0x80 or more would be shifted into the sign bit.
			return uint32{ in[0] } | (uint32{ in[1] } << 8) | (uint32{ in[2] } << 16) | (uint32{ in[3] } << 24);
		}
	}

	std::array<uint8, CachedAdapterInfo::Size> CachedAdapterInfo::toBytes() const noexcept
	{
		// Starting from zeros gives the two unused bytes at 34 and 35 a fixed value. The offsets
		// are the stored layout: LUID at 0 to 7, the four ids at 8 to 23, the levels at 24 to 31,
		// the flags at 32 and 33. `FromBytes` must use the same ones.
		std::array<uint8, Size> bytes{};
		Put32(&bytes[0], luid.LowPart);
		Put32(&bytes[4], static_cast<uint32>(luid.HighPart));
		Put32(&bytes[8], vendorId);
		Put32(&bytes[12], deviceId);
		Put32(&bytes[16], subSysId);
		Put32(&bytes[20], revision);
		Put32(&bytes[24], static_cast<uint32>(maxLevel));
		Put32(&bytes[28], static_cast<uint32>(selectedLevel));
		bytes[32] = (supportsD3D11_1 ? 1 : 0);
		bytes[33] = (computeShadersOn4x ? 1 : 0);
		return bytes;
	}

	CachedAdapterInfo CachedAdapterInfo::FromBytes(const std::array<uint8, Size>& bytes) noexcept
	{
		CachedAdapterInfo info;
		info.luid.LowPart = Get32(&bytes[0]);
		// The signed fields were stored as their unsigned bit pattern, and the cast back restores
		// negative values.
		info.luid.HighPart = static_cast<int32>(Get32(&bytes[4]));
		info.vendorId = Get32(&bytes[8]);
		info.deviceId = Get32(&bytes[12]);
		info.subSysId = Get32(&bytes[16]);
		info.revision = Get32(&bytes[20]);
		info.maxLevel = static_cast<int32>(Get32(&bytes[24]));
		info.selectedLevel = static_cast<int32>(Get32(&bytes[28]));
		info.supportsD3D11_1 = (bytes[32] != 0);
		info.computeShadersOn4x = (bytes[33] != 0);
		return info;
	}

	bool CachedAdapterInfo::matches(const DXGI_ADAPTER_DESC& desc) const noexcept
	{
		// Levels and flags are left out, since the DXGI description does not carry them. Windows
		// keeps a LUID only until it restarts, so a record from before a restart can fail to match
		// on the same card.
		return (desc.AdapterLuid.LowPart == luid.LowPart) && (desc.AdapterLuid.HighPart == luid.HighPart) &&
			(desc.VendorId == vendorId) && (desc.DeviceId == deviceId) && (desc.SubSysId == subSysId) &&
			(desc.Revision == revision);
	}

	namespace detail
	{
		AdapterVendor AdapterVendorOf(const uint32 vendorId) noexcept
		{
			// These are the vendors' registered PCI ids; 0x1414 is also what Microsoft's software
			// adapter reports.
			switch (vendorId)
			{
			case 0x10DE:
				return AdapterVendor::NVIDIA;
			case 0x1002:
				return AdapterVendor::AMD;
			case 0x8086:
				return AdapterVendor::Intel;
			case 0x1414:
				return AdapterVendor::Microsoft;
			default:
				return AdapterVendor::OtherVendor;
			}
		}

		StringView FeatureLevelName(const int32 level) noexcept
		{
			// The top hex digit is the major version and the next one the minor: 0xB100 is 11_1.
			switch (level)
			{
			case 0x9100:
				return U"D3D_FEATURE_LEVEL_9_1";
			case 0x9200:
				return U"D3D_FEATURE_LEVEL_9_2";
			case 0x9300:
				return U"D3D_FEATURE_LEVEL_9_3";
			case 0xA000:
				return U"D3D_FEATURE_LEVEL_10_0";
			case 0xA100:
				return U"D3D_FEATURE_LEVEL_10_1";
			case 0xB000:
				return U"D3D_FEATURE_LEVEL_11_0";
			case 0xB100:
				return U"D3D_FEATURE_LEVEL_11_1";
			case 0xC000:
				return U"D3D_FEATURE_LEVEL_12_0";
			case 0xC100:
				return U"D3D_FEATURE_LEVEL_12_1";
			default:
				return U"Unknown";
			}
		}

		String AdapterName(const DXGI_ADAPTER_DESC& desc)
		{
			size_t length = 0;
			// The bound is tested before the character is read, so a description that fills the
			// whole array without a terminator stays inside it.
			while ((length < std::size(desc.Description)) && (desc.Description[length] != 0))
			{
				++length;
			}
			return TextCodec::FromUTF16(std::u16string_view{ desc.Description, length });
		}

		String AdapterDescriptionLine(const D3D11Adapter& adapter)
		{
			return Fmt(U"{} (Dedicated GPU memory: {}, System: {}, Shared: {})", adapter.name,
				FormatBytes(static_cast<int64>(adapter.desc.DedicatedVideoMemory)),
				FormatBytes(static_cast<int64>(adapter.desc.DedicatedSystemMemory)),
				FormatBytes(static_cast<int64>(adapter.desc.SharedSystemMemory)));
		}

		String AdapterCachePath()
		{
			const String folder = EngineCacheFolder();
			// No home folder: nothing is read or written, and never a path relative to the working folder.
			if (folder.isEmpty())
			{
				return String{};
			}
			// Joined without a separator, so the folder text has to end in one.
			return String{ folder } + U"gpu/adapter.cache";
		}

		std::optional<CachedAdapterInfo> ReadAdapterCache()
		{
			const String path = AdapterCachePath();
			// No file yet is the common case on the software road, not a failure to report.
			if (path.isEmpty() || !FileSystem::IsFile(path))
			{
				return std::nullopt;
			}
			BinaryReader reader{ path };
			std::array<uint8, CachedAdapterInfo::Size> bytes{};
			constexpr auto Size = static_cast<int64>(CachedAdapterInfo::Size);
			// A file shorter than the record counts as no cache, so a half-written one is never
			// decoded.
			if (!reader.isOpen() || (reader.read(bytes.data(), Size) != Size))
			{
				return std::nullopt;
			}
			return CachedAdapterInfo::FromBytes(bytes);
		}

		void WriteAdapterCache(const D3D11Adapter& adapter)
		{
			const String path = AdapterCachePath();
			if (path.isEmpty())
			{
				return;
			}
			// The identity comes from the DXGI description, for `matches` to compare later; the
			// levels and flags come from the probe's results.
			CachedAdapterInfo info;
			info.luid = adapter.desc.AdapterLuid;
			info.vendorId = adapter.desc.VendorId;
			info.deviceId = adapter.desc.DeviceId;
			info.subSysId = adapter.desc.SubSysId;
			info.revision = adapter.desc.Revision;
			info.maxLevel = adapter.maxLevel;
			info.selectedLevel = adapter.selectedLevel;
			info.supportsD3D11_1 = adapter.supportsD3D11_1;
			info.computeShadersOn4x = adapter.computeShadersOn4x;
			const std::array<uint8, CachedAdapterInfo::Size> bytes = info.toBytes();
			// Truncation drops the old record before the new one is written. If the write then
			// falls short, `ReadAdapterCache` finds fewer than 36 bytes and reports no record.
			BinaryWriter writer{ path, OpenMode::Trunc };
			if (writer.isOpen())
			{
				(void)writer.write(bytes.data(), static_cast<int64>(bytes.size()));
				(void)writer.close();
			}
		}
	}
}
