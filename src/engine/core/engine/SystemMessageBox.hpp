#pragma once
#include <span>
#include "engine/core/MessageBoxStyle.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// The system's message box over the window, with the buttons of `buttons` (MessageBoxButtons). The engine
	/// thread waits for it while the main thread keeps the window alive. In full screen it shows nothing and returns
	/// Cancel; a non-interactive run writes "[message box] {title}: {text}" to standard error and returns the first
	/// button's result.
	MessageBoxResult ShowMessageBox(StringView title, StringView text, MessageBoxStyle style, uint32 buttons);

	namespace System
	{
		/// A message box with the one button "OK". In full screen the engine draws it inside the window and runs
		/// frames until OK is clicked or the window closes (both give OK); windowed it is the system box.
		MessageBoxResult MessageBoxOK(
			StringView title, StringView text, MessageBoxStyle style = MessageBoxStyle::Default);

		/// A message box with the one button "OK" and no icon.
		MessageBoxResult MessageBoxOK(StringView text, MessageBoxStyle style = MessageBoxStyle::Default);
	}

	namespace detail
	{
		struct MessageBoxButton
		{
			const char* label;

			MessageBoxResult result;
		};

		/// The buttons of a button set, in order; unknown sets have the one button "OK".
		[[nodiscard]] std::span<const MessageBoxButton> MessageBoxButtonsOf(uint32 buttons) noexcept;

		/// The SDL message box flag of a style (question shows the information icon; default none).
		[[nodiscard]] uint32 MessageBoxFlagsOf(MessageBoxStyle style) noexcept;

		/// The result of the button with `buttonId` (its index); a box closed without a button (-1) is Cancel.
		[[nodiscard]] MessageBoxResult MessageBoxResultOf(uint32 buttons, int buttonId) noexcept;

		/// Text for SDL: UTF-8 that ends at the first U+0000, invalid code points as U+FFFD.
		[[nodiscard]] std::string ToSDLText(StringView text);

		/// The interactive form of the failure box: SDL's simple error box titled "Velkor Engine", without a parent.
		void ShowSDLFailureBox(StringView text);
	}
}
