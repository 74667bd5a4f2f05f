// velkor: internal
#pragma once
#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <optional>
#include <type_traits>
#include <utility>

namespace vlk::detail
{
	/// Marks the calling thread as the process's main thread (the one that owns the window and polls events).
	void SetMainThread() noexcept;

	/// True on the main thread, and on every thread while no process entry has marked one (a program that runs the
	/// engine on one thread).
	[[nodiscard]] bool IsMainThread() noexcept;

	/// The call queue: engine-thread work that needs the window, run by the main thread between two event passes.
	///
	/// A call completes once its closure has run and, when it gives a `settled` test, once the main thread has
	/// pumped until that test holds (the window events the call causes have been handled) or the settle limit has
	/// passed. The caller waits at most the call limit; a call that times out is dropped, and since the closure owns
	/// its data a late run is harmless.
	class MainThreadQueue
	{
	public:
		using Call = std::function<void()>;

		/// True once the window events a call causes have arrived. Runs on the main thread.
		using Settled = std::function<bool()>;

		/// One pass of the main thread's event pump, used while a call settles.
		using PumpPass = std::function<void()>;

		static constexpr std::chrono::milliseconds DefaultCallLimit{ 2000 };

		static constexpr std::chrono::milliseconds DefaultSettleLimit{ 250 };

		explicit MainThreadQueue(std::chrono::milliseconds callLimit = DefaultCallLimit,
			std::chrono::milliseconds settleLimit = DefaultSettleLimit);

		MainThreadQueue(const MainThreadQueue&) = delete;
		MainThreadQueue& operator=(const MainThreadQueue&) = delete;

		~MainThreadQueue();

		/// The process's queue.
		[[nodiscard]] static MainThreadQueue& Get();

		/// Runs `call` on the main thread and waits for it. On the thread that opened the queue, and while the queue
		/// was never opened (no main thread serves it), the call runs at once on the calling thread. False when the
		/// call timed out or the queue is closed; an exception thrown by the call is rethrown here.
		bool run(Call call, Settled settled = {});

		/// Like run(), for a call with a result; empty when the call did not complete.
		template <class Function>
		auto runFor(Function&& function, Settled settled = {}) -> std::optional<std::invoke_result_t<Function&>>
		{
			using Result = std::invoke_result_t<Function&>;
			auto result = std::make_shared<std::optional<Result>>();
			const bool done =
				run([result, function = std::forward<Function>(function)]() mutable { result->emplace(function()); },
					std::move(settled));
			if (!done)
			{
				return std::nullopt;
			}
			return std::move(*result);
		}

		/// Main thread: starts accepting calls; the calling thread is the one that serves them. `wake` is called (on
		/// the caller's thread) after each call is queued.
		void open(std::function<void()> wake = {});

		/// Main thread: fails every waiting call and every later one at once.
		void close();

		/// True after open() and before close().
		[[nodiscard]] bool isOpen() const noexcept { return m_state.load(std::memory_order_acquire) == State::Open; }

		[[nodiscard]] bool hasPending() const noexcept { return m_pending.load(std::memory_order_acquire) != 0; }

		/// Main thread: runs every call queued so far, in order. `pumpPass` pumps events while a call settles.
		void serve(const PumpPass& pumpPass);

	private:
		enum class State : int
		{
			NeverOpened,
			Open,
			Closed,
		};

		struct Item;

		std::chrono::milliseconds m_callLimit;

		std::chrono::milliseconds m_settleLimit;

		std::atomic<State> m_state{ State::NeverOpened };

		std::atomic<std::size_t> m_pending{ 0 };

		std::atomic<std::thread::id> m_owner{};

		mutable std::mutex m_mutex;

		std::deque<std::shared_ptr<Item>> m_items;

		std::function<void()> m_wake;

		void settle(const Settled& settled, const PumpPass& pumpPass) const;
	};
}
