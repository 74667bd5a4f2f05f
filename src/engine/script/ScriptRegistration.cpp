// The registration table: its steps are the sheet's (src/engine/script/api/families.list, then each family's @step
// and @hand lines), written into the build by the sheet's generator. The order matters: the generic containers
// first, then every type's declaration (so that later declarations may name any type), then the members, family by
// family.
#include "engine/script/detail/ScriptRegistration.hpp"
#include <angelscript.h>
#include <array>
#include "engine/script/ScriptArray.hpp"
#include "engine/script/ScriptGrid.hpp"

namespace vlk::detail
{
	void RegisterArray(AngelScript::asIScriptEngine* engine) { AngelScript::RegisterScriptArray(engine); }

	void RegisterGrid(AngelScript::asIScriptEngine* engine) { AngelScript::RegisterScriptGrid(engine); }
}

#include "RegistrationSteps.inc"

namespace vlk::detail
{
	std::span<const ScriptRegistrationStep> ScriptRegistrationSteps() noexcept { return Steps; }

	void RunRegistrationTable(AngelScript::asIScriptEngine* engine)
	{
		for (const ScriptRegistrationStep& step : Steps)
		{
			step.function(engine);
		}
	}
}
