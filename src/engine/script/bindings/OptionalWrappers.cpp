// None_t for scripts: the value none and unspecified share, and its constructor.
#include <angelscript.h>
#include <cstddef>
#include <cstring>
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The one zero byte behind none and unspecified, padded: the library copies values in whole words.
		alignas(8) unsigned char g_none[8] = {};

		void ConstructNone(void* self) { std::memset(self, 0, 1); }
	}
}

#include "optional.inc"
