// The mesh component on the layer: the null plane, the creation and fill rules (read back from the device's
// buffers), the bounds that only grow, and the binding of a mesh.
#include <GL/glew.h>
#include "D3D11Fixture.hpp"
#include "engine/render/3d/BoundingVolumes.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"
#include "engine/render/d3d11layer/GLResources.hpp"

namespace vlk::test
{
	using namespace d3d11layer;

	namespace
	{
		// The helpers read a mesh back through the GL buffers behind its D3D11 ones, so the tests
		// compare what the device holds and not what the mesh component remembers.
		class D3D11Meshes : public D3D11EngineTest
		{
		protected:
			[[nodiscard]] static CMesh_D3D11& Meshes() { return Engine().mesh(); }

			/// The vertices a mesh's device buffer holds.
			[[nodiscard]] static std::vector<Vertex3D> DeviceVertices(const MeshID id)
			{
				// The result is used unchecked, so the ID must be one that find() answers with a
				// mesh, such as 0 or an ID just created.
				const D3D11Mesh* mesh = Meshes().find(id);
				std::vector<Vertex3D> vertices(mesh->vertexCount());
				// The copy-read target is no part of a vertex array's state, so the read leaves
				// the vertex input set up for drawing as it was.
				glBindBuffer(GL_COPY_READ_BUFFER, AsBuffer(mesh->vertexBuffer())->name());
				glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex3D)),
					vertices.data());
				glBindBuffer(GL_COPY_READ_BUFFER, 0);
				return vertices;
			}

			[[nodiscard]] static std::vector<MeshTriangle> DeviceTriangles(const MeshID id)
			{
				const D3D11Mesh* mesh = Meshes().find(id);
				// Three indices make one triangle, so 6 indices read back as 2 triangles. The byte
				// size below relies on MeshTriangle being just its three indices, without padding.
				std::vector<MeshTriangle> triangles(mesh->indexCount() / 3);
				glBindBuffer(GL_COPY_READ_BUFFER, AsBuffer(mesh->indexBuffer())->name());
				glGetBufferSubData(GL_COPY_READ_BUFFER, 0,
					static_cast<GLsizeiptr>(triangles.size() * sizeof(MeshTriangle)), triangles.data());
				glBindBuffer(GL_COPY_READ_BUFFER, 0);
				return triangles;
			}
		};

		// Only the position varies between vertices made here, so a failed comparison of two of
		// them comes down to where they lie.
		[[nodiscard]] Vertex3D At(const float x, const float y, const float z)
		{
			return Vertex3D{ Float3{ x, y, z }, Float3{ 0.0f, 1.0f, 0.0f }, Float2{ 0.0f, 0.0f } };
		}

		// A flat square at height 0, centred on the origin. The size is half its side: Quad(2.0f)
		// runs from -2 to 2 in x and z. The two triangles share the edge between vertices 1 and 2,
		// and the highest valid index is 3.
		[[nodiscard]] MeshData Quad(const float size)
		{
			MeshData data;
			data.vertices = { At(-size, 0, -size), At(size, 0, -size), At(-size, 0, size), At(size, 0, size) };
			data.indices = { MeshTriangle{ 0, 1, 2 }, MeshTriangle{ 2, 1, 3 } };
			return data;
		}
	}

	TEST_F(D3D11Meshes, TheNullMeshIsTheSixteenUnitPlaneAndBindsForIDZero)
	{
		// Built here by the same call for comparison: 8 vertices and 12 indices, which is four
		// triangles.
		const MeshData plane = MeshData::BuildPlane(Float3{ 0.0f, 0.0f, 0.0f }, Float2{ 16.0f, 16.0f });
		EXPECT_EQ(Meshes().getVertexCount(0), 8u);
		EXPECT_EQ(Meshes().getIndexCount(0), 12u);
		EXPECT_EQ(Meshes().getBoundingBox(0), plane.computeBoundingBox());
		EXPECT_EQ(DeviceVertices(0), std::vector<Vertex3D>(plane.vertices.begin(), plane.vertices.end()));
		EXPECT_FALSE(Meshes().find(0)->isDynamic());
		D3D11BindCache& bindings = Engine().renderer().getDeviceHolder()->bindings();
		// The cache may still hold these buffers from earlier work, and then the first bind below
		// would make no call to count.
		bindings.forget();
		Trace();
		Meshes().bindMeshToContext(0);
		Meshes().bindMeshToContext(0);
		EXPECT_EQ(CountTraced("IASetVertexBuffers 0 1 32"), 1u) << "the buffers already bound make no call";
		// Forgotten, so that the null mesh's buffers bind again for the unknown ID.
		bindings.forget();
		Meshes().bindMeshToContext(424242);
		// The count runs on from the check above: one call for ID 0 and one for the unknown ID.
		EXPECT_EQ(CountTraced("IASetVertexBuffers 0 1 32"), 2u);
		EXPECT_EQ(CountTraced("IASetIndexBuffer 42"), 2u) << "32-bit indices";
		EXPECT_EQ(Meshes().getVertexCount(424242), 8u) << "an unknown ID answers as the plane";
	}

	TEST_F(D3D11Meshes, CreationAndFillsFollowTheirRules)
	{
		// The engine has meshes of its own, so the later checks compare with this count and not
		// with zero.
		const std::size_t count = Meshes().meshCount();
		MeshData noTriangles = Quad(1.0f);
		noTriangles.indices.clear();
		EXPECT_EQ(Meshes().create(noTriangles), 0u);
		EXPECT_EQ(Meshes().createDynamic(0, 10), 0u);
		EXPECT_EQ(Meshes().createDynamic(10, 0), 0u);
		MeshData pastTheEnd = Quad(1.0f);
		// Index 4 is the first one past the four vertices 0 to 3, which tests the limit itself.
		pastTheEnd.indices.push_back(MeshTriangle{ 0, 1, 4 });
		EXPECT_EQ(Meshes().create(pastTheEnd), 0u);
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"❌ CMesh_D3D11: a triangle names a vertex past the 4 vertices"));
		EXPECT_EQ(Meshes().meshCount(), count) << "nothing was made";

		// From counts: index count 6, zero bounds until filled.
		const MeshID dynamic = Meshes().createDynamic(4, 2);
		// A refused creation answers 0, which is also the null mesh's ID, so going on would run
		// the fills below against the plane.
		ASSERT_NE(dynamic, 0u);
		EXPECT_EQ(Meshes().getIndexCount(dynamic), 6u);
		EXPECT_EQ(Meshes().getBoundingSphere(dynamic), BoundingSphere{});
		EXPECT_EQ(Meshes().getBoundingBox(dynamic), BoundingBox{});

		const MeshData quad = Quad(2.0f);
		ASSERT_TRUE(Meshes().fill(dynamic, quad));
		EXPECT_EQ(DeviceVertices(dynamic), std::vector<Vertex3D>(quad.vertices.begin(), quad.vertices.end()));
		EXPECT_EQ(DeviceTriangles(dynamic), std::vector<MeshTriangle>(quad.indices.begin(), quad.indices.end()));
		// The quad's box contains the origin, so merging it with the zero box from before the fill
		// still gives the quad's own box.
		EXPECT_EQ(Meshes().getBoundingBox(dynamic), quad.computeBoundingBox());

		// Vertices 2 and 3 move towards the centre; 0 and 1 keep theirs, the bounds keep the old ones.
		const Vertex3D inner[2] = { At(-0.5f, 0, 0.5f), At(0.5f, 0, 0.5f) };
		const BoundingBox before = Meshes().getBoundingBox(dynamic);
		// The arguments after the mesh are the first vertex to write, the source and the number of
		// vertices: 2 from vertex 2 on covers vertices 2 and 3.
		ASSERT_TRUE(Meshes().fill(dynamic, 2, inner, 2));
		const std::vector<Vertex3D> after = DeviceVertices(dynamic);
		EXPECT_EQ(after[0], quad.vertices[0]);
		EXPECT_EQ(after[1], quad.vertices[1]);
		EXPECT_EQ(after[2], inner[0]);
		EXPECT_EQ(after[3], inner[1]);
		// The inner vertices span -0.5 to 0.5 in x at z 0.5, well within the old -2 to 2, so the
		// merged box equals the old one.
		EXPECT_EQ(Meshes().getBoundingBox(dynamic), MergeBoxes(before, BoundingBoxOfVertices(inner, 2)));
		EXPECT_EQ(Meshes().getBoundingBox(dynamic), before) << "the bounds never shrink";

		// One ranged fill and whether it must be taken; without the pointer flag the source is
		// null.
		struct Fill
		{
			uint32 first;
			uint32 count;
			bool pointer;
			bool accepted;
		};
		// The mesh has 4 vertices. 3 + 2 and 4 + 1 end at 5, one too far. 0xFFFFFFFE + 4 wraps to
		// 2 in 32 bits, so a plain check of the sum would let it through. A null source is
		// accepted only with a count of zero, and 0 + 4 is the largest range that fits.
		for (const Fill& fill : { Fill{ 3, 2, true, false }, Fill{ 0, 0, false, true }, Fill{ 0, 1, false, false },
				 Fill{ 0xFFFFFFFEu, 4, true, false }, Fill{ 4, 1, true, false }, Fill{ 0, 4, true, true } })
		{
			const Vertex3D vertices[4] = { At(0, 0, 0), At(0, 0, 0), At(0, 0, 0), At(0, 0, 0) };
			EXPECT_EQ(Meshes().fill(dynamic, fill.first, fill.pointer ? vertices : nullptr, fill.count), fill.accepted)
				<< fill.first << " " << fill.count;
		}

		// Triangles: exactly the mesh's count, every index below its vertex count.
		EXPECT_TRUE(Meshes().fill(dynamic, Array<MeshTriangle>{ MeshTriangle{ 3, 2, 1 }, MeshTriangle{ 0, 1, 2 } }));
		// The first triangle began with index 0 after the earlier fill, so 3 shows that the new
		// triangles reached the device.
		EXPECT_EQ(DeviceTriangles(dynamic)[0].i0, 3u);
		EXPECT_FALSE(Meshes().fill(dynamic, Array<MeshTriangle>{ MeshTriangle{ 0, 1, 2 } }));
		EXPECT_FALSE(Meshes().fill(dynamic, Array<MeshTriangle>{ MeshTriangle{ 0, 1, 4 }, MeshTriangle{ 0, 1, 2 } }));
		MeshData tooMany = Quad(1.0f);
		tooMany.vertices.push_back(At(0, 0, 0));
		EXPECT_FALSE(Meshes().fill(dynamic, tooMany)) << "one vertex too many";

		// An immutable mesh takes no fill.
		const MeshID fixed = Meshes().create(quad);
		// As above, 0 would turn the refusals below into checks of the null mesh.
		ASSERT_NE(fixed, 0u);
		EXPECT_FALSE(Meshes().fill(fixed, quad));
		EXPECT_FALSE(Meshes().fill(fixed, 0, inner, 2));
		EXPECT_FALSE(Meshes().fill(fixed, Array<MeshTriangle>{ MeshTriangle{ 0, 1, 2 }, MeshTriangle{ 2, 1, 3 } }));
		// The three refused fills must also have left the contents alone.
		EXPECT_EQ(DeviceVertices(fixed), std::vector<Vertex3D>(quad.vertices.begin(), quad.vertices.end()));

		// A failing map leaves a fill false.
		Diagnostics().failMap = true;
		// The same fill succeeded earlier on this mesh, so the failing map is what makes it false
		// here.
		EXPECT_FALSE(Meshes().fill(dynamic, quad));
		Diagnostics().failMap = false;

		Meshes().release(dynamic);
		Meshes().release(fixed);
		Meshes().release(0);
		// Both meshes made here are gone, while releasing 0 took nothing away: the null mesh still
		// counts and keeps its 8 vertices.
		EXPECT_EQ(Meshes().meshCount(), count);
		EXPECT_EQ(Meshes().getVertexCount(0), 8u);
	}
}
