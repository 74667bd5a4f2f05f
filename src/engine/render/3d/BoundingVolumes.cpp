/*
 * Computes boxes and spheres around vertex positions and merges them in pairs. The public types
 * hold doubles, so the merges narrow their input to float forms, calculate there and widen the
 * result, while the vertex functions start from float positions and only widen at the end.
 */
#include "engine/render/3d/BoundingVolumes.hpp"
#include <algorithm>
#include "engine/render/3d/Float3Math.hpp"

namespace vlk
{
	namespace
	{
		using detail::Add;
		using detail::Length;
		using detail::Scale;
		using detail::Sub;

		struct FloatBox
		{
			Float3 center;

			Float3 extents;
		};

		struct FloatSphere
		{
			Float3 center;

			float r = 0.0f;
		};

		[[nodiscard]] FloatBox ToFloat(const BoundingBox& box) noexcept
		{
			return { Float3{ box.center }, Scale(Float3{ box.size }, 0.5f) };
		}

		[[nodiscard]] BoundingBox ToDouble(const FloatBox& box) noexcept
		{
			return { Vec3{ box.center }, (Vec3{ box.extents } * 2.0) };
		}

		[[nodiscard]] FloatSphere ToFloat(const BoundingSphere& sphere) noexcept
		{
			return { Float3{ sphere.center }, static_cast<float>(sphere.r) };
		}

		[[nodiscard]] BoundingSphere ToDouble(const FloatSphere& sphere) noexcept
		{
			return { Vec3{ sphere.center }, static_cast<double>(sphere.r) };
		}

		[[nodiscard]] FloatBox BoxFromCorners(const Float3& min, const Float3& max) noexcept
		{
			return { Scale(Add(min, max), 0.5f), Scale(Sub(max, min), 0.5f) };
		}
	}

	BoundingBox BoundingBoxOfVertices(const Vertex3D* const vertices, const std::size_t count) noexcept
	{
		if (count == 0)
		{
			return {};
		}

		// Starting from the first vertex and not from zero keeps the origin out of the box when
		// the mesh lies away from it.
		Float3 min = vertices[0].pos;
		Float3 max = vertices[0].pos;
		for (std::size_t i = 1; i < count; ++i)
		{
			min = detail::Min(min, vertices[i].pos);
			max = detail::Max(max, vertices[i].pos);
		}
		return ToDouble(BoxFromCorners(min, max));
	}

	BoundingBox BoundingBoxOfVertices(const Array<Vertex3D>& vertices) noexcept
	{
		return BoundingBoxOfVertices(vertices.data(), vertices.size());
	}

	BoundingSphere BoundingSphereOfVertices(const Vertex3D* const vertices, const std::size_t count) noexcept
	{
		if (count == 0)
		{
			return {};
		}

		// The extreme point of each axis; the first occurrence wins a tie.
		Float3 minX = vertices[0].pos, maxX = minX, minY = minX, maxY = minX, minZ = minX, maxZ = minX;
		for (std::size_t i = 1; i < count; ++i)
		{
			const Float3& p = vertices[i].pos;
			if (p.x < minX.x)
			{
				minX = p;
			}
			if (p.x > maxX.x)
			{
				maxX = p;
			}
			if (p.y < minY.y)
			{
				minY = p;
			}
			if (p.y > maxY.y)
			{
				maxY = p;
			}
			if (p.z < minZ.z)
			{
				minZ = p;
			}
			if (p.z > maxZ.z)
			{
				maxZ = p;
			}
		}

		const float dX = Length(Sub(maxX, minX));
		const float dY = Length(Sub(maxY, minY));
		const float dZ = Length(Sub(maxZ, minZ));

		// The farthest-apart pair; ties go to z, then y.
		const Float3* a = &minZ;
		const Float3* b = &maxZ;
		float d = dZ;
		if (dY < dX)
		{
			if (dZ < dX)
			{
				a = &minX;
				b = &maxX;
				d = dX;
			}
		}
		else if (dZ < dY)
		{
			a = &minY;
			b = &maxY;
			d = dY;
		}

		Float3 center = Scale(Add(*a, *b), 0.5f);
		float r = (d * 0.5f);

		// Grow to take in every point outside.
		for (std::size_t i = 0; i < count; ++i)
		{
			const Float3 delta = Sub(vertices[i].pos, center);
			const float dist = Length(delta);
			if (r < dist)
			{
				// The grown sphere reaches from the old far side to the new point, so it still
				// holds the points already taken in, apart from rounding, and one pass is enough.
				// With r = 2 and dist = 4, grown is 3 and the centre moves by 1 - 3/4 of delta,
				// which is 1 towards the point. The division cannot meet zero, since dist is
				// greater than r here.
				const float grown = ((r + dist) * 0.5f);
				center = Add(center, Scale(delta, (1.0f - (grown / dist))));
				r = grown;
			}
		}
		return ToDouble(FloatSphere{ center, r });
	}

	BoundingSphere BoundingSphereOfVertices(const Array<Vertex3D>& vertices) noexcept
	{
		return BoundingSphereOfVertices(vertices.data(), vertices.size());
	}

	BoundingBox MergeBoxes(const BoundingBox& a, const BoundingBox& b) noexcept
	{
		const FloatBox fa = ToFloat(a);
		const FloatBox fb = ToFloat(b);
		const Float3 min = detail::Min(Sub(fa.center, fa.extents), Sub(fb.center, fb.extents));
		const Float3 max = detail::Max(Add(fa.center, fa.extents), Add(fb.center, fb.extents));
		return ToDouble(BoxFromCorners(min, max));
	}

	BoundingSphere MergeSpheres(const BoundingSphere& a, const BoundingSphere& b) noexcept
	{
		const FloatSphere fa = ToFloat(a);
		const FloatSphere fb = ToFloat(b);
		const Float3 ab = Sub(fb.center, fa.center);
		const float d = Length(ab);

		// One inside the other; checked in this order, so two equal spheres give A.
		if ((fa.r + fb.r) >= d)
		{
			// A holds B when the distance plus B's radius does not exceed A's: radii 5 and 2 at
			// distance 3 just pass.
			if ((fa.r - fb.r) >= d)
			{
				return ToDouble(fa);
			}
			if ((fb.r - fa.r) >= d)
			{
				return ToDouble(fb);
			}
		}

		// t1 and t2 are the ends of the merged span on the line from A's centre towards B's, with
		// A's centre at 0. Radii 1 and 2 at distance 5 give t1 = -1, t2 = 7 and R = 4, so the new
		// centre lies R + t1 = 3 from A's.
		const float t1 = std::min(-fa.r, (d - fb.r));
		const float t2 = std::max(fa.r, (d + fb.r));
		const float R = ((t2 - t1) * 0.5f);
		// With radii that are not negative, d is not zero here: spheres with a common centre have
		// already returned above, as one holds the other.
		const Float3 direction{ (ab.x / d), (ab.y / d), (ab.z / d) };
		const Float3 center = Add(fa.center, Scale(direction, (R + t1)));
		return ToDouble(FloatSphere{ center, R });
	}
}
