// The OpenGL mesh component against a counted OpenGL table with no driver: creation, size rules, bounds, refusal.
#include <gtest/gtest.h>
#include "FakeGLObjects.hpp"
#include "engine/core/Error.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/gl4/CMesh_GL4.hpp"

namespace vlk
{
	namespace
	{
		using detail::GLEntry;
		using test::FakeGLObjects;

		// Starts each test with an initialised component whose null mesh already exists. The
		// component is declared after the counter and so destroyed before it, while the counted
		// table is still in place.
		class MeshGL4 : public ::testing::Test
		{
		protected:
			test::GLCallCounter gl;

			std::unique_ptr<CMesh_GL4> meshes = std::make_unique<CMesh_GL4>();

			void SetUp() override
			{
				// Must come before init(), which creates the null mesh through the fake.
				FakeGLObjects::Install(gl);
				meshes->init();
				// Drops the counts and logs of the set-up, so that the tests see only their own
				// calls.
				gl.reset();
				FakeGLObjects::Get().clear();
			}

			// A right triangle in the plane z = 0 that spans x to x + 1 and y from 0 to 1. Moving
			// it by 4 gives bounds that differ from the default's.
			static MeshData Triangle(const float x = 0.0f)
			{
				return MeshData{ Array<Vertex3D>{
									 { { x, 0, 0 }, {}, {} }, { { x + 1, 0, 0 }, {}, {} }, { { x, 1, 0 }, {}, {} } },
					Array<MeshTriangle>{ { 0, 1, 2 } } };
			}
		};
	}

	TEST_F(MeshGL4, NullMeshIsTheDoubleSidedPlane)
	{
		EXPECT_EQ(meshes->getVertexCount(0), 8u);
		// Twelve indices are four triangles, two for each side of the plane.
		EXPECT_EQ(meshes->getIndexCount(0), 12u);
		// A box is given as centre and size, so this one spans -8 to 8 in x and z.
		EXPECT_EQ(meshes->getBoundingBox(0), (BoundingBox{ { 0, 0, 0 }, { 16, 0, 16 } }));
		EXPECT_EQ(meshes->meshCount(), 1u);

		// An ID that is not live answers as the null mesh and is not added.
		EXPECT_EQ(meshes->getVertexCount(77), 8u);
		EXPECT_EQ(meshes->getBoundingSphere(77), meshes->getBoundingSphere(0));
		meshes->bindMeshToContext(77);
		// Name 1 is the first one handed out after Install(), so it belongs to the null mesh made
		// in init().
		EXPECT_EQ(FakeGLObjects::Get().bindings.front().name, 1u);
		EXPECT_EQ(meshes->meshCount(), 1u);
	}

	TEST_F(MeshGL4, CreationMakesOneVertexArrayWithTwoBuffers)
	{
		const MeshData box = MeshData::BuildBox({ 1, 2, 3 }, { 2, 2, 2 });
		const MeshID id = meshes->create(box);
		ASSERT_NE(id, 0u);
		EXPECT_EQ(gl.count(GLEntry::GenVertexArrays), 1u);
		EXPECT_EQ(gl.count(GLEntry::GenBuffers), 2u);
		// One attribute for each of the three members of a Vertex3D.
		EXPECT_EQ(gl.count(GLEntry::VertexAttribPointer), 3u);
		EXPECT_EQ(gl.count(GLEntry::EnableVertexAttribArray), 3u);
		const auto& data = FakeGLObjects::Get().bufferData;
		ASSERT_EQ(data.size(), 2u);
		EXPECT_EQ(data[0].target, uint32(GL_ARRAY_BUFFER));
		// Four vertices for each of the six faces, at 32 bytes a vertex.
		EXPECT_EQ(data[0].size, 24 * 32);
		EXPECT_EQ(data[1].target, uint32(GL_ELEMENT_ARRAY_BUFFER));
		// Six faces of two triangles make 36 indices, at 4 bytes each.
		EXPECT_EQ(data[1].size, 36 * 4);
		EXPECT_TRUE(data[0].withData && data[1].withData);
		// The vertex array is left unbound.
		EXPECT_EQ(FakeGLObjects::Get().bindings.back().target, 0u);
		EXPECT_EQ(FakeGLObjects::Get().bindings.back().name, 0u);

		EXPECT_EQ(meshes->getVertexCount(id), 24u);
		EXPECT_EQ(meshes->getIndexCount(id), 36u);
		EXPECT_EQ(meshes->getBoundingBox(id), (BoundingBox{ { 1, 2, 3 }, { 2, 2, 2 } }));
		EXPECT_EQ(meshes->getBoundingSphere(id), box.computeBoundingSphere());

		gl.reset();
		meshes->release(id);
		EXPECT_EQ(gl.count(GLEntry::DeleteBuffers), 2u);
		EXPECT_EQ(gl.count(GLEntry::DeleteVertexArrays), 1u);
		// The released ID now answers as the null mesh with its 8 vertices.
		EXPECT_EQ(meshes->getVertexCount(id), 8u);
		// The null mesh cannot be released, so the count stays at 1.
		meshes->release(0);
		EXPECT_EQ(meshes->meshCount(), 1u);
	}

