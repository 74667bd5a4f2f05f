// Runs the licence page the way an application does, in a process of its own, so that the caller chooses the
// environment (cache folder, PATH, display) before the engine reads it.
//
//   core_license_probe [--name NAME] [--add TITLE] [--disable] [--show N]
//
// Prints "folder=<page folder>", one "log=<line>" per engine log line and "count=<notices>".
#include <cstdio>
#include <cstring>
#include <string>
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/IVelkorLicenseManager.hpp"
#include "engine/core/engine/LicenseManager.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	void Print(const vlk::LogSeverity, const vlk::StringView text)
	{
		std::printf("log=%s\n", vlk::TextCodec::EncodeUTF8(text).c_str());
	}

	vlk::String Decode(const char* text)
	{
		return vlk::TextCodec::DecodeUTF8(text);
	}
}

int main(int argc, char** argv)
{
	vlk::detail::SetEngineLogObserver(&Print);
	vlk::VelkorEngine engine{ vlk::detail::MakeFactoryTable(1) };
	int shows = 1;

	for (int i = 1; i < argc; ++i)
	{
		const bool hasValue = (i + 1 < argc);
		if (!std::strcmp(argv[i], "--name") && hasValue)
		{
			vlk::LicenseManager::SetApplicationLicense(Decode(argv[++i]), { U"Probe", U"(c) probe", U"text" });
		}
		else if (!std::strcmp(argv[i], "--add") && hasValue)
		{
			vlk::LicenseManager::AddLicense({ Decode(argv[++i]), U"", U"" });
		}
		else if (!std::strcmp(argv[i], "--disable"))
		{
			vlk::LicenseManager::DisableDefaultTrigger();
		}
		else if (!std::strcmp(argv[i], "--show") && hasValue)
		{
			shows = std::atoi(argv[++i]);
		}
	}
	const vlk::IVelkorLicenseManager* licenses = engine.get<vlk::IVelkorLicenseManager>();
	std::printf(
		"folder=%s\n", vlk::TextCodec::EncodeUTF8(vlk::detail::AppDataFolder(licenses->getApplicationName())).c_str());
	std::printf("count=%zu\n", licenses->getLicenses().size());
	for (int i = 0; i < shows; ++i)
	{
		vlk::LicenseManager::ShowInBrowser();
	}
	std::fflush(stdout);
	return 0;
}
