// The stored UserAction constants: the library reads values in whole words, so the table is padded.
#include <angelscript.h>
#include <cstddef>
#include "engine/core/UserAction.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		alignas(8) const uint32 g_userActions[] = { UserAction::CloseButtonClicked, UserAction::EscapeKeyDown,
			UserAction::WindowDeactivated, UserAction::AnyKeyDown, UserAction::MouseButtonDown,
			UserAction::AnyKeyOrMouseDown, UserAction::Default, UserAction::NoAction, 0 };
	}
}

#include "system.inc"
