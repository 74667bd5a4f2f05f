#include "engine/geometry2d/detail/ShapeRenderer.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk::detail
{
	IVelkorRenderer2D* ShapeRenderer() noexcept
	{
		// Null before the engine is built and after it is gone, so a shape drawn then is simply not drawn.
		return detail::EngineComponent<IVelkorRenderer2D>();
	}
}
