// The script component: owns the one script engine of the run, made on first use (the first script built, or
// Script::GetEngine) with the library's options and every binding of the registration table in its fixed order, and
// the pool of scripts built with it. The component table makes it; RunMain shuts it down once the application's Main
// has returned. The shut-down lets every module go (ScriptEngineLife) before the engine itself, so that a Script a
// caller still holds never reaches a released engine. Compiler messages go to the engine log and into a list, from
// which a failed build takes those written while it ran.
#include "engine/script/CScript.hpp"
#include <angelscript.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <mutex>
#include <typeinfo>
#include "engine/core/Error.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/log/LibraryLog.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/script/ScriptData.hpp"
#include "engine/script/ScriptModule.hpp"
#include "engine/script/detail/ScriptDeadline.hpp"
#include "engine/script/detail/ScriptRegistration.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"

using namespace AngelScript;

namespace vlk
{
	namespace
	{
		constexpr asDWORD LibraryVersion = 23501;

		/// Endless recursion ends in "Stack overflow" after this many nested script calls.
		constexpr asPWORD MaxCallStackSize = 10000;

		std::atomic<uint64> g_enginesCreated{ 0 };

		std::atomic<int32> g_versionForTest{ 0 };

		void MessageCallback(const asSMessageInfo* message, void* param)
		{
			const char32* type = U"error";
			if (message->type == asMSGTYPE_WARNING)
			{
				type = U"warning";
			}
			else if (message->type == asMSGTYPE_INFORMATION)
			{
				type = U"info";
			}
			const String section = TextCodec::DecodeUTF8(message->section ? message->section : "");
			const String text = TextCodec::DecodeUTF8(message->message ? message->message : "");

			auto& kept = *static_cast<Array<String>*>(param);
			kept.push_back(Fmt(U"[{}] {}({}): ", type, FileSystem::FileName(section), message->row) + text);
			WriteEngineLog(LogSeverity::App, Fmt(U"{}({}): {}: ", section, message->row, type) + text);
		}

		/// The C++ name of the exception being handled ("std::out_of_range", "int").
		String CurrentExceptionTypeName()
		{
			const std::type_info* type = abi::__cxa_current_exception_type();
			if (!type)
			{
				return U"an unknown type";
			}
			const std::unique_ptr<char, decltype(&std::free)> name{
				abi::__cxa_demangle(type->name(), nullptr, nullptr, nullptr), &std::free
			};
			return TextCodec::DecodeUTF8(name ? name.get() : type->name());
		}

		/// The lines of the exceptions that bound functions throw. A script may catch them by the thousand, so each
		/// text is written a few times a period and then counted (LibraryLog). A period ends at the first exception
		/// after it has lasted ExceptionLogPeriod, and at the component's shut-down, which write the counts.
		class ApplicationExceptionLog
		{
		public:
			static constexpr uint32 LinesShown = 64;

			static ApplicationExceptionLog& Get()
			{
				// Never destroyed, as the other library logs: no flush may run while the statics go.
				static ApplicationExceptionLog* const log = new ApplicationExceptionLog;
				return *log;
			}

			void write(const StringView text)
			{
				bool ended = false;
				{
					const std::lock_guard lock{ m_mutex };
					const auto now = Clock::now();
					if ((now - m_periodStart) >= m_period)
					{
						m_periodStart = now;
						ended = true;
					}
				}
				if (ended)
				{
					m_lines.flush();
				}
				m_lines.write(LogSeverity::Fail, text);
			}

			void endPeriod()
			{
				{
					const std::lock_guard lock{ m_mutex };
					m_periodStart = Clock::now();
				}
				m_lines.flush();
			}

			Duration setPeriod(const Duration period)
			{
				const std::lock_guard lock{ m_mutex };
				const Duration previous = m_period;
				m_period = std::chrono::duration_cast<Clock::duration>(period);
				return previous;
			}

		private:
			using Clock = std::chrono::steady_clock;

			static constexpr std::chrono::seconds ExceptionLogPeriod{ 10 };

			std::mutex m_mutex;

