// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/engine/IVelkorComponent.hpp"
#include "engine/core/engine/LicenseInfo.hpp"

namespace vlk
{
	/// Licence-notice component (engine slot 46): the notices of the engine, its libraries and the application.
	class IVelkorLicenseManager : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::LicenseManager;

		/// The last step of each frame: opens the page when the default trigger is on and F1 went down.
		virtual void update() = 0;

		/// The first call puts the notice first; later calls replace it. Both store the application's name,
		/// which names the page's folder.
		virtual void setApplicationLicense(const String& applicationName, const LicenseInfo& license) = 0;

		/// Puts the notice after the application's other notices, before the built-in ones.
		virtual void addLicense(const LicenseInfo& license) = 0;

		[[nodiscard]] virtual const Array<LicenseInfo>& getLicenses() const noexcept = 0;

		[[nodiscard]] virtual const String& getApplicationName() const noexcept = 0;

		virtual void setDefaultTriggerEnabled(bool enabled) noexcept = 0;
	};
}
