// The time limits of script calls (the whole design is at the head of ScriptDeadline.hpp). The timer thread only
// ever calls Suspend and Abort on a context, the two calls the library allows from another thread; the line
// callback, the frames' bookkeeping and every release run on the script's own thread.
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
#include <utility>
#include <pthread.h>
#include "engine/core/engine/System.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		using Clock = std::chrono::steady_clock;

		/// How often the timer signals a context again until the script's thread has taken the limit over: a
		/// nested state that ends may drop the request.
		constexpr std::chrono::milliseconds SignalAgainAfter{ 5 };

		/// How long the destructors that the release of unmade objects runs (another script's garbage, collected
		/// with them) may take in all.
		constexpr std::chrono::milliseconds ReleaseBound{ 100 };

		void CheckDeadline(asIScriptContext* context, ScriptDeadline* deadline)
		{
			// Also called once more as an execution ends (suspended, after a bound call's return, say): an abort
			// there would clean the stack where the library never does; the next cue comes soon enough.
			if (context->GetState() != asEXECUTION_ACTIVE)
			{
				return;
			}
			if (deadline->expired || deadline->due.load(std::memory_order_acquire) ||
				(deadline->byClock && (Clock::now() >= deadline->end)))
			{
				ExpireScriptDeadline(context, deadline);
			}
		}

		/// On the script's thread only. Taken: the timer no longer signals.
		void InstallCheck(asIScriptContext* context, ScriptDeadline* deadline, const bool take = true) noexcept
		{
			if (take)
			{
				deadline->taken.store(true, std::memory_order_release);
			}
			context->SetLineCallback(asFUNCTION(CheckDeadline), deadline, asCALL_CDECL);
			deadline->checkInstalled = true;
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
				deadline.nextSignal = deadline.end;
				m_armed.push_back(&deadline);
				if (deadline.nextSignal < m_wakeAt)
				{
					m_wake.notify_one();
				}
				return true;
			}

			bool disarm(ScriptDeadline& deadline) noexcept
			{
				const std::lock_guard lock{ m_mutex };
				std::erase(m_armed, &deadline);
				return deadline.signalled;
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
				// A child forked without exec has none of the parent's threads: it starts a timer of its own.
				static const bool forkHandlers = (::pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild) == 0);
				if (!forkHandlers)
				{
					return false;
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

			static void BeforeFork() { Get().m_mutex.lock(); }

			static void AfterForkInParent() { Get().m_mutex.unlock(); }

			/// The parent's thread does not exist here, and may have been waiting: the lock, the condition and the
			/// thread's handle are made new (the old handle is dropped, never joined). Calls armed in the child
			/// start a new thread.
			static void AfterForkInChild()
			{
				DeadlineTimer& timer = Get();
				new (&timer.m_mutex) std::mutex;
				new (&timer.m_wake) std::condition_variable;
				new (&timer.m_thread) std::thread;
				timer.m_wakeAt = Clock::time_point::max();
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
						if (deadline->taken.load(std::memory_order_acquire))
						{
							continue;
						}
						if (now >= deadline->nextSignal)
						{
							deadline->due.store(true, std::memory_order_release);
							if (deadline->checkFromStart)
							{
								// The callback reads the flag at the next cue, in whatever state runs.
								deadline->taken.store(true, std::memory_order_release);
								continue;
							}
							if (now >= deadline->end + AbortAfterEnd)
							{
								// Still not taken over: the script is in a state the library keeps resuming.
								deadline->aborted.store(true, std::memory_order_release);
								deadline->context->Abort();
							}
							else
							{
								deadline->context->Suspend();
							}
							deadline->signalled = true;
							deadline->nextSignal = now + SignalAgainAfter;
						}
						m_wakeAt = std::min(m_wakeAt, deadline->nextSignal);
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

		/// Notes where the script is (the first time) and keeps each object whose constructor is in the call's
		/// frames.
		void NoteExpiry(asIScriptContext* context, ScriptDeadline* deadline, const bool withFrames = true,
			const bool allFrames = false) noexcept
		{
			if (!deadline->expired)
			{
				deadline->expired = true;
				deadline->row = context->GetLineNumber(0, nullptr, &deadline->section);
			}
			if (!withFrames)
			{
				return;
			}
			// The call's own frames only: states below it (an outer call without this limit) run on.
			const asUINT frames = context->GetCallstackSize();
			const asUINT base = allFrames ? 0 : deadline->baseFrames;
			const asUINT own = (frames > base) ? (frames - base) : 0;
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
					try
					{
						kept.push_back(object);
					}
					catch (const std::bad_alloc&)
					{
						continue;
					}
					object->AddRef();
				}
			}
		}

		/// The innermost limited call running on this thread.
		thread_local ScriptDeadline* t_limited = nullptr;

		/// The line callback of a context the engine handed out during a limited call: all its frames are the
		/// call's (a destructor the collection runs, say).
		void CheckHandedOutContext(asIScriptContext* context, ScriptDeadline* deadline)
		{
			if (context->GetState() != asEXECUTION_ACTIVE)
			{
				return;
			}
			if (ScriptDeadlinePassed(*deadline))
			{
				NoteExpiry(context, deadline, true, true);
				context->Abort();
			}
		}

		constexpr asPWORD ContextPoolKey = 3003;

		struct ContextPool
		{
			std::mutex mutex;

			std::vector<asIScriptContext*> contexts;
		};

		asIScriptContext* RequestPooledContext(asIScriptEngine* engine, void* param)
		{
			auto* pool = static_cast<ContextPool*>(param);
			asIScriptContext* context = nullptr;
			{
				const std::lock_guard lock{ pool->mutex };
				if (!pool->contexts.empty())
				{
					context = pool->contexts.back();
					pool->contexts.pop_back();
				}
			}
			if (!context)
			{
				context = engine->CreateContext();
			}
			if (context && t_limited)
			{
				context->SetLineCallback(asFUNCTION(CheckHandedOutContext), t_limited, asCALL_CDECL);
			}
			return context;
		}

		void ReturnPooledContext(asIScriptEngine*, asIScriptContext* context, void* param)
		{
			// Cleaning up an aborted stack may run destructors, which request contexts of their own.
			context->Unprepare();
			context->ClearLineCallback();
			auto* pool = static_cast<ContextPool*>(param);
			try
			{
				const std::lock_guard lock{ pool->mutex };
				pool->contexts.push_back(context);
				return;
			}
			catch (const std::bad_alloc&)
			{
			}
			context->Release();
		}

		/// Unmade objects with a script destructor that someone else still held at their last release, each with
		/// a reference of ours. Touched on the script's thread only.
		std::vector<asIScriptObject*>& Kept()
		{
			static std::vector<asIScriptObject*> kept;
			return kept;
		}

		std::atomic<bool> g_failReleaseForTest{ false };

		/// The objects being let go on the disposing context, and where it is.
		struct Disposal
		{
			std::vector<asIScriptObject*> objects;

			/// Objects the collector still holds after our release: stopped at their destructor's entry while it
			/// destroys them.
			std::vector<asIScriptObject*> collected;

			/// Objects someone else still holds: our reference is taken again, and they stay kept.
			std::vector<asIScriptObject*> held;

			/// Each object still alive after its release, with the flag that tells whether it has gone since.
			std::vector<std::pair<asIScriptObject*, asILockableSharedBool*>> alive;

			asIScriptObject* releasing = nullptr;

			/// Past it, any other destructor run here is stopped.
			Clock::time_point bound;

			bool started = false;
		};

		// Runs first at the entry of the disposing context's function, before any of it: releases the objects
		// there, so that their destructors run nested on this context and reach this callback at their entry.
		void DisposeCallback(asIScriptContext* context, Disposal* disposal)
		{
			if (disposal->started)
			{
				void* self = context->GetThisPointer(0);
				if ((self && ((self == disposal->releasing) ||
								 (std::find(disposal->collected.begin(), disposal->collected.end(), self) !=
									 disposal->collected.end()))) ||
					(Clock::now() >= disposal->bound))
				{
					context->Abort();
				}
				return;
			}
			disposal->started = true;
			disposal->bound = Clock::now() + ReleaseBound;
			for (asIScriptObject* object : disposal->objects)
			{
				// Tells whether the release (or the collection) ended it.
				asILockableSharedBool* gone = object->GetWeakRefFlag();
				gone->AddRef();
				disposal->releasing = object;
				object->Release();
				disposal->releasing = nullptr;
				if (gone->Get())
				{
					gone->Release();
					continue;
				}
				disposal->alive.emplace_back(object, gone);
				if ((object->GetObjectType()->GetFlags() & asOBJ_GC) != 0)
				{
					disposal->collected.push_back(object);
				}
			}
			if (!disposal->collected.empty())
			{
				// The collector may be all that holds them now (or a cycle of their own): it destroys them here,
				// on this context, and any other garbage with them, within the bound.
				context->GetEngine()->GarbageCollect(asGC_FULL_CYCLE);
				disposal->collected.clear();
			}
			for (const auto& [object, gone] : disposal->alive)
			{
				if (!gone->Get())
				{
					// Held from elsewhere: it must not die unwatched.
					object->AddRef();
					disposal->held.push_back(object);
				}
				gone->Release();
			}
			context->Abort();
		}

		/// Lets go of `objects` (each with a reference of ours): those nobody else holds go without their script
		/// destructors; the others, and all when no release could be run, are kept.
		void Dispose(asIScriptEngine* engine, std::vector<asIScriptObject*> objects) noexcept
		{
			std::vector<asIScriptObject*>& kept = Kept();
			try
			{
				Disposal disposal;
				disposal.objects = std::move(objects);
				// Reserved here: nothing may throw inside the callback.
				disposal.collected.reserve(disposal.objects.size());
				disposal.held.reserve(disposal.objects.size());
				disposal.alive.reserve(disposal.objects.size());
				asIScriptContext* context = engine->RequestContext();
				if (context)
				{
					context->SetLineCallback(asFUNCTION(DisposeCallback), &disposal, asCALL_CDECL);
					if (!g_failReleaseForTest.load() &&
						(context->Prepare(ScriptDestructor(disposal.objects.front()->GetObjectType())) >= 0))
					{
						// Ends aborted at the entry callback; the function itself never runs (it has no object).
						(void)context->Execute();
					}
					context->ClearLineCallback();
					engine->ReturnContext(context);
				}
				const std::vector<asIScriptObject*>& back = disposal.started ? disposal.held : disposal.objects;
				kept.insert(kept.end(), back.begin(), back.end());
			}
			catch (const std::bad_alloc&)
			{
				// What could not be put back stays held for good: never destroyed unmade.
			}
		}
	}

	bool ScriptDeadlineCheckedFromStart(asIScriptModule* module)
	{
		if (!module)
		{
			return false;
		}
		for (asUINT i = 0; i < module->GetObjectTypeCount(); ++i)
		{
			const asITypeInfo* type = module->GetObjectTypeByIndex(i);
			if (ScriptDestructor(type))
			{
				return true;
			}
			for (asUINT m = 0; m < type->GetMethodCount(); ++m)
			{
				const asIScriptFunction* method = type->GetMethodByIndex(m);
				if (((method->GetFuncType() == asFUNC_SCRIPT) || (method->GetFuncType() == asFUNC_VIRTUAL)) &&
					(std::strcmp(method->GetName(), "opAssign") == 0))
				{
					return true;
				}
			}
		}
		return false;
	}

	void ArmScriptDeadline(ScriptDeadline& deadline)
	{
		static TimerStop stopAtExit;
		deadline.previousOnThread = t_limited;
		t_limited = &deadline;
		if (Clock::now() >= deadline.end)
		{
			InstallCheck(deadline.context, &deadline);
			return;
		}
		if (!DeadlineTimer::Get().arm(deadline))
		{
			deadline.byClock = true;
			InstallCheck(deadline.context, &deadline);
		}
		else if (deadline.checkFromStart)
		{
			InstallCheck(deadline.context, &deadline, false);
		}
	}

	bool DisarmScriptDeadline(ScriptDeadline& deadline, ScriptDeadline* outer) noexcept
	{
		const bool signalled = DeadlineTimer::Get().disarm(deadline);
		if (t_limited == &deadline)
		{
			t_limited = deadline.previousOnThread;
		}
		deadline.checkInstalled = false;
		if (outer && (outer->byClock || outer->checkFromStart || outer->expired ||
						 outer->due.load(std::memory_order_acquire)))
		{
			InstallCheck(deadline.context, outer, outer->byClock || ScriptDeadlinePassed(*outer));
		}
		else
		{
			deadline.context->ClearLineCallback();
			if (outer)
			{
				outer->checkInstalled = false;
			}
		}
		return signalled;
	}

	bool ScriptDeadlinePassed(const ScriptDeadline& deadline)
	{
		return deadline.expired || deadline.due.load(std::memory_order_acquire) || (Clock::now() >= deadline.end);
	}

	void StartScriptContextPool(asIScriptEngine* engine)
	{
		auto* pool = new ContextPool;
		if (engine->SetContextCallbacks(&RequestPooledContext, &ReturnPooledContext, pool) < 0)
		{
			delete pool;
			return;
		}
		engine->SetUserData(pool, ContextPoolKey);
	}

	void EndScriptContextPool(asIScriptEngine* engine) noexcept
	{
		auto* pool = static_cast<ContextPool*>(engine->SetUserData(nullptr, ContextPoolKey));
		if (!pool)
		{
			return;
		}
		(void)engine->SetContextCallbacks(nullptr, nullptr, nullptr);
		for (asIScriptContext* context : pool->contexts)
		{
			context->Release();
		}
		delete pool;
	}

	void StopScriptDeadlineTimer() noexcept { DeadlineTimer::Get().stop(); }

	int ExecuteWithinScriptLimit(asIScriptContext* context)
	{
		for (;;)
		{
			int r = context->Execute();
			if ((r < 0) && (context->GetState() == asEXECUTION_ABORTED))
			{
				// The timer's abort turned the suspended state aborted before it could be resumed.
				r = asEXECUTION_ABORTED;
			}
			auto* deadline = static_cast<ScriptDeadline*>(context->GetUserData(ScriptDeadlineKey));
			if (!deadline || !ScriptDeadlinePassed(*deadline))
			{
				return r;
			}
			if (r == asEXECUTION_SUSPENDED)
			{
				// The timer's request: from here the line callback aborts the call at its next cue.
				if (!deadline->checkInstalled)
				{
					InstallCheck(context, deadline);
				}
				deadline->taken.store(true, std::memory_order_release);
				continue;
			}
			const bool timerAborted = deadline->aborted.load(std::memory_order_acquire);
			if (((r == asEXECUTION_ABORTED) || ((r == asEXECUTION_FINISHED) && timerAborted)) && !deadline->expired)
			{
				// The timer's abort, after a state the library resumed ran on past the end: the frames of an
				// aborted state are still there to look at. A call whose last act was that state finishes all the
				// same, but was cut short.
				NoteExpiry(context, deadline, r == asEXECUTION_ABORTED);
				deadline->taken.store(true, std::memory_order_release);
				if (!deadline->checkInstalled)
				{
					InstallCheck(context, deadline);
				}
			}
			return r;
		}
	}

	void ExpireScriptDeadline(asIScriptContext* context, ScriptDeadline* deadline) noexcept
	{
		deadline->taken.store(true, std::memory_order_release);
		if (!deadline->checkInstalled)
		{
			InstallCheck(context, deadline);
		}
		NoteExpiry(context, deadline);
		context->Abort();
	}

	void ReleaseUnmadeObjects(asIScriptEngine* engine, ScriptDeadline& deadline) noexcept
	{
		if (deadline.unmade.empty())
		{
			return;
		}
		std::vector<asIScriptObject*>& kept = Kept();
		for (asIScriptObject* object : deadline.unmade)
		{
			if (!ScriptDestructor(object->GetObjectType()))
			{
				// No script code runs when it goes.
				object->Release();
				continue;
			}
			try
			{
				kept.push_back(object);
			}
			catch (const std::bad_alloc&)
			{
				// Held for good rather than destroyed unmade.
			}
		}
		deadline.unmade.clear();
		ReleaseKeptUnmadeObjects(engine);
	}

	void ReleaseKeptUnmadeObjects(asIScriptEngine* engine) noexcept
	{
		std::vector<asIScriptObject*>& kept = Kept();
		if (kept.empty() || !engine)
		{
			return;
		}
		std::vector<asIScriptObject*> free;
		try
		{
			free.reserve(kept.size());
		}
		catch (const std::bad_alloc&)
		{
			return;
		}
		std::erase_if(kept, [&](asIScriptObject* object) {
			if (object->GetEngine() != engine)
			{
				return false;
			}
			// A count above ours and the look's own means someone else holds it: no release can end it yet. (The
			// collector's own reference and cycles leave that to the release's collection.)
			const bool tracked = (object->GetObjectType()->GetFlags() & asOBJ_GC) != 0;
			const int count = object->AddRef();
			object->Release();
			if (!tracked && (count > 2))
			{
				return false;
			}
			free.push_back(object);
			return true;
		});
		if (!free.empty())
		{
			Dispose(engine, std::move(free));
		}
	}

	void EndUnmadeObjectsOf(asIScriptEngine* engine) noexcept
	{
		ReleaseKeptUnmadeObjects(engine);
		// Still held by the host: left alive (and its engine's end reports it), never destroyed unmade.
		std::erase_if(Kept(), [engine](asIScriptObject* object) { return object->GetEngine() == engine; });
	}

	std::size_t KeptUnmadeObjectCount() noexcept { return Kept().size(); }

	void FailUnmadeObjectReleaseForTest(const bool fail) noexcept { g_failReleaseForTest.store(fail); }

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
