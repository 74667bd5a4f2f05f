// velkor: internal
#pragma once
#include <memory>
#include <mutex>
#include <unordered_map>
#include "engine/window/IVelkorToastNotification.hpp"

namespace vlk
{
	namespace detail
	{
		class NotifyLoop;
	}

	/// Toasts over the desktop's notification server (libnotify). Availability is asked once per run, on the
	/// first query, which also starts the thread libnotify runs on; without a server nothing is shown.
	class CToastNotification : public IVelkorToastNotification
	{
	public:
		CToastNotification();

		~CToastNotification() override;

		void init() override {}

		[[nodiscard]] bool isAvailable() override;

		int64 show(const ToastItem& item) override;

		[[nodiscard]] ToastState getState(int64 id) override;

		[[nodiscard]] Optional<uint32> getAction(int64 id) override;

		void hide(int64 id) override;

		void clearAll() override;

		/// A close reported for a toast already activated keeps it activated: servers remove a toast once its action
		/// is invoked, which would otherwise turn every button press into a dismissal.
		void onStateChanged(uint64 number, ToastState state, Optional<uint32> action) override;

	private:
		struct ToastRecord
		{
			int64 id = 0;
			ToastState state = ToastState::Shown;
			uint32 action = 0;
			bool hasAction = false;
		};

		// Engine thread.
		bool m_available = false;
		bool m_availabilityChecked = false;
		bool m_initialised = false;

		/// Guards the maps and the number: the loop thread records and reports.
		std::mutex m_mutex;

		std::unordered_map<int64, uint64> m_numbers;

		std::unordered_map<uint64, ToastRecord> m_records;

		uint64 m_nextNumber = 0;

		std::unique_ptr<detail::NotifyLoop> m_loop;

		[[nodiscard]] bool ready() const noexcept { return m_available && m_initialised; }
	};
}
