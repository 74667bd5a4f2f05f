#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The icon of a message box.
	enum class MessageBoxStyle : uint8
	{
		Default = 0,
		Info = 1,
		Warning = 2,
		Error = 3,
		Question = 4,
	};

	/// The button a message box was closed with.
	enum class MessageBoxResult : uint8
	{
		OK = 0,
		Cancel = 1,
		Yes = 2,
		No = 3,
	};

	/// Button sets of a message box.
	namespace MessageBoxButtons
	{
		inline constexpr uint32 OK = 0;
		inline constexpr uint32 OKCancel = 1;
		inline constexpr uint32 YesNoCancel = 3;
		inline constexpr uint32 YesNo = 4;
	}
}
