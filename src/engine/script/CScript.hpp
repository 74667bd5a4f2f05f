// velkor: internal
#pragma once
#include <limits>
#include <memory>
#include "engine/core/Duration.hpp"
#include "engine/core/asset/AssetPool.hpp"
#include "engine/script/IVelkorScript.hpp"

namespace vlk
{
	class ScriptData;

	namespace detail
	{
		struct ScriptEngineLife;
	}

	/// The script host: creates the script engine on first use, registers every binding in one fixed order, and
	/// keeps the scripts built with it.
	class CScript : public IVelkorScript
	{
	public:
		/// `largestID` bounds the pool's IDs (tests exhaust it).
		explicit CScript(uint64 largestID = std::numeric_limits<uint64>::max());

		~CScript() override;

		void init() override;

		void shutdown() override;

		ScriptID createFromCode(StringView code, int32 compileOption) override;

		ScriptID createFromFile(StringView path, int32 compileOption) override;

		void release(ScriptID id) override;

		[[nodiscard]] bool isCompiled(ScriptID id) override;

		bool reload(ScriptID id, int32 compileOption) override;

		[[nodiscard]] const std::shared_ptr<ScriptModule>& getModule(ScriptID id) override;

		[[nodiscard]] AngelScript::asIScriptFunction* getFunction(ScriptID id, StringView decl) override;

		[[nodiscard]] Array<String> getFunctionDeclarations(ScriptID id, bool withParameterNames) override;

		[[nodiscard]] const String& getPath(ScriptID id) override;

		[[nodiscard]] Array<String> takeMessages() override;

		[[nodiscard]] const Array<String>& getIncludedFiles(ScriptID id) override;

		[[nodiscard]] const Array<String>& getMessages(ScriptID id) override;

		void setSystemUpdateCallback(ScriptID id, const std::function<bool()>& callback) override;

		[[nodiscard]] const std::function<bool()>& getSystemUpdateCallback(ScriptID id) override;

		[[nodiscard]] AngelScript::asIScriptEngine* getEngine() override;

		void addIncludeFolder(ScriptID id, StringView path) override;

	private:
		AngelScript::asIScriptEngine* m_engine = nullptr;

		AssetPool<ScriptData> m_pool;

		bool m_initialized = false;

		Array<String> m_messages;

		std::shared_ptr<detail::ScriptEngineLife> m_life;

		/// The record of an ID; the null script's for one the pool does not hold.
		[[nodiscard]] ScriptData& find(ScriptID id);

		ScriptID add(std::unique_ptr<ScriptData>&& data);
	};

	namespace detail
	{
		/// How many script engines this process has created (tests check that nothing creates one unasked).
		[[nodiscard]] uint64 ScriptEngineCreationCount() noexcept;

		/// The library version the next initialisation asks for; tests pass a wrong one. 0 restores the real one.
		void SetScriptLibraryVersionForTest(int32 version) noexcept;

		/// How long the log of exceptions thrown by bound functions folds repeats before it writes their counts
		/// (10 s); tests shorten or lengthen it. Gives the previous period.
		Duration SetApplicationExceptionLogPeriodForTest(Duration period);
	}
}
