// velkor: internal
#pragma once
// The GL context the whole layer runs on, the rule of which thread may use it, and what every device context shares on
// it (framebuffer objects by view, the scratch framebuffers, the epochs that tell a context its view of GL is stale).
// Only the layer and its tests include it: a layer call that touches GL holds a `ContextScope`, and work that the
// calling thread may not do now is queued.
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>
#include "engine/core/Types.hpp"
#include "engine/render/d3d11layer/D3D11Types.hpp"
#include "engine/render/gl/GLContext.hpp"

namespace vlk::d3d11layer
{
	/// The process's one GL context, which every layer object shares, and its lock.
	class LayerContext
	{
	public:
		[[nodiscard]] static LayerContext& Get() noexcept
		{
			static LayerContext context;
			return context;
		}

		/// Creates the context on the window from the calling thread and sets the clip space once. Fails (with one
		/// fail line) when the window has no OpenGL or the driver has no clip control.
		[[nodiscard]] HRESULT create(SDL_Window* window);

		[[nodiscard]] bool exists() const noexcept { return m_context.exists(); }

		[[nodiscard]] SDL_Window* window() const noexcept { return m_context.window(); }

		/// Shows the back buffer of the window.
		void swap() { m_context.swap(); }

		/// What a framebuffer object attaches: a view (the cache's key) and its texture.
		struct Attachment
		{
			const void* view = nullptr;

			uint32 texture = 0;

			uint32 target = 0;
		};

		/// The most render targets bound at once, as on Direct3D 11.
		static constexpr size_t MaxRenderTargets = 8;

		/// The framebuffer object for up to eight render-target views (null entries leave their slot empty) and a
		/// depth view, made on first use. Colour slot i draws into attachment i.
		[[nodiscard]] uint32 framebuffer(const Attachment* colours, size_t colourCount, const Attachment& depth);

		/// Drops every framebuffer object that uses `view`; the view is going away.
		void dropFramebuffersOf(const void* view);

		/// Counts the times framebuffer objects were dropped: a framebuffer name kept from before may be gone.
		[[nodiscard]] uint64 framebufferGeneration() const noexcept { return m_framebufferGeneration; }

		/// Counts the times GL state was changed outside a device context (a present's blit), so that contexts
		/// apply their state afresh.
		[[nodiscard]] uint64 stateEpoch() const noexcept { return m_stateEpoch; }

		void bumpStateEpoch() noexcept { ++m_stateEpoch; }

		/// Counts the times texture units, block bindings, vertex arrays or program pipelines were changed, or GL
		/// objects deleted, outside a context's draw, so that contexts bind their objects afresh.
		[[nodiscard]] uint64 bindingEpoch() const noexcept { return m_bindingEpoch; }

		void bumpBindingEpoch() noexcept { ++m_bindingEpoch; }

		/// Which context applied its state to GL last: another one's draw leaves nothing this one may rely on.
		[[nodiscard]] const void* lastApplier() const noexcept { return m_lastApplier; }

		void setLastApplier(const void* context) noexcept { m_lastApplier = context; }

		/// The home thread's hold becomes unknown (the home thread changed): the next scope checks afresh.
		void forgetHolders() noexcept { m_holdGeneration.fetch_add(1, std::memory_order_release); }

		/// Binds `buffer` to GL_COPY_WRITE_BUFFER, the binding the layer writes and maps buffers through (no vertex
		/// array holds it). It stays bound: the next write of the same buffer needs no call.
		void bindCopyWriteBuffer(uint32 buffer);

		/// GL unbinds a deleted buffer.
		void forgetCopyWriteBuffer(const uint32 buffer) noexcept
		{
			if (m_copyWriteBuffer == buffer)
			{
				m_copyWriteBuffer = 0;
			}
		}

		/// The two framebuffer objects that blits read from and draw into.
		[[nodiscard]] uint32 readScratch() const noexcept { return m_readScratch; }

		[[nodiscard]] uint32 drawScratch() const noexcept { return m_drawScratch; }

