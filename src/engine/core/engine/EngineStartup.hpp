#pragma once

namespace vlk::detail
{
	/// Runs the start-up of a built engine on this thread: CSystem::init, the window's init, CSystem::init2.
	/// Throws the Error of the first component that fails.
	void InitializeEngine();
}
