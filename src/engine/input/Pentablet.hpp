#pragma once
#include "engine/input/PentabletState.hpp"

namespace vlk::Pentablet
{
	/// Whether a pen tablet can be read; the first query (this or GetState) opens it.
	[[nodiscard]] bool IsAvailable();

	/// The pen's newest values; all zeros without a tablet or an engine.
	[[nodiscard]] const PentabletState& GetState();
}
