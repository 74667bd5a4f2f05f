#pragma once
#include "engine/text/String.hpp"

namespace vlk
{
	/// One notice on the licence page: the title, the copyright lines and the licence text (plain text; line
	/// feeds become line breaks on the page).
	struct LicenseInfo
	{
		String title;

		String copyright;

		String text;
	};
}
