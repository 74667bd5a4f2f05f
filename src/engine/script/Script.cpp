// The Script handle that the application holds: a shared script ID, through which every query goes to the script
// component, and the calls of the script's functions with their arguments, results and time limits. Called on the
// engine thread, where the scripts run. Without an engine each query gives the empty answer and each call the error
// "No engine is running"; a call never throws, its failures come back in the ScriptCallStatus.
#include "engine/script/Script.hpp"
#include <angelscript.h>
#include <chrono>
#include <cstring>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/script/detail/ScriptDeadline.hpp"
#include "engine/script/IVelkorScript.hpp"
#include "engine/script/ScriptModule.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"

using namespace AngelScript;

namespace vlk
{
	namespace detail
	{
		/// The shared ID of a script; the last copy releases it while the engine lives.
		struct ScriptHandle
		{
			explicit ScriptHandle(const uint64 scriptID) noexcept
				: id{ scriptID }
			{}

			~ScriptHandle()
			{
				if (IVelkorScript* host = VELKOR_ENGINE(Script); host && (id != 0))
				{
					host->release(id);
					// Unmade objects its globals held can go now, without their destructors.
					detail::ReleaseKeptUnmadeObjects(host->getEngine());
				}
			}

			ScriptHandle(const ScriptHandle&) = delete;
			ScriptHandle& operator=(const ScriptHandle&) = delete;

			const uint64 id;
		};
	}

	namespace
	{
		/// User data keys of a running context: the running script's ID, and a pointer that System::Update
		/// clears when it lets a frame advance (both read by the script-side System::Update).
		constexpr asPWORD ScriptIDKey = 3000;
		constexpr asPWORD FrameKey = 3001;
		constexpr asPWORD DeadlineKey = detail::ScriptDeadlineKey;

		/// What the library says when a nested call would pass asEP_MAX_NESTED_CALLS, and what callers see.
		constexpr const char* LibraryNestingRefused = "Too many nested calls";
		constexpr const char* NestingRefused = "Too many nested script calls";

		using Clock = std::chrono::steady_clock;

		using Deadline = detail::ScriptDeadline;

		[[nodiscard]] String Located(const char* section, const int row, const StringView text)
		{
			return Fmt(U"{}({}): ", TextCodec::DecodeUTF8(section ? section : ""), row) + text;
		}

		/// Sets one argument by the script parameter's type.
		int SetArgument(asIScriptContext* context, const asIScriptFunction* function, const asUINT index,
			const detail::ScriptValue& value)
		{
			int typeId = 0;
			asDWORD flags = 0;
			function->GetParam(index, &typeId, &flags);
			if (value.kind == detail::ScriptValueKind::Object)
			{
				if ((flags & asTM_INOUTREF) != 0)
				{
					return context->SetArgAddress(index, const_cast<void*>(value.object));
				}
				return context->SetArgObject(index, const_cast<void*>(value.object));
			}

			const bool isFloat = (value.kind == detail::ScriptValueKind::Float);
			const int64 asInteger = (value.kind == detail::ScriptValueKind::Signed) ? value.i
				: isFloat ? static_cast<int64>(value.d) : static_cast<int64>(value.u);
			switch (typeId)
			{
			case asTYPEID_FLOAT:
				return context->SetArgFloat(index, isFloat ? static_cast<float>(value.d) : static_cast<float>(asInteger));
			case asTYPEID_DOUBLE:
				return context->SetArgDouble(index, isFloat ? value.d : static_cast<double>(asInteger));
			case asTYPEID_BOOL:
			case asTYPEID_INT8:
			case asTYPEID_UINT8:
				return context->SetArgByte(index, static_cast<asBYTE>(asInteger));
			case asTYPEID_INT16:
			case asTYPEID_UINT16:
				return context->SetArgWord(index, static_cast<asWORD>(asInteger));
			case asTYPEID_INT64:
			case asTYPEID_UINT64:
				return context->SetArgQWord(index, static_cast<asQWORD>(asInteger));
			default:
				// int32, uint32 and enums.
				return context->SetArgDWord(index, static_cast<asDWORD>(asInteger));
			}
		}

