#pragma once
#include <functional>

namespace Tarnwick
{
	/// An enumeration setting that tells its listener when it changes.
	template <class E>
	struct ObservableEnum
	{
		ObservableEnum() = default;
		ObservableEnum(const E initial) : value(initial) {}

		E value{};
		/// Called with the new value after it is stored; empty means nobody listens.
		std::function<void(E)> onChange;

		/// No range check: any value of the underlying type is stored.
		void Set(const E v)
		{
			if (v == value)
			{
				return;
			}
			value = v;
			if (onChange)
			{
				onChange(v);
			}
		}
	};
}
