/*
 * Checks the 3D side of the headless back end: the null mesh component, the null 3D renderer and
 * the primitive meshes. One helper holds the renderer's expected defaults, and tests call it again
 * after setters, draws or whole frames, so a null renderer that began to remember state would
 * fail. Tests that look components up build an engine from a factory table first. Two use doubles
 * instead, an in-memory mesh engine and a recording renderer, to see real mesh IDs and real calls.
 */
#include <gtest/gtest.h>
#include <memory>
#include "../3d/MeshDoubles.hpp"
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/render/3d/CPrimitiveMesh.hpp"
#include "engine/render/3d/Float4x4.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/3d/Renderer3DStat.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/render/headless/CMesh_Null.hpp"
#include "engine/render/headless/CRenderer3D_Null.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "support/AssetIDs.hpp"
#include "support/HeadlessDrawing.hpp"
#include "support/RecordingRenderer3D.hpp"

using namespace vlk;

namespace
{
	// Takes a const reference, so it can only query, and it serves both a bare null renderer and
	// the engine's component. Its checks are non-fatal, so one run lists every default that
	// differs.
	void ExpectHeadlessDefaults(const IVelkorRenderer3D& r)
	{
		EXPECT_EQ(r.getBlendState(), BlendState::NoBlend);
		EXPECT_EQ(r.getRasterizerState(), RasterizerState::SolidCullBack);
		// The depth-stencil row in HeadlessBackEndTest.cpp expects the same value, so the two must
		// change together.
		EXPECT_EQ(r.getDepthStencilState().asValue(), 0x70101u);
		EXPECT_EQ(r.getSamplerState(ShaderStage::Vertex, 0), SamplerState::RepeatAniso);
		// A stage made by a cast and slot 99 get the same answer as a plain query, so the lookup
		// must not depend on its arguments being in range.
		EXPECT_EQ(r.getSamplerState(ShaderStage(7), 99), SamplerState::RepeatAniso);
		EXPECT_EQ(r.getScissorRect(), (Rect{ 0, 0, 0, 0 }));
		EXPECT_EQ(r.getViewport(), none);
		EXPECT_EQ(r.getRenderTarget(), none);
		EXPECT_EQ(r.getCustomVS(), none);
		EXPECT_EQ(r.getCustomPS(), none);
		EXPECT_EQ(r.getGlobalAmbientColor(), (Float3{ 0.5f, 0.5f, 0.5f }));
		// This is (1, 1, -2) divided by its length, the square root of 6: 1 / 2.44949 = 0.408248
		// and -2 / 2.44949 = -0.816497. The figures are rounded to six decimals, hence the
		// tolerance.
		EXPECT_NEAR(r.getSunDirection().x, 0.408248f, 1e-6f);
		EXPECT_NEAR(r.getSunDirection().y, 0.408248f, 1e-6f);
		EXPECT_NEAR(r.getSunDirection().z, -0.816497f, 1e-6f);
		EXPECT_EQ(r.getSunColor(), (Float3{ 1, 1, 1 }));
		EXPECT_EQ(r.getEyePosition(), (Float3{ 0, 0, 0 }));
		EXPECT_EQ(r.getCameraTransform(), Float4x4::Identity());
		EXPECT_EQ(r.getLocalTransform(), Float4x4::Identity());
		EXPECT_EQ(r.getStat().drawCalls, 0u);
		EXPECT_EQ(r.getStat().triangleCount, 0u);
	}
}

TEST(Headless3D, NullMeshComponentAnswers)
{
	CMesh_Null meshes;
	meshes.init();
	const MeshData box = MeshData::BuildBox({ 0, 0, 0 }, { 1, 1, 1 });
	// A valid box still yields ID 0, the null mesh, whichever way it is created.
	EXPECT_EQ(meshes.create(box), 0u);
	EXPECT_EQ(meshes.createDynamic(box), 0u);
	EXPECT_EQ(meshes.createDynamic(3, 1), 0u);
	EXPECT_EQ(meshes.getVertexCount(0), 0u);
	// No mesh 7 was ever created; an unknown ID answers zero like the null mesh.
	EXPECT_EQ(meshes.getIndexCount(7), 0u);
	EXPECT_EQ(meshes.getBoundingSphere(0), BoundingSphere{});
	EXPECT_EQ(meshes.getBoundingBox(0), BoundingBox{});
	EXPECT_FALSE(meshes.fill(0, box.indices));
	EXPECT_FALSE(meshes.fill(0, 0, box.vertices.data(), 1));
	EXPECT_FALSE(meshes.fill(0, box));
}

