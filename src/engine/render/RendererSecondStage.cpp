#include "engine/render/RendererSecondStage.hpp"
#include "engine/core/Error.hpp"
#include "engine/render/IVelkorRenderer.hpp"

namespace vlk::detail
{
	bool RunRendererSecondStage(IVelkorRenderer& renderer)
	{
		auto* stage = dynamic_cast<IRendererSecondStage*>(&renderer);
		if (!stage)
		{
			return true;
		}
		try
		{
			stage->init2();
			return true;
		}
		catch (const EngineError&)
		{
			// Its own message is not shown; start-up reports a fixed text instead.
			return false;
		}
	}
}
