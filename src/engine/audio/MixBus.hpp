#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The four mix buses every sound plays on.
	enum class MixBus : uint8
	{
		MixBus0,
		MixBus1,
		MixBus2,
		MixBus3,
	};

	inline constexpr MixBus MixBus0 = MixBus::MixBus0;
	inline constexpr MixBus MixBus1 = MixBus::MixBus1;
	inline constexpr MixBus MixBus2 = MixBus::MixBus2;
	inline constexpr MixBus MixBus3 = MixBus::MixBus3;

	inline constexpr uint32 MixBusCount = 4;
}
