// velkor: internal
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace AngelScript
{
	class asIScriptEngine;
	class asIScriptFunction;
}

namespace vlk
{
	struct ScriptModule;

	namespace detail
	{
		struct ScriptEngineLife;
	}

	/// One script of the script component: its compiled module and what its builds learnt.
	class ScriptData
	{
	public:
		/// What a record needs from its component while it builds.
		struct Host
		{
			AngelScript::asIScriptEngine* engine = nullptr;

			std::shared_ptr<detail::ScriptEngineLife> life;

			/// The component's kept compiler messages; a failed build takes them.
			Array<String>* keptMessages = nullptr;
		};

		enum class Null
		{
			Script
		};

		enum class FromCode
		{
			Code
		};

		enum class FromFile
		{
			File
		};

		/// The null script: valid, never compiled.
		ScriptData(Null, const Host& host);

		ScriptData(FromCode, StringView code, const Host& host, int32 compileOption);

		/// Valid only when the path names a file or an embedded resource.
		ScriptData(FromFile, StringView path, const Host& host, int32 compileOption);

		~ScriptData();

		ScriptData(const ScriptData&) = delete;
		ScriptData& operator=(const ScriptData&) = delete;

		/// Rebuilds from the path; false for a record without one. A module taken before stays usable.
		bool reload(int32 compileOption, uint64 scriptID);

		[[nodiscard]] AngelScript::asIScriptFunction* getFunction(StringView decl);

		[[nodiscard]] Array<String> getFunctionDeclarations(bool withParameterNames) const;

		void setSystemUpdateCallback(const std::function<bool()>& callback) { m_systemUpdateCallback = callback; }

		void addIncludeFolder(StringView path);

		[[nodiscard]] bool isValid() const noexcept { return m_valid; }

		[[nodiscard]] bool isCompiled() const noexcept { return m_compiled; }

		[[nodiscard]] const std::shared_ptr<ScriptModule>& getModule() const noexcept { return m_module; }

		[[nodiscard]] const String& getPath() const noexcept { return m_path; }

		[[nodiscard]] const Array<String>& getIncludedFiles() const noexcept { return m_includedFiles; }

		[[nodiscard]] const Array<String>& getMessages() const noexcept { return m_messages; }

		[[nodiscard]] const std::function<bool()>& getSystemUpdateCallback() const noexcept
		{
			return m_systemUpdateCallback;
		}

	private:
		Host m_host;

		std::shared_ptr<ScriptModule> m_module;

		std::string m_moduleName;

		std::unordered_map<String, AngelScript::asIScriptFunction*> m_declarationCache;

		std::function<bool()> m_systemUpdateCallback;

		Array<String> m_messages;

		int32 m_compileOption = 0;

		String m_path;

		Array<String> m_includedFiles;

		/// Folders that includes may come from, besides the main file's own (or the working folder).
		std::vector<std::string> m_includeFolders;

		bool m_compiled = false;

		bool m_valid = false;

		/// The common build steps around adding the main section (code when not null, else the path).
		void build(const std::string* code);
	};

	namespace detail
	{
		/// Counts the module look-ups that getFunction makes for texts not in its cache (tests read it).
		[[nodiscard]] uint64 ScriptFunctionLookupCount() noexcept;
	}
}
