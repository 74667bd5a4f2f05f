// The one decode thread of the compressed streams, started with the first: each round asks every live stream to
// decode a block if it wants one, then sleeps up to 10 ms or until a read wakes it. It holds the streams weakly, so a
// stream whose voice has let it go drops out of the next round.
#include "engine/audio/mixer/StreamDecodeWorker.hpp"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace vlk::detail
{
	namespace
	{
		std::atomic<int64_t> g_busyNanoseconds{ 0 };

		class Worker
		{
		public:
			~Worker() { stop(); }

			void add(const std::shared_ptr<IStreamPrefetch>& stream)
			{
				std::lock_guard lock{ m_mutex };
				m_streams.push_back(stream);
				if (!m_thread.joinable())
				{
					m_running = true;
					m_thread = std::thread{ [this] { run(); } };
				}
				m_wake.notify_one();
			}

			void wake() noexcept { m_wake.notify_one(); }

			void stop()
			{
				std::thread thread;
				{
					std::lock_guard lock{ m_mutex };
					m_running = false;
					thread = std::move(m_thread);
				}
				m_wake.notify_one();
				if (thread.joinable())
				{
					thread.join();
				}
			}

		private:
			std::mutex m_mutex;

			std::condition_variable m_wake;

			std::thread m_thread;

			std::vector<std::weak_ptr<IStreamPrefetch>> m_streams;

			bool m_running = false;

			void run()
			{
				std::vector<std::shared_ptr<IStreamPrefetch>> live;
				for (;;)
				{
					{
						std::lock_guard lock{ m_mutex };
						if (!m_running)
						{
							return;
						}
						live.clear();
						std::erase_if(m_streams, [](const auto& weak) { return weak.expired(); });
						for (const auto& weak : m_streams)
						{
							if (auto stream = weak.lock())
							{
								live.push_back(std::move(stream));
							}
						}
					}
					bool worked = false;
					const auto start = std::chrono::steady_clock::now();
					for (const auto& stream : live)
					{
						worked |= stream->prefetch();
					}
					if (worked)
					{
						g_busyNanoseconds.fetch_add(
							std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
								.count(),
							std::memory_order_relaxed);
					}
					// A stream destroyed meanwhile dies here, on this thread, not on the device thread.
					live.clear();
					if (!worked)
					{
						std::unique_lock lock{ m_mutex };
						m_wake.wait_for(lock, std::chrono::milliseconds{ 10 });
					}
				}
			}
		};

		Worker& TheWorker()
		{
			static Worker worker;
			return worker;
		}
	}

	void AddToStreamDecodeWorker(const std::shared_ptr<IStreamPrefetch>& stream)
	{
		TheWorker().add(stream);
	}

	void WakeStreamDecodeWorker() noexcept
	{
		TheWorker().wake();
	}

	void StopStreamDecodeWorker()
	{
		TheWorker().stop();
	}

	double StreamDecodeWorkerBusySeconds() noexcept
	{
		return double(g_busyNanoseconds.load(std::memory_order_relaxed)) * 1e-9;
	}
}