			Clock::time_point m_periodStart{};

			Clock::duration m_period{ ExceptionLogPeriod };

			detail::LibraryLog m_lines{ U"A bound function threw ", LinesShown };
		};

		/// Called by the library inside its catch of a C++ exception that left a bound function. The script sees
		/// the library's own text for it ("Caught an exception from the application"), which the library sets
		/// because this sets none; the log keeps the C++ type and message so that the cause can still be found.
		void LogApplicationException(asIScriptContext*, void*)
		{
			try
			{
				String text;
				try
				{
					throw;
				}
				catch (const Error& error)
				{
					text = Fmt(U"{}: {}", error.type(), error.what());
				}
				catch (const std::exception& error)
				{
					text = Fmt(U"{}: {}", CurrentExceptionTypeName(), TextCodec::DecodeUTF8(error.what()));
				}
				catch (...)
				{
					text = CurrentExceptionTypeName();
				}
				ApplicationExceptionLog::Get().write(text);
			}
			catch (...)
			{
				// Logging must not replace the exception the library is handling.
			}
		}

		const std::shared_ptr<ScriptModule>& EmptyModule()
		{
			static const std::shared_ptr<ScriptModule> module = std::make_shared<ScriptModule>();
			return module;
		}

		const Array<String>& EmptyList()
		{
			static const Array<String> list;
			return list;
		}
	}

	namespace detail
	{
		uint64 ScriptEngineCreationCount() noexcept { return g_enginesCreated.load(); }

		void SetScriptLibraryVersionForTest(const int32 version) noexcept { g_versionForTest = version; }

		Duration SetApplicationExceptionLogPeriodForTest(const Duration period)
		{
			return ApplicationExceptionLog::Get().setPeriod(period);
		}
	}

	CScript::CScript(const uint64 largestID)
		: m_pool{ U"Script", largestID }
	{}

	CScript::~CScript() { shutdown(); }

	void CScript::init()
	{
		if (m_initialized)
		{
			return;
		}

		const int32 version = g_versionForTest.load();
		asIScriptEngine* engine = asCreateScriptEngine((version != 0) ? static_cast<asDWORD>(version) : LibraryVersion);
		if (!engine)
		{
			throw EngineError{ U"asCreateScriptEngine() failed" };
		}
		++g_enginesCreated;

		if (engine->SetMessageCallback(asFUNCTION(MessageCallback), &m_messages, asCALL_CDECL) < 0)
		{
			engine->ShutDownAndRelease();
			throw EngineError{ U"SetMessageCallback() failed" };
		}
		engine->SetTranslateAppExceptionCallback(asFUNCTION(LogApplicationException), nullptr, asCALL_CDECL);
		engine->SetEngineProperty(asEP_REQUIRE_ENUM_SCOPE, 1);
		engine->SetEngineProperty(asEP_USE_CHARACTER_LITERALS, 1);
		engine->SetEngineProperty(asEP_DISALLOW_EMPTY_LIST_ELEMENTS, 1);
		engine->SetEngineProperty(asEP_ALLOW_UNSAFE_REFERENCES, 1);
		engine->SetEngineProperty(asEP_MAX_CALL_STACK_SIZE, MaxCallStackSize);
		// Destructors the collection runs outside any running state get their contexts here, with the limit.
		detail::StartScriptContextPool(engine);

		detail::RunRegistrationTable(engine);

		m_engine = engine;
		m_life = std::make_shared<detail::ScriptEngineLife>();
		auto nullScript = std::make_unique<ScriptData>(ScriptData::Null::Script,
			ScriptData::Host{ m_engine, m_life, &m_messages });
		if (!nullScript->isValid())
		{
			m_engine = nullptr;
			m_life.reset();
			detail::EndScriptContextPool(engine);
			engine->ShutDownAndRelease();
			throw EngineError{ U"Failed to create nullScript" };
		}
		m_pool.insertNullObject(std::move(nullScript));
		m_initialized = true;
	}

