// velkor: internal
#pragma once
#include "engine/render/BlendState.hpp"

namespace vlk
{
	/// Applies packed blend states to the context, calling OpenGL only for the fields that changed.
	class GL4BlendState
	{
	public:
		/// Sets the context to `BlendState::AlphaBlend`.
		GL4BlendState();

		void apply(const BlendState& state);

		[[nodiscard]] const BlendState& current() const noexcept { return m_current; }

	private:
		BlendState m_current = BlendState::AlphaBlend;
	};
}
