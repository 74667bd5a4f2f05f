/*
 * Packs fill, culling, scissor and line settings into two-bit fields of one word, next to a
 * separate depth bias, so that a state can be copied, compared and exported as a single 64-bit
 * value. The constructor and the setters mask each value to its field, and the getters shift it
 * back out. FromBits takes a ready-made byte as it is, so its fields can hold numbers that have no
 * enumerator. The presets are declared inside the class but defined after it, once the type is
 * complete, and FromPreset comes last because its table is built from them.
 */
#pragma once
#include <bit>
#include "engine/core/Types.hpp"

namespace vlk
{
	// The numbers go straight into bits 0-1 of the state, so each must fit in two bits, and
	// changing one changes the packed byte.
	enum class FillMode : uint8
	{
		Wireframe = 2,
		Solid = 3,
	};

	// Shifted left by two in the state, so None adds 4 to byte 0, Front 8 and Back 12.
	enum class CullMode : uint8
	{
		None = 1,
		Front = 2,
		Back = 3,
	};

	/// Rasterizer state in 8 bytes: byte 0 holds fillMode (bits 0-1), cullMode (2-3), scissorEnable (4-5) and
	/// antialiasedLine (6-7); bytes 1-3 are always zero; bytes 4-7 the signed depth bias. Front faces are clockwise.
	/// The whole 8 bytes are compared and hashed, which is why the padding is kept zero explicitly.
	class RasterizerState
	{
	public:
		static const RasterizerState SolidCullBack;
		static const RasterizerState SolidCullFront;
		static const RasterizerState SolidCullNone;
		static const RasterizerState WireframeCullBack;
		static const RasterizerState WireframeCullFront;
		static const RasterizerState WireframeCullNone;
		static const RasterizerState AntialiasedLine;
		static const RasterizerState SolidCullBackScissor;
		static const RasterizerState SolidCullFrontScissor;
		static const RasterizerState SolidCullNoneScissor;
		static const RasterizerState WireframeCullBackScissor;
		static const RasterizerState WireframeCullFrontScissor;
		static const RasterizerState WireframeCullNoneScissor;
		static const RasterizerState AntialiasedLineScissor;

		// Sizes the table in FromPreset and bounds its index: a longer list of entries would not
		// compile, a shorter one would be filled up with default states.
		static constexpr uint32 PresetCount = 14;

		/// The 2D default, `SolidCullNone`.
		constexpr RasterizerState() noexcept = default;

		// Solid, Back and scissor on give 3 | 12 | 16 = 0x1F in byte 0.
		constexpr RasterizerState(FillMode fillMode, CullMode cullMode, bool scissorEnable = false,
			bool antialiasedLine = false, int32 depthBias = 0) noexcept
			: m_mode{ (uint32(fillMode) & 3u) | ((uint32(cullMode) & 3u) << 2) | (uint32(scissorEnable) << 4) |
				  (uint32(antialiasedLine) << 6) },
			  m_depthBias{ depthBias }
		{}

		/// The preset with that index (0-13); any other index gives the 2D default `SolidCullNone`.
		[[nodiscard]] static constexpr RasterizerState FromPreset(uint32 index) noexcept;

		/// Builds a state from byte 0 and the depth bias; the reserved bytes stay zero.
		[[nodiscard]] static constexpr RasterizerState FromBits(uint8 byte0, int32 depthBias = 0) noexcept
		{
			RasterizerState s;
			// Replaces the whole word, the default 7 included, so the upper three bytes become
			// zero and byte 0 is exactly the argument.
			s.m_mode = byte0;
			s.m_depthBias = depthBias;
			return s;
		}

		[[nodiscard]] constexpr uint8 byte0() const noexcept { return uint8(m_mode); }

		[[nodiscard]] constexpr FillMode fillMode() const noexcept { return FillMode(m_mode & 3u); }
		[[nodiscard]] constexpr CullMode cullMode() const noexcept { return CullMode((m_mode >> 2) & 3u); }
		// Gives the raw two bits, not a bool: the constructor and the setter write 0 or 1, but a
		// state made by FromBits can return 2 or 3.
		[[nodiscard]] constexpr uint8 scissorEnable() const noexcept { return uint8((m_mode >> 4) & 3u); }
		[[nodiscard]] constexpr uint8 antialiasedLine() const noexcept { return uint8((m_mode >> 6) & 3u); }
		[[nodiscard]] constexpr int32 depthBias() const noexcept { return m_depthBias; }

