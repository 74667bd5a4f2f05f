/*
 * Drives the 3D command recorder on its own and checks, in both command orders, which commands a
 * run of state changes and draws turns into. A command is a (type, index) pair, where the index
 * picks an entry from the values kept for that type; for a state, index 0 is the value in force at
 * the start. Setters leave a pending change that a flush writes out, so the tests set states,
 * flush through Recorded() and compare what follows the initial block. The recorder also holds on
 * to handles, so reset() is checked both for the states it forgets and for the objects it
 * releases.
 */
#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>
#include "MeshDoubles.hpp"
#include "engine/render/shader/IConstantBufferDetail.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/3d/Renderer3DCommandRecorder.hpp"
#include "support/AssetIDs.hpp"

using namespace vlk;
using Order = Renderer3DCommandRecorder::Order;

namespace
{
	using CommandList = std::vector<std::pair<uint32, uint32>>;

	// Types are turned into plain numbers, so the expected lists pin the numeric value of a
	// command type and not just its name.
	CommandList Commands(const Renderer3DCommandRecorder& r, const std::size_t from = 0)
	{
		CommandList out;
		const auto& commands = r.getCommands();
		for (std::size_t i = from; i < commands.size(); ++i)
		{
			out.emplace_back(uint32(commands[i].type), commands[i].index);
		}
		return out;
	}

	/// (1, 0), then every state type once; OpenGL lists 25 before 26.
	CommandList InitialBlock(const Order order)
	{
		CommandList out{ { 1, 0 } };
		for (uint32 t = 4; t <= 53; ++t)
		{
			// Type 33 is the constant buffer upload. It has no starting value and is recorded per
			// call, so the initial block has no entry for it.
			if (t == 33)
			{
				continue;
			}
			if ((t == 25) || (t == 26))
			{
				const bool renderTargetFirst = (order == Order::OpenGL);
				// In the OpenGL order t = 25 gives 25 and t = 26 gives 26. In the Direct3D11 order
				// the comparison turns round, so t = 25 gives 26 and t = 26 gives 25.
				out.emplace_back((renderTargetFirst == (t == 25)) ? 25 : 26, 0);
				continue;
			}
			out.emplace_back(t, 0);
		}
		return out;
	}

	// (1, 0) plus the types 4 to 53 without 33: 1 + 50 - 1 = 50. It must change together with
	// InitialBlock(), or Recorded() cuts the list at the wrong place.
	constexpr std::size_t BlockSize = 50;

	/// The commands recorded after the initial block.
	CommandList Recorded(Renderer3DCommandRecorder& r)
	{
		// Pending states have to be written out before the list is read. The result is cumulative:
		// a second call in a test returns the earlier commands again unless reset() came between.
		r.flush();
		return Commands(r, BlockSize);
	}

	// Accepts an upload without looking at the data. The tests need an object whose shared owners
	// can be counted, not one that stores anything.
	class NullBuffer3D : public IConstantBufferDetail
	{
	public:
		bool update(const void*, size_t) override { return true; }
	};

	// Handles over a chosen ID for the recorder, which only reads IDs and copies handles.
	Texture TextureOf(const uint64 id)
	{
		return test::WithID<Texture>(id);
	}

	RenderTexture RenderTextureOf(const uint64 id)
	{
		return test::WithID<RenderTexture>(id);
	}

	VertexShader VertexShaderOf(const uint64 id)
	{
		return test::WithID<VertexShader>(id);
	}

	PixelShader PixelShaderOf(const uint64 id)
	{
		return test::WithID<PixelShader>(id);
	}

	/// What the 3D renderer records for one line segment.
	void AddLine(Renderer3DCommandRecorder& r)
	{
		// Clearing the mesh and choosing the line layout cost no command when both are already in
		// force, which is what lets two calls in a row fold into one draw.
		r.resetMesh();
		r.setInputLayout(InputLayout3D::Line);
		r.addLineIndices(2);
	}

