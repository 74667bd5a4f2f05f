/*
 * Passes the public add-on calls on to the add-on component of the running engine, looked up anew
 * on each call. That lookup gives null without an engine, so these functions need a running one.
 */
#include "engine/core/engine/Addon.hpp"
#include "engine/core/engine/IVelkorAddon.hpp"
#include "engine/core/engine/VelkorEngine.hpp"

namespace vlk::Addon
{
	bool Register(
		const StringView name, std::unique_ptr<IAddon>&& addon, const int32 updatePriority, const int32 drawPriority)
	{
		return VELKOR_ENGINE(Addon)->add(name, std::move(addon), updatePriority, drawPriority);
	}

	void Unregister(const StringView name)
	{
		VELKOR_ENGINE(Addon)->remove(name);
	}

	void UnregisterAll()
	{
		VELKOR_ENGINE(Addon)->removeAll();
	}

	bool IsRegistered(const StringView name)
	{
		return VELKOR_ENGINE(Addon)->isRegistered(name);
	}

	IAddon* Get(const StringView name)
	{
		return VELKOR_ENGINE(Addon)->get(name);
	}
}
