// velkor: internal
#pragma once
#include <string>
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

		/// Compiles and links the source, at once or, when `deferred`, on the first use of its program (the engine's
		/// own programs, of which a program uses only a few). A log longer than 4 characters (warnings too) is logged
		/// as "❌ Vertex shader compilation failed: " (or Pixel) with the log; a link failure leaves program 0.
		GL4ShaderProgram(
			ShaderStage stage, StringView source, const Array<ConstantBufferBinding>& bindings, bool deferred = false);

		GL4ShaderProgram(const GL4ShaderProgram&) = delete;
		GL4ShaderProgram& operator=(const GL4ShaderProgram&) = delete;

		~GL4ShaderProgram();

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		/// Compiles a deferred program first; on the OpenGL context's thread only, as every use of it is.
		[[nodiscard]] uint32 program() const
		{
			if (m_pending)
			{
				compile(true);
			}
			return m_program;
		}

		/// Always empty: OpenGL programs have no bytecode here.
		[[nodiscard]] const ByteBuffer& bytecode() const noexcept { return m_bytecode; }

		/// Points each sampler at its texture unit (i, or 8 + i for the vertex stage).
		void assignSamplers() const;

	private:
		ByteBuffer m_bytecode;

		// Set by the compile, which a deferred program runs on its first use.
		mutable uint32 m_program = 0;

		/// (sampler slot i, uniform location).
		mutable Array<std::pair<uint32, int32>> m_samplers;

		/// A deferred program's source and blocks until it compiles.
		mutable std::string m_source;

		mutable Array<ConstantBufferBinding> m_bindings;

		mutable bool m_pending = false;

		bool m_initialized = false;

		ShaderStage m_stage = ShaderStage::Vertex;

		/// `restoreProgram`: puts back the program in use before (a use can come in the middle of drawing).
		void compile(bool restoreProgram) const;
	};
}
