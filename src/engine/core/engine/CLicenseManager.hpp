// velkor: internal
#pragma once
#include "engine/core/engine/IVelkorLicenseManager.hpp"

namespace vlk
{
	class CLicenseManager : public IVelkorLicenseManager
	{
	public:
		/// Starts with the built-in notices; the application is named after the executable.
		CLicenseManager();

		void update() override;

		void setApplicationLicense(const String& applicationName, const LicenseInfo& license) override;

		void addLicense(const LicenseInfo& license) override;

		[[nodiscard]] const Array<LicenseInfo>& getLicenses() const noexcept override;

		[[nodiscard]] const String& getApplicationName() const noexcept override;

		void setDefaultTriggerEnabled(bool enabled) noexcept override;

		[[nodiscard]] bool isDefaultTriggerEnabled() const noexcept { return m_defaultTrigger; }

	private:
		Array<LicenseInfo> m_licenses;

		/// Notices the application put at the front.
		std::size_t m_added = 0;

		bool m_applicationLicenseSet = false;

		String m_applicationName;

		bool m_defaultTrigger = true;
	};
}
