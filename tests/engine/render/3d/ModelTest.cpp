/*
 * Loads OBJ models through the model component of a headless engine and checks what arrives:
 * materials, objects, parts, bounds and the triangles behind each mesh ID. The engine's mesh
 * component keeps its data in memory, so a part's ID leads straight back to its vertices. Some
 * tests read model files from the source tree, others write generated ones to a temporary folder.
 * Triangle counts are compared with the assimp command-line tool, and refused files are recognised
 * by a zero ID and a captured log message.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <regex>
#include <string>
#include "MeshDoubles.hpp"
#include "engine/render/3d/BoundingVolumes.hpp"
#include "engine/render/3d/CModel.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

using namespace vlk;

namespace
{
	// Joined by literal concatenation, so the macro must expand to a string literal. The closing
	// slash lets tests append a bare file name.
	const std::string Models = VELKOR_SOURCE_DIR "/tests/engine/render/models/";

	String Unicode(const std::string& utf8)
	{
		return TextCodec::DecodeUTF8(utf8);
	}

	class Models3D : public ::testing::Test
	{
	protected:
		// Creating the engine initialises nothing, so the model component has to be started here
		// before any load.
		void SetUp() override { model().init(); }

		[[nodiscard]] IVelkorModel& model() const { return *m_engine.engine().get<IVelkorModel>(); }

		[[nodiscard]] test::MemoryMesh& meshes() const { return m_engine.meshes(); }

		[[nodiscard]] ModelID load(
			const std::string& path, const MaterialColorMode mode = MaterialColorMode::Unchanged) const
		{
			return model().create(Unicode(path), mode);
		}

		// Follows object, part and mesh ID to the stored data. Neither index is checked, so assert
		// the counts first. The reference is good until the mesh is released.
		[[nodiscard]] const MeshData& part(const ModelID id, const std::size_t object, const std::size_t index) const
		{
			return meshes().data(model().getObjects(id)[object].parts[index].mesh.id());
		}

		// Declared ahead of the engine, so it exists before the engine does and outlives it.
		test::LogCapture m_log;

		test::MemoryMeshEngine m_engine;
	};

	Float3 Sub3(const Float3& a, const Float3& b)
	{
		return { a.x - b.x, a.y - b.y, a.z - b.z };
	}

	Float3 Cross3(const Float3& a, const Float3& b)
	{
		return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
	}

	float Dot3(const Float3& a, const Float3& b)
	{
		return a.x * b.x + a.y * b.y + a.z * b.z;
	}

	/// Every triangle's (p1 - p0) x (p2 - p0) points away from `inside`.
	void ExpectOutwardWinding(const MeshData& mesh, const Float3& inside)
	{
		// An empty mesh would pass the loop unchecked.
		ASSERT_FALSE(mesh.indices.empty());
		for (const MeshTriangle& t : mesh.indices)
		{
			const Float3& p0 = mesh.vertices[t.i0].pos;
			const Float3& p1 = mesh.vertices[t.i1].pos;
			const Float3& p2 = mesh.vertices[t.i2].pos;
			const Float3 centroid{ (p0.x + p1.x + p2.x) / 3, (p0.y + p1.y + p2.y) / 3, (p0.z + p1.z + p2.z) / 3 };
			// The centroid minus the inner point is the outward direction. This holds for convex
			// shapes, which is why callers pass a point inside the solid.
			EXPECT_GT(Dot3(Cross3(Sub3(p1, p0), Sub3(p2, p0)), Sub3(centroid, inside)), 0.0f);
		}
	}

	// Adds up the parts of all objects, because a model is split by object and by material while
	// the tools it is compared with count whole files.
	std::size_t TriangleCount(const IVelkorModel& model, const test::MemoryMesh& meshes, const ModelID id)
	{
		std::size_t count = 0;
		for (const ModelObject& object : model.getObjects(id))
		{
			for (const ModelPart& part : object.parts)
			{
				count += meshes.data(part.mesh.id()).indices.size();
			}
		}
		return count;
	}

	/// The triangle count that assimp reads from the same file.
	std::size_t AssimpTriangles(const std::string& path)
	{
		// Needs the assimp program to be installed; without it the exit code check fails.
		const test::ChildResult result = test::RunProgram({ "assimp", "info", path });
		EXPECT_EQ(result.exitCode, 0) << "assimp info " << path;
		std::smatch match;
		const std::regex faces{ R"(Faces:\s+(\d+))" };
		if (!std::regex_search(result.output, match, faces))
		{
			// The zero is only a filler return, since the failure has already been recorded.
			ADD_FAILURE() << "no face count in: " << result.output;
			return 0;
		}
		return std::stoul(match[1]);
	}

	/// An OBJ of one face: `corners` points on a circle of radius 1 about the origin in the plane z = 0, wound
	/// counter-clockwise seen from +z; with `star`, every second point at radius 0.5 (a concave face).
	std::string RoundFace(const int corners, const bool star)
	{
		std::string obj = "o Round\n";
		for (int i = 0; i < corners; ++i)
		{
			const double angle = (6.283185307179586 * i / corners);
			// A star needs an even corner count; with an odd one the last and first points would
			// both be outer ones.
			const double r = ((star && (i % 2)) ? 0.5 : 1.0);
			obj += "v " + std::to_string(r * std::cos(angle)) + " " + std::to_string(r * std::sin(angle)) + " 0\n";
		}
		obj += "f";
		for (int i = 1; i <= corners; ++i)
		{
			// OBJ numbers its vertices from 1.
			obj += " " + std::to_string(i);
		}
		return obj + "\n";
	}
}

TEST_F(Models3D, CubeWithMaterials)
{
	const ModelID id = load(Models + "cube.obj");
	ASSERT_NE(id, 0u);

	const Array<Material>& materials = model().getMaterials(id);
	ASSERT_EQ(materials.size(), 2u);
	const Material& red = materials[0];
	EXPECT_EQ(red.name, U"Red");
	EXPECT_EQ(red.ambient, (ColorF{ 0.2f, 0.1f, 0.1f, 1.0 }));
	EXPECT_EQ(red.diffuse, (ColorF{ 0.8f, 0.1f, 0.1f, 1.0 }));
	EXPECT_EQ(red.specular, (ColorF{ 0.5f, 0.5f, 0.5f, 1.0 }));
	EXPECT_EQ(red.emission, (ColorF{ 0.1f, 0.05f, 0.0f, 1.0 }));
	EXPECT_EQ(red.transmittance, (ColorF{ 0.25f, 0.5f, 0.75f, 1.0 }));
	EXPECT_EQ(red.shininess, 32.0f);
	EXPECT_EQ(red.ior, 1.5f);
	EXPECT_EQ(red.dissolve, 0.9f);
	EXPECT_EQ(red.illum, 2);
	// The folder that holds the model, joined directly to the names in the file.
	const String folder = Unicode(Models);
	EXPECT_EQ(red.diffuseTextureName, folder + U"checker.png");
	EXPECT_EQ(red.ambientTextureName, folder + U"sub/ambient.png");
	EXPECT_TRUE(red.specularTextureName.empty());
	EXPECT_EQ(materials[1].name, U"Blue");
	EXPECT_TRUE(materials[1].diffuseTextureName.empty());

	const Array<ModelObject>& objects = model().getObjects(id);
	ASSERT_EQ(objects.size(), 1u);
	EXPECT_EQ(objects[0].name, U"Cube");
	ASSERT_EQ(objects[0].parts.size(), 2u);
	EXPECT_EQ(objects[0].parts[0].materialID, Optional<std::size_t>{ 0 });
	EXPECT_EQ(objects[0].parts[1].materialID, Optional<std::size_t>{ 1 });
	// 8 + 4 = 12 triangles, two for each side of the cube, divided between the two materials.
	EXPECT_EQ(part(id, 0, 0).indices.size(), 8u);
	EXPECT_EQ(part(id, 0, 1).indices.size(), 4u);
	// Faces are expanded corner by corner, never shared.
	EXPECT_EQ(part(id, 0, 0).vertices.size(), 24u);
	// The cube is centred on the origin, so the default point lies inside it.
	ExpectOutwardWinding(part(id, 0, 0), {});
	ExpectOutwardWinding(part(id, 0, 1), {});

	// Bounds: the parts' merged, for the object and (one object) the model.
	const BoundingBox partBox0 = meshes().data(objects[0].parts[0].mesh.id()).computeBoundingBox();
	const BoundingBox partBox1 = meshes().data(objects[0].parts[1].mesh.id()).computeBoundingBox();
	const BoundingSphere partSphere0 = meshes().data(objects[0].parts[0].mesh.id()).computeBoundingSphere();
	const BoundingSphere partSphere1 = meshes().data(objects[0].parts[1].mesh.id()).computeBoundingSphere();
	// Merged in the order of the parts, as exact equality is expected and a sphere merge can
	// depend on its order.
	EXPECT_EQ(objects[0].boundingBox, MergeBoxes(partBox0, partBox1));
	EXPECT_EQ(objects[0].boundingSphere, MergeSpheres(partSphere0, partSphere1));
	EXPECT_EQ(objects[0].boundingBox, (BoundingBox{ { 0, 0, 0 }, { 1, 1, 1 } }));
	EXPECT_EQ(model().getBoundingBox(id), objects[0].boundingBox);
	EXPECT_EQ(model().getBoundingSphere(id), objects[0].boundingSphere);
}

TEST_F(Models3D, SRGBCurveChangesEveryColourButTransmittance)
{
	const ModelID plain = load(Models + "cube.obj");
	const ModelID curved = load(Models + "cube.obj", MaterialColorMode::ApplySRGBCurve);
	ASSERT_NE(curved, 0u);
	const Material& p = model().getMaterials(plain)[0];
	const Material& c = model().getMaterials(curved)[0];
	EXPECT_EQ(c.ambient, p.ambient.applySRGBCurve());
	EXPECT_EQ(c.diffuse, p.diffuse.applySRGBCurve());
	EXPECT_EQ(c.specular, p.specular.applySRGBCurve());
	EXPECT_EQ(c.emission, p.emission.applySRGBCurve());
	// Guards the comparisons above: they would also hold if the curve left this colour unchanged.
	EXPECT_NE(c.diffuse, p.diffuse);
	EXPECT_EQ(c.transmittance, p.transmittance);
	EXPECT_EQ(c.shininess, p.shininess);
}

// The z flip mirrors every face; swapping two corners keeps faces without a material facing out too.
TEST_F(Models3D, ObjectWithoutMaterialFacesOutward)
{
	const ModelID id = load(Models + "tetrahedron.obj");
	ASSERT_NE(id, 0u);
	EXPECT_TRUE(model().getMaterials(id).empty());
	ASSERT_EQ(model().getObjects(id).size(), 1u);
	ASSERT_EQ(model().getObjects(id)[0].parts.size(), 1u);
	EXPECT_EQ(model().getObjects(id)[0].parts[0].materialID, none);

	const MeshData& mesh = part(id, 0, 0);
	ASSERT_EQ(mesh.indices.size(), 4u);
	// The corners are stored as 0, 1, 2 and the triangle refers to them as 0, 2, 1, which undoes
	// the mirroring.
	EXPECT_EQ(mesh.indices[0], (MeshTriangle{ 0, 2, 1 }));
	// The inner point has a negative z because loading negates that axis.
	ExpectOutwardWinding(mesh, { 0.25f, 0.25f, -0.25f });
	// The computed normals follow the winding.
	for (const MeshTriangle& t : mesh.indices)
	{
		const Float3 face = Cross3(Sub3(mesh.vertices[t.i1].pos, mesh.vertices[t.i0].pos),
			Sub3(mesh.vertices[t.i2].pos, mesh.vertices[t.i0].pos));
		EXPECT_GT(Dot3(face, mesh.vertices[t.i0].normal), 0.0f);
	}
}

TEST_F(Models3D, HandednessAndTextureFlip)
{
	const ModelID id = load(Models + "flip.obj");
	ASSERT_NE(id, 0u);
	const MeshData& mesh = part(id, 0, 0);
	ASSERT_EQ(mesh.vertices.size(), 3u);
	EXPECT_EQ(mesh.vertices[0].pos, (Float3{ 1.0f, 2.0f, -3.0f }));
	EXPECT_EQ(mesh.vertices[0].tex, (Float2{ 0.25f, 0.25f }));
	EXPECT_EQ(mesh.vertices[1].tex, (Float2{ 1.0f, 0.5f }));
	EXPECT_EQ(mesh.vertices[2].tex, (Float2{ 0.0f, 1.0f }));
	// Present normals are kept, flipped like the positions.
	EXPECT_EQ(mesh.vertices[0].normal, (Float3{ 0.0f, 0.6f, -0.8f }));
}

// Normals are judged object by object: the first gets one computed normal on all its corners,
// while the second has its own result.
TEST_F(Models3D, GroupMissingOneNormalIsRecomputed)
{
	const ModelID id = load(Models + "missingnormal.obj");
	ASSERT_NE(id, 0u);
	ASSERT_EQ(model().getObjects(id).size(), 2u);
	EXPECT_EQ(model().getObjects(id)[0].name, U"Gap");
	for (const Vertex3D& v : part(id, 0, 0).vertices)
	{
		EXPECT_EQ(v.normal, (Float3{ 0.0f, 0.0f, -1.0f }));
	}
	for (const Vertex3D& v : part(id, 1, 0).vertices)
	{
		EXPECT_EQ(v.normal, (Float3{ 0.0f, 1.0f, -0.0f }));
	}
}

TEST_F(Models3D, MissingMaterialFileWarnsAndLoads)
{
	const ModelID id = load(Models + "missingmtl.obj");
	EXPECT_NE(id, 0u);
	bool warned = false;
	for (const test::LogCapture::Line& line : m_log.lines())
	{
		// Collected over all lines, since the warning need not be the first or only message.
		warned |= ((line.severity == LogSeverity::Warning) &&
			line.text.starts_with(U"TinyObjReader: Material file [ nothere.mtl ]"));
		EXPECT_NE(line.severity, LogSeverity::Fail);
	}
	EXPECT_TRUE(warned);
	ASSERT_EQ(model().getObjects(id).size(), 1u);
	EXPECT_EQ(model().getObjects(id)[0].parts[0].materialID, none);
}

TEST_F(Models3D, RefusedFiles)
{
	struct Case
	{
		std::string file;

		std::string message;
	};

	// One file that cannot be opened and three whose face data is rejected; each must return 0 and
	// log its own reason.
	const Case cases[]{
		{ "absent.obj", "TinyObjReader: Cannot open file [" + Models + "absent.obj]" },
		{ "badindex.obj", "TinyObjReader: invalid face data" },
		{ "badnormal.obj", "TinyObjReader: invalid face data" },
		{ "infinite.obj", "TinyObjReader: invalid face data" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.file);
		// Cleared for each file, so a message left by the previous case cannot satisfy this one.
		m_log.clear();
		EXPECT_EQ(load(Models + c.file), 0u);
		EXPECT_TRUE(m_log.contains(LogSeverity::Fail, Unicode(c.message)));
	}
	// Nothing reached the mesh component.
	EXPECT_TRUE(meshes().released().empty());
	// The memory component numbers its meshes from 1, so a missing mesh 1 with an empty release
	// list means that none was ever created, not even one that was thrown away again.
	EXPECT_FALSE(meshes().isLive(1));
}

// Having no faces is not an error: the model gets a valid ID, and its objects have no parts.
TEST_F(Models3D, ObjectsWithoutFacesAreCreatedWithZeroBounds)
{
	const ModelID id = load(Models + "nofaces.obj");
	ASSERT_NE(id, 0u);
	for (const ModelObject& object : model().getObjects(id))
	{
		EXPECT_TRUE(object.parts.empty());
		EXPECT_EQ(object.boundingBox, BoundingBox{});
	}
	EXPECT_EQ(model().getBoundingBox(id), BoundingBox{});
	EXPECT_EQ(model().getBoundingSphere(id), BoundingSphere{});
}

TEST_F(Models3D, NullModelAnswersForUnknownIDs)
{
	EXPECT_TRUE(model().getObjects(0).empty());
	EXPECT_TRUE(model().getMaterials(0).empty());
	// Addresses are compared: unknown IDs share the one null entry instead of getting an empty
	// copy each.
	EXPECT_EQ(&model().getObjects(12345), &model().getObjects(0));
	EXPECT_EQ(model().getBoundingBox(12345), BoundingBox{});

	// A released model's meshes go back to the mesh component; its ID then answers as the null model.
	const ModelID id = load(Models + "cube.obj");
	// The mesh IDs are read before the release, because afterwards the model's objects can no
	// longer be reached through its ID.
	const MeshID first = model().getObjects(id)[0].parts[0].mesh.id();
	const MeshID second = model().getObjects(id)[0].parts[1].mesh.id();
	model().release(id);
	EXPECT_EQ(meshes().released(), (std::vector<MeshID>{ first, second }));
	EXPECT_EQ(&model().getObjects(id), &model().getObjects(0));
	// Releasing ID 0 must leave the null entry in place, since later lookups still depend on it.
	model().release(0);
	EXPECT_TRUE(model().getObjects(0).empty());
}

TEST_F(Models3D, TriangleCountsAgreeWithAssimp)
{
	test::TempFolder folder;
	std::string obj = "mtllib grid.mtl\no Grid\n";
	// 101 points on a side make 100 quads on a side.
	constexpr int Side = 101;
	for (int y = 0; y < Side; ++y)
	{
		for (int x = 0; x < Side; ++x)
		{
			obj += "v " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
		}
	}
	// 10,000 quads, every second row with the other material.
	for (int y = 0; y < (Side - 1); ++y)
	{
		// Switching material on each row makes the loader gather scattered faces, so a lost or
		// doubled row would change the total.
		obj += ((y % 2) ? "usemtl B\n" : "usemtl A\n");
		for (int x = 0; x < (Side - 1); ++x)
		{
			// Vertices run row by row from 1. The first quad is 1, 2, 103, 102: two neighbours,
			// then the two above them in reverse order to go around the edge.
			const int i = (y * Side + x + 1);
			obj += "f " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + Side + 1) + " " +
				std::to_string(i + Side) + "\n";
		}
	}
	test::WriteFile(folder / "grid.obj", obj);
	test::WriteFile(folder / "grid.mtl", "newmtl A\nKd 1 0 0\nnewmtl B\nKd 0 1 0\n");

	const ModelID grid = model().create(Unicode(folder / "grid.obj"), MaterialColorMode::Unchanged);
	ASSERT_NE(grid, 0u);
	// 100 x 100 quads of two triangles each. The fixed number is checked as well, so agreement
	// with assimp alone is not enough.
	EXPECT_EQ(TriangleCount(model(), meshes(), grid), 20000u);
	EXPECT_EQ(TriangleCount(model(), meshes(), grid), AssimpTriangles(folder / "grid.obj"));

	for (const char* file : { "cube.obj", "tetrahedron.obj", "flip.obj", "missingnormal.obj", "missingmtl.obj" })
	{
		SCOPED_TRACE(file);
		const ModelID id = load(Models + file);
		EXPECT_EQ(TriangleCount(model(), meshes(), id), AssimpTriangles(Models + file));
	}
}

// Faces of more than four corners are ear-clipped: n - 2 triangles that cover the face once and face its way.
TEST_F(Models3D, LargeConcaveFaceIsTriangulatedExactly)
{
	test::TempFolder folder;
	constexpr int Corners = 200;
	test::WriteFile(folder / "star.obj", RoundFace(Corners, true));
	const ModelID id = model().create(Unicode(folder / "star.obj"), MaterialColorMode::Unchanged);
	ASSERT_NE(id, 0u);
	const MeshData& mesh = part(id, 0, 0);
	ASSERT_EQ(mesh.indices.size(), static_cast<std::size_t>(Corners - 2));
	double area = 0.0;
	for (const MeshTriangle& t : mesh.indices)
	{
		const Float3 normal = Cross(Sub(mesh.vertices[t.i1].pos, mesh.vertices[t.i0].pos),
			Sub(mesh.vertices[t.i2].pos, mesh.vertices[t.i0].pos));
		// Counter-clockwise from +z in the file; z is negated, so the face looks towards -z.
		EXPECT_LT(normal.z, 0.0f);
		// The cross product's z is twice the triangle's area. With all triangles facing one way, a
		// sum equal to the star's area rules out overlaps and gaps that cancel no other way.
		area += (-normal.z / 2.0);
	}
	// The star's area: Corners triangles of the centre and two neighbouring points (radii 1 and 0.5).
	const double expected = (Corners * 0.5 * 1.0 * 0.5 * std::sin(6.283185307179586 / Corners));
	// The file holds coordinates with six decimals and the mesh holds floats, so the match is only
	// relative, to one part in ten thousand.
	EXPECT_NEAR(area, expected, (expected * 1e-4));
	EXPECT_EQ(TriangleCount(model(), meshes(), id), AssimpTriangles(folder / "star.obj"));
	for (const test::LogCapture::Line& line : m_log.lines())
	{
		EXPECT_NE(line.severity, LogSeverity::Fail);
	}
}

// The reader counts an untriangulated face's corners in a byte: 255 corners is the largest face that loads.
TEST_F(Models3D, FaceOverTheVertexLimitIsRefusedNamingTheFile)
{
	test::TempFolder folder;
	// A convex face of 255 corners gives 255 - 2 = 253 triangles; one more corner crosses the
	// limit.
	test::WriteFile(folder / "largest.obj", RoundFace(255, false));
	const ModelID largest = model().create(Unicode(folder / "largest.obj"), MaterialColorMode::Unchanged);
	ASSERT_NE(largest, 0u);
	EXPECT_EQ(part(largest, 0, 0).indices.size(), 253u);

	test::WriteFile(folder / "over.obj", RoundFace(256, false));
	m_log.clear();
	EXPECT_EQ(model().create(Unicode(folder / "over.obj"), MaterialColorMode::Unchanged), 0u);
	// Exactly one line: the refusal must not bring further messages with it.
	ASSERT_EQ(m_log.lines().size(), 1u);
	EXPECT_EQ(m_log.lines()[0].severity, LogSeverity::Fail);
	EXPECT_EQ(m_log.lines()[0].text,
		U"TinyObjReader: a face has more than 255 vertices [" + Unicode(folder / "over.obj") + U"]");
}

// One face of 100,000 corners (1.5 MB) took half a minute inside the reader's own triangulation.
TEST_F(Models3D, HugeFaceFailsInBoundedTime)
{
	test::TempFolder folder;
	const std::string path = folder / "huge.obj";
	test::WriteFile(path, RoundFace(100000, false));
	// A steady clock, as adjustments of the system time must not distort the measurement. Writing
	// the file is left out of it.
	const auto start = std::chrono::steady_clock::now();
	EXPECT_EQ(model().create(Unicode(path), MaterialColorMode::Unchanged), 0u);
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	// Well under a second in a plain build; the bound leaves room for a sanitizer build on a busy machine.
	EXPECT_LT(seconds, 5.0);
	EXPECT_TRUE(m_log.contains(LogSeverity::Fail,
		U"TinyObjReader: a face has more than 255 vertices [" + Unicode(path) + U"]"));
	// No mesh was created and then taken back: the face is refused before the mesh component is
	// involved.
	EXPECT_TRUE(meshes().released().empty());
}
