/*
 * Turns packed sampler states into OpenGL sampler objects and binds them to texture units.
 * Applying a state looks it up in the cache, creates the object on a miss, binds it and records
 * the state as the slot's, so the same state next time costs one comparison. A full cache is
 * emptied as a whole, which also unbinds the units and resets the slots. Two bit masks tell
 * callers which units were bound lately and which have no cached object.
 */
#include "engine/render/gl4/GL4SamplerState.hpp"
#include <GL/glew.h>
#include <bit>
#include <limits>
#include "engine/render/gl/GLFunctions.hpp"
#include "engine/render/gl4/GL4StateTables.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] uint32 CreateSampler(const SamplerState& state)
		{
			auto& gl = detail::GL();
			uint32 name = 0;
			gl.GenSamplers(1, &name);
			const bool minLinear = (state.minFilter() == TextureFilter::Linear);
			const bool magLinear = (state.magFilter() == TextureFilter::Linear);
			const bool mipLinear = (state.mipFilter() == TextureFilter::Linear);
			gl.SamplerParameteri(name, GL_TEXTURE_MIN_FILTER, int32(detail::GL4MinFilter(minLinear, mipLinear)));
			gl.SamplerParameteri(name, GL_TEXTURE_MAG_FILTER, int32(detail::GL4MagFilter(magLinear)));
			gl.SamplerParameteri(name, GL_TEXTURE_WRAP_S, int32(detail::GL4AddressMode(uint32(state.addressU()))));
			gl.SamplerParameteri(name, GL_TEXTURE_WRAP_T, int32(detail::GL4AddressMode(uint32(state.addressV()))));
			gl.SamplerParameteri(name, GL_TEXTURE_WRAP_R, int32(detail::GL4AddressMode(uint32(state.addressW()))));
			gl.SamplerParameterf(name, GL_TEXTURE_LOD_BIAS, state.lodBias());
			// With comparison off, sampling a depth texture gives the stored depth and not a pass
			// or fail result.
			gl.SamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_NONE);
			if (GLEW_EXT_texture_filter_anisotropic || GLEW_ARB_texture_filter_anisotropic)
			{
				// Anisotropy only with all three filters linear; below 1 OpenGL refuses the value.
				const bool anisotropic = state.isAnisotropic();
				gl.SamplerParameterf(
					name, GL_TEXTURE_MAX_ANISOTROPY_EXT, (anisotropic ? float(state.maxAnisotropy()) : 1.0f));
			}
			gl.SamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, state.borderColor().data());
			gl.SamplerParameterf(name, GL_TEXTURE_MIN_LOD, -1000.0f);
			gl.SamplerParameterf(name, GL_TEXTURE_MAX_LOD, 1000.0f);
			return name;
		}
	}

	// The hash runs over the raw bytes, so states that compare equal must also be equal byte for
	// byte, or a lookup would miss.
	std::size_t GL4SamplerState::Hash::operator()(const SamplerState& state) const noexcept
	{
		const auto bytes = std::bit_cast<std::array<uint8, sizeof(SamplerState)>>(state);
		uint64 hash = 14695981039346656037ull;
		for (const uint8 byte : bytes)
		{
			hash ^= byte;
			hash *= 1099511628211ull;
		}
		return static_cast<std::size_t>(hash);
	}

	SamplerState GL4SamplerState::Unset() noexcept
	{
		// For floats, min() is the smallest positive normal number, not the most negative one.
		constexpr float Smallest = std::numeric_limits<float>::min();
		return SamplerState{ TextureAddressMode::Repeat, TextureAddressMode::Repeat, TextureAddressMode::Repeat,
			TextureFilter::Linear, TextureFilter::Linear, TextureFilter::Linear, 0, -1.0f,
			{ Smallest, Smallest, Smallest, Smallest } };
	}

	GL4SamplerState::GL4SamplerState()
	{
		// Without this a first real state equal to the arrays' initial content would be skipped,
		// leaving its unit without a sampler.
		m_vertexStage.fill(Unset());
		m_pixelStage.fill(Unset());
	}

	GL4SamplerState::~GL4SamplerState()
	{
		for (const auto& entry : m_cache)
		{
			detail::GL().DeleteSamplers(1, &entry.second);
		}
	}

	void GL4SamplerState::apply(SamplerState& current, const uint32 unit, const SamplerState& state)
	{
		// The lookup comes first because it may empty the cache, which resets every slot,
		// `current` included; the slot and the masks are written afterwards. Vertex slot 2, for
		// example, is unit 10 and sets bit 0x400.
		const uint32 name = sampler(state);
		detail::GL().BindSampler(unit, name);
		current = state;
		m_changed |= (uint32{ 1 } << unit);
		m_unset &= ~(uint32{ 1 } << unit);
	}

	uint32 GL4SamplerState::sampler(const SamplerState& state)
	{
		if (const auto it = m_cache.find(state); it != m_cache.end())
		{
			return it->second;
		}

		// Made before the cache is emptied: the new name is not in the map yet, so emptyCache
		// cannot delete it. Emptying before the insert keeps the count at 1024 or less.
		const uint32 name = CreateSampler(state);
		if (m_cache.size() >= MaxCachedSamplers)
		{
			emptyCache();
		}
		m_cache.emplace(state, name);
		return name;
	}

	void GL4SamplerState::emptyCache()
	{
		for (const auto& entry : m_cache)
		{
			detail::GL().DeleteSamplers(1, &entry.second);
		}
		m_cache.clear();

		// The deleted objects may still be bound; every slot starts over, so its next apply binds a live object.
		for (uint32 unit = 0; unit < (2 * SamplerSlotCount); ++unit)
		{
			detail::GL().BindSampler(unit, 0);
		}
		m_vertexStage.fill(Unset());
		m_pixelStage.fill(Unset());
		m_changed = 0xFFFF'FFFFu;
		m_unset = 0xFFFF'FFFFu;
	}
}
