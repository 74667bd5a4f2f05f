#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>
#include "app/core/DroneControllMode.hpp"
#include "app/core/Language.hpp"
#include "app/core/WindowSize.hpp"
#include "app/sim/WindSystem.hpp"
#include "app/ui/UIComponent.hpp"
#include "engine/core/Array.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/text/String.hpp"

namespace Tarnwick
{
	/// The names of an enumeration's enumerators in the order of their values, built on first use and kept.
	[[nodiscard]] const vlk::Array<vlk::String>& EnumeratorNames(WindUnit::Mode);
	[[nodiscard]] const vlk::Array<vlk::String>& EnumeratorNames(Language);
	[[nodiscard]] const vlk::Array<vlk::String>& EnumeratorNames(Input::DroneControllMode);
	/// "None" first, although None is -1: the size buttons always bring their own labels.
	[[nodiscard]] const vlk::Array<vlk::String>& EnumeratorNames(WindowSize);

	namespace detail
	{
		/// The button index of a value; `count` (no button selected) for a value outside [0, count), so that
		/// "None" (-1) and unknown values are never used as an index.
		template <class E>
		[[nodiscard]] std::size_t SelectionIndex(const E value, const std::size_t count) noexcept
		{
			const auto raw = static_cast<std::underlying_type_t<E>>(value);
			if ((raw < 0) || (static_cast<std::make_unsigned_t<decltype(raw)>>(raw) >= count))
			{
				return count;
			}
			return static_cast<std::size_t>(raw);
		}

		/// Draws the row and reports the hover; true with `index` set when another button was clicked.
		template <class E>
		bool DrawSelectionRow(const UIComponent& owner, const vlk::Array<vlk::String>& labels, const E current,
			std::size_t& index, const vlk::Vec2& position, const bool enabled, const char32_t* hoverText)
		{
			const vlk::Array<vlk::String>& names = labels.isEmpty() ? EnumeratorNames(current) : labels;
			index = SelectionIndex(current, names.size());
			const bool changed = vlk::SimpleGUI::HorizontalRadioButtons(index, names, position, vlk::none, enabled);
			const vlk::RectF region = vlk::SimpleGUI::HorizontalRadioButtonsRegion(names, position);
			if (region.mouseOver())
			{
				owner.onHover(UIActionArgs{
					vlk::String{ hoverText }, vlk::Point{ vlk::int32(region.x), vlk::int32(region.y) }, -1 });
			}
			return changed;
		}
	}

	/// A row of radio buttons bound to a plain enumeration value; a click stores without telling anyone.
	template <class E>
	class EnumSelectionButtons : public UIComponent
	{
	public:
		EnumSelectionButtons(RootContext<UI>& context, E& value)
			: UIComponent{ context },
			  value{ value }
		{}

		~EnumSelectionButtons() override = default;

		/// The row at the top-left position, always enabled.
		void Draw(const vlk::Vec2& position)
		{
			std::size_t index = 0;
			if (detail::DrawSelectionRow(*this, labels, value, index, position, true, U"EnumSelectionButtons"))
			{
				value = static_cast<E>(index);
			}
		}

		E& value;
		/// Empty: the enumerator names.
		vlk::Array<vlk::String> labels;
	};

	/// A row of radio buttons bound to an observable enumeration: a click on another button stores the value,
	/// then tells the listener; a click on the selected one does nothing.
	template <class T>
	class ObservableEnumSelectionButtons : public UIComponent
	{
	public:
		using Enum = std::remove_cvref_t<decltype(std::declval<T&>().value)>;

		ObservableEnumSelectionButtons(RootContext<UI>& context, T& target)
			: UIComponent{ context },
			  target{ target }
		{}

		~ObservableEnumSelectionButtons() override = default;

		void Draw(const vlk::Vec2& position)
		{
			std::size_t index = 0;
			// The hover text's spelling is kept as it always was.
			if (detail::DrawSelectionRow(
					*this, labels, target.value, index, position, enabled, U"OvservableEnumSelectionButtons"))
			{
				target.Set(static_cast<Enum>(index));
			}
		}

		T& target;
		/// Empty: the enumerator names.
		vlk::Array<vlk::String> labels;
		bool enabled = true;
	};
}
