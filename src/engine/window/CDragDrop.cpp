// How SDL's drop events become the drag-and-drop component's items. The event translator records each drop on the
// main thread under the mutex, with the position and time of the drop's start; `update` moves them to the engine
// thread once a frame, where they wait until the game takes them (their positions turned into scene pixels then).
// SDL hands dropped text over a line per event, and the lines of one drop are joined into one item at its end.
#include "engine/window/CDragDrop.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/IVelkorWindow.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] Point ClientToScenePoint(const Point client)
		{
			const Vec2 scene =
				Scene::ClientToScene(Vec2{ static_cast<double>(client.x), static_cast<double>(client.y) });
			return Point{ static_cast<int32>(scene.x), static_cast<int32>(scene.y) };
		}
	}

	CDragDrop::~CDragDrop() = default;

	void CDragDrop::init()
	{
		// Every SDL window takes drops; a headless engine has no window and so no drops.
		m_registered.store(VELKOR_ENGINE(Window)->getHandle() != nullptr, std::memory_order_release);
	}

	void CDragDrop::update()
	{
		// Most frames nothing was dropped: the lock is not taken.
		if (!m_registered.load(std::memory_order_acquire) || !m_dropped.exchange(false, std::memory_order_acq_rel))
		{
			return;
		}
		Array<DroppedPath> paths;
		Array<DroppedTextItem> texts;
		{
			std::lock_guard lock{ m_mutex };
			paths = std::move(m_droppedPaths);
			texts = std::move(m_droppedTexts);
			m_droppedPaths.clear();
			m_droppedTexts.clear();
		}
		// Drops pile up until the application takes or clears them.
		for (DroppedPath& path : paths)
		{
			m_takenPaths.push_back(std::move(path));
		}
		for (DroppedTextItem& text : texts)
		{
			m_takenTexts.push_back(std::move(text));
		}
	}

	void CDragDrop::acceptFilePaths(const bool accept)
	{
		if (m_registered.load(std::memory_order_acquire))
		{
			std::lock_guard lock{ m_mutex };
			m_acceptPaths = accept;
		}
	}

	void CDragDrop::acceptText(const bool accept)
	{
		if (m_registered.load(std::memory_order_acquire))
		{
			std::lock_guard lock{ m_mutex };
			m_acceptText = accept;
		}
	}

	Optional<DragOverState> CDragDrop::dragOver()
	{
		return std::nullopt;
	}

	bool CDragDrop::hasNewFilePaths()
	{
		return !m_takenPaths.isEmpty();
	}

	bool CDragDrop::hasNewText()
	{
		return !m_takenTexts.isEmpty();
	}

	void CDragDrop::clearDropped()
	{
		m_takenPaths.clear();
		m_takenTexts.clear();
	}

	Array<DroppedPath> CDragDrop::takeFilePaths()
	{
		Array<DroppedPath> paths = std::move(m_takenPaths);
		m_takenPaths.clear();
		for (DroppedPath& path : paths)
		{
			path.pos = ClientToScenePoint(path.pos);
		}
		return paths;
	}

	Array<DroppedTextItem> CDragDrop::takeText()
	{
		Array<DroppedTextItem> texts = std::move(m_takenTexts);
		m_takenTexts.clear();
		for (DroppedTextItem& text : texts)
		{
			text.pos = ClientToScenePoint(text.pos);
		}
		return texts;
	}

	void CDragDrop::makeDragDrop(const Array<String>& paths)
	{
		if (!m_registered.load(std::memory_order_acquire) || paths.isEmpty() || m_dragOutReported)
		{
			return;
		}
		m_dragOutReported = true;
		WriteEngineLog(LogSeverity::Info, U"✖ DragDrop: dragging files out of the window is not available");
	}

	void CDragDrop::onDropBegin(const Point clientPos)
	{
		if (!m_registered.load(std::memory_order_acquire))
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		finishDropLocked();
		m_dropping = true;
		m_dropPos = clientPos;
		m_dropTime = Time::GetMillisec();
	}

	void CDragDrop::onDropFile(const std::string_view path, const Point clientPos)
	{
		if (!m_registered.load(std::memory_order_acquire))
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		if (!m_acceptPaths)
		{
			return;
		}
		const Point pos = m_dropping ? m_dropPos : clientPos;
		const uint64 time = m_dropping ? m_dropTime : Time::GetMillisec();
		m_droppedPaths.push_back(DroppedPath{ FileSystem::FullPath(TextCodec::DecodeUTF8(path)), pos, time });
		m_dropped.store(true, std::memory_order_release);
	}

	void CDragDrop::onDropText(const std::string_view text, const Point clientPos)
	{
		if (!m_registered.load(std::memory_order_acquire))
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		if (!m_acceptText)
		{
			return;
		}
		if (m_dropping)
		{
			m_dropLines.push_back(TextCodec::DecodeUTF8(text));
			return;
		}
		m_droppedTexts.push_back(DroppedTextItem{ TextCodec::DecodeUTF8(text), clientPos, Time::GetMillisec() });
		m_dropped.store(true, std::memory_order_release);
	}

	void CDragDrop::onDropComplete()
	{
		if (!m_registered.load(std::memory_order_acquire))
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		finishDropLocked();
	}

	void CDragDrop::finishDropLocked()
	{
		if (!m_dropLines.isEmpty())
		{
			// SDL hands text over a line at a time.
			String joined;
			for (std::size_t i = 0; i < m_dropLines.size(); ++i)
			{
				if (i > 0)
				{
					joined.push_back(U'\n');
				}
				joined.append(m_dropLines[i]);
			}
			m_droppedTexts.push_back(DroppedTextItem{ std::move(joined), m_dropPos, m_dropTime });
			m_dropped.store(true, std::memory_order_release);
			m_dropLines.clear();
		}
		m_dropping = false;
	}
}
