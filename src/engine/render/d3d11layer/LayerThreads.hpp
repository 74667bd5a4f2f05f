// velkor: internal
#pragma once

namespace vlk::d3d11layer
{
	/// Makes the calling thread the layer's home thread: the one that keeps the GL context once it needs it.
	void SetHomeThread();

	/// Whether the calling thread is the home thread (false before any factory exists).
	[[nodiscard]] bool OnHomeThread() noexcept;
}
