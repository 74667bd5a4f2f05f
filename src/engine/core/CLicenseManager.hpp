#pragma once
#include "engine/core/IVelkorLicenseManager.hpp"

namespace vlk
{
	/// Placeholder licence-notice component: accepts the engine core's calls and does nothing until the real one lands.
	class CLicenseManager : public IVelkorLicenseManager
	{
	public:
		void update() override {}
	};
}
