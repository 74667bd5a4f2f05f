// The licence page from scripts: LicenseInfo and LicenseManager.
#include <angelscript.h>
#include <new>
#include "engine/core/engine/LicenseInfo.hpp"
#include "engine/core/engine/LicenseManager.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The script engine supplies raw memory, so the object is built in place; its strings do
		// not exist before this runs.
		void ConstructLicenseInfo(LicenseInfo* self) { new (self) LicenseInfo(); }

		// self comes last in these three functions because they are registered with
		// asCALL_CDECL_OBJLAST.
		void CopyLicenseInfo(const LicenseInfo& other, LicenseInfo* self) { new (self) LicenseInfo(other); }

		// Ends the strings' lifetime but frees no memory for the object itself, which belongs to
		// the script engine.
		void DestroyLicenseInfo(LicenseInfo* self) { self->~LicenseInfo(); }
	}

	// Adds members to LicenseInfo without registering the type, so the type must already be known
	// to the engine, as must String.
	void RegisterLicenseInfo(asIScriptEngine* engine)
	{
		// Scripts read and write the field in place through its offset, with no accessor between.
		engine->RegisterObjectProperty("LicenseInfo", "String title", asOFFSET(LicenseInfo, title));
		engine->RegisterObjectProperty("LicenseInfo", "String copyright", asOFFSET(LicenseInfo, copyright));
		engine->RegisterObjectProperty("LicenseInfo", "String text", asOFFSET(LicenseInfo, text));
		engine->RegisterObjectBehaviour("LicenseInfo", asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructLicenseInfo),
			asCALL_CDECL_OBJLAST);
		// A copy owns its strings. No opAssign: a script assignment fails to compile rather than sharing state.
		engine->RegisterObjectBehaviour("LicenseInfo", asBEHAVE_CONSTRUCT, "void f(const LicenseInfo&in)",
			asFUNCTION(CopyLicenseInfo), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour("LicenseInfo", asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestroyLicenseInfo),
			asCALL_CDECL_OBJLAST);
	}

	// Runs after the LicenseInfo type is registered, because two declarations below name it.
	void RegisterLicenseManager(asIScriptEngine* engine)
	{
		// Puts the functions under LicenseManager:: until the reset at the end.
		engine->SetDefaultNamespace("LicenseManager");
		engine->RegisterGlobalFunction("void SetApplicationLicense(const String& in, const LicenseInfo& in)",
			asFUNCTION(LicenseManager::SetApplicationLicense), asCALL_CDECL);
		engine->RegisterGlobalFunction("void AddLicense(const LicenseInfo& in)", asFUNCTION(LicenseManager::AddLicense),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("void EnableDefaultTrigger()", asFUNCTION(LicenseManager::EnableDefaultTrigger),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("void DisableDefaultTrigger()",
			asFUNCTION(LicenseManager::DisableDefaultTrigger), asCALL_CDECL);
		engine->RegisterGlobalFunction("void ShowInBrowser()", asFUNCTION(LicenseManager::ShowInBrowser), asCALL_CDECL);
		// Later steps would otherwise register into LicenseManager.
		engine->SetDefaultNamespace("");
	}
}
