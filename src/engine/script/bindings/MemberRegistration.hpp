// velkor: internal
#pragma once
// The registration calls of one value type, shared by the segment and rectangle bindings: constructors and
// wrappers take the object last, methods are the type's own members.
#include <angelscript.h>

namespace vlk::detail
{
	struct MemberRegistration
	{
		AngelScript::asIScriptEngine* engine;

		const char* type;

		void property(const char* declaration, const int offset) const
		{
			engine->RegisterObjectProperty(type, declaration, offset);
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

	/// "bool opEquals(const T& in) const": the type's own ==.
	template <class Type>
	[[nodiscard]] bool EqualsOperator(const Type& other, const Type* self)
	{
		return (*self == other);
	}
}
