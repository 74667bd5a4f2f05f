#include "app/core/EditableParameter.hpp"

namespace Tarnwick
{
	void EditableParameter::SetValue(const double x)
	{
		// Not std::clamp: the upper bound wins when the bounds are crossed, and a NaN lands on min.
		const double newValue = (x > max) ? max : ((min < x) ? x : min);
		const double oldValue = value;
		// Listeners may read the old value during the call.
		onChange(newValue, oldValue);
		value = newValue;
	}
}
