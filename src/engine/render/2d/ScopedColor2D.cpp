/*
 * Two guards read the current multiply or add colour while their members initialise, then set
 * their own; each destructor writes the saved colour back, so nested guards must end in reverse
 * order.
 */
#include "engine/render/2d/ScopedColor2D.hpp"
#include "engine/render/2d/Graphics2D.hpp"

namespace vlk
{
	ScopedColorMul2D::ScopedColorMul2D(const ColorF& color)
		: m_oldColor{ Graphics2D::GetColorMul() },
		  m_active{ true }
	{
		Graphics2D::Internal::SetColorMul(color.toFloat4());
	}

	// Delegates, so the save and the set happen once, in the constructor above.
	ScopedColorMul2D::ScopedColorMul2D(const double rgb, const double alpha)
		: ScopedColorMul2D{ ColorF{ rgb, alpha } }
	{}

	ScopedColorMul2D::~ScopedColorMul2D()
	{
		if (m_active)
		{
			Graphics2D::Internal::SetColorMul(m_oldColor);
		}
	}

	ScopedColorAdd2D::ScopedColorAdd2D(const ColorF& color)
		: m_oldColor{ Graphics2D::GetColorAdd() },
		  m_active{ true }
	{
		Graphics2D::Internal::SetColorAdd(color.toFloat4());
	}

	ScopedColorAdd2D::ScopedColorAdd2D(const double rgb, const double alpha)
		: ScopedColorAdd2D{ ColorF{ rgb, alpha } }
	{}

	ScopedColorAdd2D::~ScopedColorAdd2D()
	{
		if (m_active)
		{
			Graphics2D::Internal::SetColorAdd(m_oldColor);
		}
	}
}
