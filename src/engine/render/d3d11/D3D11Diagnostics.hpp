// velkor: internal
#pragma once
// The Direct3D 11 back end's diagnostic controls: stand-ins for the platform's sleep and display refresh rates, so
// that a program can check the occlusion pacing of a present on displays this machine does not have. The swap chain
// reads them; the layer under the back end has its own (LayerDiagnostics).
#include <functional>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// Compiled in and inert until set; set them before the calls they steer.
	struct D3D11Diagnostics
	{
		/// Takes the occlusion sleep of a present, in milliseconds, instead of sleeping.
		std::function<void(int32 milliseconds)> sleep;

		/// Answers the refresh rate of the display of that name (0 for one that says nothing) instead of SDL.
		std::function<double(const String& displayName)> displayRate;
	};

	/// The process's controls.
	[[nodiscard]] D3D11Diagnostics& BackendDiagnostics() noexcept;

	/// Puts every control back to inert.
	void ResetBackendDiagnostics();
}
