/*
 * Runs a private dbus-daemon as a child process and reads the bus address from its output.
 * Programs started through start or run get that address in their environment.
 */
#include "dbus/DbusSession.hpp"
#include <chrono>
#include <stdexcept>

namespace vlk::test
{
	DbusSession::DbusSession()
	{
		const std::string config = std::string{ "--config-file=" } + VELKOR_DBUS_SESSION_CONF;
		m_daemon = std::make_unique<StartedChild>(
			std::vector<std::string>{ "dbus-daemon", config, "--nofork", "--print-address" });
		if (!m_daemon->waitForOutput("\n", std::chrono::seconds{ 20 }))
		{
			throw std::runtime_error("dbus-daemon did not start (is the dbus-daemon package installed?)");
		}
		const std::string& out = m_daemon->out();
		// The output may hold more than the address line, so it is cut at the first newline.
		m_address = out.substr(0, out.find('\n'));
	}

	DbusSession::~DbusSession() = default;

	std::unique_ptr<StartedChild> DbusSession::start(
		const std::vector<std::string>& arguments, ChildOptions options) const
	{
		// The options are a by-value copy, so the caller's own stay unchanged.
		options.environment.push_back(environment());
		return std::make_unique<StartedChild>(arguments, options);
	}

	ChildRun DbusSession::run(const std::vector<std::string>& arguments, ChildOptions options) const
	{
		options.environment.push_back(environment());
		return RunChild(arguments, options);
	}
}
