/*
 * Translates the codes of the packed render states into OpenGL enumerants. The code lookups index
 * constant arrays through one bounds-checked helper, while the two filter functions take booleans
 * and need no check.
 */
#include "engine/render/gl4/GL4StateTables.hpp"
#include <GL/glew.h>
#include <array>

namespace vlk::detail
{
	namespace
	{
		template <std::size_t N>
		[[nodiscard]] uint32 Lookup(const std::array<uint32, N>& table, const uint32 value) noexcept
		{
			return ((value < N) ? table[value] : 0);
		}

		// The position in the table is the code, so the order must not change. GL_ZERO is itself
		// 0, so the result does not tell a Zero factor from an invalid code.
		constexpr std::array<uint32, 20> BlendFactors{
			0,
			GL_ZERO,
			GL_ONE,
			GL_SRC_COLOR,
			GL_ONE_MINUS_SRC_COLOR,
			GL_SRC_ALPHA,
			GL_ONE_MINUS_SRC_ALPHA,
			GL_DST_ALPHA,
			GL_ONE_MINUS_DST_ALPHA,
			GL_DST_COLOR,
			GL_ONE_MINUS_DST_COLOR,
			GL_SRC_ALPHA_SATURATE,
			GL_ZERO,
			GL_ZERO,
			GL_CONSTANT_COLOR,
			GL_ONE_MINUS_CONSTANT_COLOR,
			GL_SRC1_COLOR,
			GL_ONE_MINUS_SRC1_COLOR,
			GL_SRC1_ALPHA,
			GL_ONE_MINUS_SRC1_ALPHA,
		};

		constexpr std::array<uint32, 8> BlendOps{
			0,
			GL_FUNC_ADD,
			GL_FUNC_SUBTRACT,
			GL_FUNC_REVERSE_SUBTRACT,
			GL_MIN,
			GL_MAX,
			0,
			0,
		};

		constexpr std::array<uint32, 10> CompareFunctions{
			0,
			GL_NEVER,
			GL_LESS,
			GL_EQUAL,
			GL_LEQUAL,
			GL_GREATER,
			GL_NOTEQUAL,
			GL_GEQUAL,
			GL_ALWAYS,
			0,
		};

		// Codes start at 0 here, so there is no hole in front; code 4 is the first to give 0.
		constexpr std::array<uint32, 4> AddressModes{
			GL_REPEAT,
			GL_MIRRORED_REPEAT,
			GL_CLAMP_TO_EDGE,
			GL_CLAMP_TO_BORDER,
		};

		constexpr std::array<uint32, 4> MinFilters{
			GL_NEAREST_MIPMAP_NEAREST,
			GL_NEAREST_MIPMAP_LINEAR,
			GL_LINEAR_MIPMAP_NEAREST,
			GL_LINEAR_MIPMAP_LINEAR,
		};
	}

	uint32 GL4BlendFactor(const uint32 value) noexcept
	{
		return Lookup(BlendFactors, value);
	}

	uint32 GL4BlendOp(const uint32 value) noexcept
	{
		return Lookup(BlendOps, value);
	}

	uint32 GL4CompareFunction(const uint32 value) noexcept
	{
		return Lookup(CompareFunctions, value);
	}

	uint32 GL4AddressMode(const uint32 value) noexcept
	{
		return Lookup(AddressModes, value);
	}

	uint32 GL4MinFilter(const bool minLinear, const bool mipLinear) noexcept
	{
		// Minification is the high bit and mip the low one: linear with nearest mips is index 2,
		// GL_LINEAR_MIPMAP_NEAREST.
		return MinFilters[(uint32(minLinear) * 2) + uint32(mipLinear)];
	}

	uint32 GL4MagFilter(const bool magLinear) noexcept
	{
		return (magLinear ? GL_LINEAR : GL_NEAREST);
	}
}
