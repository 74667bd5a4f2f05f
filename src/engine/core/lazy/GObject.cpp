// GLib's object system, for the SVG decoder and the toasts: opened with the first of them. (GLib itself is linked:
// HarfBuzz loads it with the program anyway.)
#include <cstdarg>
#include <glib-object.h>
#include "engine/core/lazy/LazyLibraries.hpp"

namespace lazy = vlk::detail::lazy;

extern "C"
{
	void g_object_get(gpointer object, const gchar* firstProperty, ...)
	{
		asm(".hidden g_object_get");
		// Variadic: forwarded to the va_list form. An object exists only once the library is open.
		if (!lazy::GObjectLibrary.isLoaded())
		{
			return;
		}
		static const auto real =
			reinterpret_cast<decltype(&g_object_get_valist)>(lazy::GObjectLibrary.function("g_object_get_valist"));
		if (real != nullptr)
		{
			va_list properties;
			va_start(properties, firstProperty);
			real(static_cast<GObject*>(object), firstProperty, properties);
			va_end(properties);
		}
	}

	void g_object_unref(gpointer object)
	{
		VELKOR_LAZY_RELEASE(lazy::GObjectLibrary, g_object_unref, object);
	}

	gulong g_signal_connect_data(gpointer instance, const gchar* signal, GCallback handler, gpointer data,
		GClosureNotify destroyData, GConnectFlags flags)
	{
		VELKOR_LAZY_FORWARD(
			lazy::GObjectLibrary, g_signal_connect_data, 0, instance, signal, handler, data, destroyData, flags);
	}

	guint g_signal_handlers_disconnect_matched(gpointer instance, GSignalMatchType mask, guint signal, GQuark detail,
		GClosure* closure, gpointer function, gpointer data)
	{
		VELKOR_LAZY_FORWARD(lazy::GObjectLibrary, g_signal_handlers_disconnect_matched, 0, instance, mask, signal,
			detail, closure, function, data);
	}
}
