/*
 * Reads wheel movement and active buttons from the mouse component, looked up at each call, with
 * zero or an empty list when there is none.
 */
#include "engine/input/Mouse.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/IVelkorMouse.hpp"

namespace vlk::Mouse
{
	namespace
	{
		[[nodiscard]] const IVelkorMouse* Component() noexcept
		{
			return detail::EngineComponent<IVelkorMouse>();
		}
	}

	double Wheel()
	{
		const IVelkorMouse* mouse = Component();
		return mouse ? mouse->wheel().y : 0.0;
	}

	double WheelH()
	{
		const IVelkorMouse* mouse = Component();
		return mouse ? mouse->wheel().x : 0.0;
	}

	const Array<Input>& GetAllInputs()
	{
		// Static because the function returns a reference.
		static const Array<Input> None;
		const IVelkorMouse* mouse = Component();
		return mouse ? mouse->GetAllInputs() : None;
	}
}
