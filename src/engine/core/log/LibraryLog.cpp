/*
 * Thins out one library's log stream: write passes early lines on and counts later ones per text,
 * and flush turns the counts into a few summary lines and opens a new period. Both change the
 * shared counters under m_mutex but log after releasing it, so a slow log does not block other
 * threads' counting. Severities merge with std::min, a lower value being the worse level.
 */
#include "engine/core/log/LibraryLog.hpp"
#include <algorithm>
#include <string>
#include <utility>

namespace vlk::detail
{
	LibraryLog::LibraryLog(const StringView prefix, const uint32 linesShown)
		: m_prefix{ prefix }
		, m_linesAllowed{ linesShown }
	{}

	LibraryLog::~LibraryLog()
	{
		flush();
	}

	void LibraryLog::write(const LogSeverity severity, const StringView text)
	{
		if (!IsEngineLogActive())
		{
			return;
		}
		bool show = false;
		{
			std::lock_guard lock{ m_mutex };
			std::u32string key{ text.data(), text.size() };
			const auto found = m_index.find(key);
			Entry* entry = nullptr;
			if (found != m_index.end())
			{
				entry = &m_entries[found->second];
			}
			else if (m_entries.size() < TextsKept)
			{
				// The size before the push_back is the new entry's position, and the key is copied
				// here before the next line moves it away, so the order matters.
				m_index.emplace(key, m_entries.size());
				m_entries.push_back(Entry{ std::move(key), severity, 0, 0 });
				entry = &m_entries.back();
			}
			// Both limits apply: with 3 repeats and 10 lines, texts A, B and C sent three times
			// each use nine lines, D gets the tenth, and later lines are held until a flush.
			show = (entry && (entry->shown < RepeatsShown) && (m_linesShown < m_linesAllowed));
			if (show)
			{
				++entry->shown;
				++m_linesShown;
			}
			else if (entry)
			{
				++entry->held;
				entry->severity = std::min(entry->severity, severity);
			}
			else
			{
				++m_otherHeld;
				m_otherSeverity = std::min(m_otherSeverity, severity);
			}
		}
		if (show)
		{
			WriteEngineLog(severity, m_prefix + text);
		}
	}

	void LibraryLog::flush()
	{
		std::vector<Entry> entries;
		uint64 otherHeld = 0;
		LogSeverity otherSeverity = LogSeverity::Verbose;
		{
			std::lock_guard lock{ m_mutex };
			entries.swap(m_entries);
			// The index holds positions in m_entries, so both are emptied under the same lock.
			m_index.clear();
			m_linesShown = 0;
			otherHeld = std::exchange(m_otherHeld, 0);
			otherSeverity = std::exchange(m_otherSeverity, LogSeverity::Verbose);
		}
		// The first few texts held back each get their line; the rest share one, at the worst level among them.
		uint32 summaries = 0;
		uint64 restKinds = 0;
		uint64 restHeld = otherHeld;
		LogSeverity restSeverity = otherSeverity;
		for (const Entry& entry : entries)
		{
			if (entry.held == 0)
			{
				continue;
			}
			// A text never shown has nothing to be a repeat of: it is only counted with the rest.
			if ((entry.shown != 0) && (summaries < SummariesShown))
			{
				++summaries;
				WriteEngineLog(entry.severity,
					m_prefix + StringView{ entry.text.data(), entry.text.size() } + U" (repeated " +
						FormatLogCount(entry.held) + ((entry.held == 1) ? U" time)" : U" times)"));
				continue;
			}
			++restKinds;
			restHeld += entry.held;
			restSeverity = std::min(restSeverity, entry.severity);
		}
		if (restHeld == 0)
		{
			return;
		}
		// Texts past those kept are at least one kind more, of unknown number.
		const bool untold = (otherHeld != 0);
		// With 2 kept kinds held 7 times and 5 lines past the table, this gives "3 or more kinds
		// of message repeated 12 times in all".
		restKinds += (untold ? 1 : 0);
		WriteEngineLog(restSeverity,
			m_prefix + U"… and " + FormatLogCount(restKinds) + (untold ? U" or more" : U" more") +
				(((restKinds == 1) && !untold) ? U" kind of message repeated " : U" kinds of message repeated ") +
				FormatLogCount(restHeld) + ((restHeld == 1) ? U" time in all" : U" times in all"));
	}

	String FormatLogCount(const uint64 count)
	{
		const std::string digits = std::to_string(count);
		String result;
		for (std::size_t i = 0; i < digits.size(); ++i)
		{
			// Eight digits, as in 51600000, get commas before indexes 2 and 5; the test for 0
			// keeps 600 from starting with one.
			if ((i != 0) && (((digits.size() - i) % 3) == 0))
			{
				result += U',';
			}
			result += static_cast<char32>(digits[i]);
		}
		return result;
	}
}
