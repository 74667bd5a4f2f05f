// velkor: internal
#pragma once
#include <cstddef>
#include <memory>
#include "engine/core/engine/IAddon.hpp"
#include "engine/core/engine/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// Add-on registry (engine slot 0, so the first component destroyed).
	class IVelkorAddon : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Addon;

		/// False, registering nothing, for a name already registered or a null add-on.
		virtual bool add(
			StringView name, std::unique_ptr<IAddon>&& addon, int32 updatePriority, int32 drawPriority) = 0;

		virtual void remove(StringView name) = 0;

		virtual void removeAll() = 0;

		[[nodiscard]] virtual bool isRegistered(StringView name) const = 0;

		[[nodiscard]] virtual IAddon* get(StringView name) const = 0;

		/// Each add-on's update by update priority (highest first); false at the first false.
		virtual bool update() = 0;

		/// Each add-on's draw by draw priority.
		virtual void draw() = 0;

		/// Each add-on's postPresent by draw priority.
		virtual void postPresent() = 0;
	};
}
