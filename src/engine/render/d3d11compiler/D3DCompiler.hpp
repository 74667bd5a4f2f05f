// velkor: internal
#pragma once
#include <cstdint>
#include "engine/render/d3d11layer/Unknown.hpp"

namespace vlk::d3d11compiler
{
	using d3d11layer::HRESULT;
	using d3d11layer::SIZE_T;
	using d3d11layer::UINT;

	/// A compiler's output: compiled bytes or message text.
	class ID3DBlob : public d3d11layer::IUnknown
	{
	public:
		[[nodiscard]] virtual void* GetBufferPointer() = 0;

		[[nodiscard]] virtual SIZE_T GetBufferSize() = 0;

	protected:
		~ID3DBlob() = default;
	};

	/// A macro the source is compiled with; a list ends with an entry whose name is null.
	struct D3D_SHADER_MACRO
	{
		const char* Name = nullptr;

		const char* Definition = nullptr;
	};

	/// An include handler. The compiler takes none: `#include` is an error.
	class ID3DInclude;

	// The flags of the first flag word that have a counterpart here. The rest are accepted and change nothing:
	// D3DCOMPILE_AVOID_FLOW_CONTROL, PREFER_FLOW_CONTROL, PARTIAL_PRECISION, IEEE_STRICTNESS, the matrix packing
	// flags (the source's own row_major/column_major keywords apply), RESOURCES_MAY_ALIAS and ALL_RESOURCES_BOUND.
	/// Debug information in the SPIR-V, and no optimiser.
	inline constexpr UINT D3DCOMPILE_DEBUG = (1u << 0);
	/// Accepted; the SPIR-V is never validated on its own (SPIRV-Cross reads it).
	inline constexpr UINT D3DCOMPILE_SKIP_VALIDATION = (1u << 1);
	/// Keeps the SPIR-V optimiser off (level 0 and the default levels run it).
	inline constexpr UINT D3DCOMPILE_SKIP_OPTIMIZATION = (1u << 2);
	/// Refuses the legacy output semantics of pixel shaders (COLOR for SV_Target).
	inline constexpr UINT D3DCOMPILE_ENABLE_STRICTNESS = (1u << 11);
	inline constexpr UINT D3DCOMPILE_OPTIMIZATION_LEVEL0 = (1u << 14);
	inline constexpr UINT D3DCOMPILE_OPTIMIZATION_LEVEL3 = (1u << 15);
	/// A warning fails the compile.
	inline constexpr UINT D3DCOMPILE_WARNINGS_ARE_ERRORS = (1u << 18);

	/// Sources above this size are refused before they are parsed.
	inline constexpr SIZE_T MaximumSourceSize = SIZE_T{ 1 } << 20;

	/// Compiles HLSL source (Shader Model 4 and 5 syntax) for the target "vs_4_0", "vs_4_1", "vs_5_0" or the
	/// "ps_" forms into the Direct3D 11 layer's shader container: glslang's HLSL front end to SPIR-V, SPIRV-Cross to
	/// GLSL 4.10. Constant buffers are read at Direct3D's packing, doubles included (64-bit integers and arrays of
	/// buffers are refused); registers b0-b11 and t0-t7/s0-s7 in space 0 are the slots the layer binds, each texture
	/// and sampler pair takes one of a stage's 16 texture units (a texture read without a sampler too), and stage
	/// inputs and outputs take GLSL locations in declaration order. The 4.x targets refuse doubles and the Shader
	/// Model 5 intrinsics (and Gather below 4.1). Warnings are glslang's and, where the tree shows them, Direct3D's X3206, X4000, X4008 and X4010 ("name(row,col): warning
	/// X3206: implicit truncation of vector type"); with D3DCOMPILE_WARNINGS_ARE_ERRORS any warning fails the compile.
	/// On success `code` gets the container; `errors` gets the messages ("name(line): error: ...", warnings too)
	/// whenever there are any. Results are kept for the run by source, macros, entry point, target and flags, but for a
	/// compile stopped by a signal from outside or by its time limit, which is tried again when asked again.
	/// `sourceName` and `entryPoint` may be null (an empty name; "main"). Thread-safe.
	HRESULT D3DCompile2(const void* sourceData, SIZE_T sourceSize, const char* sourceName,
		const D3D_SHADER_MACRO* defines, ID3DInclude* include, const char* entryPoint, const char* target,
		UINT flags1, UINT flags2, UINT secondaryDataFlags, const void* secondaryData, SIZE_T secondaryDataSize,
		ID3DBlob** code, ID3DBlob** errors);

