// replay-area: script
// A main script file's bytes: byte-order mark and UTF-16 conversion, the pre-processor and the build, on one
// script engine with every registration (made once per process). Includes come from two files in memory, so the
// disk is never read; the module is discarded after each input.
#include <angelscript.h>
#include <string>
#include <vector>
#include "FuzzTarget.hpp"
#include "engine/script/CScript.hpp"
#include "engine/script/ScriptBuilder.hpp"

namespace
{
	class MemoryIncludes final : public vlk::IScriptIncludeReader
	{
	public:
		Result read(const std::string& absoluteName, std::string& bytes) override
		{
			const std::string name = absoluteName.substr(absoluteName.rfind('/') + 1);
			if (name == "a.as")
			{
				bytes = "int a() { return 1; }\n#include \"b.as\"\n";
				return Result::Read;
			}
			if (name == "b.as")
			{
				bytes = "[meta] int b() { return 2; }\n#if X\nbroken(\n#endif\n";
				return Result::Read;
			}
			if (name == "empty.as")
			{
				return Result::LoadFailed;
			}
			return (name == "outside.as") ? Result::Outside : Result::OpenFailed;
		}
	};

	AngelScript::asIScriptEngine* Engine()
	{
		static vlk::CScript* host = [] {
			auto* component = new vlk::CScript;
			component->init();
			return component;
		}();
		// Messages pile up in the component otherwise.
		(void)host->takeMessages();
		return host->getEngine();
	}
}

VELKOR_FUZZ_TARGET(script_builder)
{
	AngelScript::asIScriptEngine* engine = Engine();
	MemoryIncludes includes;
	std::vector<std::string> reported;
	{
		vlk::ScriptBuilder builder{ includes };
		VELKOR_FUZZ_CHECK(builder.startNewModule(engine, "fuzz") == 0);
		if (builder.addSectionFromBytes("fuzz/main.as", vlk::fuzz::AsText(data, size), reported) >= 0)
		{
			(void)builder.buildModule();
		}
	}
	engine->DiscardModule("fuzz");
	VELKOR_FUZZ_CHECK(engine->GetModuleCount() == 0);
}
