// velkor: internal
#pragma once
// The registration steps of the three- and four-component vectors (the table in ScriptRegistration.cpp calls them
// in its order), and what tests read back of them.
#include <span>

namespace AngelScript
{
	class asIScriptEngine;
	class asIScriptFunction;
}

namespace vlk::detail
{
	/// Vec3: components, constructors, arithmetic, lengths, projections, swizzles and the Vec3:: constants.
	void RegisterVec3(AngelScript::asIScriptEngine* engine);

	/// Float3: Vec3's interface in float.
	void RegisterFloat3(AngelScript::asIScriptEngine* engine);

	/// Vec4: components, constructors from pieces, arithmetic, lengths, swizzles and the Vec4:: constants.
	void RegisterVec4(AngelScript::asIScriptEngine* engine);

	/// Float4: Vec4's interface in float.
	void RegisterFloat4(AngelScript::asIScriptEngine* engine);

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