	/// What the 3D renderer records for one mesh draw with the standard shaders 5 and 6.
	void AddMesh(Renderer3DCommandRecorder& r, const Mesh& mesh, const float diffuse = 1.0f)
	{
		r.setVS(5);
		r.setPS(6);
		r.setInputLayout(InputLayout3D::Mesh);
		r.setMesh(mesh);
		// This equals the starting UV transform, so the expected lists contain no command for it.
		r.setUVTransform({ 1.0f, 1.0f, 0.0f, 0.0f });
		PSPerMaterial material;
		material.diffuseColor = Float4{ diffuse, diffuse, diffuse, 1.0f };
		r.pushDrawMesh(0, 36, material, 1);
	}

	class Recorder3D : public ::testing::TestWithParam<Order>
	{
	protected:
		Renderer3DCommandRecorder r{ GetParam() };

		// Tracks the meshes built in a test, so that their release can be observed. It is declared
		// before box because members are constructed in this order and destroyed in reverse.
		test::MemoryMeshEngine m_engine;

		Mesh box{ MeshData::BuildBox({ 0, 0, 0 }, { 1, 1, 1 }) };
	};
}

INSTANTIATE_TEST_SUITE_P(BothOrders, Recorder3D, ::testing::Values(Order::Direct3D11, Order::OpenGL),
	[](const auto& info) { return (info.param == Order::OpenGL) ? "OpenGL" : "Direct3D11"; });

TEST_P(Recorder3D, StartsWithTheInitialBlockAndValues)
{
	EXPECT_EQ(Commands(r), InitialBlock(GetParam()));
	EXPECT_FALSE(r.hasDraw());

	EXPECT_EQ(r.getBlendState(0), BlendState::NoBlend);
	EXPECT_EQ(r.getBlendState(0).asValue(), 0x220E262Eu);
	EXPECT_EQ(r.getRasterizerState(0), RasterizerState::SolidCullBack);
	EXPECT_EQ(r.getDepthStencilState(0).asValue(), 0x00070101u);
	for (uint32 slot = 0; slot < 8; ++slot)
	{
		EXPECT_EQ(r.getVSSamplerState(slot, 0), SamplerState::RepeatAniso);
		EXPECT_EQ(r.getPSSamplerState(slot, 0), SamplerState::RepeatAniso);
		EXPECT_EQ(r.getVSTexture(slot, 0), -1);
		EXPECT_EQ(r.getPSTexture(slot, 0), -1);
	}
	EXPECT_EQ(r.getScissorRect(0), (Rect{ 0, 0, 0, 0 }));
	EXPECT_EQ(r.getViewport(0), none);
	EXPECT_EQ(r.getRenderTarget(0), none);
	EXPECT_EQ(r.getInputLayout(0), InputLayout3D::Mesh);
	EXPECT_EQ(r.getVS(0), -1);
	EXPECT_EQ(r.getPS(0), -1);
	EXPECT_EQ(r.getCameraTransform(0), Float4x4::Identity());
	EXPECT_EQ(r.getEyePosition(0), (Float3{ 0, 0, 0 }));
	EXPECT_EQ(r.getLocalTransform(0), Float4x4::Identity());
	EXPECT_EQ(r.getUVTransform(0), (Float4{ 1, 1, 0, 0 }));
	EXPECT_EQ(r.getMesh(0), -1);
	EXPECT_EQ(r.getGlobalAmbientColor(0), (Float3{ 0.5f, 0.5f, 0.5f }));
	// The direction is compared bit by bit, which pins its exact rounding. z has the same mantissa
	// as x and y, an exponent one higher and the sign bit set, so it is exactly -2 times x.
	EXPECT_EQ(std::bit_cast<uint32>(r.getSunDirection(0).x), 0x3ED105ECu);
	EXPECT_EQ(std::bit_cast<uint32>(r.getSunDirection(0).y), 0x3ED105ECu);
	EXPECT_EQ(std::bit_cast<uint32>(r.getSunDirection(0).z), 0xBF5105ECu);
	EXPECT_EQ(r.getSunColor(0), (Float3{ 1, 1, 1 }));
}

