#include "engine/render/d3d11compiler/HLSLFrontEnd.hpp"
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <mutex>
#include <sstream>

namespace vlk::d3d11compiler
{
	namespace
	{
		std::mutex CompileMutex;

		/// The process-wide set-up glslang needs before its first shader; never finalised, as shaders may be made
		/// until the end of the run.
		void InitializeOnce()
		{
			static const bool initialized = glslang::InitializeProcess();
			static_cast<void>(initialized);
		}

		/// "ERROR: name:12: 'x' : message" becomes "name(12): error: 'x' : message"; glslang's summary lines go.
		void AppendMessages(const char* log, const std::string& sourceName, FrontEndResult& result)
		{
			std::istringstream lines{ log ? log : "" };
			std::string line;
			while (std::getline(lines, line))
			{
				while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
				{
					line.pop_back();
				}
				if (line.empty())
				{
					continue;
				}
				std::string kind;
				std::string rest;
				if (line.rfind("ERROR: ", 0) == 0)
				{
					kind = "error";
					rest = line.substr(7);
				}
				else if (line.rfind("WARNING: ", 0) == 0)
				{
					kind = "warning";
					rest = line.substr(9);
				}
				else
				{
					// glslang's own "name(line): error at column ..." lines already read like a compiler's.
					result.messages += line + "\n";
					continue;
				}
				if (rest.find("compilation errors.") != std::string::npos
					|| rest.find("compilation warnings.") != std::string::npos)
				{
					continue;
				}
				if (kind == "warning")
				{
					result.hasWarnings = true;
				}
				// "name:line: text": the name is the one given (it may hold ':'), or one set by a #line directive.
				std::string location;
				std::string text = rest;
				const size_t colon = rest.find(": ");
				if (colon != std::string::npos)
				{
					const std::string head = rest.substr(0, colon);
					const size_t lineColon = head.rfind(':');
					if (lineColon != std::string::npos && lineColon + 1 < head.size()
						&& head.find_first_not_of("0123456789", lineColon + 1) == std::string::npos)
					{
						location = head.substr(0, lineColon) + "(" + head.substr(lineColon + 1) + ")";
						text = rest.substr(colon + 2);
					}
				}
				if (location.empty())
				{
					location = sourceName;
				}
				result.messages += location + ": " + kind + ": " + text + "\n";
			}
		}
	}

	FrontEndResult CompileHLSLToSPIRV(const FrontEndRequest& request)
	{
		const std::lock_guard lock{ CompileMutex };
		InitializeOnce();
		FrontEndResult result;
		const EShLanguage stage = (request.vertex ? EShLangVertex : EShLangFragment);
		glslang::TShader shader{ stage };
		const char* text = request.source.c_str();
		const int length = static_cast<int>(request.source.size());
		const char* name = request.sourceName.c_str();
		shader.setStringsWithLengthsAndNames(&text, &length, &name, 1);
		shader.setPreamble(request.preamble.c_str());
		shader.setEntryPoint(request.entryPoint.c_str());
		shader.setSourceEntryPoint(request.entryPoint.c_str());
		shader.setEnvInput(glslang::EShSourceHlsl, stage, glslang::EShClientOpenGL, 100);
		shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
		shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
		// Keeps each input's and output's semantic as a decoration, for the signature and its checks.
		shader.setEnvTargetHlslFunctionality1();
		shader.setHlslIoMapping(true);
		shader.setAutoMapBindings(true);
		shader.setAutoMapLocations(true);
		shader.setShiftBinding(glslang::EResSampler, SamplerBindingBase);
		shader.setShiftBinding(glslang::EResTexture, TextureBindingBase);
		shader.setShiftBinding(glslang::EResImage, 2 * BindingsPerKind);
		shader.setShiftBinding(glslang::EResUbo, ConstantBufferBindingBase);
		shader.setShiftBinding(glslang::EResSsbo, 4 * BindingsPerKind);
		shader.setShiftBinding(glslang::EResUav, 5 * BindingsPerKind);
		// Constant buffers keep Direct3D's packing (a vector may start inside a 16-byte row).
		const auto messages = static_cast<EShMessages>(EShMsgReadHlsl | EShMsgSpvRules | EShMsgHlslOffsets);
		glslang::TShader::ForbidIncluder includer;
		if (!shader.parse(GetDefaultResources(), 100, false, messages, includer))
		{
			AppendMessages(shader.getInfoLog(), request.sourceName, result);
			return result;
		}
		AppendMessages(shader.getInfoLog(), request.sourceName, result);

		glslang::TProgram program;
		program.addShader(&shader);
		if (!program.link(messages) || !program.mapIO())
		{
			const std::string log = program.getInfoLog();
			if (log.find("Entry point not found") != std::string::npos)
			{
				result.messages += request.sourceName + ": error: entry point '" + request.entryPoint + "' not found\n";
			}
			else
			{
				AppendMessages(log.c_str(), request.sourceName, result);
				result.messages += request.sourceName + ": error: the shader does not link\n";
			}
			return result;
		}
		const glslang::TIntermediate* intermediate = program.getIntermediate(stage);
		if (!intermediate)
		{
			result.messages += request.sourceName + ": error: no code was generated\n";
			return result;
		}
		glslang::SpvOptions options;
		options.disableOptimizer = !request.optimize;
		options.generateDebugInfo = request.debugInfo;
		options.validate = false;
		spv::SpvBuildLogger logger;
		glslang::GlslangToSpv(*intermediate, result.spirv, &logger, &options);
		const std::string spirvMessages = logger.getAllMessages();
		if (result.spirv.empty())
		{
			result.messages += request.sourceName + ": error: no code was generated " + spirvMessages + "\n";
			return result;
		}
		result.succeeded = true;
		return result;
	}
}
