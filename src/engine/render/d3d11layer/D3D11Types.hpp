// velkor: internal
#pragma once
#include <cstddef>
#include <cstdint>

// The Direct3D 11 and DXGI names, constants, results and structures that the Direct3D 11 back end uses, with the
// numbers that back end relies on. Results without a known number take a negative value of the layer's own.
namespace vlk::d3d11layer
{
	using HRESULT = std::int32_t;
	using UINT = std::uint32_t;
	using INT = std::int32_t;
	using BOOL = std::int32_t;
	using SIZE_T = std::size_t;
	using HMODULE = void*;
	/// The window: an SDL_Window*.
	using HWND = void*;

	inline constexpr BOOL FALSE = 0;
	inline constexpr BOOL TRUE = 1;

	[[nodiscard]] constexpr bool SUCCEEDED(const HRESULT result) noexcept { return (result >= 0); }

	[[nodiscard]] constexpr bool FAILED(const HRESULT result) noexcept { return (result < 0); }

	[[nodiscard]] constexpr HRESULT MakeResult(const std::uint32_t bits) noexcept
	{
		return static_cast<HRESULT>(bits);
	}

	inline constexpr HRESULT S_OK = 0;
	inline constexpr HRESULT DXGI_STATUS_OCCLUDED = MakeResult(0x087A0001u);
	inline constexpr HRESULT DXGI_ERROR_DEVICE_REMOVED = MakeResult(0x887A0005u);
	inline constexpr HRESULT DXGI_ERROR_DEVICE_RESET = MakeResult(0x887A0007u);
	inline constexpr HRESULT E_INVALIDARG = MakeResult(0xCE110001u);
	inline constexpr HRESULT E_NOINTERFACE = MakeResult(0xCE110002u);
	inline constexpr HRESULT E_OUTOFMEMORY = MakeResult(0xCE110003u);
	inline constexpr HRESULT DXGI_ERROR_NOT_FOUND = MakeResult(0xCE110004u);
	inline constexpr HRESULT DXGI_ERROR_WAS_STILL_DRAWING = MakeResult(0xCE110005u);
	inline constexpr HRESULT DXGI_ERROR_UNSUPPORTED = MakeResult(0xCE110006u);

	inline constexpr UINT D3D11_SDK_VERSION = 7;

	enum D3D_DRIVER_TYPE : INT
	{
		D3D_DRIVER_TYPE_UNKNOWN = 0,
		D3D_DRIVER_TYPE_HARDWARE = 1,
		D3D_DRIVER_TYPE_REFERENCE = 2,
		D3D_DRIVER_TYPE_NULL = 3,
		D3D_DRIVER_TYPE_SOFTWARE = 4,
		D3D_DRIVER_TYPE_WARP = 5,
	};

	enum D3D_FEATURE_LEVEL : INT
	{
		D3D_FEATURE_LEVEL_9_1 = 0x9100,
		D3D_FEATURE_LEVEL_9_2 = 0x9200,
		D3D_FEATURE_LEVEL_9_3 = 0x9300,
		D3D_FEATURE_LEVEL_10_0 = 0xA000,
		D3D_FEATURE_LEVEL_10_1 = 0xA100,
		D3D_FEATURE_LEVEL_11_0 = 0xB000,
		D3D_FEATURE_LEVEL_11_1 = 0xB100,
		D3D_FEATURE_LEVEL_12_0 = 0xC000,
		D3D_FEATURE_LEVEL_12_1 = 0xC100,
	};

	/// The formats 2-41 that the back end names, and unknown.
	enum DXGI_FORMAT : INT
	{
		DXGI_FORMAT_UNKNOWN = 0,
		DXGI_FORMAT_R32G32B32A32_FLOAT = 2,
		DXGI_FORMAT_R32G32B32_FLOAT = 6,
		DXGI_FORMAT_R16G16B16A16_FLOAT = 10,
		DXGI_FORMAT_R32G32_FLOAT = 16,
		DXGI_FORMAT_R10G10B10A2_UNORM = 24,
		DXGI_FORMAT_R11G11B10_FLOAT = 26,
		DXGI_FORMAT_R8G8B8A8_UNORM = 28,
		DXGI_FORMAT_R8G8B8A8_UNORM_SRGB = 29,
		DXGI_FORMAT_R16G16_FLOAT = 34,
		DXGI_FORMAT_R16G16_UNORM = 35,
		DXGI_FORMAT_D32_FLOAT = 40,
		DXGI_FORMAT_R32_FLOAT = 41,
		DXGI_FORMAT_R32_UINT = 42,
		DXGI_FORMAT_R16_UINT = 57,
	};

	enum DXGI_ADAPTER_FLAG : UINT
	{
		DXGI_ADAPTER_FLAG_NONE = 0,
		DXGI_ADAPTER_FLAG_REMOTE = 1,
		DXGI_ADAPTER_FLAG_SOFTWARE = 2,
	};

	enum DXGI_FEATURE : INT
	{
		DXGI_FEATURE_PRESENT_ALLOW_TEARING = 0,
	};

	enum D3D11_FEATURE : INT
	{
		D3D11_FEATURE_D3D10_X_HARDWARE_OPTIONS = 4,
	};

	struct D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS
	{
		BOOL ComputeShaders_Plus_RawAndStructuredBuffers_Via_Shader_4_x = FALSE;
	};

	struct LUID
	{
		std::uint32_t LowPart = 0;

		std::int32_t HighPart = 0;
	};

	struct DXGI_ADAPTER_DESC
	{
		char16_t Description[128] = {};

		UINT VendorId = 0;

		UINT DeviceId = 0;

		UINT SubSysId = 0;

		UINT Revision = 0;

		SIZE_T DedicatedVideoMemory = 0;

		SIZE_T DedicatedSystemMemory = 0;

		SIZE_T SharedSystemMemory = 0;

		LUID AdapterLuid;
	};

	/// `DXGI_ADAPTER_DESC` and its flags; the pre-emption fields are never read and left out.
	struct DXGI_ADAPTER_DESC2
	{
		char16_t Description[128] = {};

		UINT VendorId = 0;

		UINT DeviceId = 0;

		UINT SubSysId = 0;

		UINT Revision = 0;

		SIZE_T DedicatedVideoMemory = 0;

		SIZE_T DedicatedSystemMemory = 0;

		SIZE_T SharedSystemMemory = 0;

		LUID AdapterLuid;

		UINT Flags = 0;
	};
}
