#pragma once
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// Numbered reports of known misuses: error 200 (a handle built while no engine exists) and warning 100
	/// (assets created and discarded every frame). Each is logged, shown in the failure box and opens its page.
	void ShowTroubleshooting(bool isError, uint32 number, StringView argument);

	/// Error report; the line goes straight to standard error in the logger's form, since no logger exists when
	/// error 200 is raised. The caller ends the process.
	void ReportTroubleshooting(uint32 number, StringView argument);

	/// Warning report through the engine log.
	void ReportTroubleshootingWarning(uint32 number, StringView argument);

	/// Report of error 200 for a handle of `kindName` built without an engine, then exit(1).
	[[noreturn]] void ReportHandleWithoutEngine(StringView kindName);

	/// The page address of a report, e.g. "<base>en-us/errors/e200.md".
	[[nodiscard]] String TroubleshootingAddress(bool isError, uint32 number, bool japanese);

	/// Whether the reports use Japanese: the lower-cased preferred UI language contains "ja".
	[[nodiscard]] bool PrefersJapanese(StringView language);
}
