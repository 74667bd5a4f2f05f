// libnotify, for the toasts: opened by the toast component's first availability check (NotifyLoop::connect, which
// takes the "not available" path when it cannot be opened).
#include <libnotify/notify.h>
#include "engine/core/lazy/LazyLibraries.hpp"

namespace lazy = vlk::detail::lazy;

// The signatures must match libnotify's header exactly, since the macros take the pointer type
// from the declared name.
extern "C"
{
	// FALSE is also what libnotify gives when it fails to start, so one check covers both cases.
	gboolean notify_init(const char* appName)
	{
		VELKOR_LAZY_FORWARD(lazy::NotifyLibrary, notify_init, FALSE, appName);
	}

	void notify_uninit(void)
	{
		VELKOR_LAZY_RELEASE(lazy::NotifyLibrary, notify_uninit);
	}

	// A null GList is the empty list, so a loop over the capabilities simply finds none.
	GList* notify_get_server_caps(void)
	{
		VELKOR_LAZY_FORWARD(lazy::NotifyLibrary, notify_get_server_caps, nullptr);
	}

	NotifyNotification* notify_notification_new(const char* summary, const char* body, const char* icon)
	{
		VELKOR_LAZY_FORWARD(lazy::NotifyLibrary, notify_notification_new, nullptr, summary, body, icon);
	}

	void notify_notification_set_hint(NotifyNotification* notification, const char* key, GVariant* value)
	{
		VELKOR_LAZY_FORWARD(lazy::NotifyLibrary, notify_notification_set_hint, , notification, key, value);
	}

	// While the library is closed nothing is registered, so neither callback nor freeData is ever
	// called for data.
	void notify_notification_add_action(NotifyNotification* notification, const char* action, const char* label,
		NotifyActionCallback callback, gpointer data, GFreeFunc freeData)
	{
		VELKOR_LAZY_FORWARD(lazy::NotifyLibrary, notify_notification_add_action, , notification, action, label,
			callback, data, freeData);
	}

	// The fallback returns FALSE without setting error, so a caller must start it at null and test
	// it before reading a message.
	gboolean notify_notification_show(NotifyNotification* notification, GError** error)
	{
		VELKOR_LAZY_FORWARD(lazy::NotifyLibrary, notify_notification_show, FALSE, notification, error);
	}

	gboolean notify_notification_close(NotifyNotification* notification, GError** error)
	{
		VELKOR_LAZY_FORWARD(lazy::NotifyLibrary, notify_notification_close, FALSE, notification, error);
	}

	// The notification specification's reason codes start at 1, so -1 cannot be taken for a real
	// one.
	gint notify_notification_get_closed_reason(const NotifyNotification* notification)
	{
		VELKOR_LAZY_FORWARD(lazy::NotifyLibrary, notify_notification_get_closed_reason, -1, notification);
	}
}
