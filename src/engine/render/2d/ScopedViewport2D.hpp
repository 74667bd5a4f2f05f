#pragma once
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Rect.hpp"

namespace vlk
{
	/// Sets the 2D viewport (none = the whole target) for its lifetime and restores the previous one.
	class ScopedViewport2D
	{
	public:
		/// Sets nothing and restores nothing.
		ScopedViewport2D() = default;

		explicit ScopedViewport2D(const Optional<Rect>& viewport);

		explicit ScopedViewport2D(const Rect& viewport);

		explicit ScopedViewport2D(None_t);

		ScopedViewport2D(int32 x, int32 y, int32 w, int32 h);

		ScopedViewport2D(Point pos, int32 w, int32 h);

		ScopedViewport2D(int32 x, int32 y, Point size);

		ScopedViewport2D(const ScopedViewport2D&) = delete;
		ScopedViewport2D& operator=(const ScopedViewport2D&) = delete;

		~ScopedViewport2D();

	private:
		Optional<Rect> m_oldViewport;

		bool m_active = false;
	};
}
