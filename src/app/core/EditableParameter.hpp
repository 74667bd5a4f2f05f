#pragma once
#include <functional>

namespace Tarnwick
{
	/// A bounded setting with a default; tells its listener about every assignment.
	struct EditableParameter
	{
		double min = 0.0;
		double max = 1.0;
		double value = 0.0;
		double defaultValue = 0.0;
		/// Called with (new value, old value) before the new value is stored.
		std::function<void(double, double)> onChange = [](double, double) {};

		/// Clamps into [min, max], announces, then stores. Announces even when nothing changes; an empty
		/// listener throws std::bad_function_call and leaves the value as it was.
		void SetValue(double x);

		void ResetToDefault() { SetValue(defaultValue); }
	};
}