	void CScript::shutdown()
	{
		if (!m_initialized)
		{
			return;
		}
		m_pool.destroy();
		if (m_life)
		{
			m_life->endAll();
			m_life.reset();
		}
		// Objects a time limit left unmade that the scripts' globals held.
		detail::EndUnmadeObjectsOf(m_engine);
		detail::EndScriptContextPool(m_engine);
		m_engine->ShutDownAndRelease();
		m_engine = nullptr;
		m_initialized = false;
		ApplicationExceptionLog::Get().endPeriod();
	}

	ScriptID CScript::add(std::unique_ptr<ScriptData>&& data)
	{
		if (!data->isValid())
		{
			return 0;
		}
		const std::shared_ptr<ScriptModule> module = data->getModule();
		const ScriptID id = m_pool.add(std::move(data));
		if (id != 0)
		{
			module->scriptID = id;
		}
		return id;
	}

	ScriptID CScript::createFromCode(const StringView code, const int32 compileOption)
	{
		init();
		if (code.isEmpty())
		{
			return 0;
		}
		return add(std::make_unique<ScriptData>(ScriptData::FromCode::Code, code,
			ScriptData::Host{ m_engine, m_life, &m_messages }, compileOption));
	}

	ScriptID CScript::createFromFile(const StringView path, const int32 compileOption)
	{
		init();
		if (path.isEmpty())
		{
			return 0;
		}
		return add(std::make_unique<ScriptData>(ScriptData::FromFile::File, path,
			ScriptData::Host{ m_engine, m_life, &m_messages }, compileOption));
	}

	void CScript::release(const ScriptID id) { m_pool.erase(id); }

	ScriptData& CScript::find(const ScriptID id)
	{
		if (ScriptData* data = m_pool.get(id))
		{
			return *data;
		}
		// Before initialisation, and for IDs never issued or released: a record that is never compiled.
		static ScriptData none{ ScriptData::Null::Script, ScriptData::Host{} };
		return none;
	}

	bool CScript::isCompiled(const ScriptID id) { return find(id).isCompiled(); }

	bool CScript::reload(const ScriptID id, const int32 compileOption)
	{
		ScriptData* data = m_pool.get(id);
		return data && data->reload(compileOption, id);
	}

	const std::shared_ptr<ScriptModule>& CScript::getModule(const ScriptID id)
	{
		ScriptData* data = m_pool.get(id);
		return data ? data->getModule() : EmptyModule();
	}

	asIScriptFunction* CScript::getFunction(const ScriptID id, const StringView decl)
	{
		return find(id).getFunction(decl);
	}

	Array<String> CScript::getFunctionDeclarations(const ScriptID id, const bool withParameterNames)
	{
		return find(id).getFunctionDeclarations(withParameterNames);
	}

	const String& CScript::getPath(const ScriptID id) { return find(id).getPath(); }

	Array<String> CScript::takeMessages()
	{
		Array<String> messages = std::move(m_messages);
		m_messages.clear();
		return messages;
	}

	const Array<String>& CScript::getIncludedFiles(const ScriptID id)
	{
		ScriptData* data = m_pool.get(id);
		return data ? data->getIncludedFiles() : EmptyList();
	}

	const Array<String>& CScript::getMessages(const ScriptID id)
	{
		ScriptData* data = m_pool.get(id);
		return data ? data->getMessages() : EmptyList();
	}

	void CScript::setSystemUpdateCallback(const ScriptID id, const std::function<bool()>& callback)
	{
		if (ScriptData* data = m_pool.get(id))
		{
			data->setSystemUpdateCallback(callback);
		}
	}

	const std::function<bool()>& CScript::getSystemUpdateCallback(const ScriptID id)
	{
		static const std::function<bool()> empty;
		ScriptData* data = m_pool.get(id);
		return data ? data->getSystemUpdateCallback() : empty;
	}

	asIScriptEngine* CScript::getEngine()
	{
		init();
		return m_engine;
	}

	void CScript::addIncludeFolder(const ScriptID id, const StringView path)
	{
		if (ScriptData* data = m_pool.get(id); data && (id != 0))
		{
			data->addIncludeFolder(path);
		}
	}
}
