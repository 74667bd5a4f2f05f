#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/fs/FilePath.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// A toast to show: two lines of text, an optional image (a file on disk), one button per action, in order.
	struct ToastItem
	{
		String title;
		String message;
		FilePath imagePath;
		Array<String> actions;
		bool playSound = true;
	};

	/// What became of a toast.
	enum class ToastState : uint8
	{
		/// An id that was never shown, or toasts are not available.
		None,
		Shown,
		/// The user pressed a button or the toast's body.
		Activated,
		DismissedByUser,
		HiddenByApp,
		Expired,
		Failed,
	};
}
