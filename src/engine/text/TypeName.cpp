/*
 * Prefixes the demangler's output, tightens its comma spacing and decodes the bytes into a String.
 */
#include "engine/text/TypeName.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	String DemangledTypeName(const std::type_info& type)
	{
		const char* mangled = type.name();
		int status = 0;
		// __cxa_demangle allocates its buffer with malloc, so its owner releases it with
		// std::free.
		const std::unique_ptr<char, decltype(&std::free)> demangled{
			abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free
		};
		if ((status != 0) || (not demangled))
		{
			return TextCodec::DecodeUTF8(std::string_view{ mangled });
		}

		std::string name = "struct ";
		for (const char* p = demangled.get(); *p != '\0'; ++p)
		{
			// p[1] is at worst the terminating null; "Pair<int, long>" becomes "Pair<int,long>".
			if ((p[0] == ',') && (p[1] == ' '))
			{
				name += ',';
				++p;
				continue;
			}
			name += *p;
		}
		return TextCodec::DecodeUTF8(name);
	}
}
