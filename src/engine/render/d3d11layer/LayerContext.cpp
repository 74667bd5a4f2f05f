// How the one context is shared. The home thread (the one that made the factory: the engine thread) takes the context
// for good with its first GL call, and its scopes need no lock after that. Until then another thread (the start-up
// task, which makes the swap chain and with it the context) borrows it under the recursive mutex for one call at a
// time; afterwards such a thread's GL work is queued, and the next scope that takes the context runs the queue first,
// in order. Nobody waits for queued work.
#include "engine/render/d3d11layer/LayerContext.hpp"
#include <GL/glew.h>
#include <SDL2/SDL_video.h>
#include <algorithm>
#include <vector>
#include "engine/core/Error.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/render/d3d11layer/LayerThreads.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"

namespace vlk::d3d11layer
{
	HRESULT LayerContext::create(SDL_Window* window)
	{
		const std::lock_guard lock{ m_mutex };
		if (m_context.exists())
		{
			return (window == m_context.window() ? S_OK : E_INVALIDARG);
		}
		if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ CreateSwapChainForHwnd(): the window was not made for OpenGL");
			return E_INVALIDARG;
		}
		try
		{
			m_context.create(window);
		}
		catch (const EngineError& error)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ CreateSwapChainForHwnd(): {}", error.what());
			m_context.release();
			return DXGI_ERROR_UNSUPPORTED;
		}
		if (!GLEW_VERSION_4_5 && !GLEW_ARB_clip_control)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ CreateSwapChainForHwnd(): the OpenGL driver has no clip control");
			m_context.release();
			return DXGI_ERROR_UNSUPPORTED;
		}
		m_handle = SDL_GL_GetCurrentContext();
		auto& gl = detail::GL();
		// Direct3D's depth range and, with the y negation of every vertex program, its rows.
		gl.ClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
		gl.GenFramebuffers(1, &m_readScratch);
		gl.GenFramebuffers(1, &m_drawScratch);
		gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
		gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
		// Work asked before there was a context.
		drain();
		if (OnHomeThread())
		{
			m_homeHolds = true;
		}
		else
		{
			SDL_GL_MakeCurrent(window, nullptr);
		}
		return S_OK;
	}

	uint32 LayerContext::framebuffer(const Attachment* colours, const size_t colourCount, const Attachment& depth)
	{
		std::array<const void*, MaxRenderTargets + 1> key{};
		const size_t count = std::min(colourCount, MaxRenderTargets);
		for (size_t i = 0; i < count; ++i)
		{
			key[i] = colours[i].view;
		}
		key[MaxRenderTargets] = depth.view;
		// Most draws go to the targets of the draw before.
		if (m_lastFramebuffer != 0 && key == m_lastFramebufferKey)
		{
			return m_lastFramebuffer;
		}
		if (const auto found = m_framebuffers.find(key); found != m_framebuffers.end())
		{
			m_lastFramebufferKey = key;
			m_lastFramebuffer = found->second;
			return found->second;
		}
		auto& gl = detail::GL();
		uint32 framebuffer = 0;
		gl.GenFramebuffers(1, &framebuffer);
		gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
		std::array<uint32, MaxRenderTargets> drawBuffers{};
		size_t drawBufferCount = 0;
		for (size_t i = 0; i < count; ++i)
		{
			if (colours[i].view)
			{
				const auto attachment = static_cast<uint32>(GL_COLOR_ATTACHMENT0 + i);
				gl.FramebufferTexture2D(GL_FRAMEBUFFER, attachment, colours[i].target, colours[i].texture, 0);
				drawBuffers[i] = attachment;
				drawBufferCount = i + 1;
			}
			else
			{
				drawBuffers[i] = GL_NONE;
			}
		}
		if (depth.view)
		{
			gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, depth.target, depth.texture, 0);
		}
		// A new framebuffer draws into attachment 0 alone; only more targets, or one in another slot, say so.
		if (drawBufferCount > 1 || (drawBufferCount == 1 && drawBuffers[0] == GL_NONE))
		{
			gl.DrawBuffers(static_cast<int32>(drawBufferCount), drawBuffers.data());
		}
		m_framebuffers.emplace(key, framebuffer);
		m_lastFramebufferKey = key;
		m_lastFramebuffer = framebuffer;
		return framebuffer;
	}

	void LayerContext::bindCopyWriteBuffer(const uint32 buffer)
	{
		if (buffer != m_copyWriteBuffer)
		{
			detail::GL().BindBuffer(GL_COPY_WRITE_BUFFER, buffer);
			m_copyWriteBuffer = buffer;
		}
	}

	void LayerContext::dropFramebuffersOf(const void* view)
	{
		m_lastFramebuffer = 0;
		++m_framebufferGeneration;
		for (auto it = m_framebuffers.begin(); it != m_framebuffers.end();)
		{
			if (std::find(it->first.begin(), it->first.end(), view) != it->first.end())
			{
				detail::GL().DeleteFramebuffers(1, &it->second);
				it = m_framebuffers.erase(it);
			}
			else
			{
				++it;
			}
		}
	}

	void LayerContext::attachHookedWindow()
	{
		if (!m_context.exists() && Diagnostics().attachedWindow)
		{
			(void)create(Diagnostics().attachedWindow);
		}
	}

	bool LayerContext::mayTake() const noexcept
	{
		return m_context.exists() && (OnHomeThread() || !m_homeHolds);
	}

	bool LayerContext::tryRun(const std::function<void()>& work)
	{
		const std::lock_guard lock{ m_mutex };
		attachHookedWindow();
		if (!mayTake())
		{
			return false;
		}
		ContextScope scope{ U"", true };
		if (!scope.ok())
		{
			return false;
		}
		work();
		return true;
	}

	void LayerContext::queue(std::function<void()> work)
	{
		const std::lock_guard queueLock{ m_queueMutex };
		m_queue.push_back(std::move(work));
		m_hasQueued.store(true, std::memory_order_release);
	}

	void LayerContext::runOrQueue(std::function<void()> work)
	{
		if (!tryRun(work))
		{
			queue(std::move(work));
		}
	}

	size_t LayerContext::queued()
	{
		const std::lock_guard queueLock{ m_queueMutex };
		return m_queue.size();
	}

	void LayerContext::drain()
	{
		std::vector<std::function<void()>> jobs;
		{
			const std::lock_guard queueLock{ m_queueMutex };
			jobs.swap(m_queue);
			m_hasQueued.store(false, std::memory_order_relaxed);
		}
		for (std::function<void()>& job : jobs)
		{
			job();
		}
	}

	void LayerContext::destroy()
	{
		const std::lock_guard lock{ m_mutex };
		if (!m_context.exists())
		{
			return;
		}
		(void)makeCurrent();
		for (const auto& [views, framebuffer] : m_framebuffers)
		{
			detail::GL().DeleteFramebuffers(1, &framebuffer);
		}
		detail::GL().DeleteFramebuffers(1, &m_readScratch);
		detail::GL().DeleteFramebuffers(1, &m_drawScratch);
		m_framebuffers.clear();
		m_lastFramebuffer = 0;
		++m_framebufferGeneration;
		m_copyWriteBuffer = ~0u;
		m_readScratch = m_drawScratch = 0;
		m_context.release();
		m_handle = nullptr;
		m_homeHolds = false;
		forgetHolders();
		m_lastApplier = nullptr;
		++m_stateEpoch;
		++m_bindingEpoch;
		// What was queued for this context has nothing left to work on; dropped outside the queue's lock, as a
		// dropped job may release an object that queues again.
		std::vector<std::function<void()>> stale;
		{
			const std::lock_guard queueLock{ m_queueMutex };
			stale.swap(m_queue);
			m_hasQueued.store(false, std::memory_order_relaxed);
		}
		stale.clear();
	}

	void LayerContext::addSwapChain() noexcept
	{
		const std::lock_guard lock{ m_mutex };
		++m_swapChains;
	}

	void LayerContext::removeSwapChain()
	{
		const std::lock_guard lock{ m_mutex };
		if ((--m_swapChains == 0) && OnHomeThread())
		{
			destroy();
		}
	}

	bool LayerContext::makeCurrent() noexcept
	{
		return (SDL_GL_MakeCurrent(m_context.window(), static_cast<SDL_GLContext>(m_handle)) == 0);
	}

	void ContextScope::take(LayerContext& layer, const char32_t* call, const bool quiet)
	{
		// Read before the home thread is checked: a change of home thread after it makes the next scope check again.
		const uint64 generation = layer.m_holdGeneration.load(std::memory_order_acquire);
		m_lock = std::unique_lock{ layer.m_mutex };
		layer.attachHookedWindow();
		if (!layer.m_context.exists())
		{
			if (!quiet)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}: no swap chain has made the OpenGL context yet", call);
			}
			return;
		}
		if (OnHomeThread())
		{
			if (!layer.m_homeHolds)
			{
				if (!layer.makeCurrent())
				{
					return;
				}
				layer.m_homeHolds = true;
			}
			LayerContext::t_heldGeneration = generation;
			m_ok = true;
			layer.drain();
			return;
		}
		if (layer.m_homeHolds)
		{
			if (!quiet)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}: called from a thread that does not own the OpenGL context",
					call);
			}
			return;
		}
		if (!layer.makeCurrent())
		{
			return;
		}
		m_borrowed = true;
		m_ok = true;
		layer.drain();
	}

	void ContextScope::giveBack() noexcept
	{
		SDL_GL_MakeCurrent(LayerContext::Get().window(), nullptr);
	}
}
