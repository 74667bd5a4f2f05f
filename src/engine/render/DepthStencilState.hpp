#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// Depth comparison codes (0 is no valid code).
	enum class DepthFunc : uint8
	{
		Never = 1,
		Less = 2,
		Equal = 3,
		LessEqual = 4,
		Greater = 5,
		NotEqual = 6,
		GreaterEqual = 7,
		Always = 8,
	};

	/// Depth testing as one packed 32-bit word: byte 0 depth test enabled (0 or 1), byte 1 depth writes enabled
	/// (0 or 1), byte 2 the comparison, byte 3 zero. Stencil testing is always off. The 3D default tests and writes
	/// with GreaterEqual: the depth buffer is used reversed and cleared to 0.
	class DepthStencilState
	{
	public:
		static const DepthStencilState Default3D;

		/// No depth test and no depth writes (the 2D flush).
		static const DepthStencilState Default2D;

		/// The 3D default.
		constexpr DepthStencilState() noexcept = default;

		constexpr DepthStencilState(const bool depthEnable, const bool depthWriteEnable, const DepthFunc func) noexcept
			: m_value{ uint32(depthEnable) | (uint32(depthWriteEnable) << 8) | (uint32(func) << 16) }
		{}

		[[nodiscard]] static constexpr DepthStencilState FromValue(const uint32 value) noexcept
		{
			DepthStencilState s;
			s.m_value = value;
			return s;
		}

		[[nodiscard]] constexpr uint32 asValue() const noexcept { return m_value; }

		[[nodiscard]] constexpr uint8 depthEnable() const noexcept { return uint8(m_value); }

		[[nodiscard]] constexpr uint8 depthWriteEnable() const noexcept { return uint8(m_value >> 8); }

		[[nodiscard]] constexpr DepthFunc depthFunc() const noexcept { return DepthFunc(uint8(m_value >> 16)); }

		[[nodiscard]] friend constexpr bool operator==(
			const DepthStencilState&, const DepthStencilState&) noexcept = default;

	private:
		uint32 m_value = 0x00070101u;
	};

	static_assert(sizeof(DepthStencilState) == 4);

	inline constexpr DepthStencilState DepthStencilState::Default3D = DepthStencilState::FromValue(0x00070101u);
	inline constexpr DepthStencilState DepthStencilState::Default2D = DepthStencilState::FromValue(0x00080000u);
}
