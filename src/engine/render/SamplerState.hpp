/*
 * Packs address modes, filters and the anisotropy limit into one 32-bit word, followed by the LOD
 * bias and the border colour, so that a whole state can be compared as raw bytes. The constructors
 * and setters mask each value to its field, and the getters undo the shift. Equality depends on
 * the unused bits staying zero, which both ways of writing the word ensure. The presets are
 * defined after the class, when its type is complete, and FromPreset picks from them by index.
 */
#pragma once
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>
#include "engine/core/Types.hpp"

namespace vlk
{
	// The values are stored in four-bit fields, so a new mode must stay below 16.
	enum class TextureAddressMode : uint8
	{
		Repeat = 0,
		Mirror = 1,
		Clamp = 2,
		BorderColor = 3,
	};

	// Each filter has a single bit in the state, so a third value would be cut to its lowest bit.
	enum class TextureFilter : uint8
	{
		Nearest = 0,
		Linear = 1,
	};

	/// Sampler state in 24 bytes: byte 0 addressU (bits 0-3) and addressV (4-7); byte 1 addressW (0-3),
	/// min (4), mag (5), mip (6) filters; byte 2 maxAnisotropy; byte 3 zero; bytes 4-7 lodBias; bytes 8-23 the
	/// border colour (r, g, b, a floats). Equality compares all 24 bytes.
	class SamplerState
	{
	public:
		static const SamplerState RepeatNearest;
		static const SamplerState RepeatLinear;
		static const SamplerState RepeatAniso;
		static const SamplerState MirrorNearest;
		static const SamplerState MirrorLinear;
		static const SamplerState MirrorAniso;
		static const SamplerState ClampNearest;
		static const SamplerState ClampLinear;
		static const SamplerState ClampAniso;
		static const SamplerState BorderNearest;
		static const SamplerState BorderLinear;
		static const SamplerState BorderAniso;

		// Both the size of the table in FromPreset and the first index that falls back to the
		// default.
		static constexpr uint32 PresetCount = 12;

		/// The 2D default, `ClampLinear`.
		constexpr SamplerState() noexcept = default;

		// Uses one address mode for all three axes and one filter for min, mag and mip; the LOD
		// bias and the border colour stay zero.
		constexpr SamplerState(TextureAddressMode address, TextureFilter filter, uint8 maxAnisotropy = 1) noexcept
			: SamplerState{ address, address, address, filter, filter, filter, maxAnisotropy }
		{}

		// Bit 15 and byte 3 are never written: the last filter ends at bit 14, and an 8-bit
		// anisotropy shifted by 16 ends at bit 23. Repeat on all axes with linear filters and
		// anisotropy 4 gives 0x7000 | 0x40000 = 0x47000.
		constexpr SamplerState(TextureAddressMode addressU, TextureAddressMode addressV, TextureAddressMode addressW,
			TextureFilter min, TextureFilter mag, TextureFilter mip, uint8 maxAnisotropy = 1, float lodBias = 0.0f,
			const std::array<float, 4>& borderColor = {}) noexcept
			: m_word{ (uint32(addressU) & 0xFu) | ((uint32(addressV) & 0xFu) << 4) | ((uint32(addressW) & 0xFu) << 8) |
				  ((uint32(min) & 1u) << 12) | ((uint32(mag) & 1u) << 13) | ((uint32(mip) & 1u) << 14) |
				  (uint32(maxAnisotropy) << 16) },
			  m_lodBias{ lodBias },
			  m_borderColor{ borderColor }
		{}

		/// The preset with that index (0-11); any other index gives the 2D default `ClampLinear`.
		[[nodiscard]] static constexpr SamplerState FromPreset(uint32 index) noexcept;

		/// Bytes 0-3 as one little-endian word.
		[[nodiscard]] constexpr uint32 firstWord() const noexcept { return m_word; }

		[[nodiscard]] constexpr TextureAddressMode addressU() const noexcept
		{
			return TextureAddressMode(m_word & 0xFu);
		}
		[[nodiscard]] constexpr TextureAddressMode addressV() const noexcept
		{
			return TextureAddressMode((m_word >> 4) & 0xFu);
		}
		[[nodiscard]] constexpr TextureAddressMode addressW() const noexcept
		{
			return TextureAddressMode((m_word >> 8) & 0xFu);
		}
		[[nodiscard]] constexpr TextureFilter minFilter() const noexcept { return TextureFilter((m_word >> 12) & 1u); }
		[[nodiscard]] constexpr TextureFilter magFilter() const noexcept { return TextureFilter((m_word >> 13) & 1u); }
		[[nodiscard]] constexpr TextureFilter mipFilter() const noexcept { return TextureFilter((m_word >> 14) & 1u); }
		// The cast to uint8 keeps only bits 16-23 of the word.
		[[nodiscard]] constexpr uint8 maxAnisotropy() const noexcept { return uint8(m_word >> 16); }
		[[nodiscard]] constexpr float lodBias() const noexcept { return m_lodBias; }
		[[nodiscard]] constexpr const std::array<float, 4>& borderColor() const noexcept { return m_borderColor; }

		/// Anisotropic filtering applies when all three filters are linear and maxAnisotropy is 2 or more.
		[[nodiscard]] constexpr bool isAnisotropic() const noexcept
		{
			// 0x7000 covers the three filter bits, 12-14. RepeatAniso (0x47000) passes both tests;
			// the default (0x17222) has all three bits set but a limit of 1, so it is not
			// anisotropic.
			return ((m_word & 0x7000u) == 0x7000u) && (maxAnisotropy() >= 2);
		}

