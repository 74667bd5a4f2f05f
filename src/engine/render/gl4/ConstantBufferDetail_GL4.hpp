// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Types.hpp"
#include "engine/render/shader/IConstantBufferDetail.hpp"

namespace vlk
{
	/// One OpenGL uniform buffer of a fixed size. Nothing touches OpenGL before the first use, so constant buffers
	/// can be built before the context exists.
	class ConstantBufferDetail_GL4 : public IConstantBufferDetail
	{
	public:
		explicit ConstantBufferDetail_GL4(std::size_t size) noexcept
			: m_size{ size }
		{}

		ConstantBufferDetail_GL4(const ConstantBufferDetail_GL4&) = delete;
		ConstantBufferDetail_GL4& operator=(const ConstantBufferDetail_GL4&) = delete;

		~ConstantBufferDetail_GL4() override;

		/// Replaces the first `size` bytes (at most the buffer's size); creates the buffer first if needed.
		bool update(const void* data, std::size_t size) override;

		[[nodiscard]] std::size_t size() const noexcept { return m_size; }

		/// The uniform buffer's name, creating it first if needed.
		[[nodiscard]] uint32 getBuffer();

	private:
		std::size_t m_size;

		uint32 m_buffer = 0;
	};
}
