/*
 * Brings up a built engine in three steps whose order matters, since init2 expects the window to
 * exist.
 */
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/CSystem.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/window/IVelkorWindow.hpp"

namespace vlk::detail
{
	void InitializeEngine()
	{
		// The cast is needed because init2 is declared on CSystem.
		CSystem* system = static_cast<CSystem*>(VELKOR_ENGINE(System));
		system->init();
		VELKOR_ENGINE(Window)->init();
		system->init2();
	}
}
