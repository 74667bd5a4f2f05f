// velkor: internal
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace AngelScript
{
	class asIScriptEngine;
	class asIScriptFunction;
}

namespace vlk
{
	struct ScriptModule;

	/// The ID of a script in the script component's pool; 0 is the null script.
	using ScriptID = uint64;

	/// Script host component (engine slot 1): the one script engine of the process and the table of its scripts.
	/// Nothing of the script engine exists before the first create or getEngine call.
	class IVelkorScript : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Script;

		/// Creates the script engine and registers every binding; does nothing once done. Throws EngineError.
		virtual void init() = 0;

		/// Destroys every script and shuts the script engine down; nothing when it was never created.
		virtual void shutdown() = 0;

		/// Builds a script from code; 0 for empty code or an exhausted pool. Failed builds still get an ID.
		virtual ScriptID createFromCode(StringView code, int32 compileOption) = 0;

		/// Builds a script from a file or embedded resource; 0 for an empty path or one that names no file.
		virtual ScriptID createFromFile(StringView path, int32 compileOption) = 0;

		virtual void release(ScriptID id) = 0;

		[[nodiscard]] virtual bool isCompiled(ScriptID id) = 0;

		/// Rebuilds a script made from a file; false for one made from code, or when the build fails.
		virtual bool reload(ScriptID id, int32 compileOption) = 0;

		[[nodiscard]] virtual const std::shared_ptr<ScriptModule>& getModule(ScriptID id) = 0;

		/// By name when the text holds no space, by declaration otherwise; null when there is none.
		[[nodiscard]] virtual AngelScript::asIScriptFunction* getFunction(ScriptID id, StringView decl) = 0;

		[[nodiscard]] virtual Array<String> getFunctionDeclarations(ScriptID id, bool withParameterNames) = 0;

		[[nodiscard]] virtual const String& getPath(ScriptID id) = 0;

		/// Moves the kept compiler messages out.
		[[nodiscard]] virtual Array<String> takeMessages() = 0;

		[[nodiscard]] virtual const Array<String>& getIncludedFiles(ScriptID id) = 0;

		[[nodiscard]] virtual const Array<String>& getMessages(ScriptID id) = 0;

		virtual void setSystemUpdateCallback(ScriptID id, const std::function<bool()>& callback) = 0;

		[[nodiscard]] virtual const std::function<bool()>& getSystemUpdateCallback(ScriptID id) = 0;

		/// Initialises first when needed.
		[[nodiscard]] virtual AngelScript::asIScriptEngine* getEngine() = 0;

		/// Adds a folder whose files later builds of the script may include.
		virtual void addIncludeFolder(ScriptID id, StringView path) = 0;
	};
}
