#pragma once
#include "engine/core/Optional.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk
{
	/// Draws with a custom pixel shader for its lifetime and restores the previous custom shader (an empty one
	/// clears it).
	class ScopedCustomShader2D
	{
	public:
		explicit ScopedCustomShader2D(const PixelShader& ps);

		ScopedCustomShader2D(const ScopedCustomShader2D&) = delete;
		ScopedCustomShader2D& operator=(const ScopedCustomShader2D&) = delete;

		~ScopedCustomShader2D();

	private:
		Optional<VertexShader> m_oldVS;

		bool m_oldVSSaved = false;

		Optional<PixelShader> m_oldPS;

		bool m_oldPSSaved = false;
	};
}
