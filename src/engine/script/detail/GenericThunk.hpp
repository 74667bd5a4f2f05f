// velkor: internal
#pragma once
// Generic-convention thunks for the bound calls that scripts make in their inner loops. The library's native
// x86-64 call clears and fills three argument tables of 43 entries and walks the declaration's parameter types on
// every call, several hundred instructions before the callee runs; its generic call hands over the argument stack.
// A thunk reads that stack at offsets fixed at compile time and calls the same engine function, so the script sees
// the same declaration, arguments and result.
//
// The C++ parameter types decide the offsets: a class (by reference or by value) or a pointer takes one pointer
// slot (the library passes a value object by the address of its copy), except a yes/no option by value, which is a
// script bool; an arithmetic type or enum of at most 4 bytes takes one 32-bit slot, a larger one two. The first script parameter must not be a value object by value (the
// stack is found through its address); RegisterGenericMethod and the others check that when they register.
#include <angelscript.h>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>
#include "engine/core/YesNo.hpp"

namespace vlk::detail::generic
{
	using AngelScript::asDWORD;

	/// Whether a class passed by value is a script bool (the yes/no options), which lies on the stack as the value.
	template <class T>
	inline constexpr bool IsYesNo = false;

	template <class Tag>
	inline constexpr bool IsYesNo<YesNo<Tag>> = true;

	/// 32-bit stack slots taken by a parameter of C++ type A.
	template <class A>
	[[nodiscard]] consteval std::size_t Slots()
	{
		using T = std::remove_cvref_t<A>;
		if constexpr (IsYesNo<T> && !std::is_reference_v<A>)
		{
			return 1;
		}
		else if constexpr (std::is_reference_v<A> || std::is_class_v<T> || std::is_pointer_v<T>)
		{
			return AS_PTR_SIZE;
		}
		else
		{
			static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
			return (sizeof(T) <= 4) ? 1 : 2;
		}
	}

	/// Where each parameter starts, in 32-bit slots from the first.
	template <class... A>
	[[nodiscard]] consteval std::array<std::size_t, sizeof...(A)> Offsets()
	{
		std::array<std::size_t, sizeof...(A)> offsets{};
		if constexpr (sizeof...(A) > 0)
		{
			std::size_t at = 0;
			std::size_t i = 0;
			((offsets[i++] = at, at += Slots<A>()), ...);
		}
		return offsets;
	}

	/// The argument in the slot at `at`, as the C++ parameter A receives it.
	template <class A>
	[[nodiscard]] decltype(auto) Read(const asDWORD* at) noexcept
	{
		using T = std::remove_cvref_t<A>;
		if constexpr (IsYesNo<T> && !std::is_reference_v<A>)
		{
			bool yes;
			std::memcpy(&yes, at, sizeof(yes));
			return T{ yes };
		}
		else if constexpr (std::is_class_v<T>)
		{
			// A reference or a value copy: either way the slot holds the object's address.
			T* object;
			std::memcpy(&object, at, sizeof(object));
			if constexpr (std::is_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>)
			{
				return static_cast<T&>(*object);
			}
			else
			{
				return static_cast<const T&>(*object);
			}
		}
		else if constexpr (std::is_reference_v<A>)
		{
			T* value;
			std::memcpy(&value, at, sizeof(value));
			return static_cast<A>(*value);
		}
		else
		{
			T value;
			std::memcpy(&value, at, sizeof(T));
			return value;
		}
	}

	/// Stores a call's result where the library looks for it: a value object in the memory it reserved, a
	/// reference or handle as the address, a number in the value register.
	template <class R, class Call>
	void Return(AngelScript::asIScriptGeneric* gen, Call&& call)
	{
		if constexpr (std::is_void_v<R>)
		{
			std::forward<Call>(call)();
		}
		else if constexpr (std::is_reference_v<R>)
		{
			auto* address = &std::forward<Call>(call)();
			std::memcpy(gen->GetAddressOfReturnLocation(), &address, sizeof(address));
		}
		else if constexpr (std::is_class_v<R>)
		{
			new (gen->GetAddressOfReturnLocation()) R(std::forward<Call>(call)());
		}
		else
		{
			const R value = std::forward<Call>(call)();
			std::memcpy(gen->GetAddressOfReturnLocation(), &value, sizeof(R));
		}
	}

