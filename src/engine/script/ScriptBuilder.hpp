// velkor: internal
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include "engine/text/String.hpp"

namespace AngelScript
{
	class asIScriptEngine;
	class asIScriptModule;
}

namespace vlk
{
	/// Where the builder reads the files that `#include` names.
	class IScriptIncludeReader
	{
	public:
		enum class Result
		{
			Read,
			/// The file does not open.
			OpenFailed,
			/// It opened but gave no bytes although it has a size.
			LoadFailed,
			/// It lies outside the folders that builds may include from; nothing was read.
			Outside,
		};

		virtual ~IScriptIncludeReader() = default;

		/// Reads the whole file named by its absolute name.
		virtual Result read(const std::string& absoluteName, std::string& bytes) = 0;
	};

	/// Reads includes from disk, only from below the allowed folders (symbolic links resolved).
	class ScriptDiskIncludeReader final : public IScriptIncludeReader
	{
	public:
		/// Folders as given; each is resolved to its real path now, and one that does not exist admits nothing.
		explicit ScriptDiskIncludeReader(const std::vector<std::string>& allowedFolders);

		Result read(const std::string& absoluteName, std::string& bytes) override;

	private:
		std::vector<std::string> m_allowed;
	};

	/// Turns script text into a module: drops `#if` blocks (the set of defined words is empty, so every one),
	/// loads `#include` files once per build, refuses `#pragma`, blanks `#!` lines and strips `[metadata]`,
	/// overwriting what it removes with spaces so that rows stay right. Refuses sections nested too deeply for
	/// the compiler's recursion, identifiers too long for the library, and builds whose source or number of
	/// functions would make the library's build run for minutes. Floating literals get the engine parser's value
	/// (ScriptNumberLiterals). One builder serves one build.
	class ScriptBuilder
	{
	public:
		/// Sections nested deeper than this are refused before they reach the compiler.
		static constexpr int MaxNesting = 256;

		/// Identifiers this long or longer are refused: the library asserts on type names of 100 characters.
		static constexpr std::size_t MaxIdentifierLength = 100;

		/// A build's sections together (main file and includes) may hold this many bytes.
		static constexpr std::size_t MaxSourceBytes = (std::size_t{ 4 } << 20);

		/// A build may define this many functions with bodies (methods included): the library's check of each new
		/// name against all others takes time quadratic in their number.
		static constexpr std::size_t MaxFunctions = 10000;

		/// `includeReader` reads the includes; it must outlive the builder.
		explicit ScriptBuilder(IScriptIncludeReader& includeReader);

		/// -1 when the engine is null; otherwise a new, empty module under the name (one of the same name goes).
		int startNewModule(AngelScript::asIScriptEngine* engine, const char* moduleName);

		/// Loads the main file (disk or embedded resource; UTF-8 with or without mark, or UTF-16 by its mark).
		/// 1 when added, 0 when already included, negative on failure.
		int addSectionFromFile(const String& path, std::vector<std::string>& reportedIncludes);

		/// The main file's bytes, as a file read gives them: the byte-order mark decides the encoding.
		/// 1 when added, 0 when already included, negative on failure.
		int addSectionFromBytes(const std::string& sectionName, std::string_view bytes,
			std::vector<std::string>& reportedIncludes);

		/// 1 when added, 0 when a section of this name was already included, negative on failure.
		int addSectionFromMemory(std::vector<std::string>& reportedIncludes, const char* sectionName, const char* code,
			std::size_t length, int lineOffset);

		/// Whether the sections added so far may declare a script destructor (see MayDeclareScriptDestructor).
		[[nodiscard]] bool mayDeclareDestructor() const;

		/// Hands the sections to the library (their floating literals rewritten to the values the engine's number
		/// parser gives, see ScriptNumberLiterals) and builds the module; the library's negative result, or 0 with
		/// the metadata tables filled.
		int buildModule();

		/// The metadata strings found before a declaration, by what the build made of it.
		[[nodiscard]] std::vector<std::string> getMetadataForType(int typeId) const;
		[[nodiscard]] std::vector<std::string> getMetadataForFunction(int functionId) const;
		[[nodiscard]] std::vector<std::string> getMetadataForVariable(int variableIndex) const;

		/// The absolute form of a file name: the working folder put before a relative one, then "/./" and
		/// "folder/../" taken out.
		[[nodiscard]] static std::string AbsolutePath(const std::string& name);

	private:
		struct Declaration
		{
			std::vector<std::string> metadata;
			std::string name;
			std::string declaration;
			int kind = 0;
			std::string parentClass;
			std::string nameSpace;
		};

		/// Where a message points: row and column from 1, or 0 and 0 for the whole section.
		struct Place
		{
			int row = 0;
			int column = 0;
		};

		struct ClassMetadata
		{
			std::string className;
			std::map<int, std::vector<std::string>> methods;
			std::map<int, std::vector<std::string>> properties;
		};

		IScriptIncludeReader& m_includeReader;

		AngelScript::asIScriptEngine* m_engine = nullptr;

		AngelScript::asIScriptModule* m_module = nullptr;

		std::string m_code;

		std::vector<Declaration> m_declarations;

		std::string m_currentClass;

		std::string m_currentNamespace;

		std::map<int, std::vector<std::string>> m_typeMetadata;

		std::map<int, std::vector<std::string>> m_functionMetadata;

		std::map<int, std::vector<std::string>> m_variableMetadata;

		std::map<int, ClassMetadata> m_classMetadata;

		/// Compared with letter case, so "Inc.as" and "inc.as" are two files.
		std::set<std::string> m_includedFiles;

		std::set<std::string> m_definedWords;

		struct Section
		{
			std::string name;
			std::string code;
			int lineOffset = 0;
		};

		/// Processed sections, added to the module when it is built.
		std::vector<Section> m_sections;

		std::size_t m_sourceBytes = 0;

		std::size_t m_functions = 0;

		int processSection(const char* text, std::size_t length, const std::string& sectionName, int lineOffset,
			std::vector<std::string>& reportedIncludes);

		int loadIncludedFile(const std::string& absoluteName, Place directive, const std::string& includingSection,
			std::vector<std::string>& reportedIncludes);

		std::size_t excludeCode(std::size_t pos);

		/// Past the statement at `pos`; `isFunction` tells whether it was a declaration with a body and a parameter list.
		std::size_t skipStatement(std::size_t pos, bool& isFunction);

		std::size_t extractMetadata(std::size_t pos, std::vector<std::string>& metadata);

		void extractDeclaration(std::size_t pos, std::string& name, std::string& declaration, int& kind);

		void overwrite(std::size_t start, std::size_t length);

		/// Length and class of the token at `pos` (never 0 long).
		int token(std::size_t pos, std::size_t& length) const;

		[[nodiscard]] Place placeAt(std::size_t pos, int lineOffset) const;

		[[nodiscard]] bool checkNesting(const std::string& sectionName, int lineOffset);

		void writeError(const std::string& section, Place place, const std::string& message);
	};
}
