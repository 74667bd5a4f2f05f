// MeshData's primitive builders (plane, box, sphere, disc, cylinder, cone, hemisphere), on the CPU; the primitive
// mesh component builds its unit shapes from them and the mesh components their default plane. Each builds around
// the origin in float and adds the centre last, and keeps the engine's mesh conventions: left-handed with +Y up,
// front faces clockwise, texture v growing downwards.
#include <algorithm>
#include <array>
#include <cmath>
#include "engine/render/3d/MeshData.hpp"

namespace vlk
{
	namespace
	{
		constexpr float HalfPi = 1.5707964f;
		constexpr float Pi = 3.1415927f;
		// The two periods fix how far each builder's angles run: rings of the sphere span Pi,
		// those of the hemisphere HalfPi, and columns and rims TwoPi.
		constexpr float TwoPi = 6.2831855f;

		/// Four corners per face, faces -Z, +X, +Z, +Y, -X, -Y; each face as (4k, 4k+1, 4k+2), (4k+2, 4k+1, 4k+3).
		constexpr std::array<MeshTriangle, 12> BoxTriangles = []() {
			// The lambda is called on the spot, so the table is a compile-time constant. For k = 1
			// it gives (4, 5, 6) and (6, 5, 7), which BuildBox relies on when it appends its
			// corners face by face.
			std::array<MeshTriangle, 12> triangles{};
			for (uint32 k = 0; k < 6; ++k)
			{
				triangles[2 * k] = MeshTriangle{ (4 * k), (4 * k + 1), (4 * k + 2) };
				triangles[2 * k + 1] = MeshTriangle{ (4 * k + 2), (4 * k + 1), (4 * k + 3) };
			}
			return triangles;
		}();

		// Moves positions only; normals and texture coordinates do not change under a translation.
		void Offset(Array<Vertex3D>& vertices, const Float3& center) noexcept
		{
			for (Vertex3D& v : vertices)
			{
				v.pos = Float3{ (v.pos.x + center.x), (v.pos.y + center.y), (v.pos.z + center.z) };
			}
		}

		// The last step of the builders whose normals are already known. It takes over both
		// arrays, so the callers must not use them afterwards.
		[[nodiscard]] MeshData Finish(Array<Vertex3D>&& vertices, Array<MeshTriangle>&& triangles, const Float3& center)
		{
			Offset(vertices, center);
			return MeshData{ std::move(vertices), std::move(triangles) };
		}

		/// The rim texture coordinate of a cap at angle (s, c) = (sin, cos).
		[[nodiscard]] Float2 CapUV(const float s, const float c) noexcept
		{
			// The +Z rim point, (s, c) = (0, 1), gets (0.5, 0), the middle of the texture's top
			// edge, and the +X point, (1, 0), gets (1, 0.5).
			return { (0.5f + 0.5f * s), (0.5f - 0.5f * c) };
		}

		struct SinCos
		{
			float s;

			float c;
		};

		/// k · (2π / q) for k = 0 … q.
		[[nodiscard]] Array<SinCos> RimAngles(const uint32 q)
		{
			Array<SinCos> angles(q + 1);
			const float step = (TwoPi / static_cast<float>(q));
			for (uint32 k = 0; k <= q; ++k)
			{
				const float a = (static_cast<float>(k) * step);
				angles[k] = SinCos{ std::sin(a), std::cos(a) };
			}
			return angles;
		}
	}

	MeshData MeshData::BuildSingleSidedPlane(
		const Float3& center, const Float2& size, const Float2& uvScale, const Float2& uvOffset)
	{
		const float hx = (size.x / 2.0f);
		const float hz = (size.y / 2.0f);
		constexpr Float3 Up{ 0.0f, 1.0f, 0.0f };
		// The corner at (-x, +z) gets uvOffset and the opposite one uvOffset + uvScale. With scale
		// (2, 3) and offset (0.5, 0), u runs from 0.5 to 2.5 and v from 0 to 3.
		Array<Vertex3D> vertices{
			Vertex3D{ { -hx, 0.0f, hz }, Up, uvOffset },
			Vertex3D{ { hx, 0.0f, hz }, Up, { (uvScale.x + uvOffset.x), uvOffset.y } },
			Vertex3D{ { -hx, 0.0f, -hz }, Up, { uvOffset.x, (uvScale.y + uvOffset.y) } },
			Vertex3D{ { hx, 0.0f, -hz }, Up, (uvScale + uvOffset) },
		};
		return Finish(std::move(vertices), Array<MeshTriangle>{ { 0, 1, 2 }, { 2, 1, 3 } }, center);
	}