	TEST_F(MeshGL4, RefusedInputMakesNothing)
	{
		MeshData noTriangles = Triangle();
		noTriangles.indices.clear();
		MeshData badIndex = Triangle();
		// Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
		badIndex.indices.push_back({ 0, 1, 3 });
		for (const MeshData* data : { &noTriangles, &badIndex })
		{
			EXPECT_EQ(meshes->create(*data), 0u);
			EXPECT_EQ(meshes->createDynamic(*data), 0u);
		}
		EXPECT_EQ(meshes->create(MeshData{}), 0u);
		EXPECT_EQ(meshes->createDynamic(0, 1), 0u);
		EXPECT_EQ(meshes->createDynamic(3, 0), 0u);
		// This many triangles need 0x120000000 indices, which would wrap to 0x20000000 in 32 bits.
		EXPECT_EQ(meshes->createDynamic(3, 0x60000000u), 0u);
		// The input is checked before any object is requested, so a refusal has nothing to undo.
		EXPECT_EQ(gl.total(), 0u);
		EXPECT_EQ(meshes->meshCount(), 1u);

		// No names from the driver: not created.
		FakeGLObjects::Get().noNames = true;
		EXPECT_EQ(meshes->create(Triangle()), 0u);
		EXPECT_EQ(meshes->meshCount(), 1u);
	}

