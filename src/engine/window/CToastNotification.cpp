/*
 * Shows desktop toasts through a NotifyLoop and keeps a record of each one's state. A toast has
 * two keys: the id the caller holds and the internal number the loop reports with; m_numbers leads
 * from the first to the second, m_records from the second to the state. The first isAvailable or
 * show call connects, and until then the other calls do nothing or answer none. Loop calls are
 * made with m_mutex released, because the callbacks lock it themselves.
 */
#include "engine/window/CToastNotification.hpp"
#include <vector>
#include "engine/core/log/EngineLog.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/NotifyLoop.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] bool IsClosing(const ToastState state) noexcept
		{
			return (state == ToastState::DismissedByUser) || (state == ToastState::HiddenByApp) ||
				(state == ToastState::Expired);
		}
	}

	CToastNotification::CToastNotification()
		: m_loop{ std::make_unique<detail::NotifyLoop>(
			  [this](const uint64 number, const ToastState state, const Optional<uint32> action) {
				  onStateChanged(number, state, action);
			  }) }
	{}

	CToastNotification::~CToastNotification()
	{
		if (ready())
		{
			clearAll();
		}
		// Ends the loop before the maps go: no report comes after.
		m_loop.reset();
	}

	bool CToastNotification::isAvailable()
	{
		if (!m_availabilityChecked)
		{
			// Set before the attempt, so a failed connect is remembered too and not tried again.
			m_availabilityChecked = true;
			const std::string appName = TextCodec::EncodeUTF8(FileSystem::BaseName(FileSystem::ModulePath()));
			m_available = m_loop->connect(appName, m_initialised);
			WriteEngineLog(LogSeverity::Info,
				m_available ? U"ℹ️ ToastNotification is available" : U"ℹ️ ToastNotification is not available");
		}
		return m_available;
	}

	int64 CToastNotification::show(const ToastItem& item)
	{
		if (!isAvailable() || !m_initialised)
		{
			return -1;
		}
		uint64 number = 0;
		{
			std::lock_guard lock{ m_mutex };
			number = m_nextNumber;
		}
		return m_loop->show(number, item, [this, number](const int64 id) {
			std::lock_guard lock{ m_mutex };
			m_numbers[id] = number;
			m_records[number] = ToastRecord{ id, ToastState::Shown, 0, false };
			// Advances only when the loop hands over an id; a show that does not get here leaves
			// its number for the next one.
			++m_nextNumber;
		});
	}

	ToastState CToastNotification::getState(const int64 id)
	{
		if (!ready())
		{
			return ToastState::None;
		}
		std::lock_guard lock{ m_mutex };
		const auto number = m_numbers.find(id);
		// The lookup by number finds a record for each known id: show fills both maps under one
		// lock, and nothing is erased.
		return (number == m_numbers.end()) ? ToastState::None : m_records.at(number->second).state;
	}

	Optional<uint32> CToastNotification::getAction(const int64 id)
	{
		if (!ready())
		{
			return std::nullopt;
		}
		std::lock_guard lock{ m_mutex };
		const auto number = m_numbers.find(id);
		if (number == m_numbers.end())
		{
			return std::nullopt;
		}
		const ToastRecord& record = m_records.at(number->second);
		// The flag tells action 0 from no action.
		return record.hasAction ? Optional<uint32>{ record.action } : std::nullopt;
	}

	void CToastNotification::hide(const int64 id)
	{
		if (!ready())
		{
			return;
		}
		uint64 number = 0;
		{
			std::lock_guard lock{ m_mutex };
			const auto found = m_numbers.find(id);
			if ((found == m_numbers.end()) || (m_records.at(found->second).state != ToastState::Shown))
			{
				return;
			}
			number = found->second;
		}
		// The record stays Shown until a report reaches onStateChanged.
		m_loop->close(number);
	}

	void CToastNotification::clearAll()
	{
		if (!ready())
		{
			return;
		}
		// The server knows no "all of this program's": each toast still shown is closed.
		std::vector<uint64> shown;
		{
			std::lock_guard lock{ m_mutex };
			for (const auto& [number, record] : m_records)
			{
				if (record.state == ToastState::Shown)
				{
					shown.push_back(number);
				}
			}
		}
		for (const uint64 number : shown)
		{
			m_loop->close(number);
		}
	}

	void CToastNotification::onStateChanged(const uint64 number, const ToastState state, const Optional<uint32> action)
	{
		std::lock_guard lock{ m_mutex };
		const auto found = m_records.find(number);
		if (found == m_records.end())
		{
			return;
		}
		ToastRecord& record = found->second;
		// Example: Activated with action 1, then DismissedByUser. The second report ends here, so
		// getState still gives Activated and getAction 1.
		if (IsClosing(state) && (record.state == ToastState::Activated))
		{
			return;
		}
		record.state = state;
		if ((state == ToastState::Activated) && action)
		{
			record.action = *action;
			record.hasAction = true;
		}
	}
}