		constexpr SamplerState& setAddressU(TextureAddressMode v) noexcept { return Set(uint32(v), 0, 0xFu); }
		constexpr SamplerState& setAddressV(TextureAddressMode v) noexcept { return Set(uint32(v), 4, 0xFu); }
		constexpr SamplerState& setAddressW(TextureAddressMode v) noexcept { return Set(uint32(v), 8, 0xFu); }
		constexpr SamplerState& setMinFilter(TextureFilter v) noexcept { return Set(uint32(v), 12, 1u); }
		constexpr SamplerState& setMagFilter(TextureFilter v) noexcept { return Set(uint32(v), 13, 1u); }
		constexpr SamplerState& setMipFilter(TextureFilter v) noexcept { return Set(uint32(v), 14, 1u); }
		// Stores 0 and 1 as given; the two remain different states for operator==, although
		// isAnisotropic is false for both.
		constexpr SamplerState& setMaxAnisotropy(uint8 v) noexcept { return Set(v, 16, 0xFFu); }
		constexpr SamplerState& setLodBias(float v) noexcept
		{
			m_lodBias = v;
			return *this;
		}
		constexpr SamplerState& setBorderColor(const std::array<float, 4>& v) noexcept
		{
			m_borderColor = v;
			return *this;
		}

		/// Byte-wise equality of the whole 24 bytes (so a NaN lodBias equals the same NaN bits, and -0 differs from 0).
		[[nodiscard]] friend constexpr bool operator==(const SamplerState& a, const SamplerState& b) noexcept
		{
			// memcmp cannot run in a constant expression, so comparisons at compile time take this
			// branch and compare the same 24 bytes as three 64-bit words.
			if (std::is_constant_evaluated())
			{
				const auto x = std::bit_cast<std::array<uint64, 3>>(a);
				const auto y = std::bit_cast<std::array<uint64, 3>>(b);
				// An XOR is zero only where both words agree, so the OR of the three is zero only
				// when all the bytes match.
				return (((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2])) == 0);
			}
			// Compiled to three word compares: the executors compare every slot of every flush.
			return (std::memcmp(&a, &b, sizeof(SamplerState)) == 0);
		}

	private:
		// Must stay the word of ClampLinear: the three low digits 2 are Clamp for U, V and W, the
		// 7 sets the three linear filter bits, and the 1 is maxAnisotropy.
		uint32 m_word = 0x17222u;

		float m_lodBias = 0.0f;

		// All zero, so the border is transparent black unless a colour is given.
		std::array<float, 4> m_borderColor{};

		// Clears the field before writing and cuts `v` to `mask`, so an oversized value cannot
		// spill into its neighbours. Setting addressU to Repeat on the default word takes 0x17222
		// to 0x17220.
		constexpr SamplerState& Set(uint32 v, uint32 shift, uint32 mask) noexcept
		{
			m_word = (m_word & ~(mask << shift)) | ((v & mask) << shift);
			return *this;
		}
	};

	// The equality operator needs this size: the cast to three 64-bit words compiles only for 24
	// bytes.
	static_assert(sizeof(SamplerState) == 24);

	inline constexpr SamplerState SamplerState::RepeatNearest{ TextureAddressMode::Repeat, TextureFilter::Nearest };
	inline constexpr SamplerState SamplerState::RepeatLinear{ TextureAddressMode::Repeat, TextureFilter::Linear };
	// The limit of 4 is what separates this preset from RepeatLinear; the filter bits are the
	// same.
	inline constexpr SamplerState SamplerState::RepeatAniso{ TextureAddressMode::Repeat, TextureFilter::Linear, 4 };
	inline constexpr SamplerState SamplerState::MirrorNearest{ TextureAddressMode::Mirror, TextureFilter::Nearest };
	inline constexpr SamplerState SamplerState::MirrorLinear{ TextureAddressMode::Mirror, TextureFilter::Linear };
	inline constexpr SamplerState SamplerState::MirrorAniso{ TextureAddressMode::Mirror, TextureFilter::Linear, 4 };
	inline constexpr SamplerState SamplerState::ClampNearest{ TextureAddressMode::Clamp, TextureFilter::Nearest };
	inline constexpr SamplerState SamplerState::ClampLinear{ TextureAddressMode::Clamp, TextureFilter::Linear };
	inline constexpr SamplerState SamplerState::ClampAniso{ TextureAddressMode::Clamp, TextureFilter::Linear, 4 };
	inline constexpr SamplerState SamplerState::BorderNearest{ TextureAddressMode::BorderColor,
		TextureFilter::Nearest };
	inline constexpr SamplerState SamplerState::BorderLinear{ TextureAddressMode::BorderColor, TextureFilter::Linear };
	inline constexpr SamplerState SamplerState::BorderAniso{ TextureAddressMode::BorderColor, TextureFilter::Linear,
		4 };

	// Presets come in groups of three per address mode, in the enum's order, each as nearest,
	// linear, anisotropic: index = 3 * mode + variant, so ClampLinear is 3 * 2 + 1 = 7. Reordering
	// the table changes what existing indices select.
	constexpr SamplerState SamplerState::FromPreset(uint32 index) noexcept
	{
		constexpr SamplerState Table[PresetCount] = {
			RepeatNearest,
			RepeatLinear,
			RepeatAniso,
			MirrorNearest,
			MirrorLinear,
			MirrorAniso,
			ClampNearest,
			ClampLinear,
			ClampAniso,
			BorderNearest,
			BorderLinear,
			BorderAniso,
		};
		return (index < PresetCount) ? Table[index] : ClampLinear;
	}
}
