// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/render/RecordedState.hpp"

namespace vlk
{
	/// The 2D command types. The dirty bit of a type is the bit with the type's number.
	enum class Renderer2DCommandType : uint32
	{
		Null = 0,
		SetBuffers = 1,
		UpdateBuffers = 2,
		Draw = 3,
		DrawNull = 4,
		ColorMul = 5,
		ColorAdd = 6,
		BlendState = 7,
		RasterizerState = 8,
		VSSampler0 = 9,
		PSSampler0 = 17,
		ScissorRect = 25,
		Viewport = 26,
		SDFParams = 27,
		InternalPSConstant = 28,
		SetRT = 29,
		SetVS = 30,
		SetPS = 31,
		Transform = 32,
		SetConstantBuffer = 33,
		VSTexture0 = 34,
		PSTexture0 = 42,
		PSTexture7 = 49,
	};

	/// The command of a slot in one of the ranges of eight (samplers and textures of either stage).
	[[nodiscard]] constexpr Renderer2DCommandType SlotCommand(
		const Renderer2DCommandType first, const uint32 slot) noexcept
	{
		return Renderer2DCommandType(static_cast<uint32>(first) + slot);
	}

	[[nodiscard]] constexpr Renderer2DCommandType VSSamplerCommand(const uint32 slot) noexcept
	{
		return SlotCommand(Renderer2DCommandType::VSSampler0, slot);
	}

	[[nodiscard]] constexpr Renderer2DCommandType PSSamplerCommand(const uint32 slot) noexcept
	{
		return SlotCommand(Renderer2DCommandType::PSSampler0, slot);
	}

	[[nodiscard]] constexpr Renderer2DCommandType VSTextureCommand(const uint32 slot) noexcept
	{
		return SlotCommand(Renderer2DCommandType::VSTexture0, slot);
	}

	[[nodiscard]] constexpr Renderer2DCommandType PSTextureCommand(const uint32 slot) noexcept
	{
		return SlotCommand(Renderer2DCommandType::PSTexture0, slot);
	}

	/// A command type and the index of its value in that type's list.
	using Renderer2DCommand = detail::RecordedCommand<Renderer2DCommandType>;

	static_assert(sizeof(Renderer2DCommand) == 8);

	/// One constant-buffer upload (the stage as its number).
	using Renderer2DConstantBufferCommand = detail::RecordedConstantBuffer<uint32>;
}
