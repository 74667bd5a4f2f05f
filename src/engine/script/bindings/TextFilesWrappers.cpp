// The Unicode functions for scripts: a script enum is 32 bits wide, the engine's TextEncoding 8.
#include <angelscript.h>
#include <cstddef>
#include "engine/fs/OpenMode.hpp"
#include "engine/fs/TextEncoding.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		int32 GetTextEncoding(const String& path) { return static_cast<int32>(Unicode::GetTextEncoding(path.view())); }

		int32 GetBOMSize(const int32 encoding) noexcept
		{
			return Unicode::GetBOMSize(static_cast<TextEncoding>(encoding));
		}
	}
}

#include "textfiles.inc"
