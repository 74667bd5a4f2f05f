// The system's message boxes through SDL: the box runs on a task of its own and the caller waits for it, while the
// main thread goes on pumping the window. In full screen a system box would hide behind the window or drop it out
// of full screen, so none is shown there (MessageBoxOK draws the engine's own box instead); a non-interactive run
// writes the box as a line on standard error.
#include "engine/core/engine/SystemMessageBox.hpp"
#include <future>
#include <string>
#include <vector>
#include <unistd.h>
#include <SDL.h>
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/InWindowMessageBox.hpp"
#include "engine/core/engine/MessageBox.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/IVelkorWindow.hpp"

namespace vlk
{
	namespace
	{
		constexpr detail::MessageBoxButton OKButtons[] = { { "OK", MessageBoxResult::OK } };
		constexpr detail::MessageBoxButton OKCancelButtons[] = { { "OK", MessageBoxResult::OK },
			{ "Cancel", MessageBoxResult::Cancel } };
		constexpr detail::MessageBoxButton YesNoCancelButtons[] = { { "Yes", MessageBoxResult::Yes },
			{ "No", MessageBoxResult::No }, { "Cancel", MessageBoxResult::Cancel } };
		constexpr detail::MessageBoxButton YesNoButtons[] = { { "Yes", MessageBoxResult::Yes },
			{ "No", MessageBoxResult::No } };

		[[nodiscard]] IVelkorWindow* EngineWindow() noexcept
		{
			return detail::EngineAvailable() ? VELKOR_ENGINE(Window) : nullptr;
		}

		/// What the worker task owns: the texts and buttons outlive the caller's arguments.
		struct BoxRequest
		{
			std::string title;
			std::string text;
			uint32 flags = 0;
			SDL_Window* parent = nullptr;
			std::vector<SDL_MessageBoxButtonData> buttons;
		};

		/// What a run that may not wait writes in place of a box.
		void WriteBoxLine(const StringView title, const StringView text)
		{
			std::string line = "[message box] ";
			line += TextCodec::EncodeUTF8(title);
			line += ": ";
			line += TextCodec::EncodeUTF8(text);
			line += '\n';
			detail::WriteAll(STDERR_FILENO, line.data(), line.size());
		}

		[[nodiscard]] int ShowOnThisThread(const BoxRequest& request)
		{
			SDL_MessageBoxData data{};
			data.flags = request.flags;
			data.window = request.parent;
			data.title = request.title.c_str();
			data.message = request.text.c_str();
			data.numbuttons = static_cast<int>(request.buttons.size());
			data.buttons = request.buttons.data();
			int buttonId = -1;
			if (SDL_ShowMessageBox(&data, &buttonId) != 0)
			{
				WriteEngineLog(LogSeverity::Fail, U"SDL_ShowMessageBox(): {}", TextCodec::DecodeUTF8(SDL_GetError()));
				return -1;
			}
			return buttonId;
		}
	}

	MessageBoxResult ShowMessageBox(
		const StringView title, const StringView text, const MessageBoxStyle style, const uint32 buttons)
	{
		IVelkorWindow* window = EngineWindow();
		if (window && window->getState().fullscreen)
		{
			return MessageBoxResult::Cancel;
		}

		const std::span<const detail::MessageBoxButton> set = detail::MessageBoxButtonsOf(buttons);
		if (detail::IsNonInteractive())
		{
			WriteBoxLine(title, text);
			return set.front().result;
		}

		BoxRequest request;
		request.title = detail::ToSDLText(title);
		request.text = detail::ToSDLText(text);
		request.flags = detail::MessageBoxFlagsOf(style) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
		request.parent = window ? static_cast<SDL_Window*>(window->getHandle()) : nullptr;
		for (std::size_t i = 0; i < set.size(); ++i)
		{
			uint32 flags = 0;
			if (i == 0)
			{
				flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
			}
			if (i + 1 == set.size())
			{
				flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
			}
			request.buttons.push_back(SDL_MessageBoxButtonData{ flags, static_cast<int>(i), set[i].label });
		}

		// The box runs on a task of its own; the main thread goes on pumping the window meanwhile.
		std::future<int> box = std::async(std::launch::async, [request = std::move(request)] {
			const int button = ShowOnThisThread(request);
			// SDL frees what it keeps per thread (its error text) only for threads of its own.
			SDL_TLSCleanup();
			return button;
		});
		return detail::MessageBoxResultOf(buttons, box.get());
	}

	namespace System
	{
		MessageBoxResult MessageBoxOK(const StringView title, const StringView text, const MessageBoxStyle style)
		{
			// A system box would hide behind a full-screen window or drop it out of full screen: the engine draws
			// its own box there.
			IVelkorWindow* window = EngineWindow();
			if (window && window->getState().fullscreen)
			{
				if (detail::IsNonInteractive())
				{
					WriteBoxLine(title, text);
					return MessageBoxResult::OK;
				}
				return detail::RunInWindowMessageBoxOK(title, text);
			}
			return ShowMessageBox(title, text, style, MessageBoxButtons::OK);
		}

		MessageBoxResult MessageBoxOK(const StringView text, const MessageBoxStyle style)
		{
			return MessageBoxOK(StringView{}, text, style);
		}
	}

	namespace detail
	{
		std::span<const MessageBoxButton> MessageBoxButtonsOf(const uint32 buttons) noexcept
		{
			switch (buttons)
			{
			case MessageBoxButtons::OKCancel:
				return OKCancelButtons;
			case MessageBoxButtons::YesNoCancel:
				return YesNoCancelButtons;
			case MessageBoxButtons::YesNo:
				return YesNoButtons;
			default:
				return OKButtons;
			}
		}

		uint32 MessageBoxFlagsOf(const MessageBoxStyle style) noexcept
		{
			switch (style)
			{
			case MessageBoxStyle::Info:
			case MessageBoxStyle::Question:
				return SDL_MESSAGEBOX_INFORMATION;
			case MessageBoxStyle::Warning:
				return SDL_MESSAGEBOX_WARNING;
			case MessageBoxStyle::Error:
				return SDL_MESSAGEBOX_ERROR;
			default:
				return 0;
			}
		}

		MessageBoxResult MessageBoxResultOf(const uint32 buttons, const int buttonId) noexcept
		{
			const std::span<const MessageBoxButton> set = MessageBoxButtonsOf(buttons);
			if ((buttonId < 0) || (static_cast<std::size_t>(buttonId) >= set.size()))
			{
				return MessageBoxResult::Cancel;
			}
			return set[static_cast<std::size_t>(buttonId)].result;
		}

		std::string ToSDLText(const StringView text)
		{
			// SDL takes NUL-terminated UTF-8: the text ends at the first U+0000, and code points that UTF-8 cannot
			// carry (surrogates, values past U+10FFFF) become U+FFFD.
			String clean;
			clean.reserve(text.size());
			for (const char32 codePoint : text)
			{
				if (codePoint == U'\0')
				{
					break;
				}
				const bool valid = (codePoint < 0xD800) || ((0xE000 <= codePoint) && (codePoint <= 0x10FFFF));
				clean.push_back(valid ? codePoint : char32{ 0xFFFD });
			}
			return TextCodec::EncodeUTF8(clean);
		}

		void ShowSDLFailureBox(const StringView text)
		{
			const std::string message = ToSDLText(text);
			SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velkor Engine", message.c_str(), nullptr);
		}
	}
}
