#pragma once
// Compares declaration lists (the sheet, src/engine/script/api/*.txt) with what a script engine has registered,
// both ways. A list holds sections:
//   [objecttypes]      lines "Name 0xFLAGS size" (Name with its namespace, as "Arg::center_")
//   [enums]            lines "Name"
//   [typedefs]         lines "Name aliased-type"
//   [type T]           every behaviour ("void f(...)", "T@ f(...)"), property ("double x") and method of T; a
//                      template as "[type Array<T>]", its subtype named as registered
//   [objecttypes]      a template by its registered form ("Optional<class T> 0x1F42 24")
//   [namespace N]      every global function and property of namespace N ("Math::Sub" for nested ones)
//   [global]           the same for the global namespace
// Lines are the declaration texts as specified; "#" starts a comment line. Sections of the same scope in several
// lists are one section (MergeDeclarationSections). A section lists its scope completely:
// what the engine has there and the list lacks is a problem too. Defaults compare as written (whitespace aside)
// and "explicit" must match; parameter names do not matter.
#include <string>
#include <vector>

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::test
{
	struct DeclarationSection
	{
		std::string kind;
		std::string name;
		std::vector<std::string> lines;
	};

	[[nodiscard]] std::vector<DeclarationSection> ParseDeclarationList(const std::string& text);

	/// The sections of several lists with those of the same kind and name joined, in the order first met.
	[[nodiscard]] std::vector<DeclarationSection> MergeDeclarationSections(
		const std::vector<std::vector<DeclarationSection>>& lists);

	/// The registered functions that take a plain value above 16 bytes by value, or return LineStyleParameters by
	/// value: native x86-64 calls of the library get those wrong without a word, so each must be bound through the
	/// generic convention and named, with its type, in `generic` ("Vec3 Vec3::opAdd(Vec3) const").
	[[nodiscard]] std::vector<std::string> NativeByValueProblems(AngelScript::asIScriptEngine* engine,
		const std::vector<std::string>& generic);

	/// Every difference between the sections and the engine, one text each; empty when they agree.
	[[nodiscard]] std::vector<std::string> CheckDeclarations(AngelScript::asIScriptEngine* engine,
		const std::vector<DeclarationSection>& sections);
}
