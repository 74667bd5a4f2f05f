// An engine program that opens its window and reports, from its own X connection, the icon the window carries.
// It is built three times: with a good embedded icon, with an undecodable one and with none.
#include <cstdio>
#include <string>
#include <unistd.h>
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/System.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/XClient.hpp"

using namespace vlk;
using test::child::Out;

namespace
{
	/// Every log line about the icon, reported as it comes.
	void WatchIconLines(const LogSeverity severity, const StringView text)
	{
		const std::string utf8 = String{ text }.toUTF8();
		if ((utf8.find("icon") != std::string::npos) || (utf8.find("Icon") != std::string::npos))
		{
			Out("LOG {} {}", static_cast<int>(severity), utf8);
		}
	}
}

void Main()
{
	detail::SetEngineLogObserver(&WatchIconLines);
	// The engine shows its window in the first frame; the icon goes out with it.
	for (int i = 0; i < 5; ++i)
	{
		System::Update();
	}
	test::XClient x;
	const auto windows = x.windowsOfProcess(::getpid());
	if (windows.empty())
	{
		Out("FAIL: no window");
		return;
	}
	bool reported = false;
	test::WaitUntil(
		[&] {
			if (const auto icon = x.netWmIcon(windows.front()))
			{
				Out("ICON {}x{} first {:08X} last {:08X}", icon->width, icon->height, icon->argb.front() & 0xFFFFFFFFu,
					icon->argb.back() & 0xFFFFFFFFu);
				reported = true;
			}
			return reported;
		},
		std::chrono::milliseconds(500));
	if (!reported)
	{
		Out("ICON none");
	}
	detail::SetEngineLogObserver(nullptr);
	Out("CHILD DONE");
}
