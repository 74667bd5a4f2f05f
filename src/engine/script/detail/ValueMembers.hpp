// velkor: internal
#pragma once
// The registration calls of one value type's members, as binding files make them: properties at byte offsets,
// constructors, destructors and wrappers taking the object last, methods called on the object. Only the binding
// files include it.
#include <angelscript.h>
#include <cstddef>
#include "engine/script/detail/GenericThunk.hpp"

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

		/// "void f(const Vec2& in) {repeat Vec2}" and the like: construction from an initialisation list.
		void listConstructor(const char* declaration, const AngelScript::asSFuncPtr& f) const
		{
			engine->RegisterObjectBehaviour(
				type, AngelScript::asBEHAVE_LIST_CONSTRUCT, declaration, f, AngelScript::asCALL_CDECL_OBJLAST);
		}

		void destructor(const AngelScript::asSFuncPtr& f) const
		{
			engine->RegisterObjectBehaviour(
				type, AngelScript::asBEHAVE_DESTRUCT, "void f()", f, AngelScript::asCALL_CDECL_OBJLAST);
		}

		/// An engine member, bound with asMETHODPR so that the overload is the declared one.
		void method(const char* declaration, const AngelScript::asSFuncPtr& f) const
		{
			engine->RegisterObjectMethod(type, declaration, f, AngelScript::asCALL_THISCALL);
		}

		/// A free function taking the declared parameters, then the object.
		void wrapper(const char* declaration, const AngelScript::asSFuncPtr& f) const
		{
			engine->RegisterObjectMethod(type, declaration, f, AngelScript::asCALL_CDECL_OBJLAST);
		}

		// The same three kinds through generic thunks, for the calls that scripts make in their inner loops
		// (GenericThunk.hpp says why).

		template <auto F>
		void fastConstructor(const char* declaration) const
		{
			RegisterGenericObjectBehaviour<F>(engine, type, AngelScript::asBEHAVE_CONSTRUCT, declaration);
		}

		template <auto M>
		void fastMethod(const char* declaration) const
		{
			RegisterGenericMethod<M>(engine, type, declaration);
		}

		template <auto F>
		void fastWrapper(const char* declaration) const
		{
			RegisterGenericWrapper<F>(engine, type, declaration);
		}
	};

	/// "bool opEquals(const T& in) const": the type's own ==.
	template <class Type>
	[[nodiscard]] bool EqualsOperator(const Type& other, const Type* self)
	{
		return (*self == other);
	}
}
