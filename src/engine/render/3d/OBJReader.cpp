// The OBJ reader behind CModel (and the obj fuzz target), over tinyobjloader. The library parses the text but leaves
// the file's indices unchecked and triangulates slowly, so every corner is checked against the attribute arrays here
// and the faces are split here; bad face data fails the whole file rather than give a mesh that reads past its
// vertices. The results take the engine's conventions: z negated, v growing downwards, winding swapped.
#include "engine/render/3d/OBJReader.hpp"
#include <tiny_obj_loader.h>
#include <cmath>
#include <istream>
#include <string>
#include <vector>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/geometry2d/detail/EarClipper.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		/// The reader's texts end with a line feed; the log adds its own.
		[[nodiscard]] String ReaderText(std::string_view text)
		{
			while (!text.empty() && ((text.back() == '\n') || (text.back() == '\r')))
			{
				text.remove_suffix(1);
			}
			return U"TinyObjReader: " + TextCodec::FromANSI(text);
		}

		[[nodiscard]] ColorF ToColor(const tinyobj::real_t (&rgb)[3]) noexcept
		{
			return ColorF{ rgb[0], rgb[1], rgb[2], 1.0 };
		}

		[[nodiscard]] String TextureName(const String& searchPath, const std::string& name)
		{
			return (name.empty() ? String{} : (searchPath + TextCodec::DecodeUTF8(name)));
		}

		[[nodiscard]] Material ToMaterial(
			const tinyobj::material_t& m, const String& searchPath, const MaterialColorMode colorMode)
		{
			Material material;
			material.name = TextCodec::FromANSI(m.name);
			material.ambient = ToColor(m.ambient);
			material.diffuse = ToColor(m.diffuse);
			material.specular = ToColor(m.specular);
			material.transmittance = ToColor(m.transmittance);
			material.emission = ToColor(m.emission);
			material.shininess = m.shininess;
			material.ior = m.ior;
			material.dissolve = m.dissolve;
			material.illum = m.illum;
			material.ambientTextureName = TextureName(searchPath, m.ambient_texname);
			material.diffuseTextureName = TextureName(searchPath, m.diffuse_texname);
			material.specularTextureName = TextureName(searchPath, m.specular_texname);
			material.normalTextureName = TextureName(searchPath, m.normal_texname);

			if (colorMode == MaterialColorMode::ApplySRGBCurve)
			{
				material.ambient = material.ambient.applySRGBCurve();
				material.diffuse = material.diffuse.applySRGBCurve();
				material.specular = material.specular.applySRGBCurve();
				material.emission = material.emission.applySRGBCurve();
			}
			return material;
		}

		/// Index `i` of an attribute array of `stride` floats per element; -1 is "none" where allowed.
		[[nodiscard]] bool IndexInRange(
			const int index, const std::vector<tinyobj::real_t>& values, const std::size_t stride) noexcept
		{
			return (index >= 0) && ((static_cast<std::size_t>(index) + 1) * stride <= values.size());
		}

		[[nodiscard]] bool OptionalIndexValid(
			const int index, const std::vector<tinyobj::real_t>& values, const std::size_t stride) noexcept
		{
			return (index == -1) || IndexInRange(index, values, stride);
		}

		/// The corner names existing attributes and a finite position. The reader stores the file's indices
		/// without checking them against the attribute arrays.
		[[nodiscard]] bool CornerValid(const tinyobj::attrib_t& attrib, const tinyobj::index_t& index) noexcept
		{
			if (!IndexInRange(index.vertex_index, attrib.vertices, 3) ||
				!OptionalIndexValid(index.normal_index, attrib.normals, 3) ||
				!OptionalIndexValid(index.texcoord_index, attrib.texcoords, 2))
			{
				return false;
			}
			const tinyobj::real_t* p = &attrib.vertices[static_cast<std::size_t>(index.vertex_index) * 3];
			return (std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
		}

		[[nodiscard]] const tinyobj::real_t* Position(
			const tinyobj::attrib_t& attrib, const tinyobj::index_t& index) noexcept
		{
			return &attrib.vertices[static_cast<std::size_t>(index.vertex_index) * 3];
		}

		struct Triangle
		{
			tinyobj::index_t corners[3];

			int materialID = -1;
		};

		/// A quad splits along its shorter diagonal, as tinyobjloader's own triangulation does.
		void SplitQuad(const tinyobj::attrib_t& attrib, const tinyobj::index_t* c, const int materialID,
			std::vector<Triangle>& triangles)
		{
			const tinyobj::real_t* p0 = Position(attrib, c[0]);
			const tinyobj::real_t* p1 = Position(attrib, c[1]);
			const tinyobj::real_t* p2 = Position(attrib, c[2]);
			const tinyobj::real_t* p3 = Position(attrib, c[3]);
			const tinyobj::real_t e02[3]{ (p2[0] - p0[0]), (p2[1] - p0[1]), (p2[2] - p0[2]) };
			const tinyobj::real_t e13[3]{ (p3[0] - p1[0]), (p3[1] - p1[1]), (p3[2] - p1[2]) };
			const tinyobj::real_t sqr02 = (e02[0] * e02[0] + e02[1] * e02[1] + e02[2] * e02[2]);
			const tinyobj::real_t sqr13 = (e13[0] * e13[0] + e13[1] * e13[1] + e13[2] * e13[2]);
			if (sqr02 < sqr13)
			{
				triangles.push_back(Triangle{ { c[0], c[1], c[2] }, materialID });
				triangles.push_back(Triangle{ { c[0], c[2], c[3] }, materialID });
			}
			else
			{
				triangles.push_back(Triangle{ { c[0], c[1], c[3] }, materialID });
				triangles.push_back(Triangle{ { c[1], c[2], c[3] }, materialID });
			}
		}

		/// A larger face is ear-clipped in the plane its normal (Newell's) is most nearly perpendicular to; every
		/// triangle keeps the face's own turning sense, so that it faces the way the face does.
		void ClipPolygon(const tinyobj::attrib_t& attrib, const tinyobj::index_t* c, const std::size_t count,
			const int materialID, std::vector<Triangle>& triangles)
		{
			double normal[3]{};
			for (std::size_t i = 0; i < count; ++i)
			{
				const tinyobj::real_t* a = Position(attrib, c[i]);
				const tinyobj::real_t* b = Position(attrib, c[(i + 1) % count]);
				normal[0] += (double{ a[1] } - b[1]) * (double{ a[2] } + b[2]);
				normal[1] += (double{ a[2] } - b[2]) * (double{ a[0] } + b[0]);
				normal[2] += (double{ a[0] } - b[0]) * (double{ a[1] } + b[1]);
			}
			// Dropping the dominant axis keeps the other two in right-handed order: (y, z), (z, x) or (x, y).
			std::size_t drop = 2;
			if ((std::abs(normal[0]) >= std::abs(normal[1])) && (std::abs(normal[0]) >= std::abs(normal[2])))
			{
				drop = 0;
			}
			else if (std::abs(normal[1]) >= std::abs(normal[2]))
			{
				drop = 1;
			}
			const std::size_t u = ((drop + 1) % 3);
			const std::size_t v = ((drop + 2) % 3);

			Array<Vec2> points(count);
			double area = 0.0;
			for (std::size_t i = 0; i < count; ++i)
			{
				const tinyobj::real_t* p = Position(attrib, c[i]);
				points[i] = Vec2{ p[u], p[v] };
			}
			for (std::size_t i = 0; i < count; ++i)
			{
				const Vec2& a = points[i];
				const Vec2& b = points[(i + 1) % count];
				area += ((a.x * b.y) - (b.x * a.y));
			}

			const RingView ring{ points.data(), count };
			for (const TriangleIndex& t : EarClip(&ring, 1))
			{
				const Vec2& a = points[t.i0];
				const Vec2& b = points[t.i1];
				const Vec2& d = points[t.i2];
				const double turn = (((b.x - a.x) * (d.y - a.y)) - ((b.y - a.y) * (d.x - a.x)));
				if ((turn * area) < 0.0)
				{
					triangles.push_back(Triangle{ { c[t.i0], c[t.i2], c[t.i1] }, materialID });
				}
				else
				{
					triangles.push_back(Triangle{ { c[t.i0], c[t.i1], c[t.i2] }, materialID });
				}
			}
		}

		/// The faces of one shape as triangles; false for invalid face data. A quad with a corner beyond the
		/// positions is left out with a warning, as tinyobjloader's triangulation leaves it.
		///
		/// Every corner is checked before its face is used, since a device draw reads whatever an index names. Quads
		/// split along their shorter diagonal, larger faces are ear-clipped, and each triangle keeps its face's
		/// material.
		[[nodiscard]] bool Triangulate(const tinyobj::attrib_t& attrib, const tinyobj::shape_t& shape,
			const std::size_t materialCount, std::vector<Triangle>& triangles, std::string& warning)
		{
			const tinyobj::mesh_t& mesh = shape.mesh;
			if (mesh.material_ids.size() != mesh.num_face_vertices.size())
			{
				return false;
			}

			std::size_t corner = 0;
			for (std::size_t face = 0; face < mesh.num_face_vertices.size(); ++face)
			{
				const std::size_t count = mesh.num_face_vertices[face];
				if (mesh.indices.size() < corner + count)
				{
					return false;
				}
				const tinyobj::index_t* c = &mesh.indices[corner];
				corner += count;

				if (count == 4)
				{
					bool inside = true;
					for (std::size_t k = 0; k < 4; ++k)
					{
						inside &= IndexInRange(c[k].vertex_index, attrib.vertices, 3);
					}
					if (!inside)
					{
						warning += "Face with invalid vertex index found.\n";
						continue;
					}
				}

				const int materialID = mesh.material_ids[face];
				if ((materialID >= 0) && (static_cast<std::size_t>(materialID) >= materialCount))
				{
					return false;
				}
				for (std::size_t k = 0; k < count; ++k)
				{
					if (!CornerValid(attrib, c[k]))
					{
						return false;
					}
				}

				if (count == 3)
				{
					triangles.push_back(Triangle{ { c[0], c[1], c[2] }, materialID });
				}
				else if (count == 4)
				{
					SplitQuad(attrib, c, materialID, triangles);
				}
				else if (count > 4)
				{
					ClipPolygon(attrib, c, count, materialID, triangles);
				}
			}
			return true;
		}

		/// One corner, the handedness flipped (z negated) and v turned to grow downwards.
		[[nodiscard]] Vertex3D ToVertex(const tinyobj::attrib_t& attrib, const tinyobj::index_t& index) noexcept
		{
			Vertex3D v{};
			const tinyobj::real_t* p = Position(attrib, index);
			v.pos = Float3{ p[0], p[1], -p[2] };
			if (index.normal_index >= 0)
			{
				const tinyobj::real_t* n = &attrib.normals[static_cast<std::size_t>(index.normal_index) * 3];
				v.normal = Float3{ n[0], n[1], -n[2] };
			}
			if (index.texcoord_index >= 0)
			{
				const tinyobj::real_t* t = &attrib.texcoords[static_cast<std::size_t>(index.texcoord_index) * 2];
				v.tex = Float2{ t[0], (1.0f - t[1]) };
			}
			return v;
		}

		[[nodiscard]] bool HasZeroNormal(const MeshData& group) noexcept
		{
			for (const Vertex3D& v : group.vertices)
			{
				if (v.normal == Float3{ 0.0f, 0.0f, 0.0f })
				{
					return true;
				}
			}
			return false;
		}

		[[nodiscard]] OBJObject ToObject(const tinyobj::attrib_t& attrib, const tinyobj::shape_t& shape,
			const std::vector<Triangle>& triangles, const std::size_t materialCount)
		{
			OBJObject object;
			object.name = TextCodec::DecodeUTF8(shape.name);

			// One group per material, then one for faces without a material.
			Array<MeshData> groups(materialCount + 1);
			for (const Triangle& triangle : triangles)
			{
				const int materialID = triangle.materialID;
				MeshData& group = groups[(materialID < 0) ? materialCount : static_cast<std::size_t>(materialID)];
				const uint32 i = static_cast<uint32>(group.vertices.size());
				for (const tinyobj::index_t& corner : triangle.corners)
				{
					group.vertices.push_back(ToVertex(attrib, corner));
				}
				// Negating z mirrors the face, so two corners swap to keep it facing out.
				group.indices.push_back(MeshTriangle{ i, (i + 2), (i + 1) });
			}

			for (std::size_t g = 0; g < groups.size(); ++g)
			{
				MeshData& group = groups[g];
				if (group.vertices.empty())
				{
					continue;
				}
				if (HasZeroNormal(group))
				{
					group.computeNormals(MeshData::NormalsAngleWeighted);
				}
				OBJGroup part{ std::move(group), none };
				if (g < materialCount)
				{
					part.materialID = g;
				}
				object.groups.push_back(std::move(part));
			}
			return object;
		}

		/// The reader stores an untriangulated face's corner count in a byte: a larger face leaves the counts
		/// short of the corners.
		[[nodiscard]] bool FaceCountsWhole(const tinyobj::shape_t& shape) noexcept
		{
			std::size_t corners = 0;
			for (const unsigned char count : shape.mesh.num_face_vertices)
			{
				corners += count;
			}
			return (corners == shape.mesh.indices.size());
		}
	}

	Optional<OBJContents> ReadOBJ(std::istream& obj, tinyobj::MaterialReader& materialReader,
		const String& fileName, const String& searchPath, const MaterialColorMode colorMode)
	{
		tinyobj::attrib_t attrib;
		std::vector<tinyobj::shape_t> shapes;
		std::vector<tinyobj::material_t> materials;
		std::string warning;
		std::string error;
		// The reader's own triangulation takes time quadratic in a face's corners (half a minute for one face of
		// 100,000); faces are triangulated below instead.
		if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warning, &error, &obj, &materialReader,
				/* triangulate */ false, /* default_vcols_fallback */ false) &&
			!error.empty())
		{
			WriteEngineLog(LogSeverity::Fail, ReaderText(error));
			return none;
		}

		for (const tinyobj::shape_t& shape : shapes)
		{
			if (!FaceCountsWhole(shape))
			{
				WriteEngineLog(LogSeverity::Fail, U"TinyObjReader: a face has more than {} vertices [{}]",
					MaxOBJFaceVertices, fileName);
				return none;
			}
		}

		std::vector<std::vector<Triangle>> triangles(shapes.size());
		for (std::size_t s = 0; s < shapes.size(); ++s)
		{
			if (!Triangulate(attrib, shapes[s], materials.size(), triangles[s], warning))
			{
				WriteEngineLog(LogSeverity::Fail, U"TinyObjReader: invalid face data");
				return none;
			}
		}
		if (!warning.empty())
		{
			WriteEngineLog(LogSeverity::Warning, ReaderText(warning));
		}

		OBJContents contents;
		for (const tinyobj::material_t& material : materials)
		{
			contents.materials.push_back(ToMaterial(material, searchPath, colorMode));
		}
		for (std::size_t s = 0; s < shapes.size(); ++s)
		{
			contents.objects.push_back(ToObject(attrib, shapes[s], triangles[s], materials.size()));
		}
		return contents;
	}
}
