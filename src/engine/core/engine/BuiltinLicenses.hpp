// velkor: internal
#pragma once
#include <cstddef>
#include <span>
#include "engine/core/Array.hpp"
#include "engine/core/engine/LicenseInfo.hpp"

namespace vlk::detail
{
	/// One built-in notice as compiled in.
	struct BuiltinLicenseText
	{
		const char32* title;

		const char32* copyright;

		const char32* text;
	};

	/// The notices of the engine and of the projects it stands on, in page order (generated from
	/// tools/licenses/notices/).
	[[nodiscard]] std::span<const BuiltinLicenseText> BuiltinLicenseTexts() noexcept;

	/// How many of them form the engine's fixed list; the platform's own notices follow.
	[[nodiscard]] std::size_t ListedLicenseCount() noexcept;

	/// The built-in notices, made once.
	[[nodiscard]] const Array<LicenseInfo>& BuiltinLicenses();
}
