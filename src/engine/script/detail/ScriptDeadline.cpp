// The time limits of script calls. One timer thread waits for the earliest armed end; when it passes, the thread
// installs the line callback on the call's context (the library allows that while the context runs) and, until
// the callback has run, installs it again at short intervals, since the running context may overwrite the flag
// that makes it call the callback. Before its end a limited call thus runs as fast as one without a limit.
//
// An abort that lands in a constructor leaves the object in a variable of the caller, and cleaning up the aborted
// stack would release it and run its destructor on members that were never made. So the abort keeps a reference
// to every object under construction in the call's frames, and once the stack is clean the last reference is let
// go on a context of our own whose line callback stops each of the object's destructors at its entry.
#include "engine/script/detail/ScriptDeadline.hpp"
#include <angelscript.h>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include "engine/core/engine/System.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		using Clock = std::chrono::steady_clock;

		/// How often the timer installs the callback again until it has run.
		constexpr std::chrono::milliseconds InstallAgainAfter{ 5 };

		void CheckDeadline(asIScriptContext* context, ScriptDeadline* deadline)
		{
			if (deadline->expired || deadline->due.load(std::memory_order_acquire) ||
				(deadline->byClock && (Clock::now() >= deadline->end)))
			{
				deadline->seen.store(true, std::memory_order_release);
				ExpireScriptDeadline(context, deadline);
			}
		}

		void InstallCheck(asIScriptContext* context, ScriptDeadline* deadline)
		{
			context->SetLineCallback(asFUNCTION(CheckDeadline), deadline, asCALL_CDECL);
		}

		class DeadlineTimer
		{
		public:
			/// Never destroyed: a call may still disarm its deadline after the thread was stopped at exit.
			static DeadlineTimer& Get()
			{
				alignas(DeadlineTimer) static unsigned char storage[sizeof(DeadlineTimer)];
				static DeadlineTimer* timer = new (storage) DeadlineTimer;
				return *timer;
			}

			/// False when no timer thread runs (it could not start, or was stopped).
			bool arm(ScriptDeadline& deadline)
			{
				const std::lock_guard lock{ m_mutex };
				if (m_stopped || !start())
				{
					return false;
				}
				deadline.nextInstall = deadline.end;
				if (Clock::now() >= deadline.end)
				{
					deadline.due.store(true, std::memory_order_release);
					InstallCheck(deadline.context, &deadline);
					deadline.nextInstall = Clock::now() + InstallAgainAfter;
				}
				m_armed.push_back(&deadline);
				if (deadline.nextInstall < m_wakeAt)
				{
					m_wake.notify_one();
				}
				return true;
			}

			void disarm(ScriptDeadline& deadline, ScriptDeadline* outer)
			{
				const std::lock_guard lock{ m_mutex };
				std::erase(m_armed, &deadline);
				if (outer && (outer->byClock || outer->expired || outer->due.load(std::memory_order_acquire)))
				{
					InstallCheck(deadline.context, outer);
				}
				else
				{
					deadline.context->ClearLineCallback();
				}
			}

			void stop() noexcept
			{
				{
					const std::lock_guard lock{ m_mutex };
					m_stopped = true;
				}
				m_wake.notify_one();
				if (m_thread.joinable())
				{
					m_thread.join();
				}
			}

		private:
			DeadlineTimer() = default;

			bool start()
			{
				if (m_thread.joinable())
				{
					return true;
				}
				try
				{
					m_thread = std::thread{ [this] { run(); } };
				}
				catch (const std::system_error&)
				{
					return false;
				}
				return true;
			}

			void run()
			{
				std::unique_lock lock{ m_mutex };
				while (!m_stopped)
				{
					const Clock::time_point now = Clock::now();
					m_wakeAt = Clock::time_point::max();
					for (ScriptDeadline* deadline : m_armed)
					{
						if (deadline->seen.load(std::memory_order_acquire))
						{
							continue;
						}
						if (now >= deadline->nextInstall)
						{
							deadline->due.store(true, std::memory_order_release);
							InstallCheck(deadline->context, deadline);
							deadline->nextInstall = now + InstallAgainAfter;
						}
						m_wakeAt = std::min(m_wakeAt, deadline->nextInstall);
					}
					if (m_wakeAt == Clock::time_point::max())
					{
						m_wake.wait(lock);
					}
					else
					{
						m_wake.wait_until(lock, m_wakeAt);
					}
				}
			}

			std::mutex m_mutex;

			std::condition_variable m_wake;

			std::thread m_thread;

			std::vector<ScriptDeadline*> m_armed;

			/// When the thread wakes next, to notify it only for an earlier end.
			Clock::time_point m_wakeAt = Clock::time_point::max();

			bool m_stopped = false;
		};

		/// Joins the timer thread at exit (also std::exit), before the statics it may touch go.
		struct TimerStop
		{
			~TimerStop() { DeadlineTimer::Get().stop(); }
		};

		[[nodiscard]] bool IsScriptConstructor(const asIScriptFunction* function)
		{
			const asITypeInfo* type = function->GetObjectType();
			return (function->GetFuncType() == asFUNC_SCRIPT) && type &&
				(std::strcmp(function->GetName(), type->GetName()) == 0);
		}

		[[nodiscard]] asIScriptFunction* ScriptDestructor(const asITypeInfo* type)
		{
			for (; type; type = type->GetBaseType())
			{
				for (asUINT i = 0; i < type->GetBehaviourCount(); ++i)
				{
					asEBehaviours behaviour{};
					asIScriptFunction* function = type->GetBehaviourByIndex(i, &behaviour);
					if ((behaviour == asBEHAVE_DESTRUCT) && function && (function->GetFuncType() == asFUNC_SCRIPT))
					{
						return function;
					}
				}
			}
			return nullptr;
		}

		/// The objects being let go on the disposing context, and where it is.
		struct Disposal
		{
			std::vector<asIScriptObject*> objects;

			/// Objects the collector still holds after our release: skipped while it destroys them.
			std::vector<asIScriptObject*> collected;

			asIScriptObject* releasing = nullptr;

			bool started = false;
		};

		// Runs first at the entry of the disposing context's function, before any of it: releases the objects
		// there, so that their destructors run nested on this context and reach this callback at their entry.
		void DisposeCallback(asIScriptContext* context, Disposal* disposal)
		{
			if (disposal->started)
			{
				void* self = context->GetThisPointer(0);
				if (self && ((self == disposal->releasing) ||
								(std::find(disposal->collected.begin(), disposal->collected.end(), self) !=
									disposal->collected.end())))
				{
					context->Abort();
				}
				return;
			}
			disposal->started = true;
			for (asIScriptObject* object : disposal->objects)
			{
				disposal->releasing = object;
				const bool tracked = (object->GetObjectType()->GetFlags() & asOBJ_GC) != 0;
				if ((object->Release() > 0) && tracked)
				{
					disposal->collected.push_back(object);
				}
			}
			disposal->releasing = nullptr;
			if (!disposal->collected.empty())
			{
				// Only the collector holds them now: it destroys them here, on this context.
				context->GetEngine()->GarbageCollect(asGC_FULL_CYCLE | asGC_DESTROY_GARBAGE);
				disposal->collected.clear();
			}
			context->Abort();
		}
	}

	void ArmScriptDeadline(ScriptDeadline& deadline)
	{
		static TimerStop stopAtExit;
		if (!DeadlineTimer::Get().arm(deadline))
		{
			deadline.byClock = true;
			InstallCheck(deadline.context, &deadline);
		}
	}

	void DisarmScriptDeadline(ScriptDeadline& deadline, ScriptDeadline* outer)
	{
		DeadlineTimer::Get().disarm(deadline, outer);
	}

	bool ScriptDeadlinePassed(const ScriptDeadline& deadline)
	{
		return deadline.expired || deadline.due.load(std::memory_order_acquire) || (Clock::now() >= deadline.end);
	}

	void StopScriptDeadlineTimer() noexcept { DeadlineTimer::Get().stop(); }

	void ExpireScriptDeadline(asIScriptContext* context, ScriptDeadline* deadline)
	{
		if (!deadline->expired)
		{
			deadline->expired = true;
			deadline->row = context->GetLineNumber(0, nullptr, &deadline->section);
		}
		// The call's own frames only: states below it (an outer call without this limit) run on.
		const asUINT frames = context->GetCallstackSize();
		const asUINT own = (frames > deadline->baseFrames) ? (frames - deadline->baseFrames) : 0;
		for (asUINT level = 0; level < own; ++level)
		{
			// Frames of nested-call markers name the bound function that made the call, or nothing.
			const asIScriptFunction* function = context->GetFunction(level);
			if (!function || !IsScriptConstructor(function))
			{
				continue;
			}
			auto* object = static_cast<asIScriptObject*>(context->GetThisPointer(level));
			std::vector<asIScriptObject*>& kept = deadline->unmade;
			if (object && (std::find(kept.begin(), kept.end(), object) == kept.end()))
			{
				object->AddRef();
				deadline->unmade.push_back(object);
			}
		}
		context->Abort();
	}

	void ReleaseUnmadeObjects(asIScriptEngine* engine, ScriptDeadline& deadline)
	{
		Disposal disposal;
		asIScriptFunction* entry = nullptr;
		for (asIScriptObject* object : deadline.unmade)
		{
			if (asIScriptFunction* destructor = ScriptDestructor(object->GetObjectType()))
			{
				entry = entry ? entry : destructor;
				disposal.objects.push_back(object);
			}
			else
			{
				// No script code runs when it goes.
				object->Release();
			}
		}
		deadline.unmade.clear();
		if (disposal.objects.empty())
		{
			return;
		}
		asIScriptContext* context = engine->RequestContext();
		if (!context)
		{
			// Kept for good rather than destroyed unmade.
			return;
		}
		context->SetLineCallback(asFUNCTION(DisposeCallback), &disposal, asCALL_CDECL);
		if (context->Prepare(entry) >= 0)
		{
			// Ends aborted at the entry callback; the function itself never runs (it has no object).
			(void)context->Execute();
		}
		context->ClearLineCallback();
		engine->ReturnContext(context);
	}

	void SleepWithinScriptLimit(const int32 milliseconds)
	{
		asIScriptContext* context = asGetActiveContext();
		auto* deadline = context ? static_cast<ScriptDeadline*>(context->GetUserData(ScriptDeadlineKey)) : nullptr;
		if ((!deadline) || (milliseconds < 0))
		{
			System::Sleep(milliseconds);
			return;
		}
		const Clock::time_point wake = Clock::now() + std::chrono::milliseconds{ milliseconds };
		if (wake < deadline->end)
		{
			std::this_thread::sleep_until(wake);
			return;
		}
		std::this_thread::sleep_until(deadline->end);
		ExpireScriptDeadline(context, deadline);
	}
}