		void ReadResult(asIScriptContext* context, const asIScriptFunction* function,
			detail::ScriptResultTarget& target)
		{
			asDWORD flags = 0;
			const int typeId = function->GetReturnTypeId(&flags);
			if (target.kind == detail::ScriptValueKind::Object)
			{
				const void* object = ((flags & asTM_INOUTREF) != 0) || ((typeId & asTYPEID_OBJHANDLE) != 0)
					? context->GetReturnAddress()
					: context->GetReturnObject();
				if (object && target.copyObject)
				{
					target.copyObject(object, target.destination);
				}
				return;
			}
			if (target.kind == detail::ScriptValueKind::None)
			{
				return;
			}
			detail::ScriptValue& value = target.value;
			switch (typeId)
			{
			case asTYPEID_FLOAT:
				value.d = context->GetReturnFloat();
				break;
			case asTYPEID_DOUBLE:
				value.d = context->GetReturnDouble();
				break;
			case asTYPEID_BOOL:
			case asTYPEID_UINT8:
				value.u = context->GetReturnByte();
				break;
			case asTYPEID_INT8:
				value.i = static_cast<int8>(context->GetReturnByte());
				break;
			case asTYPEID_UINT16:
				value.u = context->GetReturnWord();
				break;
			case asTYPEID_INT16:
				value.i = static_cast<int16>(context->GetReturnWord());
				break;
			case asTYPEID_UINT32:
				value.u = context->GetReturnDWord();
				break;
			case asTYPEID_INT64:
				value.i = static_cast<int64>(context->GetReturnQWord());
				break;
			case asTYPEID_UINT64:
				value.u = context->GetReturnQWord();
				break;
			default:
				value.i = static_cast<int32>(context->GetReturnDWord());
				break;
			}
			// A float result asked as an integer, or the other way round, converts.
			if (typeId == asTYPEID_FLOAT || typeId == asTYPEID_DOUBLE)
			{
				value.i = static_cast<int64>(value.d);
				value.u = static_cast<uint64>(value.i);
			}
			else
			{
				if (typeId == asTYPEID_UINT32 || typeId == asTYPEID_UINT64 || typeId == asTYPEID_UINT8 ||
					typeId == asTYPEID_UINT16 || typeId == asTYPEID_BOOL)
				{
					value.i = static_cast<int64>(value.u);
				}
				else
				{
					value.u = static_cast<uint64>(value.i);
				}
				value.d = static_cast<double>(value.i);
			}
		}
	}

	namespace
	{
		/// Puts the context back as the call found it, also when the call ends by a C++ exception (a result that
		/// cannot be copied for want of memory): the deadline leaves the timer before it goes, the user data are
		/// restored, the pushed state is popped and the objects the limit left unmade are let go.
		struct CallEnd
		{
			asIScriptContext* context;

			asIScriptFunction* function;

			asIScriptEngine* engine;

			bool nested;

			void* previousID = nullptr;

			void* previousFrame = nullptr;

			bool userData = false;

			Deadline* outer = nullptr;

			/// The call's own, once armed.
			Deadline* deadline = nullptr;

			/// The library refused the nested call: the script that made it gets the exception.
			bool refused = false;

			bool done = false;

			CallEnd(asIScriptContext* callContext, asIScriptFunction* called, asIScriptEngine* scriptEngine,
				const bool pushed) noexcept
				: context{ callContext }
				, function{ called }
				, engine{ scriptEngine }
				, nested{ pushed }
			{}

			CallEnd(const CallEnd&) = delete;
			CallEnd& operator=(const CallEnd&) = delete;

			~CallEnd() { finish(); }

			void finish() noexcept
			{
				if (done)
				{
					return;
				}
				done = true;
				bool pending = false;
				if (deadline)
				{
					context->SetUserData(outer, DeadlineKey);
					pending = detail::DisarmScriptDeadline(*deadline, outer) ||
						deadline->taken.load(std::memory_order_acquire);
				}
				if (userData)
				{
					context->SetUserData(previousID, ScriptIDKey);
					context->SetUserData(previousFrame, FrameKey);
				}
				if (nested)
				{
					const bool outerPassed = outer && detail::ScriptDeadlinePassed(*outer);
					if (pending && !outerPassed)
					{
						// A suspension or an abort the timer asked for may still wait on the context, and would stop
						// the state below, which has no limit that ran out: a new preparation drops it.
						context->Unprepare();
						(void)context->Prepare(function);
					}
					context->PopState();
					if (refused)
					{
						context->SetException(NestingRefused, true);
					}
					else if (outerPassed)
					{
						detail::ExpireScriptDeadline(context, outer);
					}
				}
				else
				{
					context->Unprepare();
				}
				if (deadline)
				{
					detail::ReleaseUnmadeObjects(engine, *deadline);
				}
			}
		};
	}

