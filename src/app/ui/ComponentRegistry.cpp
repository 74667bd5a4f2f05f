/*
 * Keeps the panels sorted by rank at insertion, so that plain iteration gives the visiting order
 * without a later sort. Lookups scan the list by name.
 */
#include "app/ui/ComponentRegistry.hpp"
#include <algorithm>
#include <iterator>

namespace Tarnwick
{
	std::size_t ComponentRegistry::Rank(const vlk::StringView name) noexcept
	{
		constexpr const char32_t* Order[] = { U"MainMenu", U"Information", U"AltiMeter", U"NavigationBar",
			U"WindMeter" };
		for (std::size_t i = 0; i < std::size(Order); ++i)
		{
			if (name == vlk::StringView{ Order[i] })
			{
				return i;
			}
		}
		return std::size(Order);
	}

	bool ComponentRegistry::insert(const vlk::String& name, std::unique_ptr<MenuUI> component)
	{
		if (find(name) != nullptr)
		{
			return false;
		}
		// With "MainMenu" (0) and "WindMeter" (4) listed, "AltiMeter" (2) goes between them.
		const std::size_t rank = Rank(name);
		// After every entry of the same or a lower rank: unknown names keep their insertion order.
		const auto at = std::find_if(
			m_entries.begin(), m_entries.end(), [rank](const Entry& entry) { return Rank(entry.name) > rank; });
		// This shifts entries and invalidates iterators, so never insert while iterating. Pointers
		// from find stay valid, since the components themselves do not move.
		m_entries.insert(at, Entry{ name, std::move(component) });
		return true;
	}

	MenuUI* ComponentRegistry::find(const vlk::StringView name) const noexcept
	{
		for (const Entry& entry : m_entries)
		{
			if (vlk::StringView{ entry.name } == name)
			{
				return entry.component.get();
			}
		}
		return nullptr;
	}
}