// A pending state is compared with the value last recorded, not with the previous setter call, so
// going away from a value and back again before the flush leaves no trace.
TEST_P(Recorder3D, ChangesUndoneBeforeTheNextDrawRecordNothing)
{
	r.setBlendState(BlendState::AlphaBlend);
	r.setBlendState(BlendState::NoBlend);
	r.setPSSamplerState(4, SamplerState::ClampNearest);
	r.setPSSamplerState(4, SamplerState::RepeatAniso);
	r.setCameraTransform(Float4x4::Translation(1, 2, 3));
	r.setCameraTransform(Float4x4::Identity());
	r.setSunColor({ 0.25f, 0.5f, 1.0f });
	r.setSunColor({ 1.0f, 1.0f, 1.0f });
	r.setRenderTarget(RenderTextureOf(9));
	r.setRenderTarget(none);
	// Setting the value already in force records nothing either.
	r.setViewport(none);
	r.setDepthStencilState(DepthStencilState::Default3D);
	EXPECT_TRUE(Recorded(r).empty());

	r.setRenderTarget(RenderTextureOf(9));
	r.setRenderTarget(RenderTextureOf(9));
	// Index 0 is the initial empty target, so the first real target gets index 1, and setting it
	// twice still gives one command.
	EXPECT_EQ(Recorded(r), (CommandList{ { 25, 1 } }));
	EXPECT_EQ(r.getRenderTarget(1)->id(), 9u);
}

// The second segment changes no state, so its 2 indices join the open line draw: one (3, 0) with 2
// + 2 = 4 indices.
TEST_P(Recorder3D, ConsecutiveLineSegmentsFoldIntoOneDraw)
{
	AddLine(r);
	AddLine(r);
	EXPECT_EQ(Recorded(r), (CommandList{ { 26, 1 }, { 3, 0 } }));
	EXPECT_EQ(r.getLineDraw(0), 4u);
	EXPECT_EQ(r.getInputLayout(1), InputLayout3D::Line);
	EXPECT_TRUE(r.hasDraw());
}

// Going to the mesh records layout, both shaders and mesh before the draw (2, 0). Going back
// records only layout and mesh, since line drawing sets no shader. The return to "no mesh" is a
// new entry, index 2, although its value -1 equals entry 0.
TEST_P(Recorder3D, MeshDrawBetweenTwoLines)
{
	AddLine(r);
	AddMesh(r, box);
	AddLine(r);
	EXPECT_EQ(Recorded(r),
		(CommandList{ { 26, 1 }, { 3, 0 }, { 26, 2 }, { 27, 1 }, { 28, 1 }, { 50, 1 }, { 2, 0 }, { 26, 3 }, { 50, 2 },
			{ 3, 1 } }));
	EXPECT_EQ(r.getLineDraw(0), 2u);
	EXPECT_EQ(r.getLineDraw(1), 2u);
	EXPECT_EQ(r.getMesh(1), static_cast<int64>(box.id()));
	EXPECT_EQ(r.getMesh(2), -1);
	EXPECT_EQ(r.getDrawMesh(0).indexCount, 36u);
	EXPECT_EQ(r.getDrawMesh(0).instanceCount, 1u);
}

// A material is stored per draw and is not a compared state, so equal states between the draws add
// no commands, yet the draws stay separate. No layout command appears because Mesh is the initial
// layout.
TEST_P(Recorder3D, EachMeshDrawIsItsOwnCommandWithItsMaterial)
{
	AddMesh(r, box, 0.25f);
	AddMesh(r, box, 0.75f);
	EXPECT_EQ(Recorded(r), (CommandList{ { 27, 1 }, { 28, 1 }, { 50, 1 }, { 2, 0 }, { 2, 1 } }));
	EXPECT_EQ(r.getMaterial(0).diffuseColor.x, 0.25f);
	EXPECT_EQ(r.getMaterial(1).diffuseColor.x, 0.75f);
}

