// velkor: internal
#pragma once
#include <array>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The 2D textures bound on the units the executors sample (the pixel stage's 0-7, the vertex stage's 8-15), so
	/// that a frame binds only what changed. Every other binding (creation, uploads, mip generation) goes to the
	/// scratch unit past them, and a deleted name is forgotten, as OpenGL unbinds it from every unit.
	class GL4TextureUnits
	{
	public:
		static constexpr uint32 StageUnitCount = 16;

		static constexpr uint32 ScratchUnit = StageUnitCount;

		/// Binds `name` to GL_TEXTURE_2D of a stage unit unless it is bound there already.
		void bind(const uint32 unit, const uint32 name)
		{
			if (m_bound[unit] != name)
			{
				rebind(unit, name);
			}
		}

		/// Makes the scratch unit active and binds `name` to `target` there.
		static void bindScratch(uint32 target, uint32 name);

		/// Makes the scratch unit active, so that a binding made without this class cannot land on a stage unit.
		static void selectScratch();

		/// Before a texture name is deleted.
		void forget(uint32 name) noexcept;

		/// Nothing is known: the next bind of every unit reaches OpenGL (a new context).
		void invalidate() noexcept;

		/// What bind() last gave a unit; `Unknown` before that.
		[[nodiscard]] uint32 bound(const uint32 unit) const noexcept { return m_bound[unit]; }

		static constexpr uint32 Unknown = 0xFFFF'FFFFu;

		/// The units whose binding changed since the last `clearChanged` (bit u: unit u).
		[[nodiscard]] uint32 changedUnits() const noexcept { return m_changed; }

		void clearChanged() noexcept { m_changed = 0; }

		/// The units with a texture bound or not known to be empty (bit u: unit u).
		[[nodiscard]] uint32 occupiedUnits() const noexcept { return m_occupied; }

	private:
		std::array<uint32, StageUnitCount> m_bound = MakeUnknown();

		uint32 m_changed = 0xFFFF'FFFFu;

		uint32 m_occupied = 0xFFFF'FFFFu;

		void rebind(uint32 unit, uint32 name);

		[[nodiscard]] static constexpr std::array<uint32, StageUnitCount> MakeUnknown() noexcept
		{
			std::array<uint32, StageUnitCount> units{};
			units.fill(Unknown);
			return units;
		}
	};

	/// The units of the process's one context.
	extern GL4TextureUnits g_textureUnits;

	[[nodiscard]] inline GL4TextureUnits& TextureUnits() noexcept
	{
		return g_textureUnits;
	}
}
