/*
 * Pins the slot numbers of the renderer's operation list and the log that the recording double
 * builds from calls made through the interface. The list is a macro that applies another macro to
 * its entries; here that one keeps just the slot number, so the array follows the list's own
 * order. A log entry is a slot number with arguments flattened to numbers.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "engine/render/3d/Renderer3DOperations.hpp"
#include "support/RecordingRenderer3D.hpp"

using namespace vlk;

namespace
{
	// Every slot number of the list, in list order.
	constexpr int ListedSlots[] = {
#define VLK_SLOT_NUMBER(slot, attribute, Result, name, parameters, arguments, qualifiers) slot,
		VLK_RENDERER3D_OPERATIONS(VLK_SLOT_NUMBER)
#undef VLK_SLOT_NUMBER
	};
}

TEST(Renderer3DOperations, SlotsCountUpFromOne)
{
	// The slot numbers are the order of the interface's virtual functions after the destructor.
	for (std::size_t i = 0; i < std::size(ListedSlots); ++i)
	{
		EXPECT_EQ(ListedSlots[i], static_cast<int>(i + 1));
	}
	EXPECT_EQ(std::size(ListedSlots), 39u);
}

TEST(Renderer3DOperations, RecordingDoubleLogsEachCallThroughTheInterface)
{
	test::RecordingRenderer3D recording;
	IVelkorRenderer3D& r = recording;
	r.setLocalTransform(Float4x4::Translation(1, 2, 3));
	r.setSunDirection(Float3{ 0, 1, 0 });
	r.setSamplerState(ShaderStage::Pixel, 3, SamplerState::ClampLinear);
	r.setViewport(Rect{ 1, 2, 30, 40 });
	r.setScissorRect(Rect{ 5, 6, 7, 8 });
	const Float4 colors[2]{ { 1, 0, 0, 1 }, { 0, 0, 1, 1 } };
	r.addLine3D(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }, colors);
	const Float4 data[2]{ { 1, 2, 3, 4 }, { 5, 6, 7, 8 } };
	r.setConstantBuffer(ShaderStage::Vertex, 4, nullptr, data, 2);
	r.flush();

	// Not every argument is logged: the sampler entry holds stage and slot without the state, and
	// the constant buffer entry holds stage, slot and count without the data.
	const std::vector<test::RenderCall> expected{
		{ 33, { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1 } },
		{ 21, { 0, 1, 0 } },
		{ 14, { 1, 3 } },
		{ 17, { 1, 1, 2, 30, 40 } },
		{ 15, { 5, 6, 7, 8 } },
		{ 6, { 0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1 } },
		{ 38, { 0, 4, 2 } },
		{ 39, {} },
	};
	// This must come before the getters below, because they are logged too: slot 18 is not in this
	// list, yet it is found once at the end.
	EXPECT_EQ(recording.calls, expected);
	// The setters store and the getters answer from what was stored.
	EXPECT_EQ(r.getLocalTransform(), Float4x4::Translation(1, 2, 3));
	EXPECT_EQ(r.getSunDirection(), (Float3{ 0, 1, 0 }));
	EXPECT_EQ(r.getViewport(), (Rect{ 1, 2, 30, 40 }));
	EXPECT_EQ(r.getBlendState(), BlendState::NoBlend);
	EXPECT_EQ(recording.callsOf(18).size(), 1u);
}
