// velkor: internal
#pragma once
// The registration calls of one value type's members, as binding files make them: properties at byte offsets,
// constructors and wrappers taking the object last, methods called on the object.
#include <angelscript.h>
#include <cstddef>

namespace vlk::detail
{
	struct ValueMembers
	{
		AngelScript::asIScriptEngine* engine;

		const char* type;

		void property(const char* declaration, const std::size_t offset) const
		{
			engine->RegisterObjectProperty(type, declaration, static_cast<int>(offset));
		}

		void constructor(const char* declaration, const AngelScript::asSFuncPtr& f) const
		{
			engine->RegisterObjectBehaviour(
				type, AngelScript::asBEHAVE_CONSTRUCT, declaration, f, AngelScript::asCALL_CDECL_OBJLAST);
		}

		void method(const char* declaration, const AngelScript::asSFuncPtr& f) const
		{
			engine->RegisterObjectMethod(type, declaration, f, AngelScript::asCALL_THISCALL);
		}

		void wrapper(const char* declaration, const AngelScript::asSFuncPtr& f) const
		{
			engine->RegisterObjectMethod(type, declaration, f, AngelScript::asCALL_CDECL_OBJLAST);
		}
	};
}
