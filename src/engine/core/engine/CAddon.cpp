/*
 * Owns the registered add-ons and calls them by priority. The two order lists hold indices into
 * m_entries, so a change to m_entries must be followed by rebuilding or clearing both, or update
 * and draw would reach the wrong entries.
 */
#include "engine/core/engine/CAddon.hpp"
#include <algorithm>

namespace vlk
{
	CAddon::~CAddon()
	{
		removeAll();
	}

	bool CAddon::add(
		const StringView name, std::unique_ptr<IAddon>&& addon, const int32 updatePriority, const int32 drawPriority)
	{
		// A refused add-on is not moved from, so it stays with the caller's pointer.
		if (!addon || (find(name) != m_entries.size()))
		{
			return false;
		}
		m_entries.push_back(Entry{ std::move(addon), String{ name }, updatePriority, drawPriority });
		rebuildOrders();
		return true;
	}

	void CAddon::remove(const StringView name)
	{
		const std::size_t index = find(name);
		if (index == m_entries.size())
		{
			return;
		}
		// Taken out first, so an add-on that looks at the registry while it is destroyed sees a consistent one.
		std::unique_ptr<IAddon> removed = std::move(m_entries[index].addon);
		m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
		// The erase moved later entries down by one, so the stored indices no longer fit.
		rebuildOrders();
		removed.reset();
	}

	void CAddon::removeAll()
	{
		// The add-ons are destroyed from this local list once the members are empty, so a
		// destructor that asks the registry finds nothing registered.
		std::vector<Entry> entries = std::move(m_entries);
		m_entries.clear();
		m_updateOrder.clear();
		m_drawOrder.clear();
		entries.clear();
	}

	bool CAddon::isRegistered(const StringView name) const
	{
		return find(name) != m_entries.size();
	}

	IAddon* CAddon::get(const StringView name) const
	{
		const std::size_t index = find(name);
		return (index == m_entries.size()) ? nullptr : m_entries[index].addon.get();
	}

	bool CAddon::update()
	{
		for (const auto& [index, priority] : m_updateOrder)
		{
			// The first false ends the pass; add-ons later in the order are not updated.
			if (!m_entries[index].addon->update())
			{
				return false;
			}
		}
		return true;
	}

	void CAddon::draw()
	{
		for (const auto& [index, priority] : m_drawOrder)
		{
			m_entries[index].addon->draw();
		}
	}

	void CAddon::postPresent()
	{
		for (const auto& [index, priority] : m_drawOrder)
		{
			m_entries[index].addon->postPresent();
		}
	}

	std::size_t CAddon::find(const StringView name) const noexcept
	{
		const auto it = std::find_if(m_entries.begin(), m_entries.end(),
			[name](const Entry& entry) { return StringView{ entry.name } == name; });
		return static_cast<std::size_t>(it - m_entries.begin());
	}

	void CAddon::rebuildOrders()
	{
		const auto build = [this](std::vector<std::pair<std::size_t, int32>>& order, int32 Entry::*priority) {
			order.clear();
			for (std::size_t i = 0; i < m_entries.size(); ++i)
			{
				order.emplace_back(i, m_entries[i].*priority);
			}
			// Entries with priorities 0, 5, 0 give the index order 1, 0, 2: the stable sort keeps
			// the two equal ones as registered.
			std::stable_sort(
				order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
		};
		build(m_updateOrder, &Entry::updatePriority);
		build(m_drawOrder, &Entry::drawPriority);
	}
}
