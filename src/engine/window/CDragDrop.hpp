// velkor: internal
#pragma once
#include <atomic>
#include <mutex>
#include "engine/window/IVelkorDragDrop.hpp"

namespace vlk
{
	/// Drops on the engine's window, as SDL reports them: the event translator records them on the main thread
	/// (positions in window pixels), `update` hands them to the engine thread. SDL offers neither drag-over
	/// feedback nor dragging out, and it answers every drop as accepted before the engine sees it, so a kind that
	/// is not accepted is only left unrecorded.
	class CDragDrop : public IVelkorDragDrop
	{
	public:
		~CDragDrop() override;

		void init() override;

		void update() override;

		void acceptFilePaths(bool accept) override;

		void acceptText(bool accept) override;

		/// Always none: SDL tells nothing before the drop.
		[[nodiscard]] Optional<DragOverState> dragOver() override;

		[[nodiscard]] bool hasNewFilePaths() override;

		[[nodiscard]] bool hasNewText() override;

		void clearDropped() override;

		[[nodiscard]] Array<DroppedPath> takeFilePaths() override;

		[[nodiscard]] Array<DroppedTextItem> takeText() override;

		/// Not available: logs so once per run for a list that is not empty.
		void makeDragDrop(const Array<String>& paths) override;

		void onDropBegin(Point clientPos) override;

		void onDropFile(std::string_view path, Point clientPos) override;

		void onDropText(std::string_view text, Point clientPos) override;

		void onDropComplete() override;

	private:
		/// Set once in init, read by the main thread too.
		std::atomic<bool> m_registered{ false };

		/// Guards everything the main thread writes: the recorded drops, the drop in progress, the accept flags.
		std::mutex m_mutex;

		Array<DroppedPath> m_droppedPaths;

		/// Set with each recorded drop, so that a frame with none takes no lock.
		std::atomic<bool> m_dropped{ false };

		Array<DroppedTextItem> m_droppedTexts;

		bool m_dropping = false;

		Point m_dropPos;

		uint64 m_dropTime = 0;

		/// The lines of text of the drop in progress.
		Array<String> m_dropLines;

		bool m_acceptPaths = true;

		bool m_acceptText = false;

		// Engine thread only.
		Array<DroppedPath> m_takenPaths;

		Array<DroppedTextItem> m_takenTexts;

		bool m_dragOutReported = false;

		/// Under the mutex: ends the drop in progress, its lines joined into one text.
		void finishDropLocked();
	};
}
