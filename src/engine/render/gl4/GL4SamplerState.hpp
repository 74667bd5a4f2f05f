// velkor: internal
#pragma once
#include <array>
#include <cstddef>
#include <absl/container/flat_hash_map.h>
#include "engine/render/SamplerState.hpp"
#include "engine/render/shader/ShaderStage.hpp"

namespace vlk
{
	/// Binds OpenGL sampler objects for packed sampler states: one object per distinct state, kept in a cache of at
	/// most `MaxCachedSamplers` objects. Pixel-stage slot i is texture unit i, vertex-stage slot i unit 8 + i.
	class GL4SamplerState
	{
	public:
		static constexpr std::size_t MaxCachedSamplers = 1024;

		/// Empty; binds nothing until the first apply.
		GL4SamplerState();

		GL4SamplerState(const GL4SamplerState&) = delete;
		GL4SamplerState& operator=(const GL4SamplerState&) = delete;

		/// Deletes every cached sampler object.
		~GL4SamplerState();

		/// Binds nothing when the slot holds that state already (the common case: every flush sets every slot).
		void applyPixelStage(const uint32 slot, const SamplerState& state)
		{
			if ((slot < SamplerSlotCount) && (m_pixelStage[slot] != state))
			{
				apply(m_pixelStage[slot], slot, state);
			}
		}

		void applyVertexStage(const uint32 slot, const SamplerState& state)
		{
			if ((slot < SamplerSlotCount) && (m_vertexStage[slot] != state))
			{
				apply(m_vertexStage[slot], (SamplerSlotCount + slot), state);
			}
		}

		[[nodiscard]] std::size_t cachedCount() const noexcept { return m_cache.size(); }

		/// The units bound since the last `clearChanged` (bit u: unit u; the pixel stage's slot s is unit s, the
		/// vertex stage's unit 8 + s), so that an executor can pass over the slots nobody touched.
		[[nodiscard]] uint32 changedUnits() const noexcept { return m_changed; }

		void clearChanged() noexcept { m_changed = 0; }

		/// The units that hold no state of the cache's (before their first apply, after the cache was emptied).
		[[nodiscard]] uint32 unsetUnits() const noexcept { return m_unset; }

		/// A value no real state equals: what every slot holds before its first apply.
		[[nodiscard]] static SamplerState Unset() noexcept;

		/// 64-bit FNV-1a over the 24 bytes.
		struct Hash
		{
			[[nodiscard]] std::size_t operator()(const SamplerState& state) const noexcept;
		};

	private:
		absl::flat_hash_map<SamplerState, uint32, Hash> m_cache;

		std::array<SamplerState, SamplerSlotCount> m_vertexStage;

		std::array<SamplerState, SamplerSlotCount> m_pixelStage;

		uint32 m_changed = 0xFFFF'FFFFu;

		uint32 m_unset = 0xFFFF'FFFFu;

		/// Binds the state's object to the unit and records it as the slot's.
		void apply(SamplerState& current, uint32 unit, const SamplerState& state);

		[[nodiscard]] uint32 sampler(const SamplerState& state);

		void emptyCache();
	};
}
