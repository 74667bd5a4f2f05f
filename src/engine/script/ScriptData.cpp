// One script's record in the script component: its build (a ScriptBuilder run over the code or the main file, with
// the folders its includes may come from), the module and context a successful build made, and what the last build
// learnt (the included files, and the compiler messages of a failure). CScript owns the records. A reload builds a
// new module under a new name; the old one lives on with whoever still holds it (a call that is running).
#include "engine/script/ScriptData.hpp"
#include <angelscript.h>
#include <atomic>
#include <unistd.h>
#include "engine/fs/FileSystem.hpp"
#include "engine/script/ScriptBuilder.hpp"
#include "engine/script/ScriptModule.hpp"
#include "engine/script/detail/ScriptAbortPoints.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/text/UUID.hpp"

using namespace AngelScript;

namespace vlk
{
	namespace
	{
		std::atomic<uint64> g_functionLookups{ 0 };

		[[nodiscard]] std::string NewModuleName() { return UUID::Generate().str().toUTF8(); }

		[[nodiscard]] std::string WorkingFolder()
		{
			std::string folder;
			if (char* cwd = ::getcwd(nullptr, 0))
			{
				folder = cwd;
				std::free(cwd);
			}
			return folder;
		}
	}

	namespace detail
	{
		uint64 ScriptFunctionLookupCount() noexcept { return g_functionLookups.load(); }
	}

	ScriptData::ScriptData(Null, const Host& host)
		: m_host{ host },
		  m_module{ std::make_shared<ScriptModule>() },
		  m_valid{ true }
	{}

	ScriptData::ScriptData(FromCode, const StringView code, const Host& host, const int32 compileOption)
		: m_host{ host },
		  m_module{ std::make_shared<ScriptModule>() },
		  m_moduleName{ NewModuleName() },
		  m_compileOption{ compileOption },
		  m_valid{ true }
	{
		const std::string utf8 = TextCodec::EncodeUTF8(code);
		build(&utf8);
	}

	ScriptData::ScriptData(FromFile, const StringView path, const Host& host, const int32 compileOption)
		: m_host{ host },
		  m_module{ std::make_shared<ScriptModule>() },
		  m_moduleName{ NewModuleName() },
		  m_compileOption{ compileOption },
		  m_path{ FileSystem::FullPath(path) }
	{
		if (!FileSystem::IsFile(path))
		{
			return;
		}
		m_valid = true;
		build(nullptr);
		if (m_compiled)
		{
			m_moduleName = NewModuleName();
		}
	}

	ScriptData::~ScriptData() = default;

	void ScriptData::addIncludeFolder(const StringView path)
	{
		m_includeFolders.push_back(FileSystem::FullPath(path).toUTF8());
	}

	void ScriptData::build(const std::string* code)
	{
		asIScriptEngine* engine = m_host.engine;
		const bool lineCues = (m_compileOption & 1) != 0;
		engine->SetEngineProperty(asEP_BUILD_WITHOUT_LINE_CUES, lineCues ? 0 : 1);
		const std::size_t firstMessage = m_host.keptMessages->size();

		// Includes may come from the main file's own folder (the working folder for code, no folder for an
		// embedded main file) and the added ones.
		std::vector<std::string> allowed = m_includeFolders;
		if (code || FileSystem::IsResourcePath(m_path))
		{
			allowed.push_back(code ? WorkingFolder() : std::string{});
		}
		else
		{
			const std::string path = m_path.toUTF8();
			allowed.push_back(path.substr(0, path.rfind('/') + 1));
		}
		ScriptDiskIncludeReader includeReader{ allowed };
		ScriptBuilder builder{ includeReader };

		std::vector<std::string> reported;
		int r = builder.startNewModule(engine, m_moduleName.c_str());
		if (r >= 0)
		{
			r = code ? builder.addSectionFromMemory(reported, "", code->data(), code->size(), 0)
					 : builder.addSectionFromFile(m_path, reported);
		}

		m_includedFiles.clear();
		if (r >= 0)
		{
			for (const std::string& include : reported)
			{
				String text = TextCodec::DecodeUTF8(include);
				if (std::find(m_includedFiles.begin(), m_includedFiles.end(), text) == m_includedFiles.end())
				{
					m_includedFiles.push_back(std::move(text));
				}
			}
			const detail::ScriptJITSettings jit =
				detail::SetScriptAbortPoints(engine, !lineCues && builder.mayDeclareDestructor());
			r = builder.buildModule();
		}

		if (r >= 0)
		{
			asIScriptModule* module = engine->GetModule(m_moduleName.c_str(), asGM_ONLY_IF_EXISTS);
			m_module->attach(module, engine->CreateContext(), m_host.life);
			m_module->withLineCues = lineCues;
			m_compiled = true;
			return;
		}

		// A failed build takes every kept message, and keeps as its own those written since it began.
		Array<String> taken = std::move(*m_host.keptMessages);
		m_host.keptMessages->clear();
		m_messages.clear();
		for (std::size_t i = std::min(firstMessage, taken.size()); i < taken.size(); ++i)
		{
			m_messages.push_back(std::move(taken[i]));
		}
		engine->DiscardModule(m_moduleName.c_str());
	}

	bool ScriptData::reload(const int32 compileOption, const uint64 scriptID)
	{
		if (m_path.isEmpty())
		{
			return false;
		}
		m_module = std::make_shared<ScriptModule>();
		m_declarationCache.clear();
		m_messages.clear();
		m_moduleName = NewModuleName();
		m_compiled = false;
		m_compileOption = compileOption;
		build(nullptr);
		if (!m_compiled)
		{
			return false;
		}
		m_module->scriptID = scriptID;
		return true;
	}

	asIScriptFunction* ScriptData::getFunction(const StringView decl)
	{
		if (!m_compiled)
		{
			return nullptr;
		}
		const String key{ decl };
		if (const auto it = m_declarationCache.find(key); it != m_declarationCache.end())
		{
			return it->second;
		}
		++g_functionLookups;
		const std::string utf8 = TextCodec::EncodeUTF8(decl);
		asIScriptModule* module = m_module->module;
		asIScriptFunction* function = decl.includes(U' ')
			? module->GetFunctionByDecl(utf8.c_str())
			: module->GetFunctionByName(utf8.c_str());
		if (function)
		{
			m_declarationCache.emplace(key, function);
		}
		return function;
	}

	Array<String> ScriptData::getFunctionDeclarations(const bool withParameterNames) const
	{
		Array<String> declarations;
		if (!m_compiled)
		{
			return declarations;
		}
		asIScriptModule* module = m_module->module;
		for (asUINT i = 0; i < module->GetFunctionCount(); ++i)
		{
			const asIScriptFunction* function = module->GetFunctionByIndex(i);
			declarations.push_back(TextCodec::DecodeUTF8(function->GetDeclaration(true, true, withParameterNames)));
		}
		return declarations;
	}
}
