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

		/// Calls nothing when the context holds that state already.
		void apply(const BlendState& state)
		{
			if (state != m_current)
			{
				change(state);
			}
		}

		[[nodiscard]] const BlendState& current() const noexcept { return m_current; }

	private:
		void change(const BlendState& state);

		BlendState m_current = BlendState::AlphaBlend;
	};
}
