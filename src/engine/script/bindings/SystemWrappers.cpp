// The script's reach into the frame loop and the process: Threading, UserAction and System. The frame step asks
// the running script's update callback first and lets one frame through at a time; sleeps wake at the script's
// time limit. The stored UserAction constants are padded: the library reads values in whole words.
#include <angelscript.h>
#include <unistd.h>
#include <cstddef>
#include <functional>
#include <mutex>
#include "engine/core/Duration.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/script/IVelkorScript.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptDeadline.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		alignas(8) const uint32 g_userActions[] = { UserAction::CloseButtonClicked, UserAction::EscapeKeyDown,
			UserAction::WindowDeactivated, UserAction::AnyKeyDown, UserAction::MouseButtonDown,
			UserAction::AnyKeyOrMouseDown, UserAction::Default, UserAction::NoAction, 0 };

		/// User data keys of a running context (set by Script's calls): the running script's ID, and a slot
		/// that is cleared whenever a frame is let through.
		constexpr asPWORD ScriptIDKey = 3000;
		constexpr asPWORD FrameKey = 3001;

		void SleepScriptMilliseconds(const int32 milliseconds) { SleepWithinScriptLimit(milliseconds); }

		void SleepFor(const Duration& duration) { SleepWithinScriptLimit(detail::SleepMilliseconds(duration)); }

		/// All online logical processors, not this process's affinity: what the system reports.
		std::size_t GetConcurrency()
		{
			static std::once_flag once;
			static std::size_t count = 1;
			std::call_once(once, [] {
				const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
				count = (online > 1) ? static_cast<std::size_t>(online) : 1;
			});
			return count;
		}

		/// Set while a script frame step runs, so that a script called from inside it cannot start a second
		/// frame within the frame.
		thread_local bool t_inUpdate = false;

		bool ScriptUpdate()
		{
			if (t_inUpdate)
			{
				return false;
			}
			t_inUpdate = true;
			struct Reset
			{
				~Reset() { t_inUpdate = false; }
			} reset;

			asIScriptContext* context = asGetActiveContext();
			if (context)
			{
				// Without a script ID there is no callback to ask: the frame step alone decides.
				if (const auto* id = static_cast<const ScriptID*>(context->GetUserData(ScriptIDKey)))
				{
					if (IVelkorScript* host = VELKOR_ENGINE(Script))
					{
						// A copy: the callback may replace itself.
						const std::function<bool()> callback = host->getSystemUpdateCallback(*id);
						if (callback && !callback())
						{
							return false;
						}
					}
				}
				if (auto** frame = static_cast<void**>(context->GetUserData(FrameKey)))
				{
					*frame = nullptr;
				}
			}
			return System::Update();
		}

		bool LaunchBrowser(const String& url) { return System::LaunchBrowser(StringView{ url }); }

		bool ShowInFileManager(const String& path) { return System::ShowInFileManager(StringView{ path }); }
	}
}

#include "system.inc"
