// velkor: internal
#pragma once
#include <functional>
#include <memory>
#include <string>
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/window/ToastItem.hpp"

namespace vlk::detail
{
	/// The state a toast closed with, from the reason the notification server gave.
	[[nodiscard]] ToastState ToastStateOfCloseReason(int32 reason) noexcept;

	/// libnotify on a thread of its own running a GLib main loop: every libnotify call is made there, so that the
	/// server's action and close signals are dispatched there too. The thread starts with `connect`.
	class NotifyLoop
	{
	public:
		/// Called on the loop thread for each report of the server about a toast, by the number `show` was given.
		using Report = std::function<void(uint64 number, ToastState state, Optional<uint32> action)>;

		explicit NotifyLoop(Report report);

		NotifyLoop(const NotifyLoop&) = delete;
		NotifyLoop& operator=(const NotifyLoop&) = delete;

		/// Ends libnotify and the thread; no report comes after.
		~NotifyLoop();

		/// Starts the thread, initialises libnotify as `appName` and asks the server for its capabilities;
		/// `initialised` receives whether libnotify initialised. True when a server answered.
		bool connect(const std::string& appName, bool& initialised);

		/// Shows a toast under `number`; its id, or -1. `shown` is called with the id on the loop thread before
		/// any report about the toast can come.
		int64 show(uint64 number, const ToastItem& item, const std::function<void(int64 id)>& shown);

		/// Asks the server to close the toast shown under `number`.
		void close(uint64 number);

	private:
		struct State;

		std::unique_ptr<State> m_state;
	};
}
