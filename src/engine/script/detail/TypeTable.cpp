// Declares every object type, enum and typedef to the script engine before any member is registered, so that any
// declaration of any binding may name any type. Each value type is registered with the size of the engine type
// behind it and a flag word that must stay true of that type: the checks below fail the build otherwise.
#include <angelscript.h>
#include <type_traits>
#include "engine/script/detail/ScriptRegistration.hpp"
// The headers of every type the sheet names (src/engine/script/api/types.txt).
#include "TypeHeaders.inc"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The destructor and copy-constructor traits as the library's asGetTypeTraits reads them; only these
		/// two change how g++ passes a class by value.
		template <class Type>
		constexpr bool HasDestructor = std::is_destructible_v<Type> && !std::is_trivially_destructible_v<Type>;

		template <class Type>
		constexpr bool HasCopyConstructor =
			std::is_copy_constructible_v<Type> && !std::is_trivially_copy_constructible_v<Type>;

		/// The size to register for a value type whose flag word is checked against the engine type.
		template <class Type, asDWORD Flags>
		consteval int ValueSize()
		{
			static_assert((Flags & asOBJ_VALUE) != 0);
			if constexpr ((Flags & asOBJ_POD) != 0)
			{
				static_assert(std::is_trivially_copyable_v<Type>, "plain data must be trivially copyable");
				static_assert(std::is_trivially_destructible_v<Type>, "plain data must be trivially destructible");
			}
			if constexpr ((Flags & asOBJ_APP_CLASS) != 0)
			{
				static_assert(HasDestructor<Type> == ((Flags & asOBJ_APP_CLASS_DESTRUCTOR) != 0),
					"the flag word's destructor bit differs from the engine type");
				static_assert(HasCopyConstructor<Type> == ((Flags & asOBJ_APP_CLASS_COPY_CONSTRUCTOR) != 0),
					"the flag word's copy-constructor bit differs from the engine type");
			}
			// The script compiler aborts on a list of elements whose size is above 4 and not a multiple of 4
			// (TriangleIndex's 6 bytes), so such a type is given the padding of a 4-byte step; the bindings
			// read and write only the engine type's own bytes of it.
			constexpr std::size_t size = sizeof(Type);
			return static_cast<int>((size <= 4) ? size : (size + 3) / 4 * 4);
		}

		struct ObjectType
		{
			const char* name;
			int size;
			asDWORD flags;
		};

		constexpr asDWORD EmptyTag = asOBJ_VALUE | asOBJ_POD;
		constexpr asDWORD Floats = asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS;
		constexpr asDWORD Ints = asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS;
		constexpr asDWORD Primitive = asOBJ_VALUE | asOBJ_POD | asOBJ_APP_PRIMITIVE;
		constexpr asDWORD Full = asOBJ_VALUE | asOBJ_APP_CLASS_CDAK;
		constexpr asDWORD Constructed = asOBJ_VALUE | asOBJ_APP_CLASS_C;
		constexpr asDWORD Counted = asOBJ_REF;
		constexpr asDWORD WithoutAssignment = asOBJ_VALUE | asOBJ_APP_CLASS_CDK;
		constexpr asDWORD LineStyleWord = asOBJ_VALUE | asOBJ_APP_CLASS | asOBJ_APP_CLASS_ALLINTS;
		constexpr asDWORD ConstructedFloats = asOBJ_VALUE | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS;
		constexpr asDWORD Scoped = asOBJ_REF | asOBJ_SCOPED;
		constexpr asDWORD ConstructedDestructed = asOBJ_VALUE | asOBJ_APP_CLASS_CD;
		constexpr asDWORD PlainClass = asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS;
		constexpr asDWORD Template = asOBJ_VALUE | asOBJ_TEMPLATE | asOBJ_APP_CLASS_CDAK;

#define VLK_VALUE(name, Type, flags) ObjectType{ name, ValueSize<Type, flags>(), flags }

		// The rows: the sheet's object types and enums, in its order.
#include "TypeRows.inc"

#undef VLK_VALUE
	}

	void RegisterTypes(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Arg");
		for (const ObjectType& type : ArgTypes)
		{
			engine->RegisterObjectType(type.name, type.size, type.flags);
		}
		engine->SetDefaultNamespace("");
		for (const ObjectType& type : GlobalTypes)
		{
			engine->RegisterObjectType(type.name, type.size, type.flags);
		}
		for (const char* name : Enums)
		{
			engine->RegisterEnum(name);
		}
		engine->RegisterTypedef("size_t", "uint64");
		engine->RegisterTypedef("GlyphIndex", "uint32");
	}
}