		/// Makes the context current on the calling thread.
		[[nodiscard]] bool makeCurrent() noexcept;

		/// Runs `work` with the context current when this thread may (rules of `ContextScope`), else queues it for
		/// the next thread that takes the context: the home thread at the start of its next layer call, or the
		/// swap chain that makes the context. Nobody waits for queued work.
		void runOrQueue(std::function<void()> work);

		/// Runs `work` now when this thread may take the context; false (nothing run) otherwise.
		[[nodiscard]] bool tryRun(const std::function<void()>& work);

		/// Queues `work` for the next thread that takes the context.
		void queue(std::function<void()> work);

		/// The number of jobs waiting.
		[[nodiscard]] size_t queued();

		/// Takes the context down from the home thread (tests end with it).
		void destroy();

		/// Counts the swap chains on the context; when the last one goes, the context goes with it, so that it
		/// never outlives its window.
		void addSwapChain() noexcept;

		void removeSwapChain();

	private:
		friend class ContextScope;

		std::recursive_mutex m_mutex;

		GLContext m_context;

		/// The SDL_GLContext of `m_context`, to make it current on other threads.
		void* m_handle = nullptr;

		/// The home thread has made the context current for good.
		std::atomic<bool> m_homeHolds{ false };

		/// Changes whenever a hold the home thread saw may have ended; `t_heldGeneration` is the one it saw.
		std::atomic<uint64> m_holdGeneration{ 1 };

		static inline thread_local uint64 t_heldGeneration = 0;

		/// Work is waiting in `m_queue`.
		std::atomic<bool> m_hasQueued{ false };

		uint64 m_bindingEpoch = 0;

		/// What GL_COPY_WRITE_BUFFER holds; ~0 when unknown.
		uint32 m_copyWriteBuffer = ~0u;

		const void* m_lastApplier = nullptr;

		int m_swapChains = 0;

		uint32 m_readScratch = 0;

		uint64 m_stateEpoch = 0;

		uint32 m_drawScratch = 0;

		/// Keyed by the colour views, then the depth view.
		std::map<std::array<const void*, MaxRenderTargets + 1>, uint32> m_framebuffers;

		/// The entry `framebuffer` answered last (0: none).
		std::array<const void*, MaxRenderTargets + 1> m_lastFramebufferKey{};

		uint32 m_lastFramebuffer = 0;

		uint64 m_framebufferGeneration = 0;

		std::mutex m_queueMutex;

		std::vector<std::function<void()>> m_queue;

		/// Runs the queued jobs in order; the caller holds the context.
		void drain();

		/// Makes the context on the diagnostic controls' attached window when there is none yet.
		void attachHookedWindow();

		/// Whether the calling thread may take the context now.
		[[nodiscard]] bool mayTake() const noexcept;
	};

	/// The right to make GL calls for one layer call: taken on the home thread for good, borrowed by another thread
	/// until the home thread has taken it, refused (with one fail line naming `call`) afterwards.
	class ContextScope
	{
	public:
		/// `quiet` takes no fail line when refused (the caller queues instead).
		explicit ContextScope(const char32_t* call, const bool quiet = false)
		{
			LayerContext& layer = LayerContext::Get();
			// The home thread that holds the context for good needs no lock: no other thread may take it then.
			if (LayerContext::t_heldGeneration == layer.m_holdGeneration.load(std::memory_order_relaxed))
			{
				m_ok = true;
				if (layer.m_hasQueued.load(std::memory_order_acquire))
				{
					layer.drain();
				}
				return;
			}
			take(layer, call, quiet);
		}

		ContextScope(const ContextScope&) = delete;
		ContextScope& operator=(const ContextScope&) = delete;

		~ContextScope()
		{
			if (m_borrowed)
			{
				giveBack();
			}
		}

		[[nodiscard]] bool ok() const noexcept { return m_ok; }

	private:
		void take(LayerContext& layer, const char32_t* call, bool quiet);

		void giveBack() noexcept;

		std::unique_lock<std::recursive_mutex> m_lock;

		bool m_ok = false;

		bool m_borrowed = false;
	};
}
