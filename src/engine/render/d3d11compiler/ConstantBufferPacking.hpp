// velkor: internal
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vlk::d3d11compiler
{
	/// A constant-buffer member placed with `packoffset`: the buffer's (block's) and the member's names and the byte
	/// offset the source gives.
	struct PackOffset
	{
		std::string buffer;

		std::string member;

		std::uint32_t offset = 0;

		[[nodiscard]] bool operator==(const PackOffset&) const = default;
	};

	/// Rewrites every constant buffer of a SPIR-V module into a block of `uvec4` registers (16 bytes each), and every
	/// read of a member into reads of the registers it lies in at Direct3D's packing (a member never straddles a
	/// register unless it is larger than one; doubles take .xy or .zw; arrays, structures and matrices start at one,
	/// and what follows may share their last register), bit cast to the member's type (a double from its two words).
	/// GLSL's std140 cannot place much of what Direct3D packs (a float3 after a uint, a float after an array), and
	/// integer registers keep every bit of what the program wrote. Members placed with `packoffset` keep their
	/// offsets. Empty on success; else one line naming what the layer cannot express, and the module is left as it
	/// was. A function given a pointer into a buffer (a method's `this`) is refused: `InlineCalls` mends that first.
	[[nodiscard]] std::string PackConstantBuffers(
		std::vector<std::uint32_t>& spirv, const std::vector<PackOffset>& packOffsets);

	/// Whether `PackConstantBuffers` refuses the module for a function given a pointer into a buffer, which
	/// `InlineCalls` may mend.
	[[nodiscard]] bool NeedsCallsInlined(
		const std::vector<std::uint32_t>& spirv, const std::vector<PackOffset>& packOffsets);

	/// The calls inlined and the functions no longer called dropped, by SPIRV-Tools' optimiser on the module as
	/// glslang gives it (not validated, so a malformed one may take the process down): the HLSL front end runs it in
	/// its compile child only. False, and the module left as it was, when the optimiser refuses it.
	[[nodiscard]] bool InlineCalls(std::vector<std::uint32_t>& spirv);
}
