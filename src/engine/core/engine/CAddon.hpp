// velkor: internal
#pragma once
#include <utility>
#include <vector>
#include "engine/core/engine/IVelkorAddon.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class CAddon : public IVelkorAddon
	{
	public:
		// Goes through removeAll, so the add-ons are destroyed while the registry's members still
		// exist.
		~CAddon() override;

		bool add(StringView name, std::unique_ptr<IAddon>&& addon, int32 updatePriority, int32 drawPriority) override;

		void remove(StringView name) override;

		void removeAll() override;

		[[nodiscard]] bool isRegistered(StringView name) const override;

		// The registry keeps ownership; the pointer is valid until the add-on is removed.
		[[nodiscard]] IAddon* get(StringView name) const override;

		bool update() override;

		void draw() override;

		void postPresent() override;

	private:
		struct Entry
		{
			std::unique_ptr<IAddon> addon;

			String name;

			int32 updatePriority;

			int32 drawPriority;
		};

		/// In registration order.
		std::vector<Entry> m_entries;

		/// (entry index, priority), highest priority first; ties keep the registration order.
		std::vector<std::pair<std::size_t, int32>> m_updateOrder;

		// Laid out like m_updateOrder but sorted by drawPriority; postPresent follows it as well.
		std::vector<std::pair<std::size_t, int32>> m_drawOrder;

		// The index in m_entries, or m_entries.size() for an unknown name, so test the result
		// before indexing with it.
		[[nodiscard]] std::size_t find(StringView name) const noexcept;

		void rebuildOrders();
	};
}
