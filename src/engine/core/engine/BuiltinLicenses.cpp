/*
 * Turns the compiled-in notices into one list of LicenseInfo, in the same order, which callers
 * share by reference.
 */
#include "engine/core/engine/BuiltinLicenses.hpp"

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] Array<LicenseInfo> MakeBuiltinLicenses()
		{
			Array<LicenseInfo> licenses;
			for (const BuiltinLicenseText& notice : BuiltinLicenseTexts())
			{
				licenses.push_back(
					LicenseInfo{ String{ notice.title }, String{ notice.copyright }, String{ notice.text } });
			}
			return licenses;
		}

		// The list is made during static initialisation, before any component copies it.
		[[maybe_unused]] const Array<LicenseInfo>& g_builtinLicenses = BuiltinLicenses();
	}

	const Array<LicenseInfo>& BuiltinLicenses()
	{
		// A local static is ready however early in static initialisation the first call comes, and
		// is built once even with concurrent callers.
		static const Array<LicenseInfo> licenses = MakeBuiltinLicenses();
		return licenses;
	}
}
