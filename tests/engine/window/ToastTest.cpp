// Toasts over libnotify: without a notification server (no bus at all, and a private bus without one), and with
// dunst on a private session bus under this test's X server, acting as the user through dunstctl while
// dbus-monitor records what the engine asked of the server.
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>
#include "ChildRuns.hpp"
#include "dbus/DbusSession.hpp"
#include "engine/window/NotifyLoop.hpp"
#include "engine/window/ToastNotification.hpp"
#include "xvfb/XClient.hpp"

using namespace vlk;
using namespace std::chrono_literals;

namespace
{
	// `bus` decides which session bus the child sees; RunScenarioOf adds the scenario variable
	// after it.
	[[nodiscard]] test::ChildRun RunToastChild(const std::string& scenario, const test::EnvironmentChange& bus)
	{
		test::ChildOptions options;
		options.environment.push_back(bus);
		return test::RunScenarioOf(VELKOR_DESKTOP_CHILD, scenario, options);
	}

	/// The method calls on the notification interface as dbus-monitor printed them, one block per call.
	[[nodiscard]] std::vector<std::string> Calls(const std::string& monitor, const std::string& member)
	{
		std::vector<std::string> calls;
		const std::string head = "method call ";
		// Cuts the output at each "method call " heading. A block reaches to the next heading, or
		// to the end of the output for the last one, and so includes the printed arguments.
		for (std::size_t at = monitor.find(head); at != std::string::npos;)
		{
			const std::size_t next = monitor.find(head, at + head.size());
			const std::string block = monitor.substr(at, (next == std::string::npos) ? std::string::npos : next - at);
			// The newline makes the member name match whole, so a longer name that starts with
			// "Notify" is not counted as Notify.
			if (block.find("; member=" + member + "\n") != std::string::npos)
			{
				calls.push_back(block);
			}
			at = next;
		}
		return calls;
	}

	/// dunst on a private bus, with dbus-monitor watching the calls to it.
	class NotificationServer
	{
	public:
		// The order matters: dunst must own the notification name before a child asks for it, and
		// the monitor must be listening before the first toast, or the calls made until then would
		// be missing from its record.
		explicit NotificationServer(const std::string& config)
		{
			test::SharedXvfb();
			test::ChildOptions options;
			// `config` is a bare file name, found because dunst runs in the test data folder.
			options.workingDirectory = VELKOR_WINDOW_TEST_DATA;
			m_dunst = m_bus.start({ "dunst", "-config", config }, options);
			// gdbus returns as soon as the name has an owner, and fails if that takes longer than
			// 10 seconds.
			const test::ChildRun wait =
				m_bus.run({ "gdbus", "wait", "--session", "--timeout", "10", "org.freedesktop.Notifications" });
			EXPECT_EQ(wait.exitCode, 0) << wait.describe();
			m_monitor = m_bus.start(
				{ "dbus-monitor", "--session", "type='method_call',interface='org.freedesktop.Notifications'" });
			EXPECT_TRUE(m_monitor->waitForOutput("member=NameAcquired", 10s)) << m_monitor->out();
		}

		[[nodiscard]] test::EnvironmentChange environment() const { return m_bus.environment(); }

		// A snapshot of the output so far. dbus-monitor writes on its own time, so a caller that
		// expects a call has to poll.
		[[nodiscard]] std::string monitor() { return m_monitor->out(); }

		// Returns the output unchanged, with its final newline, which is why callers compare with
		// "0\n".
		[[nodiscard]] std::string dunstctl(const std::vector<std::string>& arguments) const
		{
			std::vector<std::string> command{ "dunstctl" };
			command.insert(command.end(), arguments.begin(), arguments.end());
			return m_bus.run(command).out;
		}

	private:
		// Declared first and so destroyed last: the handles of the two programs that use the bus
		// go before it.
		test::DbusSession m_bus;
		std::unique_ptr<test::StartedChild> m_dunst;
		std::unique_ptr<test::StartedChild> m_monitor;
	};

	// A missing server is a normal condition: the child passes all its checks, reaches the end of
	// its toast scenario and leaves no libnotify message on standard error.
	void ExpectNotAvailable(const test::ChildRun& run)
	{
		test::ExpectPassed(run);
		EXPECT_NE(run.out.find("toasts done"), std::string::npos) << run.describe();
		EXPECT_EQ(run.err.find("libnotify"), std::string::npos) << run.describe();
	}
}

TEST(ToastNotification, CloseReasonsMapToStates)
{
	// Reasons 1 to 3 have states of their own where it matters; 4 and the out-of-range 0 both fall
	// back to Expired.
	const std::vector<std::pair<int32, ToastState>> rows = { { 1, ToastState::Expired },
		{ 2, ToastState::DismissedByUser }, { 3, ToastState::HiddenByApp }, { 4, ToastState::Expired },
		{ 0, ToastState::Expired } };
	for (const auto& [reason, state] : rows)
	{
		EXPECT_EQ(detail::ToastStateOfCloseReason(reason), state) << "reason " << reason;
	}
}

