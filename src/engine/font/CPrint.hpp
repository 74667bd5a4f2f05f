// velkor: internal
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include "engine/core/Array.hpp"
#include "engine/font/IVelkorPrint.hpp"

namespace vlk
{
	class DrawableText;
	struct PrintFonts;

	/// A text queued for one frame: its screen position (transforms applied) and anchor code.
	struct PutTextItem
	{
		String text;

		Vec2 pos{ 0, 0 };

		int32 anchor = 0;
	};

	/// The print overlay. One plain mutex guards the lines and the queue; the draw holds it throughout, so writers
	/// on other threads wait and show in the next frame.
	class CPrint : public IVelkorPrint
	{
	public:
		CPrint();

		~CPrint() override;

		void init() override;

		void write(const String& text) override;

		void writeln(const String& text) override;

		void put(String&& text, const Vec2& pos, int32 anchor) override;

		void draw() override;

		void clear() override;

		void setFont(const Font& font) override;

		[[nodiscard]] const Font& getFont() const override;

		void setEditingText(const String& text) override;

		/// The buffer's lines, the last one open (for tests).
		[[nodiscard]] Array<String> getLines();

		/// Whether lines were dropped or one line alone is taller than the screen (for tests).
		[[nodiscard]] bool isOverflowed();

	private:
		// Declared so that they go in the order editing text, queue, row counts, drawables, lines, fonts.
		std::unique_ptr<PrintFonts> m_fonts;

		std::mutex m_mutex;

		/// Set (under m_mutex) by every write and put; cleared by a draw that finds nothing to draw. While it is
		/// clear there is nothing to draw, and a draw takes no lock.
		std::atomic<bool> m_written{ false };

		Array<String> m_lines;

		Array<DrawableText> m_lineTexts;

		Array<std::size_t> m_rowCounts;

		bool m_overflowed = false;

		Array<PutTextItem> m_putTexts;

		String m_editingText;

		/// The thread inside draw, so that a debug build can name a write that would deadlock.
		std::atomic<std::thread::id> m_drawingThread{};

		void append(const Array<String>& pieces, bool endLine);

		void resetLines();

		void layoutLines();

		void assertNotDrawing() const;
	};
}