TEST_P(Recorder3D, LineSegmentsAndConstantBuffers)
{
	AddLine(r);
	AddLine(r);
	// An explicit segment command ends the folding: the next line starts draw 1 with its own 2
	// indices, while the layout, still in force, is not recorded again.
	r.pushLine3DSegment(1);
	AddLine(r);
	EXPECT_EQ(Recorded(r), (CommandList{ { 26, 1 }, { 3, 0 }, { 1, 1 }, { 3, 1 } }));
	EXPECT_EQ(r.getLineDraw(1), 2u);

	r.reset();
	const auto buffer = std::make_shared<NullBuffer3D>();
	const Float4 data[5]{ { 1, 0, 0, 0 }, { 2, 0, 0, 0 }, { 3, 0, 0, 0 }, { 4, 0, 0, 0 }, { 5, 0, 0, 0 } };
	r.setConstantBuffer(ShaderStage::Vertex, 4, buffer, data, 2);
	r.setConstantBuffer(ShaderStage::Pixel, 2, buffer, data + 2, 3);
	r.setConstantBuffer(ShaderStage::Pixel, 2, buffer, data, 1);
	EXPECT_EQ(Recorded(r), (CommandList{ { 33, 0 }, { 33, 1 }, { 33, 2 } }));
	// Uploads share one data array and store offsets counted in Float4 elements: sizes 2, 3 and 1
	// start at 0, 2 and 5. Element 2 of the second upload is therefore data[4], whose x is 5.
	EXPECT_EQ(r.getConstantBuffer(0).offset, 0u);
	EXPECT_EQ(r.getConstantBuffer(1).offset, 2u);
	EXPECT_EQ(r.getConstantBuffer(2).offset, 5u);
	EXPECT_EQ(r.getConstantBuffer(1).stage, ShaderStage::Pixel);
	EXPECT_EQ(r.getConstantBuffer(1).count, 3u);
	EXPECT_EQ(r.getConstantData(r.getConstantBuffer(1).offset)[2].x, 5.0f);
	// One local owner plus one per recorded upload, even though two uploads name the same stage
	// and slot.
	EXPECT_EQ(buffer.use_count(), 4);
	r.reset();
	EXPECT_EQ(buffer.use_count(), 1);
}

TEST_P(Recorder3D, FlushOrderOfTheVariant)
{
	const auto buffer = std::make_shared<NullBuffer3D>();
	const Float4 data{ 1, 2, 3, 4 };
	// The upload flushes what came before it; the states set after it flush together with it.
	r.setConstantBuffer(ShaderStage::Pixel, 1, buffer, &data, 1);
	r.setRenderTarget(RenderTextureOf(3));
	r.setInputLayout(InputLayout3D::Line);
	r.setEyePosition({ 1, 2, 3 });
	r.setCameraTransform(Float4x4::Translation(0, 0, 5));
	// The states come out in a fixed order, not in the order of the calls above. The variants
	// differ in where the upload falls: between camera transform (29) and eye position (30) for
	// OpenGL, after both for Direct3D11.
	const CommandList gl{ { 26, 1 }, { 25, 1 }, { 29, 1 }, { 33, 0 }, { 30, 1 } };
	const CommandList d3d{ { 26, 1 }, { 25, 1 }, { 29, 1 }, { 30, 1 }, { 33, 0 } };
	EXPECT_EQ(Recorded(r), ((GetParam() == Order::OpenGL) ? gl : d3d));
}