	MeshData MeshData::BuildPlane(const Float3& center, const Float2& size)
	{
		const float hx = (size.x / 2.0f);
		const float hz = (size.y / 2.0f);
		constexpr Float3 Up{ 0.0f, 1.0f, 0.0f };
		constexpr Float3 Down{ 0.0f, -1.0f, 0.0f };
		// The sides need their own vertices because their normals differ. The lower four have x
		// mirrored, so the same index pattern winds clockwise seen from below and the texture is
		// not mirrored there.
		Array<Vertex3D> vertices{
			Vertex3D{ { -hx, 0.0f, hz }, Up, { 0.0f, 0.0f } },
			Vertex3D{ { hx, 0.0f, hz }, Up, { 1.0f, 0.0f } },
			Vertex3D{ { -hx, 0.0f, -hz }, Up, { 0.0f, 1.0f } },
			Vertex3D{ { hx, 0.0f, -hz }, Up, { 1.0f, 1.0f } },
			Vertex3D{ { hx, 0.0f, hz }, Down, { 0.0f, 0.0f } },
			Vertex3D{ { -hx, 0.0f, hz }, Down, { 1.0f, 0.0f } },
			Vertex3D{ { hx, 0.0f, -hz }, Down, { 0.0f, 1.0f } },
			Vertex3D{ { -hx, 0.0f, -hz }, Down, { 1.0f, 1.0f } },
		};
		return Finish(
			std::move(vertices), Array<MeshTriangle>{ { 0, 1, 2 }, { 2, 1, 3 }, { 4, 5, 6 }, { 6, 5, 7 } }, center);
	}

	MeshData MeshData::BuildBox(const Float3& center, const Float3& size)
	{
		const float x = (size.x / 2.0f);
		const float y = (size.y / 2.0f);
		const float z = (size.z / 2.0f);

		struct Face
		{
			Float3 normal;

			std::array<Float3, 4> corners;
		};

		// Corners are listed top left, top right, bottom left, bottom right as seen from outside
		// the face, matching CornerUV and the index pattern of BoxTriangles. Changing the order of
		// one face flips its winding or its texture. A box corner appears three times, once for
		// each normal that meets there.
		const std::array<Face, 6> faces{ {
			{ { 0, 0, -1 }, { { { -x, y, -z }, { x, y, -z }, { -x, -y, -z }, { x, -y, -z } } } },
			{ { 1, 0, 0 }, { { { x, y, -z }, { x, y, z }, { x, -y, -z }, { x, -y, z } } } },
			{ { 0, 0, 1 }, { { { x, y, z }, { -x, y, z }, { x, -y, z }, { -x, -y, z } } } },
			{ { 0, 1, 0 }, { { { -x, y, z }, { x, y, z }, { -x, y, -z }, { x, y, -z } } } },
			{ { -1, 0, 0 }, { { { -x, y, z }, { -x, y, -z }, { -x, -y, z }, { -x, -y, -z } } } },
			{ { 0, -1, 0 }, { { { -x, -y, -z }, { x, -y, -z }, { -x, -y, z }, { x, -y, z } } } },
		} };
		constexpr std::array<Float2, 4> CornerUV{ { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } } };

