#pragma once
#include <cstddef>
#include "engine/render/headless/ConstantBufferDetail_Null.hpp"

namespace vlk
{
	/// Placeholder OpenGL constant-buffer detail until the OpenGL back end lands: keeps the buffer size and uploads
	/// nothing.
	class ConstantBufferDetail_GL4 : public ConstantBufferDetail_Null
	{
	public:
		explicit ConstantBufferDetail_GL4(const std::size_t size) noexcept
			: m_size{ size } {}

		[[nodiscard]] std::size_t size() const noexcept { return m_size; }

	private:
		std::size_t m_size;
	};
}
