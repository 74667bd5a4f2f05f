// velkor: internal
#pragma once

namespace vlk::detail
{
	/// Whether this executable's window is made with the GL attributes, as its back end draws through a GL context
	/// on it. The engine's back-end table answers, by the renderer option fixed at build time.
	[[nodiscard]] bool WindowNeedsGLAttributes() noexcept;
}
