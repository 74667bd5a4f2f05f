/*
 * Describes how a drawn colour is combined with the one already in the target, as two sets of
 * codes and a value type that packs them with the write flags. The constructor composes the word
 * through Bit and Field, the getters unpack it through Get, and the setters replace one field in
 * place through Set. FromValue and asValue carry the raw word in and out without checking its
 * codes.
 */
#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// Blend factor codes; the values are those the device back ends pass on (0 is no valid code).
	enum class Blend : uint8
	{
		Zero = 1,
		One = 2,
		SrcColor = 3,
		InvSrcColor = 4,
		SrcAlpha = 5,
		InvSrcAlpha = 6,
		DestAlpha = 7,
		InvDestAlpha = 8,
		DestColor = 9,
		InvDestColor = 10,
		SrcAlphaSat = 11,
		// 12 and 13 name no factor; the highest code, 19, still fits the five bits each factor
		// gets.
		BlendFactor = 14,
		InvBlendFactor = 15,
		Src1Color = 16,
		InvSrc1Color = 17,
		Src1Alpha = 18,
		InvSrc1Alpha = 19,
	};

	/// Blend operation codes (0 is no valid code).
	enum class BlendOp : uint8
	{
		Add = 1,
		Subtract = 2,
		RevSubtract = 3,
		Min = 4,
		Max = 5,
	};

	/// The blend stage as one packed 32-bit word. The recorder and the back-end caches compare and key on
	/// this word, so the layout is fixed and built with explicit shifts:
	/// bit 0 enable, 1 writeR, 2 writeG, 3-7 src, 8-12 dst, 13-15 op, 16 alphaToCoverage, 17 writeB,
	/// 18 writeA, 19-23 srcAlpha, 24-28 dstAlpha, 29-31 opAlpha.
	class BlendState
	{
	public:
		// Only declared here, since the class is incomplete inside its own body; the constexpr
		// definitions follow it.
		static const BlendState AlphaBlend;
		static const BlendState NoBlend;

		/// The 2D default, `AlphaBlend`.
		constexpr BlendState() noexcept = default;

		// The alpha defaults, Zero and One with Add, leave the target's alpha as it was: 0 *
		// source + 1 * target.
		constexpr BlendState(bool enable, Blend src, Blend dst, BlendOp op = BlendOp::Add, Blend srcAlpha = Blend::Zero,
			Blend dstAlpha = Blend::One, BlendOp opAlpha = BlendOp::Add, bool alphaToCoverage = false,
			bool writeR = true, bool writeG = true, bool writeB = true, bool writeA = true) noexcept
			: m_value{ Bit(enable, 0) | Bit(writeR, 1) | Bit(writeG, 2) | Field(uint32(src), 3, 5) |
				  Field(uint32(dst), 8, 5) | Field(uint32(op), 13, 3) | Bit(alphaToCoverage, 16) | Bit(writeB, 17) |
				  Bit(writeA, 18) | Field(uint32(srcAlpha), 19, 5) | Field(uint32(dstAlpha), 24, 5) |
				  Field(uint32(opAlpha), 29, 3) }
		{}

		// Takes every bit as given, so a word of 0 yields factor and operation codes that are not
		// valid.
		[[nodiscard]] static constexpr BlendState FromValue(uint32 value) noexcept
		{
			BlendState s;
			s.m_value = value;
			return s;
		}

		[[nodiscard]] constexpr uint32 asValue() const noexcept { return m_value; }

		[[nodiscard]] constexpr bool enable() const noexcept { return Get(0, 1); }
		[[nodiscard]] constexpr bool writeR() const noexcept { return Get(1, 1); }
		[[nodiscard]] constexpr bool writeG() const noexcept { return Get(2, 1); }
		[[nodiscard]] constexpr Blend src() const noexcept { return Blend(Get(3, 5)); }
		[[nodiscard]] constexpr Blend dst() const noexcept { return Blend(Get(8, 5)); }
		[[nodiscard]] constexpr BlendOp op() const noexcept { return BlendOp(Get(13, 3)); }
		[[nodiscard]] constexpr bool alphaToCoverage() const noexcept { return Get(16, 1); }
		[[nodiscard]] constexpr bool writeB() const noexcept { return Get(17, 1); }
		[[nodiscard]] constexpr bool writeA() const noexcept { return Get(18, 1); }
		[[nodiscard]] constexpr Blend srcAlpha() const noexcept { return Blend(Get(19, 5)); }
		[[nodiscard]] constexpr Blend dstAlpha() const noexcept { return Blend(Get(24, 5)); }
		[[nodiscard]] constexpr BlendOp opAlpha() const noexcept { return BlendOp(Get(29, 3)); }

		// Each setter changes this object and returns it, so calls can be chained.
		constexpr BlendState& setEnable(bool v) noexcept { return Set(uint32(v), 0, 1); }
		constexpr BlendState& setWriteR(bool v) noexcept { return Set(uint32(v), 1, 1); }
		constexpr BlendState& setWriteG(bool v) noexcept { return Set(uint32(v), 2, 1); }
		constexpr BlendState& setSrc(Blend v) noexcept { return Set(uint32(v), 3, 5); }
		constexpr BlendState& setDst(Blend v) noexcept { return Set(uint32(v), 8, 5); }
		constexpr BlendState& setOp(BlendOp v) noexcept { return Set(uint32(v), 13, 3); }
		constexpr BlendState& setAlphaToCoverage(bool v) noexcept { return Set(uint32(v), 16, 1); }
		constexpr BlendState& setWriteB(bool v) noexcept { return Set(uint32(v), 17, 1); }
		constexpr BlendState& setWriteA(bool v) noexcept { return Set(uint32(v), 18, 1); }
		constexpr BlendState& setSrcAlpha(Blend v) noexcept { return Set(uint32(v), 19, 5); }
		constexpr BlendState& setDstAlpha(Blend v) noexcept { return Set(uint32(v), 24, 5); }
		constexpr BlendState& setOpAlpha(BlendOp v) noexcept { return Set(uint32(v), 29, 3); }

		// Compares whole words, so two disabled states with different factors are unequal although
		// neither blends.
		[[nodiscard]] friend constexpr bool operator==(const BlendState&, const BlendState&) noexcept = default;

	private:
		// By the layout above: enabled, all four channels written, SrcAlpha (5) and InvSrcAlpha
		// (6) with Add for colour, Zero (1) and One (2) with Add for alpha.
		uint32 m_value = 0x220e262fu;

		static constexpr uint32 Bit(bool v, uint32 shift) noexcept { return uint32(v) << shift; }

		// Masks before shifting, so an oversized value cannot spill into the next field: Field(6,
		// 8, 5) is 0x600. The width must stay below 32 for the shift to be defined.
		static constexpr uint32 Field(uint32 v, uint32 shift, uint32 width) noexcept
		{
			return (v & ((1u << width) - 1u)) << shift;
		}

		constexpr uint32 Get(uint32 shift, uint32 width) const noexcept
		{
			return (m_value >> shift) & ((1u << width) - 1u);
		}

		// Clears the field before filling it. On the default word, setDst(Blend::One) has mask
		// 0x1f00 and turns 0x220e262f into 0x220e222f.
		constexpr BlendState& Set(uint32 v, uint32 shift, uint32 width) noexcept
		{
			const uint32 mask = ((1u << width) - 1u) << shift;
			m_value = (m_value & ~mask) | ((v << shift) & mask);
			return *this;
		}
	};

	static_assert(sizeof(BlendState) == 4);

	inline constexpr BlendState BlendState::AlphaBlend = BlendState::FromValue(0x220e262fu);
	// Differs from AlphaBlend in bit 0 alone, so AlphaBlend after setEnable(false) compares equal
	// to it.
	inline constexpr BlendState BlendState::NoBlend = BlendState::FromValue(0x220e262eu);
}
