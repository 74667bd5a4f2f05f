// velkor: internal
#pragma once
#include "engine/render/DepthStencilState.hpp"

namespace vlk
{
	/// Applies packed depth states to the context, calling OpenGL only for the fields that changed. Stencil testing
	/// stays off.
	class GL4DepthStencilState
	{
	public:
		/// Sets the context to no depth test, no depth writes, comparison Always.
		GL4DepthStencilState();

		void apply(const DepthStencilState& state);

		[[nodiscard]] const DepthStencilState& current() const noexcept { return m_current; }

	private:
		DepthStencilState m_current = DepthStencilState::Default2D;
	};
}
