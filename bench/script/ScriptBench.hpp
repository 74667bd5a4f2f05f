#pragma once
// What the script benchmarks share: a script built from code in the host, and a function of it run to its end with
// its loop count as the one argument.
#include <angelscript.h>
#include <cstdio>
#include <string_view>
#include <type_traits>
#include "engine/script/CScript.hpp"
#include "engine/script/ScriptModule.hpp"

namespace bench
{
	/// Builds `code` as a script of its own; says so on standard error when it does not compile.
	inline vlk::ScriptID BuildScript(vlk::CScript& host, const vlk::StringView code)
	{
		const vlk::ScriptID id = host.createFromCode(code, 0);
		if (!host.isCompiled(id))
		{
			std::fprintf(stderr, "the benchmark script does not compile\n");
		}
		return id;
	}

	/// The script's context, prepared to run `name`; the caller sets the arguments and executes.
	inline AngelScript::asIScriptContext* PrepareScript(
		vlk::CScript& host, const vlk::ScriptID id, const std::u32string_view name)
	{
		AngelScript::asIScriptContext* context = host.getModule(id)->context;
		context->Prepare(host.getFunction(id, vlk::StringView{ name }));
		return context;
	}

	/// Runs `name(count)` to its end and returns what it returns (a double, or a 32-bit integer).
	template <class Result>
	Result RunScript(vlk::CScript& host, const vlk::ScriptID id, const std::u32string_view name, const int count)
	{
		AngelScript::asIScriptContext* context = PrepareScript(host, id, name);
		context->SetArgDWord(0, static_cast<AngelScript::asDWORD>(count));
		context->Execute();
		Result result{};
		if constexpr (std::is_floating_point_v<Result>)
		{
			result = static_cast<Result>(context->GetReturnDouble());
		}
		else
		{
			result = static_cast<Result>(context->GetReturnDWord());
		}
		context->Unprepare();
		return result;
	}
}
