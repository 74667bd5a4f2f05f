#pragma once

namespace Tarnwick
{
	/// Makes the C library serve every block of 128 KiB or more from a mapping of its own, unmapped when it is freed,
	/// for the rest of the run. glibc otherwise raises that bound to the largest such block freed so far (the logo's
	/// decoded picture, 8 MB, at start), and from then on the renderer's texture storage comes from the engine
	/// thread's heap, where blocks freed between blocks still in use stay resident. False where the C library has no
	/// such setting.
	bool KeepLargeBlocksMapped();
}
