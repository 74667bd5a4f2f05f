// velkor: internal
#pragma once
// The wrappers of the texture method set for a class with Texture's member functions: Texture itself (and
// DynamicTexture, derived from it) or VideoTexture. Included by binding files only.
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace vlk::detail
{
	/// The script passes these Vec2 by reference; the engine takes them by value.
	template <class T>
	struct TextureCallWrappers
	{
		static TextureRegion PosSize(const Vec2& pos, const double w, const double h, const T* self)
		{
			return (*self)(pos, w, h);
		}

		static TextureRegion XYSize(const double x, const double y, const Vec2& size, const T* self)
		{
			return (*self)(x, y, size);
		}

		static TextureRegion PosVec(const Vec2& pos, const Vec2& size, const T* self) { return (*self)(pos, size); }
	};
}
