#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/render/3d/Bounds3D.hpp"
#include "engine/render/3d/Vertex3D.hpp"

namespace vlk
{
	// Bounds of vertex positions and their merges. All of them compute in single precision, so that meshes and
	// models agree on the same values whichever way the bounds were reached.

	/// All zero for no vertices.
	[[nodiscard]] BoundingBox BoundingBoxOfVertices(const Vertex3D* vertices, std::size_t count) noexcept;

	[[nodiscard]] BoundingBox BoundingBoxOfVertices(const Array<Vertex3D>& vertices) noexcept;

	/// All zero for no vertices; else the sphere through the farthest-apart pair of axis-extreme points, grown
	/// to take in every other position in order.
	[[nodiscard]] BoundingSphere BoundingSphereOfVertices(const Vertex3D* vertices, std::size_t count) noexcept;

	[[nodiscard]] BoundingSphere BoundingSphereOfVertices(const Array<Vertex3D>& vertices) noexcept;

	/// The smallest box that encloses both.
	[[nodiscard]] BoundingBox MergeBoxes(const BoundingBox& a, const BoundingBox& b) noexcept;

	/// A when it contains B (also when both are equal), B when it contains A, else the sphere that touches
	/// both from outside.
	[[nodiscard]] BoundingSphere MergeSpheres(const BoundingSphere& a, const BoundingSphere& b) noexcept;
}