	Script::Script(const uint64 id)
		: m_handle{ (id != 0) ? std::make_shared<detail::ScriptHandle>(id) : nullptr }
	{}

	Script Script::CreateFromCode(const StringView code, const int32 compileOption)
	{
		IVelkorScript* host = VELKOR_ENGINE(Script);
		return host ? Script{ host->createFromCode(code, compileOption) } : Script{};
	}

	Script Script::CreateFromFile(const StringView path, const int32 compileOption)
	{
		IVelkorScript* host = VELKOR_ENGINE(Script);
		return host ? Script{ host->createFromFile(path, compileOption) } : Script{};
	}

	asIScriptEngine* Script::GetEngine()
	{
		IVelkorScript* host = VELKOR_ENGINE(Script);
		return host ? host->getEngine() : nullptr;
	}

	uint64 Script::id() const noexcept { return m_handle ? m_handle->id : 0; }

	bool Script::isCompiled() const
	{
		IVelkorScript* host = VELKOR_ENGINE(Script);
		return host && host->isCompiled(id());
	}

	bool Script::reload(const int32 compileOption)
	{
		IVelkorScript* host = VELKOR_ENGINE(Script);
		return host && host->reload(id(), compileOption);
	}

	asIScriptFunction* Script::getFunction(const StringView declOrName) const
	{
		IVelkorScript* host = VELKOR_ENGINE(Script);
		return host ? host->getFunction(id(), declOrName) : nullptr;
	}

	Array<String> Script::getFunctionDeclarations(const bool withParameterNames) const
	{
		IVelkorScript* host = VELKOR_ENGINE(Script);
		return host ? host->getFunctionDeclarations(id(), withParameterNames) : Array<String>{};
	}

	namespace
	{
		const Array<String>& NoTexts()
		{
			static const Array<String> texts;
			return texts;
		}
	}

	const Array<String>& Script::messages() const
	{
		IVelkorScript* host = VELKOR_ENGINE(Script);
		return host ? host->getMessages(id()) : NoTexts();
	}

	const Array<String>& Script::includedFiles() const
	{
		IVelkorScript* host = VELKOR_ENGINE(Script);
		return host ? host->getIncludedFiles(id()) : NoTexts();
	}

	const String& Script::path() const
	{
		static const String empty;
		IVelkorScript* host = VELKOR_ENGINE(Script);
		return host ? host->getPath(id()) : empty;
	}

	void Script::setSystemUpdateCallback(const std::function<bool()>& callback)
	{
		if (IVelkorScript* host = VELKOR_ENGINE(Script))
		{
			host->setSystemUpdateCallback(id(), callback);
		}
	}

	void Script::addIncludeFolder(const StringView path)
	{
		if (IVelkorScript* host = VELKOR_ENGINE(Script))
		{
			host->addIncludeFolder(id(), path);
		}
	}

	ScriptResult<void> Script::run(const StringView declOrName, const Optional<Duration>& limit) const
	{
		detail::ScriptResultTarget target;
		return ScriptResult<void>{ invoke(declOrName, {}, limit, target) };
	}

