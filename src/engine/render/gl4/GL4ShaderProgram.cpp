/*
 * Compiles one shader stage into a separable program, ties its uniform blocks to binding points
 * and its samplers to texture units. The constructor either compiles at once or keeps the source,
 * and then the first call of program() compiles it. Both ways run through compile, which uses up
 * the stored source and bindings, so it works once per object. After a failure the program stays
 * 0.
 */
#include "engine/render/gl4/GL4ShaderProgram.hpp"
#include <GL/glew.h>
#include <string>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk
{
	namespace
	{
		/// Pixel-stage blocks and samplers sit above the vertex stage's in the shared numbering.
		constexpr uint32 PixelBlockOffset = 12;

		// For samplers it is the vertex stage that is shifted: its slot 2 reads unit 10, the pixel
		// stage's slot 2 reads unit 2.
		constexpr uint32 VertexSamplerOffset = 8;
	}

	GL4ShaderProgram::GL4ShaderProgram(const ShaderStage stage, const StringView source,
		const Array<ConstantBufferBinding>& bindings, const bool deferred)
		: m_source{ TextCodec::EncodeUTF8(source) },
		  m_bindings{ bindings },
		  m_pending{ true },
		  m_initialized{ true },
		  m_stage{ stage }
	{
		// A deferred program counts as initialized before it has compiled, and stays so if the
		// compile fails later; program() then gives 0.
		if (!deferred)
		{
			compile(false);
			m_initialized = (m_program != 0);
		}
	}

	void GL4ShaderProgram::compile(const bool restoreProgram) const
	{
		// Cleared before anything can fail, so a broken source is compiled and logged once and not
		// on each use.
		m_pending = false;
		const std::string text = std::move(m_source);
		const Array<ConstantBufferBinding> bindings = std::move(m_bindings);
		m_source.clear();
		m_bindings.clear();
		auto& gl = detail::GL();
		int32 previous = 0;
		if (restoreProgram)
		{
			gl.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
		}
		const bool vertex = (m_stage == ShaderStage::Vertex);
		const char* strings[] = { text.c_str() };
		// This one call compiles, links and marks the program separable, and puts the compiler's
		// messages into the program's own log, so a single log is read below.
		m_program = gl.CreateShaderProgramv((vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER), 1, strings);

		int32 linked = 0;
		int32 logLength = 0;
		if (m_program == 0)
		{
			// The driver made no program object at all: nothing to ask or to log.
			return;
		}
		gl.GetProgramiv(m_program, GL_LINK_STATUS, &linked);
		gl.GetProgramiv(m_program, GL_INFO_LOG_LENGTH, &logLength);
		if (logLength > 4)
		{
			// A program that links with warnings is logged the same way, and still used.
			std::string log(std::size_t(logLength), '\0');
			gl.GetProgramInfoLog(m_program, logLength, nullptr, log.data());
			log.resize(std::char_traits<char>::length(log.c_str()));
			while ((!log.empty()) && ((log.back() == '\n') || (log.back() == '\r')))
			{
				log.pop_back();
			}
			String message{ vertex ? U"❌ Vertex shader compilation failed: " : U"❌ Pixel shader compilation failed: " };
			message.append(TextCodec::DecodeUTF8(log));
			WriteEngineLog(LogSeverity::Fail, message);
		}

		if (linked == 0)
		{
			gl.DeleteProgram(m_program);
			m_program = 0;
		}

		if (m_program != 0)
		{
			for (uint32 i = 0; i < 8; ++i)
			{
				const std::string name = ("Texture" + std::to_string(i));
				// A location of -1 means the linked program has no such active uniform; the slot
				// is left out.
				if (const int32 location = gl.GetUniformLocation(m_program, name.c_str()); location != -1)
				{
					m_samplers.emplace_back(i, location);
				}
			}

			for (const ConstantBufferBinding& binding : bindings)
			{
				const std::string name = binding.name.toUTF8();
				const uint32 index = gl.GetUniformBlockIndex(m_program, name.c_str());
				if (index == GL_INVALID_INDEX)
				{
					WriteEngineLog(LogSeverity::Fail, U"Uniform block `{}` not found", binding.name);
					continue;
				}
				// Slot 1 becomes binding point 1 in the vertex stage and 13 in the pixel stage, so
				// the two stages' buffers do not collide.
				gl.UniformBlockBinding(m_program, index, (vertex ? binding.index : (binding.index + PixelBlockOffset)));
			}
		}

		// Uniform values are the program's own state: set once here, they hold for every later use of the stage.
		if (m_program != 0)
		{
			assignSamplers();
		}
		// assignSamplers may have left program 0 in use. Where 0 was in use before, or nothing was
		// asked to be restored, there is nothing to put back.
		if (previous != 0)
		{
			gl.UseProgram(uint32(previous));
		}
	}

	GL4ShaderProgram::~GL4ShaderProgram()
	{
		if (m_program)
		{
			detail::GL().DeleteProgram(m_program);
		}
	}

	void GL4ShaderProgram::assignSamplers() const
	{
		if (m_samplers.isEmpty())
		{
			return;
		}
		auto& gl = detail::GL();
		const int32 offset = ((m_stage == ShaderStage::Vertex) ? int32(VertexSamplerOffset) : 0);
		// Uniform1i writes to the program in use, so this one must be current; program 0 is in use
		// afterwards.
		gl.UseProgram(m_program);
		for (const auto& [slot, location] : m_samplers)
		{
			gl.Uniform1i(location, (int32(slot) + offset));
		}
		gl.UseProgram(0);
	}
}
