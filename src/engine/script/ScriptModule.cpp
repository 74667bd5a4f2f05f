#include "engine/script/ScriptModule.hpp"
#include <algorithm>
#include <angelscript.h>
#include "engine/script/detail/ScriptGarbage.hpp"

namespace vlk
{
	namespace detail
	{
		void ScriptEngineLife::endAll() noexcept
		{
			// end() takes each module off the list.
			while (!modules.empty())
			{
				modules.back()->end();
			}
			alive = false;
		}
	}

	ScriptModule::~ScriptModule() { end(); }

	void ScriptModule::attach(AngelScript::asIScriptModule* builtModule, AngelScript::asIScriptContext* builtContext,
		const std::shared_ptr<detail::ScriptEngineLife>& engineLife)
	{
		end();
		module = builtModule;
		context = builtContext;
		m_life = engineLife;
		m_life->modules.push_back(this);
	}

	void ScriptModule::end() noexcept
	{
		if (!m_life)
		{
			return;
		}
		if (context)
		{
			context->Release();
			context = nullptr;
		}
		if (module)
		{
			// The discard collects what dies with the module; chains of script objects would cost it a scan each.
			detail::CutGarbageChains(module->GetEngine(), module);
			module->Discard();
			module = nullptr;
		}
		auto& modules = m_life->modules;
		modules.erase(std::remove(modules.begin(), modules.end(), this), modules.end());
		m_life.reset();
	}
}
