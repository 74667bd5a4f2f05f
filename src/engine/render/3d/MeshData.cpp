/*
 * Recomputes vertex normals from the triangles, checks index ranges and takes bounds from the
 * vertices. For normals, a first pass validates the counts and indices, a second adds each face's
 * weighted unit normal to its three corners, and computeNormals then normalises the sums into the
 * mesh. The mesh is written only after both passes succeed, so a failure leaves the old normals
 * whole.
 */
#include "engine/render/3d/MeshData.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>
#include "engine/render/3d/BoundingVolumes.hpp"
#include "engine/render/3d/Float3Math.hpp"

namespace vlk
{
	namespace
	{
		using detail::Cross;
		using detail::Dot;
		using detail::Length;
		using detail::Normalize;
		using detail::Sub;

		constexpr uint32 SkippedIndex = std::numeric_limits<uint32>::max();

		/// The angle between two edges leaving a corner.
		[[nodiscard]] float CornerAngle(const Float3& e0, const Float3& e1) noexcept
		{
			// Rounding can push the dot product of two unit vectors just past 1, where acos gives
			// NaN.
			const float cosine = std::clamp(Dot(Normalize(e0), Normalize(e1)), -1.0f, 1.0f);
			return std::acos(cosine);
		}

		[[nodiscard]] bool Accumulate(const Array<Vertex3D>& vertices, const Array<MeshTriangle>& triangles,
			const uint32 flags, std::vector<Float3>& sums)
		{
			const std::size_t vertexCount = vertices.size();
			constexpr std::size_t Limit = std::numeric_limits<uint32>::max();
			if ((vertexCount >= Limit) || (triangles.size() >= (Limit / 3)) || (vertexCount > (Limit / 16)))
			{
				return false;
			}

			// All indices are checked before anything is summed, so the second loop can index
			// freely. The skip test comes first because the skip value would also fail the range
			// test.
			for (const MeshTriangle& t : triangles)
			{
				if ((t.i0 == SkippedIndex) || (t.i1 == SkippedIndex) || (t.i2 == SkippedIndex))
				{
					continue;
				}
				if ((t.i0 >= vertexCount) || (t.i1 >= vertexCount) || (t.i2 >= vertexCount))
				{
					return false;
				}
			}

			sums.assign(vertexCount, Float3{});
			for (const MeshTriangle& t : triangles)
			{
				if ((t.i0 == SkippedIndex) || (t.i1 == SkippedIndex) || (t.i2 == SkippedIndex))
				{
					continue;
				}

				const Float3& p0 = vertices[t.i0].pos;
				const Float3& p1 = vertices[t.i1].pos;
				const Float3& p2 = vertices[t.i2].pos;
				const Float3 edgeCross = Cross(Sub(p1, p0), Sub(p2, p0));
				const Float3 face = Normalize(edgeCross);

				float w0 = 1.0f, w1 = 1.0f, w2 = 1.0f;
				// The area flag wins when both weighting flags are set.
				if (flags & MeshData::NormalsAreaWeighted)
				{
					// The cross product's length is twice the area: legs of 3 and 4 at a right
					// angle give 12.
					w0 = w1 = w2 = Length(edgeCross);
				}
				else if (!(flags & MeshData::NormalsUniformWeighted))
				{
					// Angle weights keep a flat side's share the same however it is split: a
					// square's corner counts as 90 degrees, whole or as 45 + 45.
					w0 = CornerAngle(Sub(p1, p0), Sub(p2, p0));
					w1 = CornerAngle(Sub(p2, p1), Sub(p0, p1));
					w2 = CornerAngle(Sub(p0, p2), Sub(p1, p2));
				}

				sums[t.i0] = detail::Add(sums[t.i0], detail::Scale(face, w0));
				sums[t.i1] = detail::Add(sums[t.i1], detail::Scale(face, w1));
				sums[t.i2] = detail::Add(sums[t.i2], detail::Scale(face, w2));
			}
			return true;
		}
	}

	MeshData& MeshData::computeNormals(const uint32 flags)
	{
		if (vertices.empty() || indices.empty())
		{
			return *this;
		}

		std::vector<Float3> sums;
		try
		{
			if (!Accumulate(vertices, indices, flags, sums))
			{
				return *this;
			}
		}
		catch (const std::bad_alloc&)
		{
			return *this;
		}

		const float sign = ((flags & NormalsNegated) ? -1.0f : 1.0f);
		for (std::size_t i = 0; i < vertices.size(); ++i)
		{
			vertices[i].normal = detail::Scale(Normalize(sums[i]), sign);
		}
		return *this;
	}

	// The skip index gets no exemption here, and a count of zero passes.
	bool detail::TrianglesInRange(
		const MeshTriangle* const triangles, const std::size_t count, const uint64 vertexCount) noexcept
	{
		for (std::size_t i = 0; i < count; ++i)
		{
			const MeshTriangle& t = triangles[i];
			if ((t.i0 >= vertexCount) || (t.i1 >= vertexCount) || (t.i2 >= vertexCount))
			{
				return false;
			}
		}
		return true;
	}

	BoundingBox MeshData::computeBoundingBox() const noexcept
	{
		return BoundingBoxOfVertices(vertices);
	}

	BoundingSphere MeshData::computeBoundingSphere() const noexcept
	{
		return BoundingSphereOfVertices(vertices);
	}
}
