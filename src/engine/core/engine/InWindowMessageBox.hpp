// velkor: internal
#pragma once
#include "engine/core/MessageBoxStyle.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// The box the engine draws inside a full-screen window, with the one button "OK": it owns the frame loop until
	/// the button is clicked or the window closes, and returns OK either way.
	[[nodiscard]] MessageBoxResult RunInWindowMessageBoxOK(StringView title, StringView text);
}
