// A function given a pointer into a constant buffer (a method's `this`, where no optimiser inlined it): the compile
// child inlines its calls with SPIRV-Tools, and the packing in the program never runs the optimiser, so that no source
// can take the program down there.
#include <gtest/gtest.h>
#include <spirv-tools/libspirv.hpp>
#include <string>
#include <vector>
#include "engine/render/d3d11compiler/ConstantBufferPacking.hpp"
#include "engine/render/d3d11compiler/HLSLFrontEnd.hpp"

namespace vlk::d3d11compiler
{
	namespace
	{
		/// What glslang makes of `light.gain()` unoptimised: the member's Uniform pointer passed where the method takes
		/// a Function one, which SPIR-V's validator refuses and only the inlining mends.
		constexpr char CallGivenABuffer[] = R"(
				OpCapability Shader
				OpMemoryModel Logical GLSL450
				OpEntryPoint Fragment %main "main" %out
				OpExecutionMode %main OriginUpperLeft
				OpDecorate %out Location 0
				OpMemberDecorate %Light 0 Offset 0
				OpMemberDecorate %Light 1 Offset 12
				OpMemberDecorate %C 0 Offset 0
				OpDecorate %C Block
				OpDecorate %cb DescriptorSet 0
				OpDecorate %cb Binding 3001
		%void = OpTypeVoid
		%voidFn = OpTypeFunction %void
		%float = OpTypeFloat 32
		%v3f = OpTypeVector %float 3
		%v4f = OpTypeVector %float 4
		%int = OpTypeInt 32 1
		%int_0 = OpConstant %int 0
		%int_1 = OpConstant %int 1
		%Light = OpTypeStruct %v3f %float
		%C = OpTypeStruct %Light
		%ptrUniformC = OpTypePointer Uniform %C
		%cb = OpVariable %ptrUniformC Uniform
		%ptrUniformLight = OpTypePointer Uniform %Light
		%ptrFunctionLight = OpTypePointer Function %Light
		%ptrFunctionFloat = OpTypePointer Function %float
		%gainFn = OpTypeFunction %float %ptrFunctionLight
		%ptrOut = OpTypePointer Output %v4f
		%out = OpVariable %ptrOut Output
		%gain = OpFunction %float None %gainFn
		%this = OpFunctionParameter %ptrFunctionLight
		%1 = OpLabel
		%2 = OpAccessChain %ptrFunctionFloat %this %int_1
		%3 = OpLoad %float %2
				OpReturnValue %3
				OpFunctionEnd
		%main = OpFunction %void None %voidFn
		%4 = OpLabel
		%5 = OpAccessChain %ptrUniformLight %cb %int_0
		%6 = OpFunctionCall %float %gain %5
		%7 = OpCompositeConstruct %v4f %6 %6 %6 %6
				OpStore %out %7
				OpReturn
				OpFunctionEnd
)";

		[[nodiscard]] std::vector<std::uint32_t> Assemble(const char* text)
		{
			spvtools::SpirvTools tools{ SPV_ENV_UNIVERSAL_1_0 };
			std::string messages;
			tools.SetMessageConsumer([&](spv_message_level_t, const char*, const spv_position_t& at, const char* m) {
				messages += std::to_string(at.line) + ": " + m + "\n";
			});
			std::vector<std::uint32_t> words;
			EXPECT_TRUE(tools.Assemble(text, &words)) << messages;
			return words;
		}

		[[nodiscard]] bool Validates(const std::vector<std::uint32_t>& words)
		{
			spvtools::SpirvTools tools{ SPV_ENV_UNIVERSAL_1_0 };
			tools.SetMessageConsumer([](spv_message_level_t, const char*, const spv_position_t&, const char*) {});
			return tools.Validate(words);
		}

		/// The module's OpFunctionCall instructions.
		[[nodiscard]] size_t Calls(const std::vector<std::uint32_t>& words)
		{
			size_t calls = 0;
			for (size_t at = 5; at < words.size() && (words[at] >> 16) != 0;)
			{
				calls += ((words[at] & 0xffffu) == 57u) ? 1 : 0;
				at += (words[at] >> 16);
			}
			return calls;
		}
	}

	TEST(D3D11ConstantBufferCalls, ThePackingRefusesACallGivenABufferAndTheInliningMendsIt)
	{
		const std::vector<std::uint32_t> module = Assemble(CallGivenABuffer);
		ASSERT_FALSE(module.empty());
		EXPECT_FALSE(Validates(module)) << "the validator refuses what glslang gives";
		EXPECT_TRUE(NeedsCallsInlined(module, {}));

		// In the program: refused with its reason, the module as it was; no optimiser ran on it.
		std::vector<std::uint32_t> packed = module;
		EXPECT_EQ(PackConstantBuffers(packed, {}),
			"a constant buffer is used in a way the layer cannot follow (SPIR-V operation 57); only reads of its "
			"members are");
		EXPECT_EQ(packed, module);

		// What the child does with it.
		std::vector<std::uint32_t> inlined = module;
		ASSERT_TRUE(InlineCalls(inlined));
		EXPECT_EQ(Calls(inlined), 0u);
		EXPECT_FALSE(NeedsCallsInlined(inlined, {}));
		EXPECT_EQ(PackConstantBuffers(inlined, {}), "");
	}

	TEST(D3D11ConstantBufferCalls, TheFrontEndGivesAMethodOfABuffersStructureInlined)
	{
		FrontEndRequest request;
		request.source = R"(struct Light { float3 color; float gain; float3 tinted() { return color * gain; } };
cbuffer C : register(b1) { Light light; };
float4 PS(float4 c : COLOR) : SV_Target { return float4(light.tinted() * c.rgb, 1); }
)";
		request.sourceName = "method.hlsl";
		request.entryPoint = "PS";
		request.profile = "ps_5_0";
		for (const bool optimize : { false, true })
		{
			SCOPED_TRACE(optimize ? "optimised" : "not optimised");
			request.optimize = optimize;
			const FrontEndResult front = CompileHLSLToSPIRV(request);
			ASSERT_TRUE(front.succeeded) << front.messages;
			EXPECT_EQ(Calls(front.spirv), 0u) << "inlined in the compile's child";
			std::vector<std::uint32_t> packed = front.spirv;
			EXPECT_EQ(PackConstantBuffers(packed, front.packOffsets), "");
		}
	}
}
