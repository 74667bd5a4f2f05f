// The four mix buses for scripts. Script enums are 32-bit and the engine's 8-bit: a bus outside 0-3 reaches the
// engine as a bus it ignores (never as its low 8 bits, which could name a real bus).
#include <angelscript.h>
#include <string>
#include "engine/audio/MixBus.hpp"
#include "engine/script/bindings/AudioBus.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The script enum's values, 32 bits each; the engine's constants are one byte.
		const int32 BusConstants[MixBusCount] = { 0, 1, 2, 3 };
	}

	MixBus ToMixBus(const int32 bus) noexcept
	{
		return (static_cast<uint32>(bus) < MixBusCount) ? static_cast<MixBus>(bus) : UnusedMixBus;
	}

	void RegisterMixBus(asIScriptEngine* engine)
	{
		for (uint32 i = 0; i < MixBusCount; ++i)
		{
			const std::string index = std::to_string(i);
			engine->RegisterEnumValue("MixBus", ("Index" + index).c_str(), static_cast<int>(i));
			engine->RegisterGlobalProperty(("const MixBus MixBus" + index).c_str(), const_cast<int32*>(&BusConstants[i]));
		}
	}
}
