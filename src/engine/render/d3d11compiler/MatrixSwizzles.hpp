// velkor: internal
#pragma once
#include <string>
#include <vector>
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
	struct CompoundWrite
	{
		/// The place of the operator (line and column from 1), as glslang places the write.
		int line = 0;

		int column = 0;

		/// "+=", "<<=", ...
		std::string written;
	};

	/// glslang's parse refuses a compound assignment to a matrix swizzle ("m._41_42_43 += d"). The source it is given
	/// has each such operator written as '=' and blanks, so that every place in it stays; the rewrite gives the split
	/// writes at those places their operator back. A swizzle that a macro makes counts (the source is preprocessed
	/// with `preamble`, the "#define" lines it is compiled with, where it may hold one); an operator in a directive
	/// does not, nor does any in a source with "#line".
	[[nodiscard]] std::string WithCompoundWritesAsAssignments(
		const std::string& source, const std::string& preamble, bool vertex, std::vector<CompoundWrite>& writes);

	[[nodiscard]] SourceFindings RewriteMatrixSwizzles(glslang::TIntermediate& tree, const std::string& sourceName,
		const std::vector<CompoundWrite>& compoundWrites = {});
}
