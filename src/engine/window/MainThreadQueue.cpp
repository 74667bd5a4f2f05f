// The main-thread call queue: the engine thread's window, clipboard, cursor and input calls wait here for the main
// thread, which serves them between two event passes of its pump. Each call is an item shared by the caller and the
// queue, so that either side may give up first without the other touching freed memory.
#include "engine/window/MainThreadQueue.hpp"
#include <condition_variable>
#include <thread>

namespace vlk::detail
{
	namespace
	{
		std::atomic<std::thread::id> g_mainThread{};
	}

	void SetMainThread() noexcept
	{
		g_mainThread.store(std::this_thread::get_id(), std::memory_order_release);
	}

	bool IsMainThread() noexcept
	{
		const std::thread::id main = g_mainThread.load(std::memory_order_acquire);
		return (main == std::thread::id{}) || (main == std::this_thread::get_id());
	}

	struct MainThreadQueue::Item
	{
		Call call;

		Settled settled;

		std::mutex mutex;

		std::condition_variable done;

		/// 0 waiting, 1 completed, 2 failed (closed queue).
		int outcome = 0;

		std::exception_ptr error;

		/// Set by a caller that stopped waiting: the main thread skips the call.
		std::atomic<bool> abandoned{ false };

		void finish(const int result, std::exception_ptr exception = nullptr)
		{
			{
				std::lock_guard lock{ mutex };
				outcome = result;
				error = std::move(exception);
			}
			done.notify_all();
		}
	};

	MainThreadQueue::MainThreadQueue(
		const std::chrono::milliseconds callLimit, const std::chrono::milliseconds settleLimit)
		: m_callLimit{ callLimit },
		  m_settleLimit{ settleLimit }
	{}

	MainThreadQueue::~MainThreadQueue()
	{
		close();
	}

	MainThreadQueue& MainThreadQueue::Get()
	{
		static MainThreadQueue queue;
		return queue;
	}

	// The caller queues its item, wakes the main thread's pump and waits on the item's own condition. The item is
	// shared, so a caller that stops waiting at the call limit only marks it abandoned, and the main thread skips it
	// if it has not started; one it has started runs to its end on data the closure owns. A closed queue fails
	// every waiting call at once, so no caller is left waiting for a pump that has stopped.
	bool MainThreadQueue::run(Call call, Settled settled)
	{
		const State state = m_state.load(std::memory_order_acquire);
		if (state == State::Closed)
		{
			return false;
		}
		if ((state == State::NeverOpened) || (std::this_thread::get_id() == m_owner.load(std::memory_order_acquire)))
		{
			call();
			return true;
		}

		auto item = std::make_shared<Item>();
		item->call = std::move(call);
		item->settled = std::move(settled);
		std::function<void()> wake;
		{
			std::lock_guard lock{ m_mutex };
			if (m_state.load(std::memory_order_acquire) != State::Open)
			{
				return false;
			}
			m_items.push_back(item);
			m_pending.fetch_add(1, std::memory_order_acq_rel);
			wake = m_wake;
		}
		if (wake)
		{
			wake();
		}

		std::unique_lock lock{ item->mutex };
		if (!item->done.wait_for(lock, m_callLimit, [&] { return item->outcome != 0; }))
		{
			item->abandoned.store(true, std::memory_order_release);
			return false;
		}
		if (item->error)
		{
			std::rethrow_exception(item->error);
		}
		return item->outcome == 1;
	}

	void MainThreadQueue::open(std::function<void()> wake)
	{
		std::lock_guard lock{ m_mutex };
		m_wake = std::move(wake);
		m_owner.store(std::this_thread::get_id(), std::memory_order_release);
		m_state.store(State::Open, std::memory_order_release);
	}

	void MainThreadQueue::close()
	{
		std::deque<std::shared_ptr<Item>> items;
		{
			std::lock_guard lock{ m_mutex };
			m_state.store(State::Closed, std::memory_order_release);
			items.swap(m_items);
			m_pending.store(0, std::memory_order_release);
			m_wake = nullptr;
		}
		for (const auto& item : items)
		{
			item->finish(2);
		}
	}

	// The queue is taken whole under the lock and run outside it, so that queuing a call never waits for one being
	// run. A call with a settle test completes only after the pump has handled the events it caused, so that the
	// engine thread, once its call returns, reads the state those events wrote.
	void MainThreadQueue::serve(const PumpPass& pumpPass)
	{
		if (!hasPending())
		{
			return;
		}
		std::deque<std::shared_ptr<Item>> items;
		{
			std::lock_guard lock{ m_mutex };
			items.swap(m_items);
			m_pending.store(0, std::memory_order_release);
		}
		for (const auto& item : items)
		{
			if (item->abandoned.load(std::memory_order_acquire))
			{
				continue;
			}
			try
			{
				item->call();
				if (item->settled)
				{
					settle(item->settled, pumpPass);
				}
				item->finish(1);
			}
			catch (...)
			{
				item->finish(1, std::current_exception());
			}
		}
	}

	void MainThreadQueue::settle(const Settled& settled, const PumpPass& pumpPass) const
	{
		// At least one pass, so that the events the call caused right away are handled before it completes.
		const auto deadline = std::chrono::steady_clock::now() + m_settleLimit;
		for (;;)
		{
			if (pumpPass)
			{
				pumpPass();
			}
			if (settled() || (std::chrono::steady_clock::now() >= deadline))
			{
				return;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}
}
