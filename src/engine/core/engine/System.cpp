// The System functions an application calls: the frame step (Update), the exit request and termination triggers,
// sleeping, the preferred UI language, and opening a page or a folder with xdg-open (started detached, never through
// a shell). The frame step and the triggers go to the system and user-action components of the running engine.
#include "engine/core/engine/System.hpp"
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include "engine/core/engine/IVelkorSystem.hpp"
#include "engine/core/component/IVelkorUserAction.hpp"
#include "engine/core/engine/MessageBox.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/fs/ChildProcess.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace detail
	{
		int32 SleepMilliseconds(const Duration& duration) noexcept
		{
			const double milliseconds = duration.count() * 1000.0;
			if (!(milliseconds >= 0.0))
			{
				return -1;
			}
			if (milliseconds >= static_cast<double>(INT32_MAX))
			{
				return INT32_MAX;
			}
			return static_cast<int32>(milliseconds);
		}

		bool SpawnDetached(const char* program, const char* argument)
		{
			const std::string arguments[] = { program, argument };
			SpawnedChild child;
			if (SpawnChild(arguments, ChildOptions{}, child) != 0)
			{
				return false;
			}

			// Waiting on the child in the background keeps it from becoming a zombie.
			try
			{
				std::thread{ [pid = child.pid] { (void)WaitForChild(pid); } }.detach();
			}
			catch (const std::system_error&)
			{
				// No thread to spare: the child was started all the same; only its exit status stays unread.
			}
			return true;
		}

		namespace
		{
			[[nodiscard]] std::string EnvironmentLanguage()
			{
				if (const char* language = std::getenv("LANGUAGE"); language && *language)
				{
					const std::string first = std::string{ language }.substr(0, std::string_view{ language }.find(':'));
					if (!first.empty())
					{
						return first;
					}
				}
				for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
				{
					if (const char* value = std::getenv(name); value && *value)
					{
						return value;
					}
				}
				return {};
			}

		}
	}

	namespace System
	{
		bool Update()
		{
			return VELKOR_ENGINE(System)->update();
		}

		void Exit()
		{
			VELKOR_ENGINE(UserAction)->report(detail::ExitRequestAction);
		}

		void SetTerminationTriggers(const uint32 userActions)
		{
			VELKOR_ENGINE(UserAction)->setTerminationTriggers(userActions);
		}

		uint32 GetTerminationTriggers()
		{
			return VELKOR_ENGINE(UserAction)->getTerminationTriggers();
		}

		uint32 GetUserActions()
		{
			return VELKOR_ENGINE(UserAction)->getUserActions();
		}

		uint8 GetRendererType()
		{
			return VELKOR_ENGINE(Renderer)->rendererKind();
		}

		void Sleep(const int32 milliseconds)
		{
			if (milliseconds < 0)
			{
				return;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds{ milliseconds });
		}

		void Sleep(const Duration& duration)
		{
			Sleep(detail::SleepMilliseconds(duration));
		}

		String PreferredUILanguage()
		{
			std::string language = detail::EnvironmentLanguage();
			// "ja_JP.UTF-8@modifier" -> "ja-JP"
			if (const std::size_t cut = language.find_first_of(".@"); cut != std::string::npos)
			{
				language.resize(cut);
			}
			for (char& c : language)
			{
				if (c == '_')
				{
					c = '-';
				}
			}
			if (language.empty() || (language == "C") || (language == "POSIX"))
			{
				return String{ U"en-US" };
			}
			return TextCodec::DecodeUTF8(language);
		}

		bool LaunchBrowser(const StringView url)
		{
			String target;
			if (url.starts_with(U"http://") || url.starts_with(U"https://"))
			{
				target = String{ url };
			}
			else
			{
				String extension = FileSystem::Extension(url);
				extension.lowercase();
				if ((extension != U"html") && (extension != U"htm"))
				{
					return false;
				}
				target = String{ U"file://" } + FileSystem::FullPath(url);
			}

			if (detail::IsNonInteractive())
			{
				return false;
			}
			return detail::SpawnDetached("xdg-open", target.toUTF8().c_str());
		}

		bool ShowInFileManager(const StringView path)
		{
			String folder;
			try
			{
				if (FileSystem::IsDirectory(path))
				{
					folder = FileSystem::FullPath(path);
				}
				else if (FileSystem::IsFile(path))
				{
					// xdg-open cannot select an item: a file opens the folder that holds it.
					folder = FileSystem::ParentPath(path);
				}
			}
			catch (const std::filesystem::filesystem_error&)
			{
				return false;
			}
			if (folder.isEmpty() || FileSystem::IsResourcePath(path) || detail::IsNonInteractive())
			{
				return false;
			}
			return detail::SpawnDetached("xdg-open", folder.toUTF8().c_str());
		}
	}

	bool LaunchedFromVisualStudio()
	{
		static const bool launched = (std::getenv("VisualStudioVersion") != nullptr);
		return launched;
	}
}