		constexpr RasterizerState& setFillMode(FillMode v) noexcept { return Set(uint32(v), 0); }
		constexpr RasterizerState& setCullMode(CullMode v) noexcept { return Set(uint32(v), 2); }
		constexpr RasterizerState& setScissorEnable(bool v) noexcept { return Set(uint32(v), 4); }
		constexpr RasterizerState& setAntialiasedLine(bool v) noexcept { return Set(uint32(v), 6); }
		constexpr RasterizerState& setDepthBias(int32 v) noexcept
		{
			m_depthBias = v;
			return *this;
		}

		/// The 8 bytes as one little-endian word (byte 0 lowest).
		[[nodiscard]] constexpr uint64 asValue() const noexcept
		{
			// The bias keeps its bit pattern: the default state with a bias of -1 gives
			// 0xFFFFFFFF00000007.
			return uint64(m_mode) | (uint64(std::bit_cast<uint32>(m_depthBias)) << 32);
		}

		[[nodiscard]] friend constexpr bool operator==(
			const RasterizerState&, const RasterizerState&) noexcept = default;

	private:
		// Byte 0 in the low byte; the three higher bytes of this word are the reserved zero bytes.
		uint32 m_mode = 7;

		int32 m_depthBias = 0;

		// Clears the field at `shift` before writing it, so the neighbouring fields keep their
		// values. Setting CullMode::None on SolidCullBack takes 0x0F to 0x03 and then, with 1 <<
		// 2, to 0x07, the default word.
		constexpr RasterizerState& Set(uint32 v, uint32 shift) noexcept
		{
			m_mode = (m_mode & ~(3u << shift)) | ((v & 3u) << shift);
			return *this;
		}
	};

	// A further field would have to be added to asValue too, which covers just these two words.
	static_assert(sizeof(RasterizerState) == 8);

	inline constexpr RasterizerState RasterizerState::SolidCullBack{ FillMode::Solid, CullMode::Back };
	inline constexpr RasterizerState RasterizerState::SolidCullFront{ FillMode::Solid, CullMode::Front };
	inline constexpr RasterizerState RasterizerState::SolidCullNone{ FillMode::Solid, CullMode::None };
	inline constexpr RasterizerState RasterizerState::WireframeCullBack{ FillMode::Wireframe, CullMode::Back };
	inline constexpr RasterizerState RasterizerState::WireframeCullFront{ FillMode::Wireframe, CullMode::Front };
	inline constexpr RasterizerState RasterizerState::WireframeCullNone{ FillMode::Wireframe, CullMode::None };
	// Solid without culling plus the line bit: 3 | 4 | 64 = 0x47.
	inline constexpr RasterizerState RasterizerState::AntialiasedLine{ FillMode::Solid, CullMode::None, false, true };
	inline constexpr RasterizerState RasterizerState::SolidCullBackScissor{ FillMode::Solid, CullMode::Back, true };
	inline constexpr RasterizerState RasterizerState::SolidCullFrontScissor{ FillMode::Solid, CullMode::Front, true };
	inline constexpr RasterizerState RasterizerState::SolidCullNoneScissor{ FillMode::Solid, CullMode::None, true };
	inline constexpr RasterizerState RasterizerState::WireframeCullBackScissor{ FillMode::Wireframe, CullMode::Back,
		true };
	inline constexpr RasterizerState RasterizerState::WireframeCullFrontScissor{ FillMode::Wireframe, CullMode::Front,
		true };
	inline constexpr RasterizerState RasterizerState::WireframeCullNoneScissor{ FillMode::Wireframe, CullMode::None,
		true };
	inline constexpr RasterizerState RasterizerState::AntialiasedLineScissor{ FillMode::Solid, CullMode::None, true,
		true };

	// The order of the table gives each index its meaning: 0-6 are the states without scissoring
	// and 7-13 the same seven with it, so adding 7 to an index below 7 turns scissoring on.
	constexpr RasterizerState RasterizerState::FromPreset(uint32 index) noexcept
	{
		constexpr RasterizerState Table[PresetCount] = {
			SolidCullBack,
			SolidCullFront,
			SolidCullNone,
			WireframeCullBack,
			WireframeCullFront,
			WireframeCullNone,
			AntialiasedLine,
			SolidCullBackScissor,
			SolidCullFrontScissor,
			SolidCullNoneScissor,
			WireframeCullBackScissor,
			WireframeCullFrontScissor,
			WireframeCullNoneScissor,
			AntialiasedLineScissor,
		};
		return (index < PresetCount) ? Table[index] : SolidCullNone;
	}
}
