#pragma once
// Type names as they appear in messages: "struct vlk::Vector2D<double>", the same on every platform.
#include <typeinfo>

#include "engine/text/String.hpp"

namespace vlk::detail
{
	// "struct " + the demangled name with every ", " as ","; the mangled name when demangling fails.
	[[nodiscard]] String DemangledTypeName(const std::type_info& type);

	// A type whose C++ name differs from its published name specialises this beside its declaration.
	template <class T>
	struct TypeNameOf
	{
		[[nodiscard]] static String get() { return DemangledTypeName(typeid(T)); }
	};
}
