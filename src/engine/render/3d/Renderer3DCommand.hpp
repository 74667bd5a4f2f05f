// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/render/RecordedState.hpp"
#include "engine/render/shader/ShaderStage.hpp"

namespace vlk
{
	/// The 3D command types. The dirty bit of a state type is the bit with the type's number.
	enum class Renderer3DCommandKind : uint32
	{
		Null = 0,
		Line3DSegment = 1,
		DrawMesh = 2,
		DrawLine3D = 3,
		BlendState = 4,
		RasterizerState = 5,
		DepthStencilState = 6,
		VSSamplerState0 = 7,
		VSSamplerState1,
		VSSamplerState2,
		VSSamplerState3,
		VSSamplerState4,
		VSSamplerState5,
		VSSamplerState6,
		VSSamplerState7,
		PSSamplerState0 = 15,
		PSSamplerState1,
		PSSamplerState2,
		PSSamplerState3,
		PSSamplerState4,
		PSSamplerState5,
		PSSamplerState6,
		PSSamplerState7,
		ScissorRect = 23,
		Viewport = 24,
		RenderTarget = 25,
		InputLayout = 26,
		VertexShader = 27,
		PixelShader = 28,
		CameraTransform = 29,
		EyePosition = 30,
		LocalTransform = 31,
		UVTransform = 32,
		ConstantBuffer = 33,
		VSTexture0 = 34,
		VSTexture1,
		VSTexture2,
		VSTexture3,
		VSTexture4,
		VSTexture5,
		VSTexture6,
		VSTexture7,
		PSTexture0 = 42,
		PSTexture1,
		PSTexture2,
		PSTexture3,
		PSTexture4,
		PSTexture5,
		PSTexture6,
		PSTexture7,
		Mesh = 50,
		GlobalAmbientColor = 51,
		SunDirection = 52,
		SunColor = 53,
	};

	inline constexpr uint32 Renderer3DCommandKindCount = 54;

	/// The input layouts of the InputLayout command.
	enum class InputLayout3D : uint32
	{
		Mesh = 0,
		Line = 1,
	};

	/// A command type and the index of its value in that type's list (for Line3DSegment the segment number).
	using Renderer3DCommand = detail::RecordedCommand<Renderer3DCommandKind>;

	static_assert(sizeof(Renderer3DCommand) == 8);

	/// One mesh draw: indexCount indices from startIndex of the bound mesh.
	struct Renderer3DDrawMesh
	{
		uint32 startIndex = 0;

		uint32 indexCount = 0;

		uint32 instanceCount = 0;
	};

	/// One constant-buffer upload.
	using Renderer3DConstantBufferCommand = detail::RecordedConstantBuffer<ShaderStage>;
}
