// velkor: internal
#pragma once
#include "engine/render/RasterizerState.hpp"

namespace vlk
{
	/// Applies packed rasterizer states to the context, calling OpenGL only for the fields that changed.
	class GL4RasterizerState
	{
	public:
		/// Sets the context to `RasterizerState::SolidCullNone`.
		GL4RasterizerState();

		/// Calls nothing when the context holds that state already.
		void apply(const RasterizerState& state)
		{
			if (state != m_current)
			{
				change(state);
			}
		}

		[[nodiscard]] const RasterizerState& current() const noexcept { return m_current; }

	private:
		void change(const RasterizerState& state);

		RasterizerState m_current = RasterizerState::SolidCullNone;
	};
}
