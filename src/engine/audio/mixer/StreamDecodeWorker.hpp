// velkor: internal
#pragma once
#include <memory>

namespace vlk::detail
{
	/// Something the decode worker keeps filled.
	class IStreamPrefetch
	{
	public:
		virtual ~IStreamPrefetch() = default;

		/// Decodes one block when the stream wants more; false when it wants none now.
		virtual bool prefetch() = 0;
	};

	/// One thread for every compressed stream, started with the first. It holds streams weakly: a stream that is
	/// destroyed simply drops out.
	void AddToStreamDecodeWorker(const std::shared_ptr<IStreamPrefetch>& stream);

	/// Wakes the worker after a read took frames.
	void WakeStreamDecodeWorker() noexcept;

	/// Ends the worker (at shutdown); a later stream starts it again.
	void StopStreamDecodeWorker();

	/// Seconds the worker spent decoding since start, for the benchmarks.
	[[nodiscard]] double StreamDecodeWorkerBusySeconds() noexcept;
}
