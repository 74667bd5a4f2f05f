#pragma once
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/render/3d/Bounds3D.hpp"
#include "engine/render/3d/MeshTriangle.hpp"
#include "engine/render/3d/Vertex3D.hpp"

namespace vlk
{
	/// A triangle mesh on the CPU. Space is left-handed with +Y up, front faces wind clockwise seen from the side
	/// their normal points to, and texture v grows downwards. Valid for the GPU when both arrays are non-empty.
	struct MeshData
	{
		/// Flags of `computeNormals`. Without a weighting flag each face counts with its corner angle.
		enum NormalFlags : uint32
		{
			NormalsAngleWeighted = 0,

			/// Each face counts with twice its area.
			NormalsAreaWeighted = 1,

			/// Each face counts once.
			NormalsUniformWeighted = 2,

			/// The results are negated, for meshes whose front faces wind the other way.
			NormalsNegated = 4,
		};

		Array<Vertex3D> vertices;

		Array<MeshTriangle> indices;

		MeshData() = default;

		MeshData(Array<Vertex3D> _vertices, Array<MeshTriangle> _indices) noexcept
			: vertices{ std::move(_vertices) },
			  indices{ std::move(_indices) }
		{}

		/// Replaces every vertex normal by one computed from the triangles. A mesh that cannot be processed (an
		/// index past the vertices, counts beyond 32 bits, no memory) keeps its normals; triangles holding the
		/// index 0xFFFFFFFF are skipped. Unused vertices get (0, 0, 0).
		MeshData& computeNormals(uint32 flags = NormalsAngleWeighted);

		/// All zero for no vertices.
		[[nodiscard]] BoundingBox computeBoundingBox() const noexcept;

		/// All zero for no vertices.
		[[nodiscard]] BoundingSphere computeBoundingSphere() const noexcept;

		// Builders. Arithmetic is in float; sizes given as double are narrowed first and the centre is added last.

		/// A plane in XZ facing +Y: 4 vertices, 2 triangles.
		[[nodiscard]] static MeshData BuildSingleSidedPlane(const Float3& center, const Float2& size,
			const Float2& uvScale = Float2{ 1.0f, 1.0f }, const Float2& uvOffset = Float2{ 0.0f, 0.0f });

		/// The plane seen from both sides: 8 vertices, 4 triangles.
		[[nodiscard]] static MeshData BuildPlane(const Float3& center, const Float2& size);

		/// 24 vertices, four per face in the face order -Z, +X, +Z, +Y, -X, -Y; 12 triangles.
		[[nodiscard]] static MeshData BuildBox(const Float3& center, const Float3& size);

		/// 2q segments around and q bands; a quality below 2 builds quality 2. The seam lies on +Z.
		[[nodiscard]] static MeshData BuildSphere(const Float3& center, double r, uint32 quality);

		/// A disc in XZ facing +Y with at least 3 segments.
		[[nodiscard]] static MeshData BuildDisc(const Float3& center, double r, uint32 quality);

		/// Centred on y, with caps; at least 3 segments.
		[[nodiscard]] static MeshData BuildCylinder(const Float3& center, double r, double height, uint32 quality);

		/// Base at y = 0 (plus the centre), apex at y = height; at least 3 segments.
		[[nodiscard]] static MeshData BuildCone(const Float3& center, double r, double height, uint32 quality);

		/// The upper half of a sphere, open at the bottom; at least 3 segments around and 1 band.
		[[nodiscard]] static MeshData BuildHemisphere(
			const Float3& center, double r, uint32 qualityLongitude, uint32 qualityLatitude);
	};

	namespace detail
	{
		/// Every index of every triangle is below vertexCount. A device draw reads whatever an index names, so no
		/// mesh component stores triangles that fail this.
		[[nodiscard]] bool TrianglesInRange(
			const MeshTriangle* triangles, std::size_t count, uint64 vertexCount) noexcept;
	}
}