	inline constexpr d3d11layer::IID IID_ID3D11ShaderReflection{ "ID3D11ShaderReflection" };

	/// The system values a signature parameter may carry (the rest are not made by this compiler).
	enum D3D_NAME : UINT
	{
		D3D_NAME_UNDEFINED = 0,
		D3D_NAME_VERTEX_ID = 6,
		D3D_NAME_INSTANCE_ID = 8,
	};

	/// What a signature parameter's components are.
	enum D3D_REGISTER_COMPONENT_TYPE : UINT
	{
		D3D_REGISTER_COMPONENT_UNKNOWN = 0,
		D3D_REGISTER_COMPONENT_UINT32 = 1,
		D3D_REGISTER_COMPONENT_SINT32 = 2,
		D3D_REGISTER_COMPONENT_FLOAT32 = 3,
	};

	/// One input of a shader's signature. `Register` is the input's register (declaration order); `Mask` has a bit
	/// per component read. The name lives as long as the reflection object.
	struct D3D11_SIGNATURE_PARAMETER_DESC
	{
		const char* SemanticName = nullptr;

		UINT SemanticIndex = 0;

		UINT Register = 0;

		D3D_NAME SystemValueType = D3D_NAME_UNDEFINED;

		D3D_REGISTER_COMPONENT_TYPE ComponentType = D3D_REGISTER_COMPONENT_UNKNOWN;

		std::uint8_t Mask = 0;

		std::uint8_t ReadWriteMask = 0;

		UINT Stream = 0;

		UINT MinPrecision = 0;
	};

	struct D3D11_SHADER_DESC
	{
		UINT Version = 0;

		const char* Creator = nullptr;

		UINT Flags = 0;

		UINT ConstantBuffers = 0;

		UINT BoundResources = 0;

		UINT InputParameters = 0;

		UINT OutputParameters = 0;
	};

	/// What compiled bytecode says of itself: the counts and the input signature.
	class ID3D11ShaderReflection : public d3d11layer::IUnknown
	{
	public:
		[[nodiscard]] static const d3d11layer::IID& InterfaceID() noexcept { return IID_ID3D11ShaderReflection; }

		virtual HRESULT GetDesc(D3D11_SHADER_DESC* desc) = 0;

		/// E_INVALIDARG past the last input.
		virtual HRESULT GetInputParameterDesc(UINT index, D3D11_SIGNATURE_PARAMETER_DESC* desc) = 0;

	protected:
		~ID3D11ShaderReflection() = default;
	};

	/// Reflects bytecode this compiler made (the layer's shader container); E_INVALIDARG for other bytes, E_NOINTERFACE
	/// for an interface other than ID3D11ShaderReflection.
	HRESULT D3DReflect(const void* sourceData, SIZE_T sourceSize, d3d11layer::REFIID interfaceId, void** reflector);

	/// Serves "d3dcompiler_47.dll" with `D3DCompile2` and `D3DReflect` while SPIRV-Cross is open, else makes it absent
	/// (no search finds another). With `open`, SPIRV-Cross is opened first (tried once per run). Calling it again is
	/// harmless.
	void RegisterCompilerModule(bool open = true);

	/// Compiles and hits of the result cache since the start of the run, and the results it holds.
	struct CompileCacheCounts
	{
		SIZE_T compiles = 0;

		SIZE_T hits = 0;

		SIZE_T entries = 0;
	};

	[[nodiscard]] CompileCacheCounts GetCompileCacheCounts();

	/// Empties the result cache (for measurements of the first compile).
	void ClearCompileCache();
}
