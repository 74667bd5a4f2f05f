#pragma once
#include <cstddef>
#include <memory>
#include <vector>
#include "app/ui/MenuUI.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace Tarnwick
{
	/// The registered top-level panels by name, visited in one fixed order: "MainMenu", "Information",
	/// "AltiMeter", "NavigationBar", "WindMeter", then any other name in insertion order. Where panels overlap,
	/// the later one draws on top.
	class ComponentRegistry
	{
	public:
		struct Entry
		{
			vlk::String name;
			std::unique_ptr<MenuUI> component;
		};

		using iterator = std::vector<Entry>::iterator;
		using const_iterator = std::vector<Entry>::const_iterator;

		/// The position of a name in the visiting order; every other name ranks after the five.
		[[nodiscard]] static std::size_t Rank(vlk::StringView name) noexcept;

		void reserve(std::size_t count) { m_entries.reserve(count); }

		/// Registers the component unless the name is taken; then the registered one stays and the offered one
		/// is destroyed. Returns whether it was registered.
		bool insert(const vlk::String& name, std::unique_ptr<MenuUI> component);

		/// The component under the name, or null.
		[[nodiscard]] MenuUI* find(vlk::StringView name) const noexcept;

		[[nodiscard]] std::size_t size() const noexcept { return m_entries.size(); }

		[[nodiscard]] bool empty() const noexcept { return m_entries.empty(); }

		[[nodiscard]] iterator begin() noexcept { return m_entries.begin(); }

		[[nodiscard]] iterator end() noexcept { return m_entries.end(); }

		[[nodiscard]] const_iterator begin() const noexcept { return m_entries.begin(); }

		[[nodiscard]] const_iterator end() const noexcept { return m_entries.end(); }

	private:
		std::vector<Entry> m_entries;
	};
}
