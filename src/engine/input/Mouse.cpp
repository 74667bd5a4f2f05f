#include "engine/input/Mouse.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/input/IVelkorMouse.hpp"

namespace vlk::Mouse
{
	namespace
	{
		[[nodiscard]] const IVelkorMouse* Component() noexcept
		{
			const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
			return engine ? engine->get<IVelkorMouse>() : nullptr;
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
		static const Array<Input> None;
		const IVelkorMouse* mouse = Component();
		return mouse ? mouse->GetAllInputs() : None;
	}
}
