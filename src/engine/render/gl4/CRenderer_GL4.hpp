#pragma once
#include "engine/render/headless/CRenderer_Null.hpp"

namespace vlk
{
	/// Placeholder OpenGL renderer until the OpenGL back end lands: reports kind 2 and the name "OpenGL" and
	/// otherwise behaves as the headless renderer.
	class CRenderer_GL4 : public CRenderer_Null
	{
	public:
		[[nodiscard]] uint8 rendererKind() const override { return 2; }

		[[nodiscard]] StringView getName() const override { return U"OpenGL"; }
	};
}
