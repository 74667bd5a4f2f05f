// velkor: internal
#pragma once
// What tests read back of the three- and four-component vectors' registration.
#include <span>

namespace AngelScript
{
	class asIScriptEngine;
	class asIScriptFunction;
}

namespace vlk::detail
{
	/// A declaration of a vector type, its type's name beside it.
	struct VectorDeclaration
	{
		const char* type;
		const char* declaration;
	};

	/// The declarations that take a Vec3 or a Vec4 by value: native x86-64 calls of the library pass those
	/// wrong, so exactly these go through the generic convention.
	[[nodiscard]] std::span<const VectorDeclaration> GenericVectorDeclarations() noexcept;

	/// The calling convention (asECallConvTypes) that these registrations passed for a function of the four
	/// vector types; -1 for a function they did not register.
	[[nodiscard]] int VectorCallConvention(const AngelScript::asIScriptFunction* function) noexcept;
}