	/// The first parameter's slot (only read when there is a parameter).
	[[nodiscard]] inline const asDWORD* Stack(AngelScript::asIScriptGeneric* gen) noexcept
	{
		return static_cast<const asDWORD*>(gen->GetAddressOfArg(0));
	}

	template <auto F>
	struct Thunk;

	// A member function, the object being the callee (asCALL_THISCALL natively).
	template <class C, class R, class... A, bool N, R (C::*F)(A...) noexcept(N)>
	struct Thunk<F>
	{
		static void Method(AngelScript::asIScriptGeneric* gen)
		{
			C* self = static_cast<C*>(gen->GetObject());
			Call(gen, self, std::index_sequence_for<A...>{});
		}

		template <std::size_t... I>
		static void Call(AngelScript::asIScriptGeneric* gen, C* self, std::index_sequence<I...>)
		{
			[[maybe_unused]] const asDWORD* stack = (sizeof...(A) != 0) ? Stack(gen) : nullptr;
			constexpr auto offsets = Offsets<A...>();
			Return<R>(gen, [&]() -> R { return (self->*F)(Read<A>(stack + offsets[I])...); });
		}
	};

	template <class C, class R, class... A, bool N, R (C::*F)(A...) const noexcept(N)>
	struct Thunk<F>
	{
		static void Method(AngelScript::asIScriptGeneric* gen)
		{
			const C* self = static_cast<const C*>(gen->GetObject());
			Call(gen, self, std::index_sequence_for<A...>{});
		}

		template <std::size_t... I>
		static void Call(AngelScript::asIScriptGeneric* gen, const C* self, std::index_sequence<I...>)
		{
			[[maybe_unused]] const asDWORD* stack = (sizeof...(A) != 0) ? Stack(gen) : nullptr;
			constexpr auto offsets = Offsets<A...>();
			Return<R>(gen, [&]() -> R { return (self->*F)(Read<A>(stack + offsets[I])...); });
		}
	};

	// A free function: a global function or factory (asCALL_CDECL), or, with the object as its last parameter, a
	// wrapper method or constructor (asCALL_CDECL_OBJLAST).
	template <class R, class... A, bool N, R (*F)(A...) noexcept(N)>
	struct Thunk<F>
	{
		static void Function(AngelScript::asIScriptGeneric* gen) { CallFunction(gen, std::index_sequence_for<A...>{}); }

		static void ObjectLast(AngelScript::asIScriptGeneric* gen)
		{
			CallObjectLast(gen, std::make_index_sequence<sizeof...(A) - 1>{});
		}

		template <std::size_t... I>
		static void CallFunction(AngelScript::asIScriptGeneric* gen, std::index_sequence<I...>)
		{
			[[maybe_unused]] const asDWORD* stack = (sizeof...(A) != 0) ? Stack(gen) : nullptr;
			constexpr auto offsets = Offsets<A...>();
			Return<R>(gen, [&]() -> R { return F(Read<A>(stack + offsets[I])...); });
		}

		template <std::size_t... I>
		static void CallObjectLast(AngelScript::asIScriptGeneric* gen, std::index_sequence<I...>)
		{
			using Parameters = std::tuple<A...>;
			using Self = std::tuple_element_t<sizeof...(A) - 1, Parameters>;
			static_assert(std::is_pointer_v<Self>, "the object comes last, as a pointer");
			Self self = static_cast<Self>(gen->GetObject());
			[[maybe_unused]] const asDWORD* stack = (sizeof...(I) != 0) ? Stack(gen) : nullptr;
			constexpr auto offsets = Offsets<std::tuple_element_t<I, Parameters>...>();
			Return<R>(
				gen, [&]() -> R { return F(Read<std::tuple_element_t<I, Parameters>>(stack + offsets[I])..., self); });
		}
	};

