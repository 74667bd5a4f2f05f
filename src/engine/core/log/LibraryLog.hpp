// velkor: internal
#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/core/log/EngineLog.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// Forwards one outside library's log lines to the engine log so that none floods it (a synthesizer that
	/// reports a full queue once per event wrote gigabytes so). Between two flushes (one render, one load) the same
	/// text is written at most RepeatsShown times and no more than LinesShown lines in all; what is held back is
	/// counted and summed up at the flush: "<text> (repeated 51,600,000 times)" for each of the first
	/// SummariesShown texts shown and then held back, then one line "… and 12 more kinds of message repeated 3,400
	/// times in all" for the rest, texts never shown among them. So one period writes at most MostLines lines,
	/// however many texts and repeats. Callable from any thread; the destructor flushes.
	class LibraryLog
	{
	public:
		static constexpr uint32 RepeatsShown = 3;

		static constexpr uint32 LinesShown = 10;

		static constexpr uint32 SummariesShown = 3;

		static constexpr uint32 MostLines = (LinesShown + SummariesShown + 1);

		/// Distinct texts told apart in one period; texts past these are counted, but not as kinds of their own, so
		/// the last summary then says "or more kinds". Bounds the memory a flood of distinct texts takes.
		static constexpr std::size_t TextsKept = 256;

		/// `prefix` starts every line written, the library's name and a colon, for one ("FluidSynth: ").
		/// `linesShown` takes the place of LinesShown (and in MostLines) for a log whose periods are longer.
		explicit LibraryLog(StringView prefix, uint32 linesShown = LinesShown);

		~LibraryLog();

		LibraryLog(const LibraryLog&) = delete;

		LibraryLog& operator=(const LibraryLog&) = delete;

		/// One line of the library's log, without its line break.
		void write(LogSeverity severity, StringView text);

		/// Writes the counts of what was held back since the last flush and starts over.
		void flush();

	private:
		struct Entry
		{
			std::u32string text;

			LogSeverity severity = LogSeverity::Trace;

			uint64 shown = 0;

			uint64 held = 0;
		};

		std::mutex m_mutex;

		String m_prefix;

		uint32 m_linesAllowed;

		/// In the order first seen, so that the counts come out in that order.
		std::vector<Entry> m_entries;

		std::unordered_map<std::u32string, std::size_t> m_index;

		uint64 m_linesShown = 0;

		/// Lines of texts beyond TextsKept, and the most severe level among them.
		uint64 m_otherHeld = 0;

		LogSeverity m_otherSeverity = LogSeverity::Verbose;
	};

	/// A count with a comma between groups of three digits: "51,600,000".
	[[nodiscard]] String FormatLogCount(uint64 count);
}