	// One call of a script function. From inside a running script of the same engine (script, then C++, then
	// script) it runs on the running context in a pushed state, which the library refuses past its nesting limit;
	// otherwise on the module's own context. The context's user data carries the script's ID and a frame slot that
	// the script-side System::Update clears when it lets a frame advance. A time limit arms a deadline, never later
	// than an outer call's (see ScriptDeadline.hpp); the outer deadline is put back after the call, so an outer limit
	// still holds when a nested call has ended, and an outer limit that ran out during it aborts the outer call again
	// on its return. An abort names the limit that ran out; the objects it left half made are let go once the call's
	// states are cleaned up, without their destructors.
	ScriptCallStatus Script::invoke(const StringView decl, const std::span<const detail::ScriptValue> arguments,
		const Optional<Duration>& limit, detail::ScriptResultTarget& target) const
	{
		ScriptCallStatus status;
		auto fail = [&status](String text) {
			status.m_error = std::move(text);
			return status;
		};

		IVelkorScript* host = VELKOR_ENGINE(Script);
		if (!host)
		{
			return fail(U"No engine is running");
		}
		// Kept for the call: a reload during it must not take the module away.
		const std::shared_ptr<ScriptModule> module = host->getModule(id());
		if (!module->context)
		{
			return fail(U"The script is not compiled");
		}
		asIScriptFunction* function = host->getFunction(id(), decl);
		if (!function)
		{
			return fail(Fmt(U"Script function '{}' not found", decl));
		}
		if (function->GetParamCount() != arguments.size())
		{
			return fail(Fmt(U"Script function '{}' takes {} arguments, not {}", decl, function->GetParamCount(),
				arguments.size()));
		}

		// A call from inside a running script (script, then C++, then script) runs on the running context.
		asIScriptContext* active = asGetActiveContext();
		const bool nested = active && (active->GetEngine() == module->context->GetEngine());
		asIScriptContext* context = nested ? active : module->context;
		if (nested && (context->PushState() < 0))
		{
			active->SetException(NestingRefused, true);
			status.m_exception = TextCodec::DecodeUTF8(NestingRefused);
			return fail(status.m_exception);
		}
		// Before the end below, which uses them as it goes.
		Deadline deadline;
		const void* frameSlot = &status;
		CallEnd end{ context, function, module->context->GetEngine(), nested };

		int r = context->Prepare(function);
		for (asUINT i = 0; (r >= 0) && (i < arguments.size()); ++i)
		{
			r = SetArgument(context, function, i, arguments[i]);
		}

		end.previousID = context->SetUserData(&module->scriptID, ScriptIDKey);
		end.previousFrame = context->SetUserData(&frameSlot, FrameKey);
		end.userData = true;
		auto* outerDeadline = static_cast<Deadline*>(context->GetUserData(DeadlineKey));
		end.outer = outerDeadline;
		if (limit)
		{
			const auto span = std::chrono::duration_cast<Clock::duration>(*limit);
			deadline.end = Clock::now() + span;
			deadline.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(*limit).count();
			if (outerDeadline && (outerDeadline->end < deadline.end))
			{
				deadline.end = outerDeadline->end;
				deadline.milliseconds = outerDeadline->milliseconds;
			}
			deadline.context = context;
			// Script destructors and opAssign run in states the library makes itself (see ScriptDeadline.hpp).
			deadline.checkFromStart = detail::ScriptDeadlineCheckedFromStart(module->module);
			deadline.baseFrames = (r >= 0) ? (context->GetCallstackSize() - 1) : 0;
			context->SetUserData(&deadline, DeadlineKey);
			end.deadline = &deadline;
			detail::ArmScriptDeadline(deadline);
		}

		if (r >= 0)
		{
			r = detail::ExecuteWithinScriptLimit(context);
			// A destructor the limit stopped in a nested state passes the abort on, but a function that returns
			// right after the release finishes all the same: the call was cut short.
			if ((r == asEXECUTION_FINISHED) && limit && deadline.expired)
			{
				r = asEXECUTION_ABORTED;
			}
			if (r == asEXECUTION_FINISHED)
			{
				ReadResult(context, function, target);
				status.m_ok = true;
			}
			else if (r == asEXECUTION_EXCEPTION)
			{
				int column = 0;
				const char* section = nullptr;
				const int row = context->GetExceptionLineNumber(&column, &section);
				const char* text = context->GetExceptionString();
				end.refused = nested && text && (std::strcmp(text, LibraryNestingRefused) == 0);
				status.m_exception = TextCodec::DecodeUTF8(end.refused ? NestingRefused : (text ? text : ""));
				status.m_error = Located(section, row, status.m_exception);
			}
			else if (r == asEXECUTION_ABORTED)
			{
				const Deadline& expired = deadline.expired ? deadline : *(outerDeadline ? outerDeadline : &deadline);
				status.m_error = Located(expired.section, expired.row,
					Fmt(U"Script time limit of {} ms exceeded", expired.milliseconds));
			}
			else
			{
				status.m_error = Fmt(U"The script call ended with state {}", r);
			}
		}
		else
		{
			status.m_error = Fmt(U"Script function '{}' could not be prepared ({})", decl, r);
		}

		end.finish();
		status.m_advancedFrame = (frameSlot == nullptr);
		return status;
	}
}