		Array<Vertex3D> vertices;
		vertices.reserve(24);
		for (const Face& face : faces)
		{
			for (std::size_t i = 0; i < 4; ++i)
			{
				vertices.push_back(Vertex3D{ face.corners[i], face.normal, CornerUV[i] });
			}
		}
		return Finish(std::move(vertices), Array<MeshTriangle>(BoxTriangles.begin(), BoxTriangles.end()), center);
	}

	MeshData MeshData::BuildSphere(const Float3& center, const double radius, const uint32 quality)
	{
		const float r = static_cast<float>(radius);
		// A single band would have a pole at both of its rings and enclose nothing, and zero would
		// divide by zero below.
		const uint32 q = std::max(quality, 2u);
		const uint32 n = (2 * q);
		const float ringStep = (Pi / static_cast<float>(q));
		const float columnStep = (TwoPi / static_cast<float>(n));

		// A UV sphere: q bands of latitude and n = 2q columns of longitude, with the seam's column doubled (columns 0
		// and n lie at the same place) so that u runs from 0 to 1 without wrapping. A pole band has one triangle per
		// segment instead of two, each with its own pole vertex and u.
		// The top ring holds columns 1 … n and the bottom ring columns 0 … n − 1: both poles are one vertex per
		// segment, without the seam's duplicate.
		Array<Vertex3D> vertices;
		// Rows of n + 1 columns on q + 1 rings, less the one vertex left out at each pole. For q =
		// 2, n is 4 and the count is 5 * 3 - 2 = 13.
		vertices.reserve((n + 1) * (q + 1) - 2);
		for (uint32 k = 0; k <= q; ++k)
		{
			const float theta = (static_cast<float>(k) * ringStep);
			const float sinTheta = std::sin(theta);
			const float cosTheta = std::cos(theta);
			for (uint32 m = 0; m <= n; ++m)
			{
				// Leaving out the first top vertex moves every later index down by one, which idx
				// makes up for; the two must change together.
				if (((k == 0) && (m == 0)) || ((k == q) && (m == n)))
				{
					continue;
				}
				// The quarter turn puts column 0, and so the seam, on +Z; the columns then run
				// towards -X.
				const float phi = (static_cast<float>(m) * columnStep + HalfPi);
				// The unit direction serves as the normal and, scaled by r, as the position, so
				// normals need no separate normalising.
				const Float3 d{ (sinTheta * std::cos(phi)), cosTheta, (sinTheta * std::sin(phi)) };
				vertices.push_back(Vertex3D{ d * r, d,
					{ (static_cast<float>(m) / static_cast<float>(n)),
						(static_cast<float>(k) / static_cast<float>(q)) } });
			}
		}

		// Maps ring and column to the vertex index. For q = 2 and n = 4, ring 0 is 0 to 3 (columns
		// 1 to 4), ring 1 is 4 to 8 and ring 2 is 9 to 12. Neither left-out vertex may be asked
		// for: idx(0, 0) wraps below zero and idx(q, n) is one past the end.
		const auto idx = [n](const uint32 k, const uint32 m) -> uint32 {
			return ((k == 0) ? (m - 1) : ((n + 1) * k - 1 + m));
		};

		Array<MeshTriangle> triangles;
		// The two pole bands give n triangles each and the q - 2 bands between them 2n each.
		triangles.reserve(2 * n * (q - 1));
		for (uint32 k = 0; k < q; ++k)
		{
			for (uint32 s = 0; s < n; ++s)
			{
				if (k == 0)
				{
					// This is the second triangle of a full segment. It touches the pole only at
					// column s + 1, so the missing column 0 is not named.
					triangles.push_back({ idx(1, s), idx(0, s + 1), idx(1, s + 1) });
				}
				else if (k == (q - 1))
				{
					// The first triangle of a full segment, which touches the pole only at column
					// s, at most n - 1.
					triangles.push_back({ idx(k, s), idx(k, s + 1), idx(k + 1, s) });
				}
				else
				{
					triangles.push_back({ idx(k, s), idx(k, s + 1), idx(k + 1, s) });
					triangles.push_back({ idx(k + 1, s), idx(k, s + 1), idx(k + 1, s + 1) });
				}
			}
		}
		return Finish(std::move(vertices), std::move(triangles), center);
	}

	MeshData MeshData::BuildDisc(const Float3& center, const double radius, const uint32 quality)
	{
		const float r = static_cast<float>(radius);
		const uint32 q = std::max(quality, 3u);
		constexpr Float3 Up{ 0.0f, 1.0f, 0.0f };

		Array<Vertex3D> vertices;
		vertices.reserve(q + 2);
		// The centre is vertex 0 and the rim takes 1 to q + 1.
		vertices.push_back(Vertex3D{ {}, Up, { 0.5f, 0.5f } });
		for (const SinCos& a : RimAngles(q))
		{
			vertices.push_back(Vertex3D{ { (a.s * r), 0.0f, (a.c * r) }, Up, CapUV(a.s, a.c) });
		}

		Array<MeshTriangle> triangles;
		triangles.reserve(q);
		// The last triangle ends on the doubled rim vertex: q = 3 gives (0, 1, 2), (0, 2, 3), (0,
		// 3, 4). The rim runs from +Z towards +X, which is clockwise seen from above.
		for (uint32 i = 1; i <= q; ++i)
		{
			triangles.push_back({ 0, i, (i + 1) });
		}
		return Finish(std::move(vertices), std::move(triangles), center);
	}

	MeshData MeshData::BuildCylinder(
		const Float3& center, const double radius, const double height, const uint32 quality)
	{
		const float r = static_cast<float>(radius);
		const float hh = (static_cast<float>(height) / 2.0f);
		const uint32 q = std::max(quality, 3u);
		const Array<SinCos> angles = RimAngles(q);
		constexpr Float3 Up{ 0.0f, 1.0f, 0.0f };
		constexpr Float3 Down{ 0.0f, -1.0f, 0.0f };

		Array<Vertex3D> vertices;
		// Top centre 0, top rim 1 to q + 1, side pairs q + 2 to 3q + 3, bottom centre 3q + 4,
		// bottom rim 3q + 5 to 4q + 5. The index loops below are written against this order. For q
		// = 3 the side starts at 5, the bottom centre is 13 and there are 18 vertices.
		vertices.reserve(4 * q + 6);
		vertices.push_back(Vertex3D{ { 0.0f, hh, 0.0f }, Up, { 0.5f, 0.5f } });
		for (const SinCos& a : angles)
		{
			vertices.push_back(Vertex3D{ { (a.s * r), hh, (a.c * r) }, Up, CapUV(a.s, a.c) });
		}
		// The side runs the angles backwards, so that u grows along the front faces.
		for (uint32 j = 0; j <= q; ++j)
		{
			const SinCos& a = angles[q - j];
			// The side is upright, so its normal has no y. Rim points are stored again for the
			// caps, whose normals point up or down, which keeps the edges sharp.
			const Float3 normal{ a.s, 0.0f, a.c };
			const float u = (static_cast<float>(j) / static_cast<float>(q));
			vertices.push_back(Vertex3D{ { (a.s * r), hh, (a.c * r) }, normal, { u, 0.0f } });
			vertices.push_back(Vertex3D{ { (a.s * r), -hh, (a.c * r) }, normal, { u, 1.0f } });
		}
		vertices.push_back(Vertex3D{ { 0.0f, -hh, 0.0f }, Down, { 0.5f, 0.5f } });
		for (const SinCos& a : angles)
		{
			vertices.push_back(Vertex3D{ { (a.s * r), -hh, (a.c * r) }, Down, CapUV(a.s, a.c) });
		}

		Array<MeshTriangle> triangles;
		triangles.reserve(4 * q);
		for (uint32 k = 1; k <= q; ++k)
		{
			triangles.push_back({ 0, k, (k + 1) });
		}
		for (uint32 j = 0; j < q; ++j)
		{
			// t is an upper side vertex and b the one below it; the next pair lies two further on.
			// For q = 3 and j = 0 the triangles are (5, 7, 6) and (6, 7, 8).
			const uint32 t = (q + 2 + 2 * j);
			const uint32 b = (t + 1);
			triangles.push_back({ t, (t + 2), b });
			triangles.push_back({ b, (t + 2), (b + 2) });
		}
		const uint32 bottomCenter = (3 * q + 4);
		// The rim neighbours are swapped compared with the top cap, because this cap is seen from
		// below. The last v is 4q + 4, so v + 1 stays on the last vertex.
		for (uint32 v = (3 * q + 5); v <= (4 * q + 4); ++v)
		{
			triangles.push_back({ bottomCenter, (v + 1), v });
		}
		return Finish(std::move(vertices), std::move(triangles), center);
	}

	MeshData MeshData::BuildCone(const Float3& center, const double radius, const double height, const uint32 quality)
	{
		const float r = static_cast<float>(radius);
		const float h = static_cast<float>(height);
		const uint32 q = std::max(quality, 3u);
		const Array<SinCos> angles = RimAngles(q);
		constexpr Float3 Down{ 0.0f, -1.0f, 0.0f };

		Array<Vertex3D> vertices;
		// Base centre 0, base rim 1 to q + 1, then an apex and rim pair for each of the q + 1
		// angles: 3q + 4 in all.
		vertices.reserve(3 * q + 4);
		vertices.push_back(Vertex3D{ {}, Down, { 0.5f, 0.5f } });
		for (const SinCos& a : angles)
		{
			vertices.push_back(Vertex3D{ { (a.s * r), 0.0f, (a.c * r) }, Down, CapUV(a.s, a.c) });
		}
		// One apex copy per side face, so that each keeps its own face normal.
		for (uint32 j = 0; j <= q; ++j)
		{
			const SinCos& a = angles[q - j];
			// The side normals stay zero until computeNormals fills them in. The texture is laid
			// on the side as seen from above, with the apex at its middle.
			vertices.push_back(Vertex3D{ { 0.0f, h, 0.0f }, {}, { 0.5f, 0.5f } });
			vertices.push_back(Vertex3D{ { (a.s * r), 0.0f, (a.c * r) }, {}, CapUV(a.s, a.c) });
		}

		Array<MeshTriangle> triangles;
		triangles.reserve(2 * q);
		for (uint32 i = 0; i < q; ++i)
		{
			triangles.push_back({ 0, (i + 2), (i + 1) });
		}
		for (uint32 j = 0; j < q; ++j)
		{
			// For q = 3 the side triangles are (6, 5, 8), (8, 7, 10) and (10, 9, 12): neighbours
			// share a rim vertex, whose normal blends both faces, but not an apex.
			const uint32 apex = (q + 2 + 2 * j);
			triangles.push_back({ (apex + 1), apex, (apex + 3) });
		}

		MeshData mesh{ std::move(vertices), std::move(triangles) };
		// Finish is not used because the normals are computed between assembling and moving, while
		// the positions are still around the origin and lose no precision to a distant centre. The
		// base is recomputed too, but shares no vertex with the side, so it stays flat.
		mesh.computeNormals(NormalsAngleWeighted);
		Offset(mesh.vertices, center);
		return mesh;
	}

	MeshData MeshData::BuildHemisphere(
		const Float3& center, const double radius, const uint32 qualityLongitude, const uint32 qualityLatitude)
	{
		const float r = static_cast<float>(radius);
		const uint32 qLong = std::max(qualityLongitude, 3u);
		const uint32 qLat = std::max(qualityLatitude, 1u);
		// The rings stop a quarter turn from the pole, so the last one lies at the open rim, y = 0
		// up to rounding.
		const float ringStep = (HalfPi / static_cast<float>(qLat));
		const float columnStep = (TwoPi / static_cast<float>(qLong));

		Array<Vertex3D> vertices;
		vertices.reserve((qLong + 1) * (qLat + 1));
		for (uint32 l = 0; l <= qLat; ++l)
		{
			const float theta = (static_cast<float>(l) * ringStep);
			const float sinTheta = std::sin(theta);
			const float cosTheta = std::cos(theta);
			for (uint32 m = 0; m <= qLong; ++m)
			{
				const float phi = (static_cast<float>(m) * columnStep + HalfPi);
				const Float3 d{ (sinTheta * std::cos(phi)), cosTheta, (sinTheta * std::sin(phi)) };
				vertices.push_back(Vertex3D{ d * r, d,
					{ (static_cast<float>(m) / static_cast<float>(qLong)),
						(static_cast<float>(l) / static_cast<float>(qLat)) } });
			}
		}

		// Unlike the sphere, each ring keeps all its qLong + 1 columns, the pole included, so no
		// shift is needed. With qLong = 3, ring 1 starts at vertex 4.
		const auto idx = [qLong](const uint32 l, const uint32 m) -> uint32 { return (l * (qLong + 1) + m); };

		// Every band makes two triangles per segment; the first of each pair in band 0 is degenerate at the pole.
		Array<MeshTriangle> triangles;
		triangles.reserve(2 * qLong * qLat);
		for (uint32 l = 0; l < qLat; ++l)
		{
			for (uint32 s = 0; s < qLong; ++s)
			{
				triangles.push_back({ idx(l, s), idx(l, s + 1), idx(l + 1, s) });
				triangles.push_back({ idx(l + 1, s), idx(l, s + 1), idx(l + 1, s + 1) });
			}
		}
		return Finish(std::move(vertices), std::move(triangles), center);
	}
}
