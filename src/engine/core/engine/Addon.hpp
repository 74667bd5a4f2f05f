#pragma once
#include <memory>
#include "engine/core/engine/IAddon.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::Addon
{
	/// Registers an add-on under a unique name; false (and the add-on dropped) when the name is taken.
	bool Register(StringView name, std::unique_ptr<IAddon>&& addon, int32 updatePriority = 0, int32 drawPriority = 0);

	template <class AddonType, class... Args>
	bool Register(StringView name, int32 updatePriority = 0, int32 drawPriority = 0, Args&&... args)
	{
		return Register(name, std::make_unique<AddonType>(std::forward<Args>(args)...), updatePriority, drawPriority);
	}

	void Unregister(StringView name);

	void UnregisterAll();

	[[nodiscard]] bool IsRegistered(StringView name);

	/// The add-on registered under the name, or null.
	[[nodiscard]] IAddon* Get(StringView name);
}
