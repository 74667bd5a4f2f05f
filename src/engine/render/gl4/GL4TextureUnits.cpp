/*
 * Shadows which 2D texture each stage unit holds, so that the inline bind() reaches rebind() only
 * when the name differs. The shadow stays true only while other bindings go to the scratch unit
 * and deleted names pass through forget().
 */
#include "engine/render/gl4/GL4TextureUnits.hpp"
#include <GL/glew.h>
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk::detail
{
	constinit GL4TextureUnits g_textureUnits;

	void GL4TextureUnits::rebind(const uint32 unit, const uint32 name)
	{
		// The active unit is set every time: code outside the back end (and tests) may have changed it.
		GL().ActiveTexture(GL_TEXTURE0 + unit);
		GL().BindTexture(GL_TEXTURE_2D, name);
		m_bound[unit] = name;
		// Unit 9 sets bit 0x200; the bit stays until clearChanged().
		m_changed |= (uint32{ 1 } << unit);
		if (name)
		{
			m_occupied |= (uint32{ 1 } << unit);
		}
		else
		{
			m_occupied &= ~(uint32{ 1 } << unit);
		}
	}

	void GL4TextureUnits::bindScratch(const uint32 target, const uint32 name)
	{
		GL().ActiveTexture(GL_TEXTURE0 + ScratchUnit);
		GL().BindTexture(target, name);
	}

	void GL4TextureUnits::selectScratch()
	{
		GL().ActiveTexture(GL_TEXTURE0 + ScratchUnit);
	}

	void GL4TextureUnits::forget(const uint32 name) noexcept
	{
		for (uint32 unit = 0; unit < StageUnitCount; ++unit)
		{
			// One name may sit on several units, so the search goes on after a match. A stale
			// entry would make bind() skip a new texture that was given the same name.
			if (m_bound[unit] == name)
			{
				m_bound[unit] = 0;
				m_changed |= (uint32{ 1 } << unit);
				m_occupied &= ~(uint32{ 1 } << unit);
			}
		}
	}

	void GL4TextureUnits::invalidate() noexcept
	{
		m_bound = MakeUnknown();
		m_changed = 0xFFFF'FFFFu;
		m_occupied = 0xFFFF'FFFFu;
	}
}
