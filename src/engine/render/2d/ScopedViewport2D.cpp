/*
 * Every constructor defined here ends in the Optional one, which reads the current viewport before
 * it sets the new one, for the destructor to restore.
 */
#include "engine/render/2d/ScopedViewport2D.hpp"
#include "engine/render/2d/Graphics2D.hpp"

namespace vlk
{
	ScopedViewport2D::ScopedViewport2D(const Optional<Rect>& viewport)
		: m_oldViewport{ Graphics2D::Internal::GetViewport() },
		  m_active{ true }
	{
		Graphics2D::Internal::SetViewport(viewport);
	}

	ScopedViewport2D::ScopedViewport2D(const Rect& viewport)
		: ScopedViewport2D{ Optional<Rect>{ viewport } }
	{}

	// An empty Optional still saves the old viewport and restores it later, unlike default
	// construction.
	ScopedViewport2D::ScopedViewport2D(None_t)
		: ScopedViewport2D{ Optional<Rect>{} }
	{}

	ScopedViewport2D::ScopedViewport2D(const int32 x, const int32 y, const int32 w, const int32 h)
		: ScopedViewport2D{ Rect{ x, y, w, h } }
	{}

	ScopedViewport2D::ScopedViewport2D(const Point pos, const int32 w, const int32 h)
		: ScopedViewport2D{ Rect{ pos.x, pos.y, w, h } }
	{}

	ScopedViewport2D::ScopedViewport2D(const int32 x, const int32 y, const Point size)
		: ScopedViewport2D{ Rect{ x, y, size.x, size.y } }
	{}

	ScopedViewport2D::~ScopedViewport2D()
	{
		// False after default construction, where m_oldViewport holds no saved value to restore.
		if (m_active)
		{
			Graphics2D::Internal::SetViewport(m_oldViewport);
		}
	}
}
