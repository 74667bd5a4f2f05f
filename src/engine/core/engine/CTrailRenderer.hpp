// velkor: internal
#pragma once
#include <vector>
#include "engine/core/component/IVelkorTrailRenderer.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/render/2d/Vertex2D.hpp"

namespace vlk
{
	/// Builds the ribbon of a trail in its own vertex and triangle buffers (grown, never shrunk) and hands it to the
	/// 2D renderer.
	class CTrailRenderer : public IVelkorTrailRenderer
	{
	public:
		void draw(const Trail& trail, const Optional<Texture>& texture) override;

		void draw(const Trail& trail) override;

	private:
		std::vector<Vertex2D> m_vertices;

		/// Two triangles per pair of vertices after the first: quad k is (2k, 2k + 2, 2k + 1), (2k + 1, 2k + 2, 2k + 3).
		std::vector<TriangleIndex> m_triangles;

		void reserve(std::size_t vertexCount);
	};
}
