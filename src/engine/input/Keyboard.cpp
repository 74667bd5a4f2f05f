#include "engine/input/Keyboard.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/input/IVelkorKeyboard.hpp"

namespace vlk::Keyboard
{
	const Array<Input>& GetAllInputs()
	{
		static const Array<Input> None;
		const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
		return engine ? engine->get<IVelkorKeyboard>()->GetAllInputs() : None;
	}
}
