// velkor: internal
#pragma once
#include "engine/core/engine/IVelkorEmpty.hpp"

namespace vlk
{
	/// No state: it only closes the list.
	class CEmpty : public IVelkorEmpty
	{};
}
