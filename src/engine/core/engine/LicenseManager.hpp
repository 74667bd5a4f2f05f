#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/engine/LicenseInfo.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// The notices page "Licenses.html": the application's notices, then the engine's and its libraries'.
	namespace LicenseManager
	{
		/// The application's own notice, always first; a later call replaces it. The name also names the
		/// folder the page is written to.
		void SetApplicationLicense(const String& applicationName, const LicenseInfo& license);

		/// Adds a notice after the application's earlier ones and before the built-in ones.
		void AddLicense(const LicenseInfo& license);

		/// F1 opens the page (the default).
		void EnableDefaultTrigger();

		void DisableDefaultTrigger();

		/// Every notice in page order.
		[[nodiscard]] const Array<LicenseInfo>& EnumLicenses();

		/// Writes the page into the application's data folder and opens it in the web browser. A page that
		/// cannot be written is logged and not opened.
		void ShowInBrowser();
	}

	namespace detail
	{
		/// Writes the page (UTF-8 with a byte order mark, CR LF line ends); false when it could not be written
		/// whole. Every text is escaped, so markup in a notice shows as text.
		bool WriteLicensePage(StringView path, const Array<LicenseInfo>& licenses);
	}
}
