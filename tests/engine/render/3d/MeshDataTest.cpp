/*
 * Tests the CPU mesh code: the shape builders, the normal computation, and the bounding boxes and
 * spheres with their merges. One table of builder cases feeds two general tests, which check
 * vertex and triangle counts, index ranges and winding. Further tests then fix the vertex order,
 * texture coordinates and clamping of single builders. The normal and bounds tests mostly use a
 * few hand-placed points, for which the expected result can be worked out on paper.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include "engine/render/3d/BoundingVolumes.hpp"
#include "engine/render/3d/MeshData.hpp"

using namespace vlk;

namespace
{
	struct BuilderCase
	{
		std::string name;

		// Held as a function so that each test builds the mesh inside its own trace scope and a
		// failure names the case.
		std::function<MeshData()> build;

		std::size_t vertices;

		std::size_t triangles;
	};

	// Off the origin and different on each axis, so a dropped or swapped coordinate shows in the
	// position checks.
	const Float3 Center{ 1.0f, -2.0f, 3.0f };

	std::vector<BuilderCase> Builders()
	{
		// The counts follow from the vertex layout. Sphere20 has 40 columns: 40 vertices at each
		// pole and 19 rings of 41, whose last column repeats the seam, give 859. Its triangles are
		// 40 at each pole plus 18 bands of 80, or 1520. Disc2 is raised to three sides: a centre
		// and four rim vertices. Cylinder40 is two caps of 42 and a side of 2 x 41, or 166.
		// Hemisphere40x20 is a grid of 41 x 21.
		return {
			{ "SingleSidedPlane",
				[] {
					return MeshData::BuildSingleSidedPlane(Center, { 2.0f, 4.0f }, { 2.0f, 3.0f }, { 0.5f, 0.25f });
				},
				4, 2 },
			{ "Plane",
				[] {
					return MeshData::BuildPlane(Center, { 2.0f, 4.0f });
				},
				8, 4 },
			{ "Box",
				[] {
					return MeshData::BuildBox(Center, { 1.0f, 2.0f, 3.0f });
				},
				24, 12 },
			{ "Sphere20", [] { return MeshData::BuildSphere(Center, 2.0, 20); }, 859, 1520 },
			{ "Sphere2", [] { return MeshData::BuildSphere(Center, 2.0, 2); }, 13, 8 },
			{ "Disc2", [] { return MeshData::BuildDisc(Center, 2.0, 2); }, 5, 3 },
			{ "Disc40", [] { return MeshData::BuildDisc(Center, 2.0, 40); }, 42, 40 },
			{ "Cylinder40", [] { return MeshData::BuildCylinder(Center, 2.0, 3.0, 40); }, 166, 160 },
			{ "Cone64", [] { return MeshData::BuildCone(Center, 2.0, 3.0, 64); }, 196, 128 },
			{ "Hemisphere40x20", [] { return MeshData::BuildHemisphere(Center, 2.0, 40, 20); }, 861, 1600 },
			{ "Hemisphere3x1", [] { return MeshData::BuildHemisphere(Center, 2.0, 3, 1); }, 8, 6 },
		};
	}

	Float3 Sub(const Float3& a, const Float3& b)
	{
		return { a.x - b.x, a.y - b.y, a.z - b.z };
	}

	// Operand order decides the sign that the winding tests rely on: X cross Y gives +Z.
	Float3 Cross(const Float3& a, const Float3& b)
	{
		return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
	}

	float Dot(const Float3& a, const Float3& b)
	{
		return a.x * b.x + a.y * b.y + a.z * b.z;
	}

	void ExpectNear(const Float3& actual, const Float3& expected, const float tolerance = 1e-5f)
	{
		EXPECT_NEAR(actual.x, expected.x, tolerance);
		EXPECT_NEAR(actual.y, expected.y, tolerance);
		EXPECT_NEAR(actual.z, expected.z, tolerance);
	}

	// The double-precision overload, used for sphere centres; the argument types choose between
	// the two.
	void ExpectNear(const Vec3& actual, const Vec3& expected, const double tolerance = 1e-5)
	{
		EXPECT_NEAR(actual.x, expected.x, tolerance);
		EXPECT_NEAR(actual.y, expected.y, tolerance);
		EXPECT_NEAR(actual.z, expected.z, tolerance);
	}

	// Normal and texture coordinate start at zero; callers that need a marker value set it
	// afterwards.
	Vertex3D At(const float x, const float y, const float z)
	{
		return Vertex3D{ { x, y, z }, {}, {} };
	}
}

TEST(MeshBuilders, CountsOfEveryBuilder)
{
	for (const BuilderCase& c : Builders())
	{
		SCOPED_TRACE(c.name);
		const MeshData mesh = c.build();
		EXPECT_EQ(mesh.vertices.size(), c.vertices);
		EXPECT_EQ(mesh.indices.size(), c.triangles);
		for (const MeshTriangle& t : mesh.indices)
		{
			// ASSERT rather than EXPECT: the first index out of range ends the whole test, so the
			// remaining builders are not tried.
			ASSERT_LT(t.i0, mesh.vertices.size());
			ASSERT_LT(t.i1, mesh.vertices.size());
			ASSERT_LT(t.i2, mesh.vertices.size());
		}
	}
}

// (p1 - p0) x (p2 - p0) lies along the outward normal of every front face, whatever the builder.
TEST(MeshBuilders, EveryFaceWindsTowardsItsNormals)
{
	for (const BuilderCase& c : Builders())
	{
		SCOPED_TRACE(c.name);
		const MeshData mesh = c.build();
		std::size_t checked = 0;
		for (const MeshTriangle& t : mesh.indices)
		{
			const Vertex3D& v0 = mesh.vertices[t.i0];
			const Vertex3D& v1 = mesh.vertices[t.i1];
			const Vertex3D& v2 = mesh.vertices[t.i2];
			const Float3 face = Cross(Sub(v1.pos, v0.pos), Sub(v2.pos, v0.pos));
			// The length of the cross product is twice the triangle's area. A collapsed triangle,
			// such as one with two corners on a pole, has no direction to compare.
			if (std::sqrt(Dot(face, face)) < 1e-6f)
			{
				continue;
			}
			++checked;
			for (const Vertex3D* v : { &v0, &v1, &v2 })
			{
				// A positive dot product means less than 90 degrees between face and vertex
				// normal, which leaves room for smooth shading.
				EXPECT_GT(Dot(face, v->normal), 0.0f) << "triangle " << t.i0 << ' ' << t.i1 << ' ' << t.i2;
			}
		}
		// Without this a builder that returned only collapsed triangles would pass. The bound is
		// half because a coarse dome loses many faces at its pole: Hemisphere3x1 has two rows of
		// four vertices, and a row that meets in one point collapses 3 of its 6 triangles.
		EXPECT_GE(checked, mesh.indices.size() / 2);
	}
}

TEST(MeshBuilders, SphereStartsAtTheTopWithItsSeamOnPlusZ)
{
	const MeshData sphere = MeshData::BuildSphere({ 0, 0, 0 }, 2.0, 20);
	EXPECT_EQ(sphere.vertices[0].pos.x, 0.0f);
	EXPECT_EQ(sphere.vertices[0].pos.y, 2.0f);
	EXPECT_EQ(sphere.vertices[0].pos.z, 0.0f);
	// The pole is stored once per column, 40 copies in front of ring 1, so that each copy can
	// carry its own u.
	EXPECT_EQ(sphere.vertices[0].tex, (Float2{ 1.0f / 40.0f, 0.0f }));
	// Ring 1, column 0 is the seam, on +Z; u grows towards -X.
	const Vertex3D& seam = sphere.vertices[40];
	EXPECT_NEAR(seam.pos.x, 0.0f, 1e-6f);
	EXPECT_GT(seam.pos.z, 0.0f);
	EXPECT_EQ(seam.tex, (Float2{ 0.0f, 1.0f / 20.0f }));
	EXPECT_LT(sphere.vertices[41].pos.x, 0.0f);
	// The last vertex is the bottom pole of column n - 1.
	ExpectNear(sphere.vertices.back().pos, { 0.0f, -2.0f, 0.0f });
	EXPECT_EQ(sphere.vertices.back().tex, (Float2{ 39.0f / 40.0f, 1.0f }));
}

// Clamping is shown by comparing with a mesh built at the lowest working quality: 2 for spheres, 3
// and 1 for hemispheres, 3 for discs, cylinders and cones.
TEST(MeshBuilders, QualitiesBelowTheWorkingRangeAreRaised)
{
	const MeshData sphere1 = MeshData::BuildSphere(Center, 1.0, 1);
	const MeshData sphere0 = MeshData::BuildSphere(Center, 1.0, 0);
	const MeshData sphere2 = MeshData::BuildSphere(Center, 1.0, 2);
	EXPECT_EQ(sphere1.vertices, sphere2.vertices);
	EXPECT_EQ(sphere1.indices, sphere2.indices);
	EXPECT_EQ(sphere0.indices, sphere2.indices);

	const MeshData hemi = MeshData::BuildHemisphere(Center, 1.0, 0, 0);
	const MeshData hemi31 = MeshData::BuildHemisphere(Center, 1.0, 3, 1);
	EXPECT_EQ(hemi.vertices, hemi31.vertices);
	EXPECT_EQ(hemi.indices, hemi31.indices);
	for (const Vertex3D& v : hemi.vertices)
	{
		// Texture coordinates divide by the side and ring counts, so a zero that slipped through
		// would show up as a NaN or an infinity.
		EXPECT_TRUE(std::isfinite(v.tex.x) && std::isfinite(v.tex.y));
	}

	EXPECT_EQ(MeshData::BuildDisc(Center, 1.0, 0).vertices, MeshData::BuildDisc(Center, 1.0, 3).vertices);
	// 12 triangles mean three sides: 3 for each cap and 6 around.
	EXPECT_EQ(MeshData::BuildCylinder(Center, 1.0, 1.0, 1).indices.size(), 12u);
	// 13 vertices mean three sides: a base of 5 and four pairs of apex and rim.
	EXPECT_EQ(MeshData::BuildCone(Center, 1.0, 1.0, 2).vertices.size(), 13u);
}

// With 40 sides the top cap is vertices 0 to 41, the side is 42 to 123 in pairs of top and bottom,
// and the bottom cap starts at 124. The height is centred, so 3.0 spans -1.5 to 1.5. The bottom
// cap lists its rim backwards, as in (124, 165, 164), to face down.
TEST(MeshBuilders, CylinderCapsAndSide)
{
	const MeshData cylinder = MeshData::BuildCylinder({ 0, 0, 0 }, 2.0, 3.0, 40);
	EXPECT_EQ(cylinder.indices[0], (MeshTriangle{ 0, 1, 2 }));
	ExpectNear(cylinder.vertices[0].pos, { 0.0f, 1.5f, 0.0f });
	ExpectNear(cylinder.vertices[1].pos, { 0.0f, 1.5f, 2.0f });
	EXPECT_EQ(cylinder.vertices[1].tex, (Float2{ 0.5f, 0.0f }));
	// The side starts at angle index q (the seam on +Z) with u = 0, the bottom row at v = 1.
	ExpectNear(cylinder.vertices[42].normal, { 0.0f, 0.0f, 1.0f });
	EXPECT_EQ(cylinder.vertices[43].tex, (Float2{ 0.0f, 1.0f }));
	ExpectNear(cylinder.vertices[43].pos, { 0.0f, -1.5f, 2.0f });
	EXPECT_EQ(cylinder.vertices[3 * 40 + 4].normal, (Float3{ 0.0f, -1.0f, 0.0f }));
	EXPECT_EQ(cylinder.indices.back(), (MeshTriangle{ 124, 165, 164 }));
}

// The base takes q + 2 = 66 vertices, then come pairs of apex and rim, so the apex copies are at
// 66, 68, 70 and so on. Unlike the cylinder, the given centre is that of the base, and the apex
// stands the full height above it.
TEST(MeshBuilders, ConeApexAndNormals)
{
	const MeshData cone = MeshData::BuildCone(Center, 2.0, 3.0, 64);
	constexpr uint32 q = 64;
	for (uint32 j = 0; j <= q; ++j)
	{
		const Vertex3D& apex = cone.vertices[q + 2 + 2 * j];
		EXPECT_EQ(apex.pos, (Float3{ Center.x, Center.y + 3.0f, Center.z }));
	}
	// The base keeps its downward normal; the last apex copy belongs to no face.
	for (uint32 i = 0; i <= q + 1; ++i)
	{
		ExpectNear(cone.vertices[i].normal, { 0.0f, -1.0f, 0.0f });
	}
	EXPECT_EQ(cone.vertices[q + 2 + 2 * q].normal, (Float3{ 0.0f, 0.0f, 0.0f }));
	// A side normal leans up by the slope: atan(r / h) from the horizontal.
	const Float3& sideNormal = cone.vertices[q + 2 + 2 * 10].normal;
	// The loose tolerance allows for flat facets, which lie slightly inside the true cone: at 64
	// sides a facet normal has y = 0.5542, the cone itself 0.5547.
	EXPECT_NEAR(sideNormal.y, 2.0f / std::sqrt(13.0f), 1e-3f);
	EXPECT_NEAR(Dot(sideNormal, sideNormal), 1.0f, 1e-5f);
}

TEST(MeshBuilders, PlanesAndBox)
{
	// The last two arguments scale and then shift the texture coordinates: the far corner gets 1 x
	// 2 + 0.5 = 2.5 and 1 x 3 + 0.25 = 3.25.
	const MeshData single =
		MeshData::BuildSingleSidedPlane({ 0, 0, 0 }, { 2.0f, 4.0f }, { 2.0f, 3.0f }, { 0.5f, 0.25f });
	EXPECT_EQ(single.vertices[0].pos, (Float3{ -1.0f, 0.0f, 2.0f }));
	EXPECT_EQ(single.vertices[0].tex, (Float2{ 0.5f, 0.25f }));
	EXPECT_EQ(single.vertices[1].tex, (Float2{ 2.5f, 0.25f }));
	EXPECT_EQ(single.vertices[2].tex, (Float2{ 0.5f, 3.25f }));
	EXPECT_EQ(single.vertices[3].tex, (Float2{ 2.5f, 3.25f }));
	EXPECT_EQ(single.indices[1], (MeshTriangle{ 2, 1, 3 }));

	const MeshData plane = MeshData::BuildPlane({ 0, 0, 0 }, { 16.0f, 16.0f });
	// The underside is vertices 4 to 7 with the same index pattern plus 4. It starts at +x instead
	// of -x, and that mirroring turns its winding downwards.
	EXPECT_EQ(plane.vertices[4].pos, (Float3{ 8.0f, 0.0f, 8.0f }));
	EXPECT_EQ(plane.vertices[4].normal, (Float3{ 0.0f, -1.0f, 0.0f }));
	EXPECT_EQ(plane.indices[3], (MeshTriangle{ 6, 5, 7 }));

	// Centre (1, -2, 3) and size (2, 4, 6) span x 0 to 2, y -4 to 0 and z 0 to 6. Each face owns
	// four vertices, so vertex 12 opens the fourth face and the last triangle is (2, 1, 3) plus
	// 20.
	const MeshData box = MeshData::BuildBox(Center, { 2.0f, 4.0f, 6.0f });
	// The -Z face first: top-left, top-right, bottom-left, bottom-right seen from -Z.
	EXPECT_EQ(box.vertices[0].pos, (Float3{ 0.0f, 0.0f, 0.0f }));
	EXPECT_EQ(box.vertices[3].pos, (Float3{ 2.0f, -4.0f, 0.0f }));
	EXPECT_EQ(box.vertices[3].tex, (Float2{ 1.0f, 1.0f }));
	EXPECT_EQ(box.vertices[12].normal, (Float3{ 0.0f, 1.0f, 0.0f }));
	EXPECT_EQ(box.indices[11], (MeshTriangle{ 22, 21, 23 }));
}

namespace
{
	/// Two faces meeting at vertex 0: one in XY with a right angle there (twice its area 1), one in YZ with 45° and
	/// twice its area 9.
	MeshData UnequalFaces()
	{
		Array<Vertex3D> vertices{ At(0, 0, 0), At(1, 0, 0), At(0, 1, 0), At(0, 3, 0), At(0, 3, 3) };
		for (Vertex3D& v : vertices)
		{
			// A value no computation here produces, so normals that were left alone can be told
			// from rewritten ones.
			v.normal = Float3{ 7.0f, 7.0f, 7.0f };
		}
		return MeshData{ std::move(vertices), Array<MeshTriangle>{ { 0, 1, 2 }, { 0, 3, 4 } } };
	}
}

TEST(MeshNormals, WeightingFlags)
{
	struct Case
	{
		uint32 flags;

		// The expected normal of vertex 0, the only vertex both faces use.
		Float3 shared;
	};

	const float r5 = std::sqrt(5.0f);
	const float r82 = std::sqrt(82.0f);
	const float r2 = std::sqrt(2.0f);
	// The XY face pulls vertex 0 towards +z, the YZ face towards +x. By angle the weights are 90
	// to 45 degrees, so (1, 0, 2) before normalising; by area they are 1 to 9, so (9, 0, 1).
	// Negation alone keeps the angle weighting, which is therefore the default.
	const Case cases[]{
		{ MeshData::NormalsAngleWeighted, { 1.0f / r5, 0.0f, 2.0f / r5 } },
		{ MeshData::NormalsAreaWeighted, { 9.0f / r82, 0.0f, 1.0f / r82 } },
		{ MeshData::NormalsUniformWeighted, { 1.0f / r2, 0.0f, 1.0f / r2 } },
		{ MeshData::NormalsNegated, { -1.0f / r5, 0.0f, -2.0f / r5 } },
		{ MeshData::NormalsAreaWeighted | MeshData::NormalsNegated, { -9.0f / r82, 0.0f, -1.0f / r82 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.flags);
		MeshData mesh = UnequalFaces();
		mesh.computeNormals(c.flags);
		ExpectNear(mesh.vertices[0].normal, c.shared);
		const float sign = ((c.flags & MeshData::NormalsNegated) ? -1.0f : 1.0f);
		// Vertices 1 and 4 belong to one face each, so weighting cannot change their normals, only
		// negation can.
		ExpectNear(mesh.vertices[1].normal, { 0.0f, 0.0f, sign });
		ExpectNear(mesh.vertices[4].normal, { sign, 0.0f, 0.0f });
	}
}

TEST(MeshNormals, BadTrianglesKeepOrSkip)
{
	// An index past the vertices: nothing changes.
	MeshData bad = UnequalFaces();
	// There are five vertices, so 5 is the first invalid index. The two good triangles must not be
	// applied either.
	bad.indices.push_back({ 0, 1, 5 });
	bad.computeNormals();
	for (const Vertex3D& v : bad.vertices)
	{
		EXPECT_EQ(v.normal, (Float3{ 7.0f, 7.0f, 7.0f }));
	}

	// 0xFFFFFFFF marks a triangle to skip, even past a bad index's position in the list.
	MeshData skipped = UnequalFaces();
	// 99 is out of range as well, but the marker makes the triangle be passed over before that can
	// reject the mesh.
	skipped.indices.insert(skipped.indices.begin(), MeshTriangle{ 0, 0xFFFFFFFFu, 99 });
	skipped.computeNormals();
	MeshData plain = UnequalFaces();
	plain.computeNormals();
	EXPECT_EQ(skipped.vertices, plain.vertices);

	// A degenerate face adds nothing; a vertex of no face gets zero.
	MeshData degenerate{ Array<Vertex3D>{ At(0, 0, 0), At(1, 0, 0), At(2, 0, 0), At(5, 5, 5) },
		Array<MeshTriangle>{ { 0, 1, 2 } } };
	// The three corners lie on one line, so the face has no area; dividing by its zero length
	// would give NaN instead of zero.
	degenerate.computeNormals();
	for (const Vertex3D& v : degenerate.vertices)
	{
		EXPECT_EQ(v.normal, (Float3{ 0.0f, 0.0f, 0.0f }));
	}

	MeshData empty;
	// The call returns the mesh itself, so it can be chained even when there is nothing to do.
	EXPECT_EQ(&empty.computeNormals(), &empty);
}

TEST(MeshBounds, BoxesAndSpheresOfPoints)
{
	const MeshData unitBox = MeshData::BuildBox({ 0, 0, 0 }, { 1.0f, 1.0f, 1.0f });
	EXPECT_EQ(unitBox.computeBoundingBox(), (BoundingBox{ { 0, 0, 0 }, { 1, 1, 1 } }));
	EXPECT_EQ(MeshData{}.computeBoundingBox(), BoundingBox{});
	EXPECT_EQ(MeshData{}.computeBoundingSphere(), BoundingSphere{});

	const MeshData one{ Array<Vertex3D>{ At(1, 2, 3) }, {} };
	EXPECT_EQ(one.computeBoundingSphere(), (BoundingSphere{ { 1, 2, 3 }, 0.0 }));
	EXPECT_EQ(one.computeBoundingBox(), (BoundingBox{ { 1, 2, 3 }, { 0, 0, 0 } }));

	const MeshData two{ Array<Vertex3D>{ At(0, 0, 0), At(2, 0, 0) }, {} };
	EXPECT_EQ(two.computeBoundingSphere(), (BoundingSphere{ { 1, 0, 0 }, 1.0 }));

	// The y pair is the farthest apart; the sphere then grows to take in (2, 0, 0).
	const Array<Vertex3D> three{ At(0, 0, 0), At(2, 0, 0), At(1, 3, 0) };
	// The first sphere spans (0, 0, 0) and (1, 3, 0): centre (0.5, 1.5, 0), radius 1.5811. (2, 0,
	// 0) is 2.1213 away, so the radius becomes the mean, 1.8512, and the centre moves 0.2701
	// towards that point.
	const BoundingSphere grown = BoundingSphereOfVertices(three);
	ExpectNear(grown.center, { 0.690983, 1.309017, 0.0 });
	EXPECT_NEAR(grown.r, 1.8512296, 1e-5);
	EXPECT_EQ(BoundingBoxOfVertices(three.data(), 3), (BoundingBox{ { 1.0, 1.5, 0.0 }, { 2.0, 3.0, 0.0 } }));

	// Every vertex of a real mesh lies inside its sphere.
	const MeshData cone = MeshData::BuildCone(Center, 2.0, 3.0, 64);
	const BoundingSphere sphere = cone.computeBoundingSphere();
	for (const Vertex3D& v : cone.vertices)
	{
		// The small allowance absorbs rounding for vertices that lie on the surface.
		EXPECT_LE((Vec3{ v.pos } - sphere.center).length(), sphere.r + 1e-5);
	}
}

TEST(MeshBounds, Merges)
{
	const BoundingSphere outer{ { 0, 0, 0 }, 5.0 };
	const BoundingSphere inner{ { 1, 1, 0 }, 1.0 };
	EXPECT_EQ(MergeSpheres(outer, inner), outer);
	EXPECT_EQ(MergeSpheres(inner, outer), outer);

	// Equal spheres give the first: told apart here by the sign of a zero.
	const BoundingSphere a{ { 0.0, 0.0, 0.0 }, 1.0 };
	const BoundingSphere b{ { -0.0, 0.0, 0.0 }, 1.0 };
	// Comparing with == cannot separate 0.0 from -0.0, hence signbit.
	EXPECT_FALSE(std::signbit(MergeSpheres(a, b).center.x));
	EXPECT_TRUE(std::signbit(MergeSpheres(b, a).center.x));

	// Along x the spheres reach from -1 to 5, so the result has radius 3 about 2; the next pair
	// reaches from -2 to 3, giving 2.5 about 0.5.
	const BoundingSphere apart = MergeSpheres({ { 0, 0, 0 }, 1.0 }, { { 4, 0, 0 }, 1.0 });
	EXPECT_EQ(apart, (BoundingSphere{ { 2, 0, 0 }, 3.0 }));
	const BoundingSphere overlapping = MergeSpheres({ { 0, 0, 0 }, 2.0 }, { { 2, 0, 0 }, 1.0 });
	EXPECT_EQ(overlapping, (BoundingSphere{ { 0.5, 0, 0 }, 2.5 }));

	// Boxes are centre and full size: x runs from -1 to 1 and from 4 to 6, so the union is 7 wide
	// about 2.5.
	const BoundingBox disjoint = MergeBoxes({ { 0, 0, 0 }, { 2, 2, 2 } }, { { 5, 1, 0 }, { 2, 2, 2 } });
	EXPECT_EQ(disjoint, (BoundingBox{ { 2.5, 0.5, 0.0 }, { 7.0, 3.0, 2.0 } }));
	const BoundingBox inside = MergeBoxes({ { 0, 0, 0 }, { 4, 4, 4 } }, { { 1, 1, 1 }, { 1, 1, 1 } });
	EXPECT_EQ(inside, (BoundingBox{ { 0, 0, 0 }, { 4, 4, 4 } }));

	// Single precision throughout: 0.1 comes back as the nearest float.
	const BoundingBox narrowed = MergeBoxes({ { 0.1, 0, 0 }, { 0, 0, 0 } }, { { 0.1, 0, 0 }, { 0, 0, 0 } });
	EXPECT_EQ(narrowed.center.x, static_cast<double>(0.1f));
}