TEST(ToastNotification, WithoutAnEngineNothingIsShown)
{
	EXPECT_FALSE(ToastNotification::IsAvailable());
	EXPECT_EQ(ToastNotification::Show({ U"T", U"M", U"", {}, true }), -1);
	EXPECT_EQ(ToastNotification::GetState(1), ToastState::None);
	EXPECT_FALSE(ToastNotification::GetAction(1).has_value());
}

TEST(ToastNotificationEndToEnd, WithoutABusNothingIsAvailable)
{
	// Overrides any session bus address inherited from the desktop, so the toasts cannot reach a
	// real notification server.
	ExpectNotAvailable(
		RunToastChild("toasts-none", { "DBUS_SESSION_BUS_ADDRESS", "unix:path=/tmp/velkor-no-bus/socket" }));
}

TEST(ToastNotificationEndToEnd, OnABusWithoutAServerNothingIsAvailableAndNothingIsSent)
{
	test::DbusSession bus;
	auto monitor =
		bus.start({ "dbus-monitor", "--session", "type='method_call',interface='org.freedesktop.Notifications'" });
	// Without this wait the empty call lists below would prove nothing, as the monitor might not
	// have been listening yet.
	ASSERT_TRUE(monitor->waitForOutput("member=NameAcquired", 10s)) << monitor->out();
	ExpectNotAvailable(RunToastChild("toasts-none", bus.environment()));
	const std::string calls = monitor->out();
	EXPECT_TRUE(Calls(calls, "Notify").empty()) << calls;
	EXPECT_TRUE(Calls(calls, "CloseNotification").empty()) << calls;
}

TEST(ToastNotificationEndToEnd, ServerShowsTracksAndClosesToasts)
{
	NotificationServer server{ "dunstrc" };
	const test::ChildRun run = RunToastChild("toasts-server", server.environment());
	test::ExpectPassed(run);
	EXPECT_EQ(run.err.find("libnotify"), std::string::npos) << run.describe();

	// The child's end closed the toast it left shown.
	EXPECT_TRUE(test::WaitUntil(
		[&] {
			// The server handles the close after the child has sent it, so the count may reach
			// zero a little after the child has ended.
			return server.dunstctl({ "count", "displayed" }) == "0\n";
		},
		5s))
		<< server.dunstctl({ "count", "displayed" });

	std::string monitor;
	test::WaitUntil(
		[&] {
			// Keeps the latest snapshot for the checks below. The result of the wait is not
			// tested, because the exact count at the end reports a shortfall along with the whole
			// record.
			monitor = server.monitor();
			return Calls(monitor, "CloseNotification").size() >= 4;
		},
		5s);
	const std::vector<std::string> notify = Calls(monitor, "Notify");
	// Must stop the test on a mismatch, since the first two entries are indexed next.
	ASSERT_EQ(notify.size(), 7u) << monitor;
	const std::string& first = notify[0];
	const std::string& second = notify[1];
	EXPECT_NE(first.find("   string \"desktop_child\"\n"), std::string::npos) << first;
	EXPECT_NE(first.find("   string \"Build done\"\n   string \"3 warnings\"\n"), std::string::npos) << first;
	// Actions travel as a flat list of key and label in turn: key "0" is labelled "Open", key "1"
	// "Dismiss".
	EXPECT_NE(first.find("      string \"0\"\n      string \"Open\"\n      string \"1\"\n      string \"Dismiss\"\n"
						 "      string \"default\"\n      string \"Default\"\n"),
		std::string::npos)
		<< first;
	EXPECT_NE(first.find("\"suppress-sound\"\n         variant             boolean true"), std::string::npos) << first;
	EXPECT_NE(first.find("\"image-path\"\n         variant             string \"file://" VELKOR_SOURCE_DIR
						 "/tests/data/window/icon.png\""),
		std::string::npos)
		<< first;
	// The second toast carries neither hint, which shows that they are sent per toast and do not
	// linger from the first.
	EXPECT_EQ(second.find("suppress-sound"), std::string::npos) << second;
	EXPECT_EQ(second.find("image-path"), std::string::npos) << second;
	// Servers may read the text as markup, so the less-than sign and the ampersand have to arrive
	// as entities.
	EXPECT_NE(second.find("string \"a &lt; b &amp; c\""), std::string::npos) << second;

	// Hide of the second; ClearAll of two; the end of the program of one. The dismissed first was not closed again.
	EXPECT_EQ(Calls(monitor, "CloseNotification").size(), 4u) << monitor;
}

TEST(ToastNotificationEndToEnd, ServerTimeoutExpiresAToast)
{
	// The expiry itself is checked inside the child; this side supplies a server with a different
	// configuration.
	NotificationServer server{ "dunstrc-expire" };
	test::ExpectPassed(RunToastChild("toasts-expire", server.environment()));
}
