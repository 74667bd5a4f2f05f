/*
 * Hands out the keyboard component's list of keys, or one shared empty list when there is no
 * engine.
 */
#include "engine/input/Keyboard.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/IVelkorKeyboard.hpp"

namespace vlk::Keyboard
{
	const Array<Input>& GetAllInputs()
	{
		static const Array<Input> None;
		const bool hasEngine = detail::EngineAvailable();
		return hasEngine ? detail::EngineComponent<IVelkorKeyboard>()->GetAllInputs() : None;
	}
}
