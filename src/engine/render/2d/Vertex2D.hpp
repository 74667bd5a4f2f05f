#pragma once
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	/// One vertex of the 2D batch: the layout of the 2D vertex buffer (position, texture coordinate, colour).
	struct Vertex2D
	{
		using IndexType = uint16;

		Float2 pos;

		/// Texture coordinate, or the pattern coordinate of the dotted-line shaders.
		Float2 tex;

		/// Red, green, blue, alpha as given (not clamped).
		Float4 color;
	};

	static_assert(sizeof(Vertex2D) == 32);

	/// The room handed out by one buffer request. A null pVertex means the request failed.
	struct Vertex2DBufferPointer
	{
		Vertex2D* pVertex = nullptr;

		Vertex2D::IndexType* pIndex = nullptr;

		/// Vertices the current batch held before this request; added to every index written.
		Vertex2D::IndexType indexOffset = 0;
	};
}
