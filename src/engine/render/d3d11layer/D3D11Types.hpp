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

	// Real constants, not macros: a platform header that defines FALSE or TRUE must not come
	// first, or the preprocessor would turn this declaration into `BOOL 0 = 0`.
	inline constexpr BOOL FALSE = 0;
	inline constexpr BOOL TRUE = 1;

	// Tests the sign alone, so DXGI_STATUS_OCCLUDED counts as success although it is not S_OK;
	// code that cares has to compare with it explicitly.
	[[nodiscard]] constexpr bool SUCCEEDED(const HRESULT result) noexcept { return (result >= 0); }

	[[nodiscard]] constexpr bool FAILED(const HRESULT result) noexcept { return (result < 0); }

	// Keeps the bit pattern and lets the top bit become the sign: 0x887A0005 turns into
	// -2005270523, which FAILED recognises, while 0x087A0001 stays positive.
	[[nodiscard]] constexpr HRESULT MakeResult(const std::uint32_t bits) noexcept
	{
		return static_cast<HRESULT>(bits);
	}

	inline constexpr HRESULT S_OK = 0;
	inline constexpr HRESULT DXGI_STATUS_OCCLUDED = MakeResult(0x087A0001u);
	inline constexpr HRESULT DXGI_ERROR_DEVICE_REMOVED = MakeResult(0x887A0005u);
	inline constexpr HRESULT DXGI_ERROR_DEVICE_RESET = MakeResult(0x887A0007u);
	// From here to DXGI_ERROR_UNSUPPORTED the top bit is set, so FAILED holds, and the numbers
	// differ, so the results can be told apart. Compare by name: a numeric value taken from
	// Windows would not match.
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

	// The values rise with the level, so they can be compared as numbers. With the limit 0xB000 of
	// D3D11CreateDevice, the list 12_0, 11_1, 10_1 gives 10_1, because 0xC000 and 0xB100 lie above
	// it.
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
		// Same bytes as the format before it, but colour is converted from sRGB when sampled and
		// to sRGB when written.
		DXGI_FORMAT_R8G8B8A8_UNORM_SRGB = 29,
		DXGI_FORMAT_R16G16_FLOAT = 34,
		DXGI_FORMAT_R16G16_UNORM = 35,
		DXGI_FORMAT_D32_FLOAT = 40,
		DXGI_FORMAT_R32_FLOAT = 41,
		DXGI_FORMAT_R32_UINT = 42,
		DXGI_FORMAT_R16_UINT = 57,
	};

	// Bits, not alternatives: test with `&`, since 3 means both remote and software.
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
		D3D11_FEATURE_DOUBLES = 1,
		D3D11_FEATURE_D3D10_X_HARDWARE_OPTIONS = 4,
	};

	// Starts FALSE, so a query that writes nothing reads as no support.
	struct D3D11_FEATURE_DATA_DOUBLES
	{
		BOOL DoublePrecisionFloatShaderOps = FALSE;
	};

	struct D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS
	{
		BOOL ComputeShaders_Plus_RawAndStructuredBuffers_Via_Shader_4_x = FALSE;
	};

	// One 64-bit id in two halves; two adapters are the same when both halves match.
	struct LUID
	{
		std::uint32_t LowPart = 0;

		std::int32_t HighPart = 0;
	};

	struct DXGI_ADAPTER_DESC
	{
		// Room for 127 UTF-16 units and the terminator. char16_t is used because the width of
		// wchar_t varies by platform.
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

		// A combination of DXGI_ADAPTER_FLAG bits.
		UINT Flags = 0;
	};

	using LONG = std::int32_t;
	using FLOAT = float;

	// Edges, not a size: left 10 and right 110 make a width of 100, with the right and bottom
	// edges outside. LONG is a fixed 32 bits here, whereas a plain `long` is 64 bits on many
	// platforms.
	struct RECT
	{
		LONG left = 0;

		LONG top = 0;

		LONG right = 0;

		LONG bottom = 0;
	};

	using D3D11_RECT = RECT;

	// The default of one sample means no multisampling. Quality must lie below the level count
	// that CheckMultisampleQualityLevels reports, so with 1 level it is 0.
	struct DXGI_SAMPLE_DESC
	{
		UINT Count = 1;

		UINT Quality = 0;
	};

	enum D3D11_RESOURCE_DIMENSION : INT
	{
		D3D11_RESOURCE_DIMENSION_UNKNOWN = 0,
		D3D11_RESOURCE_DIMENSION_BUFFER = 1,
		D3D11_RESOURCE_DIMENSION_TEXTURE2D = 3,
	};

	// In Direct3D the usage limits the rest of the description: IMMUTABLE needs initial data,
	// DYNAMIC needs D3D11_CPU_ACCESS_WRITE, and STAGING allows no bind flags.
	enum D3D11_USAGE : INT
	{
		D3D11_USAGE_DEFAULT = 0,
		D3D11_USAGE_IMMUTABLE = 1,
		D3D11_USAGE_DYNAMIC = 2,
		D3D11_USAGE_STAGING = 3,
	};

	// Combined with `|`: a texture that is drawn to and later sampled has 0x20 | 0x8 = 0x28.
	enum D3D11_BIND_FLAG : UINT
	{
		D3D11_BIND_VERTEX_BUFFER = 0x1,
		D3D11_BIND_INDEX_BUFFER = 0x2,
		D3D11_BIND_CONSTANT_BUFFER = 0x4,
		D3D11_BIND_SHADER_RESOURCE = 0x8,
		D3D11_BIND_RENDER_TARGET = 0x20,
		D3D11_BIND_DEPTH_STENCIL = 0x40,
	};

	enum D3D11_CPU_ACCESS_FLAG : UINT
	{
		D3D11_CPU_ACCESS_WRITE = 0x10000,
		D3D11_CPU_ACCESS_READ = 0x20000,
	};

	enum D3D11_RESOURCE_MISC_FLAG : UINT
	{
		D3D11_RESOURCE_MISC_GENERATE_MIPS = 0x1,
	};

	// Alternatives, although the first three look like bits: D3D11_MAP_WRITE_NO_OVERWRITE is 5, so
	// `type & D3D11_MAP_READ` would wrongly take it for a read. Compare with `==`.
	enum D3D11_MAP : INT
	{
		D3D11_MAP_READ = 1,
		D3D11_MAP_WRITE = 2,
		D3D11_MAP_READ_WRITE = 3,
		D3D11_MAP_WRITE_DISCARD = 4,
		D3D11_MAP_WRITE_NO_OVERWRITE = 5,
	};

	inline constexpr UINT D3D11_MAP_FLAG_DO_NOT_WAIT = 0x100000;

	struct D3D11_TEXTURE2D_DESC
	{
		UINT Width = 0;

		UINT Height = 0;

		// In Direct3D 0 asks for the full chain down to 1x1: 256x64 gets 9 levels.
		UINT MipLevels = 0;

		UINT ArraySize = 0;

		DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;

		DXGI_SAMPLE_DESC SampleDesc;

		D3D11_USAGE Usage = D3D11_USAGE_DEFAULT;

		UINT BindFlags = 0;

		UINT CPUAccessFlags = 0;

		UINT MiscFlags = 0;
	};

	struct D3D11_BUFFER_DESC
	{
		// Direct3D wants a constant buffer's size in multiples of 16, so 70 bytes of data need 80.
		UINT ByteWidth = 0;

		D3D11_USAGE Usage = D3D11_USAGE_DEFAULT;

		UINT BindFlags = 0;

		UINT CPUAccessFlags = 0;

		UINT MiscFlags = 0;

		UINT StructureByteStride = 0;
	};

	struct D3D11_SUBRESOURCE_DATA
	{
		const void* pSysMem = nullptr;

		// Bytes from one row to the next: 1024 for tightly packed R8G8B8A8 rows 256 pixels wide.
		// For a buffer it has no meaning.
		UINT SysMemPitch = 0;

		UINT SysMemSlicePitch = 0;
	};

	struct D3D11_MAPPED_SUBRESOURCE
	{
		void* pData = nullptr;

		// May exceed the bytes of a row's pixels, so copy row by row and step by this pitch
		// instead of copying the whole image at once.
		UINT RowPitch = 0;

		UINT DepthPitch = 0;
	};

	// Half-open: right, bottom and back lie outside. A region of a 2D texture needs front 0 and
	// back 1; with the default back of 0 the box is empty.
	struct D3D11_BOX
	{
		UINT left = 0;

		UINT top = 0;

		UINT front = 0;

		UINT right = 0;

		UINT bottom = 0;

		UINT back = 0;
	};

	enum D3D11_SRV_DIMENSION : INT
	{
		D3D11_SRV_DIMENSION_TEXTURE2D = 4,
		D3D11_SRV_DIMENSION_TEXTURE2DMS = 6,
	};

	enum D3D11_RTV_DIMENSION : INT
	{
		D3D11_RTV_DIMENSION_TEXTURE2D = 4,
		D3D11_RTV_DIMENSION_TEXTURE2DMS = 6,
	};

	// Numbered differently from the other view dimensions: TEXTURE2D is 3 here but 4 for shader
	// resource and render target views, so a value must not be carried over between them.
	enum D3D11_DSV_DIMENSION : INT
	{
		D3D11_DSV_DIMENSION_TEXTURE2D = 3,
		D3D11_DSV_DIMENSION_TEXTURE2DMS = 5,
	};

	struct D3D11_TEX2D_SRV
	{
		UINT MostDetailedMip = 0;

		// Counted from MostDetailedMip; in Direct3D 0xFFFFFFFF takes the rest of the chain. The
		// default 0 names no mips, so callers set it.
		UINT MipLevels = 0;
	};

	struct D3D11_TEX2D_RTV
	{
		UINT MipSlice = 0;
	};

	struct D3D11_SHADER_RESOURCE_VIEW_DESC
	{
		DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;

		D3D11_SRV_DIMENSION ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;

		D3D11_TEX2D_SRV Texture2D;
	};

	struct D3D11_RENDER_TARGET_VIEW_DESC
	{
		DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;

		D3D11_RTV_DIMENSION ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;

		D3D11_TEX2D_RTV Texture2D;
	};

	struct D3D11_DEPTH_STENCIL_VIEW_DESC
	{
		DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;

		D3D11_DSV_DIMENSION ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;

		UINT Flags = 0;

		// Shares the render target's structure, as both views select just one mip.
		D3D11_TEX2D_RTV Texture2D;
	};

	enum D3D11_INPUT_CLASSIFICATION : INT
	{
		D3D11_INPUT_PER_VERTEX_DATA = 0,
	};

	/// An element offset that follows the previous element of its slot.
	inline constexpr UINT D3D11_APPEND_ALIGNED_ELEMENT = 0xFFFF'FFFFu;

	struct D3D11_INPUT_ELEMENT_DESC
	{
		const char* SemanticName = nullptr;

		// The number that ends a semantic: TEXCOORD1 is the name "TEXCOORD" with index 1.
		UINT SemanticIndex = 0;

		DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;

		UINT InputSlot = 0;

		// With D3D11_APPEND_ALIGNED_ELEMENT, a two-float element after a three-float one at offset
		// 0 lands at 12. The default 0 does not append: elements left at it overlap.
		UINT AlignedByteOffset = 0;

		D3D11_INPUT_CLASSIFICATION InputSlotClass = D3D11_INPUT_PER_VERTEX_DATA;

		// Stays 0 for per-vertex data.
		UINT InstanceDataStepRate = 0;
	};

	// The topology decides how many primitives a vertex count gives: 6 vertices make 2 triangles
	// as a list and 4 as a strip.
	enum D3D11_PRIMITIVE_TOPOLOGY : INT
	{
		D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED = 0,
		D3D11_PRIMITIVE_TOPOLOGY_POINTLIST = 1,
		D3D11_PRIMITIVE_TOPOLOGY_LINELIST = 2,
		D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP = 3,
		D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST = 4,
		D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP = 5,
	};

	struct D3D11_VIEWPORT
	{
		FLOAT TopLeftX = 0.0f;

		FLOAT TopLeftY = 0.0f;

		FLOAT Width = 0.0f;

		FLOAT Height = 0.0f;

		FLOAT MinDepth = 0.0f;

		// Depth is mapped to MinDepth + z * (MaxDepth - MinDepth), so the defaults flatten it to
		// 0; the usual range needs 1 here.
		FLOAT MaxDepth = 0.0f;
	};

	inline constexpr UINT D3D11_CLEAR_DEPTH = 0x1;
	inline constexpr UINT D3D11_CLEAR_STENCIL = 0x2;

	enum D3D11_FILTER : INT
	{
		D3D11_FILTER_MIN_MAG_MIP_POINT = 0,
		D3D11_FILTER_MIN_MAG_MIP_LINEAR = 0x15,
		D3D11_FILTER_ANISOTROPIC = 0x55,
	};

	// For a coordinate of 1.25, WRAP samples at 0.25, MIRROR at 0.75 and CLAMP at the edge, while
	// BORDER gives BorderColor.
	enum D3D11_TEXTURE_ADDRESS_MODE : INT
	{
		D3D11_TEXTURE_ADDRESS_WRAP = 1,
		D3D11_TEXTURE_ADDRESS_MIRROR = 2,
		D3D11_TEXTURE_ADDRESS_CLAMP = 3,
		D3D11_TEXTURE_ADDRESS_BORDER = 4,
		D3D11_TEXTURE_ADDRESS_MIRROR_ONCE = 5,
	};

	// Names the test that the new value must pass against the stored one: LESS keeps a fragment
	// nearer than the stored depth. The values start at 1, so 0 is not a valid function.
	enum D3D11_COMPARISON_FUNC : INT
	{
		D3D11_COMPARISON_NEVER = 1,
		D3D11_COMPARISON_LESS = 2,
		D3D11_COMPARISON_EQUAL = 3,
		D3D11_COMPARISON_LESS_EQUAL = 4,
		D3D11_COMPARISON_GREATER = 5,
		D3D11_COMPARISON_NOT_EQUAL = 6,
		D3D11_COMPARISON_GREATER_EQUAL = 7,
		D3D11_COMPARISON_ALWAYS = 8,
	};

	inline constexpr FLOAT D3D11_FLOAT32_MAX = 3.402823466e+38f;

	struct D3D11_SAMPLER_DESC
	{
		D3D11_FILTER Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;

		D3D11_TEXTURE_ADDRESS_MODE AddressU = D3D11_TEXTURE_ADDRESS_WRAP;

		D3D11_TEXTURE_ADDRESS_MODE AddressV = D3D11_TEXTURE_ADDRESS_WRAP;

		D3D11_TEXTURE_ADDRESS_MODE AddressW = D3D11_TEXTURE_ADDRESS_WRAP;

		FLOAT MipLODBias = 0.0f;

		// Has an effect with D3D11_FILTER_ANISOTROPIC.
		UINT MaxAnisotropy = 0;

		D3D11_COMPARISON_FUNC ComparisonFunc = D3D11_COMPARISON_NEVER;

		FLOAT BorderColor[4] = {};

		FLOAT MinLOD = 0.0f;

		// The default 0 holds sampling to the most detailed mip; D3D11_FLOAT32_MAX lifts the
		// limit.
		FLOAT MaxLOD = 0.0f;
	};

	// Factors for source and destination. SRC_ALPHA with INV_SRC_ALPHA under ADD is plain
	// transparency: source 0.8 with alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5. ZERO is 1, so a
	// zeroed field is no valid factor.
	enum D3D11_BLEND : INT
	{
		D3D11_BLEND_ZERO = 1,
		D3D11_BLEND_ONE = 2,
		D3D11_BLEND_SRC_COLOR = 3,
		D3D11_BLEND_INV_SRC_COLOR = 4,
		D3D11_BLEND_SRC_ALPHA = 5,
		D3D11_BLEND_INV_SRC_ALPHA = 6,
		D3D11_BLEND_DEST_ALPHA = 7,
		D3D11_BLEND_INV_DEST_ALPHA = 8,
		D3D11_BLEND_DEST_COLOR = 9,
		D3D11_BLEND_INV_DEST_COLOR = 10,
		D3D11_BLEND_SRC_ALPHA_SAT = 11,
		D3D11_BLEND_BLEND_FACTOR = 14,
		D3D11_BLEND_INV_BLEND_FACTOR = 15,
	};

	// SUBTRACT takes the destination from the source, REV_SUBTRACT the source from the
	// destination; MIN and MAX ignore the factors.
	enum D3D11_BLEND_OP : INT
	{
		D3D11_BLEND_OP_ADD = 1,
		D3D11_BLEND_OP_SUBTRACT = 2,
		D3D11_BLEND_OP_REV_SUBTRACT = 3,
		D3D11_BLEND_OP_MIN = 4,
		D3D11_BLEND_OP_MAX = 5,
	};

	enum D3D11_COLOR_WRITE_ENABLE : std::uint8_t
	{
		D3D11_COLOR_WRITE_ENABLE_RED = 1,
		D3D11_COLOR_WRITE_ENABLE_GREEN = 2,
		D3D11_COLOR_WRITE_ENABLE_BLUE = 4,
		D3D11_COLOR_WRITE_ENABLE_ALPHA = 8,
		D3D11_COLOR_WRITE_ENABLE_ALL = 15,
	};

	// The default factors, source times one plus destination times zero, write the source
	// unchanged, so enabling blending alone alters nothing.
	struct D3D11_RENDER_TARGET_BLEND_DESC
	{
		BOOL BlendEnable = FALSE;

		D3D11_BLEND SrcBlend = D3D11_BLEND_ONE;

		D3D11_BLEND DestBlend = D3D11_BLEND_ZERO;

		D3D11_BLEND_OP BlendOp = D3D11_BLEND_OP_ADD;

		D3D11_BLEND SrcBlendAlpha = D3D11_BLEND_ONE;

		D3D11_BLEND DestBlendAlpha = D3D11_BLEND_ZERO;

		D3D11_BLEND_OP BlendOpAlpha = D3D11_BLEND_OP_ADD;

		std::uint8_t RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;

		// Compares member by member. A memcmp would also read the padding after the one-byte write
		// mask, whose content is unspecified.
		[[nodiscard]] friend bool operator==(const D3D11_RENDER_TARGET_BLEND_DESC&, const D3D11_RENDER_TARGET_BLEND_DESC&) noexcept = default;
	};

	struct D3D11_BLEND_DESC
	{
		BOOL AlphaToCoverageEnable = FALSE;

		// While FALSE, Direct3D applies RenderTarget[0] to every target.
		BOOL IndependentBlendEnable = FALSE;

		D3D11_RENDER_TARGET_BLEND_DESC RenderTarget[8];

		// Covers the eight targets whatever IndependentBlendEnable says, so descriptions that
		// differ in an unused entry count as different.
		[[nodiscard]] friend bool operator==(const D3D11_BLEND_DESC&, const D3D11_BLEND_DESC&) noexcept = default;
	};

	enum D3D11_FILL_MODE : INT
	{
		D3D11_FILL_WIREFRAME = 2,
		D3D11_FILL_SOLID = 3,
	};

	enum D3D11_CULL_MODE : INT
	{
		D3D11_CULL_NONE = 1,
		D3D11_CULL_FRONT = 2,
		D3D11_CULL_BACK = 3,
	};

	struct D3D11_RASTERIZER_DESC
	{
		D3D11_FILL_MODE FillMode = D3D11_FILL_SOLID;

		D3D11_CULL_MODE CullMode = D3D11_CULL_BACK;

		// FALSE makes clockwise triangles the front ones, which decides what CullMode removes.
		BOOL FrontCounterClockwise = FALSE;

		INT DepthBias = 0;

		FLOAT DepthBiasClamp = 0.0f;

		FLOAT SlopeScaledDepthBias = 0.0f;

		BOOL DepthClipEnable = TRUE;

		BOOL ScissorEnable = FALSE;

		BOOL MultisampleEnable = FALSE;

		BOOL AntialiasedLineEnable = FALSE;

		[[nodiscard]] friend bool operator==(const D3D11_RASTERIZER_DESC&, const D3D11_RASTERIZER_DESC&) noexcept = default;
	};

	// ZERO still tests against the depth buffer but leaves it unchanged, as transparent surfaces
	// usually need.
	enum D3D11_DEPTH_WRITE_MASK : INT
	{
		D3D11_DEPTH_WRITE_MASK_ZERO = 0,
		D3D11_DEPTH_WRITE_MASK_ALL = 1,
	};

	enum D3D11_STENCIL_OP : INT
	{
		D3D11_STENCIL_OP_KEEP = 1,
	};

	struct D3D11_DEPTH_STENCILOP_DESC
	{
		D3D11_STENCIL_OP StencilFailOp = D3D11_STENCIL_OP_KEEP;

		D3D11_STENCIL_OP StencilDepthFailOp = D3D11_STENCIL_OP_KEEP;

		D3D11_STENCIL_OP StencilPassOp = D3D11_STENCIL_OP_KEEP;

		D3D11_COMPARISON_FUNC StencilFunc = D3D11_COMPARISON_ALWAYS;

		[[nodiscard]] friend bool operator==(
			const D3D11_DEPTH_STENCILOP_DESC&, const D3D11_DEPTH_STENCILOP_DESC&) noexcept = default;
	};

	/// Stencil testing is not served: StencilEnable TRUE is refused, the other stencil fields are kept unread.
	struct D3D11_DEPTH_STENCIL_DESC
	{
		BOOL DepthEnable = TRUE;

		D3D11_DEPTH_WRITE_MASK DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;

		D3D11_COMPARISON_FUNC DepthFunc = D3D11_COMPARISON_LESS;

		BOOL StencilEnable = FALSE;

		std::uint8_t StencilReadMask = 0xFF;

		std::uint8_t StencilWriteMask = 0xFF;

		D3D11_DEPTH_STENCILOP_DESC FrontFace;

		D3D11_DEPTH_STENCILOP_DESC BackFace;

		// Includes the stencil fields, so two descriptions that differ just in StencilReadMask are
		// unequal although stencil testing is off.
		[[nodiscard]] friend bool operator==(const D3D11_DEPTH_STENCIL_DESC&, const D3D11_DEPTH_STENCIL_DESC&) noexcept = default;
	};

	// In DXGI the two FLIP effects need at least 2 buffers and a sample count of 1; multisampled
	// drawing then goes to a separate texture and is resolved.
	enum DXGI_SWAP_EFFECT : INT
	{
		DXGI_SWAP_EFFECT_DISCARD = 0,
		DXGI_SWAP_EFFECT_SEQUENTIAL = 1,
		DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL = 3,
		DXGI_SWAP_EFFECT_FLIP_DISCARD = 4,
	};

	inline constexpr UINT DXGI_USAGE_RENDER_TARGET_OUTPUT = 0x20;
	// Given when the swap chain is created; the present flag after it has another value and goes
	// with a single present, so the two cannot stand in for each other.
	inline constexpr UINT DXGI_SWAP_CHAIN_FLAG_ALLOW_TEARING = 2048;
	inline constexpr UINT DXGI_PRESENT_ALLOW_TEARING = 0x200;

	struct DXGI_SWAP_CHAIN_DESC1
	{
		UINT Width = 0;

		UINT Height = 0;

		DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;

		BOOL Stereo = FALSE;

		DXGI_SAMPLE_DESC SampleDesc;

		UINT BufferUsage = 0;

		UINT BufferCount = 0;

		INT Scaling = 0;

		DXGI_SWAP_EFFECT SwapEffect = DXGI_SWAP_EFFECT_DISCARD;

		INT AlphaMode = 0;

		UINT Flags = 0;
	};

	struct DXGI_OUTPUT_DESC
	{
		char16_t DeviceName[32] = {};

		// Position on the whole desktop, so left need not be 0: a second screen with left 1920 and
		// right 4480 is 2560 wide.
		RECT DesktopCoordinates;

		BOOL AttachedToDesktop = FALSE;

		INT Rotation = 0;

		void* Monitor = nullptr;
	};
}