	/// Aborts when the declaration's first parameter is a value object passed by value: the thunks find the
	/// argument stack through the first parameter's slot, which the library does not hand out for such a one.
	inline void CheckFirstParameter(AngelScript::asIScriptEngine* engine, const int functionId, const char* declaration)
	{
		if (functionId < 0)
		{
			return;
		}
		const AngelScript::asIScriptFunction* function = engine->GetFunctionById(functionId);
		if ((function == nullptr) || (function->GetParamCount() == 0))
		{
			return;
		}
		int typeId = 0;
		AngelScript::asDWORD flags = 0;
		function->GetParam(0, &typeId, &flags);
		const bool object =
			((typeId & AngelScript::asTYPEID_MASK_OBJECT) != 0) && ((typeId & AngelScript::asTYPEID_OBJHANDLE) == 0);
		if (object && (flags == AngelScript::asTM_NONE))
		{
			std::fprintf(
				stderr, "generic thunk: the first parameter of \"%s\" is a value object by value\n", declaration);
			std::abort();
		}
	}
}

namespace vlk::detail
{
	/// "R name(...)" on `type`, bound to the member function M through a generic thunk.
	template <auto M>
	void RegisterGenericMethod(AngelScript::asIScriptEngine* engine, const char* type, const char* declaration)
	{
		const int id = engine->RegisterObjectMethod(
			type, declaration, AngelScript::asFUNCTION(&generic::Thunk<M>::Method), AngelScript::asCALL_GENERIC);
		generic::CheckFirstParameter(engine, id, declaration);
	}

	/// "R name(...)" on `type`, bound to the free function F that takes the object last.
	template <auto F>
	void RegisterGenericWrapper(AngelScript::asIScriptEngine* engine, const char* type, const char* declaration)
	{
		const int id = engine->RegisterObjectMethod(
			type, declaration, AngelScript::asFUNCTION(&generic::Thunk<F>::ObjectLast), AngelScript::asCALL_GENERIC);
		generic::CheckFirstParameter(engine, id, declaration);
	}

	/// A constructor, list constructor, destructor or release behaviour of `type`, bound to F, which takes the
	/// object (its memory, for a constructor) last.
	template <auto F>
	void RegisterGenericObjectBehaviour(AngelScript::asIScriptEngine* engine, const char* type,
		const AngelScript::asEBehaviours behaviour, const char* declaration)
	{
		const int id = engine->RegisterObjectBehaviour(type, behaviour, declaration,
			AngelScript::asFUNCTION(&generic::Thunk<F>::ObjectLast), AngelScript::asCALL_GENERIC);
		generic::CheckFirstParameter(engine, id, declaration);
	}

	/// A factory of `type` bound to F, which returns the new object.
	template <auto F>
	void RegisterGenericFactory(AngelScript::asIScriptEngine* engine, const char* type, const char* declaration)
	{
		const int id = engine->RegisterObjectBehaviour(type, AngelScript::asBEHAVE_FACTORY, declaration,
			AngelScript::asFUNCTION(&generic::Thunk<F>::Function), AngelScript::asCALL_GENERIC);
		generic::CheckFirstParameter(engine, id, declaration);
	}

	/// A global function bound to F.
	template <auto F>
	void RegisterGenericFunction(AngelScript::asIScriptEngine* engine, const char* declaration)
	{
		const int id = engine->RegisterGlobalFunction(
			declaration, AngelScript::asFUNCTION(&generic::Thunk<F>::Function), AngelScript::asCALL_GENERIC);
		generic::CheckFirstParameter(engine, id, declaration);
	}
}
