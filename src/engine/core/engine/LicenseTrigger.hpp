// velkor: internal
#pragma once

namespace vlk::detail
{
	/// Whether the key that opens the licence page (F1) went down in this frame.
	[[nodiscard]] bool LicenseTriggerWentDown();
}
