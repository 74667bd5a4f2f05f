// velkor: internal
#pragma once
#include <string>

namespace glslang
{
	class TIntermediate;
}

namespace vlk::d3d11compiler
{
	/// What the checks of a parsed shader found: message lines and whether any of them is a warning or an error.
	struct SourceFindings
	{
		/// Lines "name(row,col): warning X3206: ..." and "name(row,col): error: ...", in source order.
		std::string messages;

		bool hasWarnings = false;

		bool hasErrors = false;
	};

	/// The warnings Direct3D's compiler gives that glslang does not (implicit truncation of a vector or a matrix, a
	/// local read but never written, a division by a constant zero), and, for targets below Shader Model 5, the
	/// features those targets lack (doubles, the Shader Model 5 intrinsics; Gather below 4.1). `source` is the text
	/// the tree was parsed from and `preamble` the "#define" lines it was parsed with: preprocessed together, they
	/// tell a written cast from an implicit conversion. `profile` is the target ("ps_4_0"); `entryPoint` names the
	/// wrapper glslang makes around the entry function, which is left alone.
	[[nodiscard]] SourceFindings CheckSource(const glslang::TIntermediate& tree, const std::string& source,
		const std::string& preamble, const std::string& sourceName, const std::string& entryPoint,
		const std::string& profile);
}
