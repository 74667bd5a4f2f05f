/*
 * Swaps in a custom pixel shader and puts the previous one back on destruction.
 */
#include "engine/render/2d/ScopedCustomShader2D.hpp"
#include "engine/render/2d/Graphics2D.hpp"

namespace vlk
{
	// The old shader is read in the initialiser list, before the body replaces it.
	ScopedCustomShader2D::ScopedCustomShader2D(const PixelShader& ps)
		: m_oldPS{ Graphics2D::Internal::GetCustomPixelShader() },
		  m_oldPSSaved{ true }
	{
		Graphics2D::Internal::SetCustomPixelShader(ps);
	}

	ScopedCustomShader2D::~ScopedCustomShader2D()
	{
		if (m_oldVSSaved)
		{
			Graphics2D::Internal::SetCustomVertexShader(m_oldVS);
		}
		if (m_oldPSSaved)
		{
			Graphics2D::Internal::SetCustomPixelShader(m_oldPS);
		}
		m_oldVS.reset();
		m_oldPS.reset();
	}
}