TEST(Headless3D, NullRendererReportsTheDefaults)
{
	CRenderer3D_Null r;
	r.init();
	ExpectHeadlessDefaults(r);
	// Setters change nothing; the matrices are one static object each.
	r.setBlendState(BlendState::AlphaBlend);
	r.setLocalTransform(Float4x4::Translation(1, 2, 3));
	r.setCameraTransform(Float4x4::Scaling(2, 2, 2), { 1, 2, 3 });
	r.setSunDirection({ 0, 1, 0 });
	// Flushing before the second check also exposes state that would only be taken over at a
	// flush.
	r.flush();
	ExpectHeadlessDefaults(r);
	// The temporary renderer is a second instance, so equal addresses show that the matrix belongs
	// to the class and not to one object.
	EXPECT_EQ(&r.getCameraTransform(), &CRenderer3D_Null{}.getCameraTransform());
	// Camera and local matrix are equal in value, so only their addresses can tell them apart.
	EXPECT_NE(static_cast<const void*>(&r.getCameraTransform()), static_cast<const void*>(&r.getLocalTransform()));
}

TEST(Headless3D, PrimitiveMeshesAreTheNullMesh)
{
	VelkorEngine engine{ detail::MakeFactoryTable(1) };
	IVelkorPrimitiveMesh& primitives = *engine.get<IVelkorPrimitiveMesh>();
	primitives.init();
	for (int32 kind = 0; kind < PrimitiveMeshKindCount; ++kind)
	{
		EXPECT_EQ(primitives.get(PrimitiveMeshKind(kind)).id(), 0u);
		EXPECT_EQ(primitives.get(PrimitiveMeshKind(kind)).boundingBox(), BoundingBox{});
	}
}

TEST(Headless3D, PrimitiveMeshesThroughTheMeshComponent)
{
	test::MemoryMeshEngine engine;
	// Declared after the engine and so destroyed before it, while the component its meshes belong
	// to still exists.
	CPrimitiveMesh primitives;
	primitives.init();
	const Mesh& box = primitives.get(PrimitiveMeshKind::Box);
	// Fatal, because the checks below mean nothing if the box is the null mesh.
	ASSERT_NE(box.id(), 0u);
	EXPECT_EQ(box.boundingBox(), (BoundingBox{ { 0, 0, 0 }, { 1, 1, 1 } }));
	const Mesh& cone = primitives.get(PrimitiveMeshKind::Cone);
	EXPECT_EQ(engine.meshes().getVertexCount(cone.id()), 196u);
	EXPECT_EQ(engine.meshes().getIndexCount(cone.id()), 384u);
	EXPECT_EQ(engine.meshes().getVertexCount(primitives.get(PrimitiveMeshKind::Sphere).id()), 859u);
	EXPECT_EQ(engine.meshes().getVertexCount(primitives.get(PrimitiveMeshKind::Disc).id()), 42u);
	EXPECT_EQ(engine.meshes().getVertexCount(primitives.get(PrimitiveMeshKind::Cylinder).id()), 166u);
	EXPECT_EQ(engine.meshes().getVertexCount(primitives.get(PrimitiveMeshKind::Hemisphere).id()), 861u);
	EXPECT_EQ(engine.meshes().getVertexCount(primitives.get(PrimitiveMeshKind::SingleSidedPlane).id()), 4u);
	// Built in kind order, so the IDs count up.
	for (int32 kind = 1; kind < PrimitiveMeshKindCount; ++kind)
	{
		EXPECT_EQ(primitives.get(PrimitiveMeshKind(kind)).id(), primitives.get(PrimitiveMeshKind(kind - 1)).id() + 1);
	}
}

