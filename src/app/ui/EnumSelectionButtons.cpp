/*
 * Supplies the default button labels, one overload per enumeration. The argument's value is
 * ignored; its type alone picks the list. Each list is a function-local static, so the returned
 * reference stays valid for later frames.
 */
#include "app/ui/EnumSelectionButtons.hpp"
#include "app/core/AppConfig.hpp"

namespace Tarnwick
{
	namespace
	{
		[[nodiscard]] vlk::Array<vlk::String> ToStrings(const std::span<const vlk::StringView> names)
		{
			vlk::Array<vlk::String> strings;
			for (const vlk::StringView name : names)
			{
				strings.push_back(vlk::String{ name });
			}
			return strings;
		}
	}

	const vlk::Array<vlk::String>& EnumeratorNames(WindUnit::Mode)
	{
		// The order must match the enumerator values, because the selection row uses Auto = 0 and
		// Fix = 1 as indices into it.
		static const vlk::Array<vlk::String> names{ U"Auto", U"Fix" };
		return names;
	}

	const vlk::Array<vlk::String>& EnumeratorNames(Language)
	{
		static const vlk::Array<vlk::String> names = ToStrings(LanguageNames());
		return names;
	}

	const vlk::Array<vlk::String>& EnumeratorNames(Input::DroneControllMode)
	{
		static const vlk::Array<vlk::String> names = ToStrings(DroneControllModeNames());
		return names;
	}

	const vlk::Array<vlk::String>& EnumeratorNames(WindowSize)
	{
		static const vlk::Array<vlk::String> names = ToStrings(WindowSizeNames());
		return names;
	}
}
