// The toast component's line to the desktop's notification server. libnotify runs on a thread of its own with a
// GLib main loop: every call is a task invoked on that loop's context and waited for, and the server's action and
// close signals are dispatched on the same thread, where the report callback passes them on. The libraries load
// on the first connect; without them the thread never starts and every call answers as if no server were there.
#include "engine/window/NotifyLoop.hpp"
#include <cstring>
#include <filesystem>
#include <future>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <pthread.h>
#include <libnotify/notify.h>
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif
#include "engine/core/lazy/LazyLibraries.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		/// libnotify's own warnings (such as a failed connection without a server) would repeat what the
		/// availability line says.
		void DropLogMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer)
		{}

		/// The text as UTF-8 that D-Bus takes: an unpaired surrogate becomes U+FFFD.
		[[nodiscard]] std::string ValidUTF8(const String& text)
		{
			String valid = text;
			for (char32& ch : valid)
			{
				if ((ch >= 0xD800) && (ch <= 0xDFFF))
				{
					ch = 0xFFFD;
				}
			}
			return TextCodec::EncodeUTF8(valid);
		}

		/// The image as the file URI the server loads, or "" when it is not a file on disk.
		[[nodiscard]] std::string ImageURI(const FilePath& path)
		{
			try
			{
				if (path.isEmpty() || FileSystem::IsResourcePath(path) || !FileSystem::IsFile(path))
				{
					return {};
				}
			}
			catch (const std::filesystem::filesystem_error&)
			{
				// A path the system cannot look at (a link loop, say) is no image either.
				return {};
			}
			const std::string full = TextCodec::EncodeUTF8(FileSystem::FullPath(path));
			gchar* uri = g_filename_to_uri(full.c_str(), nullptr, nullptr);
			std::string result = uri ? uri : "";
			g_free(uri);
			return result;
		}
	}

	ToastState ToastStateOfCloseReason(const int32 reason) noexcept
	{
		switch (reason)
		{
		case 2:
			return ToastState::DismissedByUser;
		case 3:
			return ToastState::HiddenByApp;
		default:
			// 1 is the timeout; an undefined reason is taken as one too.
			return ToastState::Expired;
		}
	}

	struct NotifyLoop::State
	{
		/// What a toast's signals need; lives as long as the loop.
		struct Toast
		{
			State* state = nullptr;
			uint64 number = 0;
			uint32 actionCount = 0;
			NotifyNotification* notification = nullptr;
		};

		Report report;

		GMainContext* context = nullptr;

		GMainLoop* loop = nullptr;

		std::thread thread;

		guint logHandler = 0;

		// Loop thread only.
		bool bodyMarkup = false;

		std::unordered_map<uint64, std::unique_ptr<Toast>> toasts;

		/// Runs `function` on the loop thread and waits for its result.
		template <class Function>
		auto run(Function&& function) -> decltype(function())
		{
			using Result = decltype(function());
			std::packaged_task<Result()> task{ std::forward<Function>(function) };
			std::future<Result> result = task.get_future();
			// GLib hands the task over under its own futex-based locks, which ThreadSanitizer cannot see.
#if defined(__SANITIZE_THREAD__)
			__tsan_release(&task);
#endif
			g_main_context_invoke_full(
				context, G_PRIORITY_DEFAULT,
				[](const gpointer data) -> gboolean {
#if defined(__SANITIZE_THREAD__)
					__tsan_acquire(data);
#endif
					(*static_cast<std::packaged_task<Result()>*>(data))();
					return G_SOURCE_REMOVE;
				},
				&task, nullptr);
			return result.get();
		}

		static void OnAction(NotifyNotification*, char* action, const gpointer data)
		{
			const Toast& toast = *static_cast<Toast*>(data);
			const std::string_view key = action ? action : "";
			if (key == "default")
			{
				toast.state->report(toast.number, ToastState::Activated, std::nullopt);
				return;
			}
			// Only the keys registered for this toast count: "0", "1", ...
			if (key.empty() || (key.size() > 9) || (key.find_first_not_of("0123456789") != std::string_view::npos) ||
				((key.size() > 1) && (key.front() == '0')))
			{
				return;
			}
			const uint32 index = static_cast<uint32>(std::stoul(std::string{ key }));
			if (index < toast.actionCount)
			{
				toast.state->report(toast.number, ToastState::Activated, index);
			}
		}

		static void OnClosed(NotifyNotification* notification, const gpointer data)
		{
			const Toast& toast = *static_cast<Toast*>(data);
			toast.state->report(toast.number,
				ToastStateOfCloseReason(notify_notification_get_closed_reason(notification)), std::nullopt);
		}
	};

	NotifyLoop::NotifyLoop(Report report)
		: m_state{ std::make_unique<State>() }
	{
		m_state->report = std::move(report);
	}

	NotifyLoop::~NotifyLoop()
	{
		State& state = *m_state;
		if (!state.thread.joinable())
		{
			return;
		}
		state.run([&state] {
			for (auto& [number, toast] : state.toasts)
			{
				g_signal_handlers_disconnect_by_data(toast->notification, toast.get());
				g_object_unref(toast->notification);
			}
			state.toasts.clear();
			notify_uninit();
			g_main_loop_quit(state.loop);
		});
		state.thread.join();
		g_main_loop_unref(state.loop);
		g_main_context_unref(state.context);
		g_log_remove_handler("libnotify", state.logHandler);
	}

	bool NotifyLoop::connect(const std::string& appName, bool& initialised)
	{
		State& state = *m_state;
		initialised = false;
		if (state.thread.joinable())
		{
			return false;
		}
		// Opened here, on the first availability check; without them the loop thread could not run the calls below.
		if (!lazy::NotifyLibrary.load() || !lazy::GObjectLibrary.load())
		{
			return false;
		}
		state.logHandler = g_log_set_handler("libnotify",
			static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION), &DropLogMessage,
			nullptr);
		state.context = g_main_context_new();
		state.loop = g_main_loop_new(state.context, FALSE);
		state.thread = std::thread([&state] {
			::pthread_setname_np(::pthread_self(), "velkor-toasts");
			// libnotify's D-Bus proxy delivers its signals to the context that was the thread's default when it was
			// made.
			g_main_context_push_thread_default(state.context);
			g_main_loop_run(state.loop);
			// notify_uninit's release of the D-Bus proxy ends in idle callbacks on this context (GDBus frees each
			// signal subscription's data there); they run before the context goes, or that data is lost.
			while (g_main_context_iteration(state.context, FALSE))
			{}
			g_main_context_pop_thread_default(state.context);
		});
		return state.run([&state, &appName, &initialised] {
			initialised = notify_init(appName.c_str());
			if (!initialised)
			{
				return false;
			}
			GList* caps = notify_get_server_caps();
			for (GList* cap = caps; cap; cap = cap->next)
			{
				if (std::strcmp(static_cast<const char*>(cap->data), "body-markup") == 0)
				{
					state.bodyMarkup = true;
				}
			}
			const bool answered = (caps != nullptr);
			g_list_free_full(caps, g_free);
			return answered;
		});
	}

	// The texts are made valid UTF-8 (D-Bus refuses anything else) before the hop. On the loop thread the message is
	// escaped where the server reads markup, each action gets the key of its index and the body click the "default"
	// key, and `shown` receives the id inside the task: the loop thread dispatches no signal while it runs the task,
	// so the caller knows the id before any report about that toast can arrive.
	int64 NotifyLoop::show(const uint64 number, const ToastItem& item, const std::function<void(int64 id)>& shown)
	{
		State& state = *m_state;
		if (!state.thread.joinable())
		{
			return -1;
		}
		const std::string title = ValidUTF8(item.title);
		const std::string message = ValidUTF8(item.message);
		const std::string image = ImageURI(item.imagePath);
		std::vector<std::string> actions;
		for (const String& action : item.actions)
		{
			actions.push_back(ValidUTF8(action));
		}
		return state.run([&]() -> int64 {
			std::string body = message;
			if (state.bodyMarkup)
			{
				// The server would read the message as markup: it shows as written.
				gchar* escaped = g_markup_escape_text(message.c_str(), -1);
				body = escaped;
				g_free(escaped);
			}
			NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
			auto toast = std::make_unique<State::Toast>(
				State::Toast{ &state, number, static_cast<uint32>(actions.size()), notification });
			if (!image.empty())
			{
				notify_notification_set_hint(notification, "image-path", g_variant_new_string(image.c_str()));
			}
			if (!item.playSound)
			{
				notify_notification_set_hint(notification, "suppress-sound", g_variant_new_boolean(TRUE));
			}
			for (std::size_t i = 0; i < actions.size(); ++i)
			{
				notify_notification_add_action(notification, std::to_string(i).c_str(), actions[i].c_str(),
					&State::OnAction, toast.get(), nullptr);
			}
			// So that a click on the toast's body is reported too.
			notify_notification_add_action(notification, "default", "Default", &State::OnAction, toast.get(), nullptr);
			g_signal_connect(notification, "closed", G_CALLBACK(&State::OnClosed), toast.get());

			GError* error = nullptr;
			if (!notify_notification_show(notification, &error))
			{
				g_clear_error(&error);
				g_signal_handlers_disconnect_by_data(notification, toast.get());
				g_object_unref(notification);
				return -1;
			}
			gint id = 0;
			g_object_get(notification, "id", &id, nullptr);
			shown(id);
			state.toasts[number] = std::move(toast);
			return id;
		});
	}

	void NotifyLoop::close(const uint64 number)
	{
		State& state = *m_state;
		if (!state.thread.joinable())
		{
			return;
		}
		state.run([&state, number] {
			const auto toast = state.toasts.find(number);
			if (toast != state.toasts.end())
			{
				GError* error = nullptr;
				notify_notification_close(toast->second->notification, &error);
				g_clear_error(&error);
			}
		});
	}
}
