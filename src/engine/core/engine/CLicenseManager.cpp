/*
 * Keeps the license notices in display order and opens them in the browser when the default
 * trigger fires. The application's own notice comes first once it is set, then the added ones in
 * the order of their calls, then the built-in ones. m_added counts the notices ahead of the
 * built-in ones and so marks where the next goes.
 */
#include "engine/core/engine/CLicenseManager.hpp"
#include "engine/core/engine/BuiltinLicenses.hpp"
#include "engine/core/engine/LicenseManager.hpp"
#include "engine/core/engine/LicenseTrigger.hpp"
#include "engine/fs/FileSystem.hpp"

namespace vlk
{
	CLicenseManager::CLicenseManager()
		: m_licenses{ detail::BuiltinLicenses() },
		  m_applicationName{ FileSystem::BaseName(FileSystem::ModulePath()) }
	{}

	void CLicenseManager::update()
	{
		if (m_defaultTrigger && detail::LicenseTriggerWentDown())
		{
			LicenseManager::ShowInBrowser();
		}
	}

	void CLicenseManager::setApplicationLicense(const String& applicationName, const LicenseInfo& license)
	{
		// The text is kept as given on every call; the page escapes all of it when it is written.
		if (!m_applicationLicenseSet)
		{
			m_licenses.insert(m_licenses.begin(), license);
			++m_added;
			m_applicationLicenseSet = true;
		}
		else
		{
			// The front is still the application's own notice, since addLicense inserts at
			// m_added, which is at least 1 by now.
			m_licenses.front() = license;
		}
		m_applicationName = applicationName;
	}

	void CLicenseManager::addLicense(const LicenseInfo& license)
	{
		// With the application's notice and one added notice, m_added is 2, so the new one lands
		// at index 2, just before the first built-in notice.
		m_licenses.insert(m_licenses.begin() + static_cast<std::ptrdiff_t>(m_added), license);
		++m_added;
	}

	const Array<LicenseInfo>& CLicenseManager::getLicenses() const noexcept
	{
		return m_licenses;
	}

	const String& CLicenseManager::getApplicationName() const noexcept
	{
		return m_applicationName;
	}

	void CLicenseManager::setDefaultTriggerEnabled(const bool enabled) noexcept
	{
		m_defaultTrigger = enabled;
	}
}