	TEST_F(MeshGL4, FillsFollowTheSizeRules)
	{
		const MeshID fixed = meshes->create(Triangle());
		// Room for three vertices and one triangle; the store is allocated without data, and the
		// bounds stay empty until a fill.
		const MeshID dynamic = meshes->createDynamic(3, 1);
		ASSERT_NE(dynamic, 0u);
		EXPECT_EQ(meshes->getBoundingBox(dynamic), BoundingBox{});
		EXPECT_FALSE(FakeGLObjects::Get().bufferData.back().withData);

		const MeshData moved = Triangle(4.0f);
		// A mesh from create() refuses all three forms of fill, even with matching sizes, and so
		// does the null mesh.
		EXPECT_FALSE(meshes->fill(fixed, moved));
		EXPECT_FALSE(meshes->fill(fixed, 0, moved.vertices.data(), 3));
		EXPECT_FALSE(meshes->fill(fixed, moved.indices));
		EXPECT_FALSE(meshes->fill(0, moved));

		FakeGLObjects::Get().clear();
		// Wrong sizes, a null pointer, a range past the end (also one that wraps in 32 bits), a bad index.
		MeshData twoTriangles = moved;
		twoTriangles.indices.push_back({ 0, 1, 2 });
		EXPECT_FALSE(meshes->fill(dynamic, twoTriangles));
		EXPECT_FALSE(meshes->fill(dynamic, twoTriangles.indices));
		// The triangle count fits here; only the index 3 is wrong.
		EXPECT_FALSE(meshes->fill(dynamic, Array<MeshTriangle>{ { 0, 1, 3 } }));
		EXPECT_FALSE(meshes->fill(dynamic, 0, nullptr, 1));
		// Starting at vertex 2, two vertices would end at 4, past the 3 that exist.
		EXPECT_FALSE(meshes->fill(dynamic, 2, moved.vertices.data(), 2));
		// In 32 bits the end would wrap to 1 and seem to fit.
		EXPECT_FALSE(meshes->fill(dynamic, 0xFFFFFFFFu, moved.vertices.data(), 2));
		EXPECT_TRUE(FakeGLObjects::Get().bufferSubData.empty());
		EXPECT_EQ(meshes->getBoundingBox(dynamic), BoundingBox{});
		// An empty range succeeds, even with a null pointer.
		EXPECT_TRUE(meshes->fill(dynamic, 1, nullptr, 0));

		// A full replacement takes the new bounds.
		ASSERT_TRUE(meshes->fill(dynamic, moved));
		EXPECT_EQ(meshes->getBoundingBox(dynamic), moved.computeBoundingBox());
		EXPECT_EQ(meshes->getBoundingSphere(dynamic), moved.computeBoundingSphere());
		ASSERT_EQ(FakeGLObjects::Get().bufferSubData.size(), 2u);
		// Three vertices of 32 bytes, then three indices of 4 bytes.
		EXPECT_EQ(FakeGLObjects::Get().bufferSubData[0].size, 96);
		EXPECT_EQ(FakeGLObjects::Get().bufferSubData[1].size, 12);

		// A vertex range grows them to enclose the new vertices.
		const Vertex3D far{ { 10, 0, 0 }, {}, {} };
		ASSERT_TRUE(meshes->fill(dynamic, 2, &far, 1));
		// Vertex 2 starts at 2 * 32 bytes.
		EXPECT_EQ(FakeGLObjects::Get().bufferSubData.back().offset, 64);
		const BoundingBox grown = meshes->getBoundingBox(dynamic);
		// The box spanned 4 to 5 in x and now spans 4 to 10, so its centre is 7 and its size 6.
		// The sphere therefore needs a radius of at least 3.
		EXPECT_EQ(grown.center.x + grown.size.x / 2, 10.0);
		EXPECT_EQ(grown.center.x - grown.size.x / 2, 4.0);
		EXPECT_GE(meshes->getBoundingSphere(dynamic).r, 3.0);

		// Index replacement keeps the bounds and writes through the mesh's own vertex array.
		FakeGLObjects::Get().clear();
		ASSERT_TRUE(meshes->fill(dynamic, Array<MeshTriangle>{ { 2, 1, 0 } }));
		EXPECT_EQ(meshes->getBoundingBox(dynamic), grown);
		const auto& bindings = FakeGLObjects::Get().bindings;
		// The vertex array is bound first because the element buffer binding is part of its state;
		// binding the index buffer alone would change whichever vertex array was current. The last
		// binding resets it to 0.
		ASSERT_EQ(bindings.size(), 3u);
		EXPECT_EQ(bindings[0].target, 0u);
		EXPECT_NE(bindings[0].name, 0u);
		EXPECT_EQ(bindings[1].target, uint32(GL_ELEMENT_ARRAY_BUFFER));
		EXPECT_EQ(bindings[2].name, 0u);
	}

	TEST(MeshGL4Start, NothingBeforeInitAndNoNullMeshWithoutADriver)
	{
		{
			// No context, so no entry points: init leaves the component without meshes.
			const detail::GLFunctions saved = detail::GL();
			detail::GL() = detail::GLFunctions{};
			CMesh_GL4 meshes;
			meshes.init();
			EXPECT_EQ(meshes.create(MeshData::BuildBox({}, { 1, 1, 1 })), 0u);
			EXPECT_EQ(meshes.meshCount(), 0u);
			// The table is global, so it has to be put back for what follows. The component is
			// destroyed after this, at the end of the block.
			detail::GL() = saved;
		}

		test::GLCallCounter gl;
		FakeGLObjects::Install(gl);
		{
			CMesh_GL4 meshes;
			EXPECT_EQ(meshes.create(MeshData::BuildBox({}, { 1, 1, 1 })), 0u);
			// Before init() there is no null mesh to answer for ID 0, so the count is 0 and not 8.
			EXPECT_EQ(meshes.getVertexCount(0), 0u);
			EXPECT_EQ(gl.total(), 0u);
		}

		// Here the entry points exist but give out no names. Unlike the missing driver above,
		// which init() tolerates, this makes it throw.
		FakeGLObjects::Get().noNames = true;
		CMesh_GL4 meshes;
		try
		{
			meshes.init();
			FAIL() << "no exception";
		}
		catch (const EngineError& error)
		{
			EXPECT_EQ(error.what(), U"Null Mesh initialization failed");
		}
	}
}
