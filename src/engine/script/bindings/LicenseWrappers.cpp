// The licence page from scripts: LicenseInfo and LicenseManager.
#include <angelscript.h>
#include <new>
#include "engine/core/engine/LicenseInfo.hpp"
#include "engine/core/engine/LicenseManager.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		void ConstructLicenseInfo(LicenseInfo* self) { new (self) LicenseInfo(); }

		void CopyLicenseInfo(const LicenseInfo& other, LicenseInfo* self) { new (self) LicenseInfo(other); }

		void DestroyLicenseInfo(LicenseInfo* self) { self->~LicenseInfo(); }
	}
}

#include "license.inc"
