#pragma once
// A private D-Bus session bus for one test, so that nothing reaches the user's bus or starts an installed daemon.
#include <memory>
#include <string>
#include "xvfb/ChildProcess.hpp"

namespace vlk::test
{
	/// Runs `dbus-daemon --config-file=<session.conf> --nofork --print-address` until destroyed. Throws
	/// std::runtime_error when the bus does not come up.
	class DbusSession
	{
	public:
		DbusSession();

		DbusSession(const DbusSession&) = delete;
		DbusSession& operator=(const DbusSession&) = delete;

		~DbusSession();

		/// The bus address, for DBUS_SESSION_BUS_ADDRESS.
		[[nodiscard]] const std::string& address() const noexcept { return m_address; }

		/// The environment change that puts a child program on this bus.
		[[nodiscard]] EnvironmentChange environment() const { return { "DBUS_SESSION_BUS_ADDRESS", m_address }; }

		/// Starts a program on this bus, for instance a notification server or dbus-monitor.
		[[nodiscard]] std::unique_ptr<StartedChild> start(
			const std::vector<std::string>& arguments, ChildOptions options = {}) const;

		/// Runs a program on this bus to its end.
		[[nodiscard]] ChildRun run(const std::vector<std::string>& arguments, ChildOptions options = {}) const;

	private:
		std::unique_ptr<StartedChild> m_daemon;

		std::string m_address;
	};
}
