// velkor: internal
#pragma once
#include <string>
#include "engine/render/d3d11compiler/SourceChecks.hpp"

namespace glslang
{
	class TIntermediate;
}

namespace vlk::d3d11compiler
{
	/// glslang's HLSL front end parses a swizzle of several matrix elements (`m._11_22`, `m._m00_m11`) but its SPIR-V
	/// generation has none (it gives a malformed module, or crashes). Each one read becomes the vector of its single
	/// elements, each one written the writes of its single elements, in the parsed tree before the link. Writes to a
	/// swizzle that names an element twice are refused, as Direct3D refuses them; so are writes the layer does not
	/// make (increments, `out` arguments). Runs on the parse's pool of the tree (the caller's thread pool then).
	[[nodiscard]] SourceFindings RewriteMatrixSwizzles(glslang::TIntermediate& tree, const std::string& sourceName);
}
