// velkor: internal
#pragma once
#include <memory>
#include <vector>
#include "engine/core/Types.hpp"

namespace AngelScript
{
	class asIScriptContext;
	class asIScriptModule;
}

namespace vlk
{
	struct ScriptModule;

	namespace detail
	{
		/// Shared by everything made for one script engine. At shut-down the engine's modules let go of their
		/// contexts and modules first, so that one a caller keeps longer no longer touches the engine.
		struct ScriptEngineLife
		{
			bool alive = true;

			std::vector<ScriptModule*> modules;

			/// Lets every module go; called before the engine shuts down.
			void endAll() noexcept;
		};
	}

	/// The result of one successful build: the module and the context that runs its functions. Shared between
	/// the script's record and whoever took it; the last holder releases the context and discards the module.
	struct ScriptModule
	{
		ScriptModule() = default;

		ScriptModule(const ScriptModule&) = delete;
		ScriptModule& operator=(const ScriptModule&) = delete;

		~ScriptModule();

		AngelScript::asIScriptModule* module = nullptr;

		AngelScript::asIScriptContext* context = nullptr;

		uint64 scriptID = 0;

		bool withLineCues = false;

		/// Takes the module and context of a successful build (the context is released, the module discarded
		/// with the last holder).
		void attach(AngelScript::asIScriptModule* builtModule, AngelScript::asIScriptContext* builtContext,
			const std::shared_ptr<detail::ScriptEngineLife>& engineLife);

		/// Releases the context and discards the module now.
		void end() noexcept;

	private:
		std::shared_ptr<detail::ScriptEngineLife> m_life;
	};
}