TEST(Headless3D, MeshHandleNeedsTheEngine)
{
	// EXPECT_EXIT runs the statement in a child process and matches the pattern against its
	// stderr, so the exit does not end the test run. No engine may be alive in this test, or the
	// constructors would find one.
	EXPECT_EXIT({ const Mesh mesh; }, ::testing::ExitedWithCode(1), "E200.*Mesh");
	EXPECT_EXIT(
		{
			const Mesh mesh{ MeshData::BuildBox({ 0, 0, 0 }, { 1, 1, 1 }) };
		},
		::testing::ExitedWithCode(1), "E200.*Mesh");
}

TEST(Headless3D, HundredFramesOfThreeDCalls)
{
	VelkorEngine engine{ detail::MakeFactoryTable(1) };
	detail::InitializeEngine();
	IVelkorRenderer3D& r = *engine.get<IVelkorRenderer3D>();
	const IVelkorPrimitiveMesh& primitives = *engine.get<IVelkorPrimitiveMesh>();
	const MeshMaterial material;
	for (int frame = 0; frame < 100; ++frame)
	{
		r.setCameraTransform(Float4x4::Translation(0, 0, float(frame)), { 0, 0, float(-frame) });
		r.setLocalTransform(Float4x4::Scaling(2, 2, 2));
		for (int32 kind = 0; kind < PrimitiveMeshKindCount; ++kind)
		{
			const Mesh& mesh = primitives.get(PrimitiveMeshKind(kind));
			r.addMesh(0, 36, mesh, material);
			r.addMeshWithTexture(0, 36, mesh, Texture{}, material);
		}
		const Float4 colors[2]{ { 1, 0, 0, 1 }, { 0, 0, 1, 1 } };
		r.addLine3D({ 0, 0, 0 }, { 1, 1, 1 }, colors);
		r.setCustomPS(PixelShader{});
		r.setRenderTarget(RenderTexture{});
		// Fatal, so a failed update stops at that frame instead of repeating for the rest of the
		// hundred.
		ASSERT_TRUE(System::Update());
	}
	ExpectHeadlessDefaults(r);
}

TEST(Headless3D, TheFrameLeavesTheThreeDRendererAlone)
{
	// The headless renderer's flush does nothing: with nothing recorded, the 3D renderer has no frame to end.
	VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
	// The entry must be replaced before the engine is built from the table.
	table[IVelkorRenderer3D::EngineSlot] = &test::MakeHeadlessComponent<IVelkorRenderer3D, test::RecordingRenderer3D>;
	VelkorEngine engine{ table };
	detail::InitializeEngine();
	const auto& r = dynamic_cast<const test::RecordingRenderer3D&>(*engine.get<IVelkorRenderer3D>());
	// One recorded call 1 after startup proves that the engine really uses the recorder. Without
	// that, the empty list for call 39 below could simply mean that nothing was recorded at all.
	EXPECT_EQ(r.callsOf(1).size(), 1u);
	ASSERT_TRUE(System::Update());
	ASSERT_TRUE(System::Update());
	EXPECT_TRUE(r.callsOf(39).empty());
}

TEST(Headless3D, DrawsAndSettersHoldNoHandle)
{
	VelkorEngine engine{ detail::MakeFactoryTable(1) };
	detail::InitializeEngine();
	IVelkorRenderer3D& r = *engine.get<IVelkorRenderer3D>();
	const Mesh mesh;
	const Texture texture = test::WithID<Texture>(42);
	const RenderTexture target = test::WithID<RenderTexture>(43);
	const VertexShader vs = test::WithID<VertexShader>(44);
	const PixelShader ps = test::WithID<PixelShader>(45);
	r.addMesh(0, 36, mesh, MeshMaterial{});
	r.addMeshWithRegion(0, 36, mesh, TextureRegion{ texture }, MeshMaterial{});
	r.addMeshWithTexture(0, 36, mesh, texture, MeshMaterial{});
	r.setVSTexture(0, texture);
	r.setPSTexture(1, texture);
	r.setRenderTarget(target);
	r.setCustomVS(vs);
	r.setCustomPS(ps);
	// A count of 1 means the local handle is the sole owner. Temporaries such as the TextureRegion
	// are gone by the end of their statement, so a higher count would mean that the renderer kept
	// a copy.
	for (const long count : { mesh.useCount(), texture.useCount(), target.useCount(), vs.useCount(), ps.useCount() })
	{
		EXPECT_EQ(count, 1);
	}
	ExpectHeadlessDefaults(r);
}
