#pragma once
#include "engine/core/Optional.hpp"
#include "engine/window/ToastItem.hpp"

namespace vlk::ToastNotification
{
	/// Whether toasts can be shown (a notification server answers); decided and logged on the first call.
	[[nodiscard]] bool IsAvailable();

	/// Shows a toast; its id, or -1 when toasts are not available or the server refused it.
	int64 Show(const ToastItem& item);

	[[nodiscard]] ToastState GetState(int64 id);

	/// The index of the pressed button of an activated toast; none for a click on its body.
	[[nodiscard]] Optional<uint32> GetAction(int64 id);

	/// Closes the toast when it is still shown.
	void Hide(int64 id);

	/// Closes every toast of this program that is still shown.
	void ClearAll();
}
