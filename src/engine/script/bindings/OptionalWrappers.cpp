// None_t for scripts (the value none and unspecified share, and its constructor) and the behaviours of Optional<T>.
#include <angelscript.h>
#include <cstddef>
#include <cstring>
#include <new>
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptContainerSupport.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The one zero byte behind none and unspecified, padded: the library copies values in whole words.
		alignas(8) unsigned char g_none[8] = {};

		void ConstructNone(void* self) { std::memset(self, 0, 1); }

		bool TemplateCallback(asITypeInfo* type, bool& dontGarbageCollect)
		{
			return AcceptContainerSubtype(type, dontGarbageCollect, "Optional");
		}

		void ConstructEmpty(asITypeInfo* type, void* self) { new (self) OptionalValueBox(type); }

		void ConstructWith(asITypeInfo* type, const void* value, void* self) { new (self) OptionalValueBox(type, value); }

		void ConstructFromNone(asITypeInfo* type, ScriptNoneArgument, void* self) { new (self) OptionalValueBox(type); }

		void DestroyBox(OptionalValueBox* self) { self->~OptionalValueBox(); }
	}
}

#include "optional.inc"
