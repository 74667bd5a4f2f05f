/*
 * Answers the scale query through the 2D renderer of the current engine, with 1 as the fallback
 * when either is absent.
 */
#include "engine/render/Graphics2D.hpp"
#include "engine/core/VelkorEngine.hpp"
#include "engine/render/IVelkorRenderer2D.hpp"

namespace vlk::Graphics2D
{
	float GetMaxScaling() noexcept
	{
		const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);

		if (const IVelkorRenderer2D* renderer = (engine ? engine->get<IVelkorRenderer2D>() : nullptr))
		{
			return renderer->getMaxScaling();
		}

		return 1.0f;
	}
}