TEST_P(Recorder3D, ResetKeepsPersistentStatesOnly)
{
	const Float4x4 local = Float4x4::Translation(1, 2, 3);
	r.setLocalTransform(local);
	r.setUVTransform({ 2, 2, 0.5f, 0.5f });
	r.setPSTexture(0, TextureOf(11));
	r.setVSTexture(2, TextureOf(12));
	r.setCustomPS(PixelShaderOf(13));
	r.setPSSamplerState(3, SamplerState::ClampNearest);
	AddMesh(r, box);
	r.flush();
	ASSERT_TRUE(r.hasDraw());
	r.reset();

	EXPECT_EQ(Commands(r), InitialBlock(GetParam()));
	EXPECT_FALSE(r.hasDraw());
	// A kept state becomes entry 0 of the new list, so the initial block looks the same while its
	// value differs from that of a fresh recorder.
	EXPECT_EQ(r.getLocalTransform(0), local);
	EXPECT_EQ(r.getCurrentLocalTransform(), local);
	EXPECT_EQ(r.getPSSamplerState(3, 0), SamplerState::ClampNearest);
	EXPECT_EQ(r.getUVTransform(0), (Float4{ 1, 1, 0, 0 }));
	EXPECT_EQ(r.getPSTexture(0, 0), -1);
	EXPECT_EQ(r.getVSTexture(2, 0), -1);
	EXPECT_EQ(r.getMesh(0), -1);
	EXPECT_EQ(r.getVS(0), -1);
	EXPECT_EQ(r.getPS(0), -1);
	EXPECT_EQ(r.getCurrentPSTextures()[0], -1);
	EXPECT_EQ(r.keptAliveCount(), 0u);

	// Each slot compares with its own kept value: slot 3 already holds ClampNearest, slot 2 does not.
	r.setLocalTransform(local);
	r.setPSSamplerState(3, SamplerState::ClampNearest);
	EXPECT_TRUE(Recorded(r).empty());
	r.setPSSamplerState(2, SamplerState::ClampNearest);
	EXPECT_EQ(Recorded(r), (CommandList{ { 17, 1 } }));
}

// NaN compares unequal to itself, so a value holding one counts as changed at the next flush even
// when the same value was just recorded.
TEST_P(Recorder3D, NaNAlwaysRecords)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	r.setSunDirection({ nan, 0.0f, 0.0f });
	EXPECT_EQ(Recorded(r), (CommandList{ { 52, 1 } }));
	r.setSunDirection({ nan, 0.0f, 0.0f });
	EXPECT_EQ(Recorded(r), (CommandList{ { 52, 1 }, { 52, 2 } }));

	Float4x4 m;
	m.r[2].z = nan;
	r.setCameraTransform(m);
	// The second call replaces the pending matrix before a flush, so there is still a single
	// camera command, with index 1.
	r.setCameraTransform(m);
	r.flush();
	EXPECT_EQ(Commands(r).back(), (std::pair<uint32, uint32>{ 29, 1 }));
	EXPECT_TRUE(std::isnan(r.getCameraTransform(1).r[2].z));
}

TEST_P(Recorder3D, HandlesStayAliveUntilTheReset)
{
	Mesh dropped{ MeshData::BuildBox({ 0, 0, 0 }, { 2, 2, 2 }) };
	const MeshID id = dropped.id();
	ASSERT_NE(id, 0u);
	AddMesh(r, dropped);
	// Drops the test's own handle, which leaves the recorder's copy as the one that keeps the mesh
	// live.
	dropped = Mesh{};
	r.flush();
	EXPECT_TRUE(m_engine.meshes().isLive(id));
	EXPECT_TRUE(m_engine.meshes().released().empty());

	// One entry per distinct handle; the reset lets them go.
	r.setPSTexture(0, TextureOf(21));
	r.setPSTexture(1, TextureOf(21));
	r.setVSTexture(0, TextureOf(22));
	r.setCustomVS(VertexShaderOf(23));
	// The mesh, texture 21 counted once for its two slots, texture 22 and vertex shader 23. The
	// shaders 5 and 6 from AddMesh() were given as bare IDs and add nothing.
	EXPECT_EQ(r.keptAliveCount(), 4u);
	r.reset();
	EXPECT_EQ(m_engine.meshes().released(), (std::vector<MeshID>{ id }));
	EXPECT_FALSE(m_engine.meshes().isLive(id));
	EXPECT_EQ(r.keptAliveCount(), 0u);
}
