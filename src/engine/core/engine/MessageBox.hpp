// velkor: internal
#pragma once
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// True when nothing may wait for a user: VELKOR_NONINTERACTIVE=1, no DISPLAY and no WAYLAND_DISPLAY, or the
	/// process entry could not start video.
	[[nodiscard]] bool IsNonInteractive();

	/// Set by the process entry when it could not start video.
	void SetVideoUnavailable(bool unavailable) noexcept;

	/// The error box titled "Velkor Engine", without a parent window; returns when it is closed. Non-interactive runs
	/// write "[message box] Velkor Engine: {text}" to standard error and return at once.
	void FailureMessageBox(StringView text);
}
