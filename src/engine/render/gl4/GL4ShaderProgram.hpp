// velkor: internal
#pragma once
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/render/shader/ConstantBufferBinding.hpp"
#include "engine/render/shader/ShaderStage.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// One separable OpenGL program of one stage: its sampler uniforms "Texture0" to "Texture7" with their
	/// locations, and its uniform blocks tied to binding points (slot k, or k + 12 for the pixel stage).
	class GL4ShaderProgram
	{
	public:
		/// The null shader: program 0.
		GL4ShaderProgram() = default;

		/// Compiles and links the source. A log longer than 4 characters (warnings too) is logged as
		/// "❌ Vertex shader compilation failed: " (or Pixel) with the log; a link failure leaves program 0.
		GL4ShaderProgram(ShaderStage stage, StringView source, const Array<ConstantBufferBinding>& bindings);

		GL4ShaderProgram(const GL4ShaderProgram&) = delete;
		GL4ShaderProgram& operator=(const GL4ShaderProgram&) = delete;

		~GL4ShaderProgram();

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] uint32 program() const noexcept { return m_program; }

		/// Always empty: OpenGL programs have no bytecode here.
		[[nodiscard]] const ByteBuffer& bytecode() const noexcept { return m_bytecode; }

		/// Points each sampler at its texture unit (i, or 8 + i for the vertex stage).
		void assignSamplers() const;

	private:
		ByteBuffer m_bytecode;

		uint32 m_program = 0;

		/// (sampler slot i, uniform location).
		Array<std::pair<uint32, int32>> m_samplers;

		bool m_initialized = false;

		ShaderStage m_stage = ShaderStage::Vertex;
	};
}
