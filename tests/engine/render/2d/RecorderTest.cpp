/*
 * Checks the command list that the recorder builds from state setters and draw calls. A command is
 * a type and an index into the list of values for that type, and the tests write most types as
 * plain numbers, so renumbering the enum breaks them and the golden files. The order of use is
 * setters and draws, then flush(), then reading, then reset(), which starts the next frame with a
 * fresh list. Three methods back each other up: short scripts with exact expected lists, random
 * sequences replayed against a simple model, and text dumps compared with stored files.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "engine/render/shader/IConstantBufferDetail.hpp"
#include "engine/render/2d/Renderer2DCommandRecorder.hpp"
#include "support/AssetIDs.hpp"

using namespace vlk;
using Type = Renderer2DCommandType;

namespace
{
	using CommandList = std::vector<std::pair<uint32, uint32>>;

	// Flattens the commands into plain pairs, so that whole lists can be compared and printed by
	// the test macros.
	CommandList Commands(const Renderer2DCommandRecorder& r)
	{
		CommandList out;
		for (const auto& c : r.getCommands())
		{
			out.emplace_back(uint32(c.type), c.index);
		}
		return out;
	}

	// Builds the list a frame must start with: every state restated once, each at index 0. The two
	// orders differ only in where the blend state, type 7, stands: before the colours 5 and 6 for
	// OpenGL, after them otherwise. Two entries, then three, then 41 from the loop make 46.
	CommandList ResetCommands(bool openGL)
	{
		CommandList out{ { 1, 0 }, { 2, 0 } };
		if (openGL)
		{
			out.insert(out.end(), { { 7, 0 }, { 5, 0 }, { 6, 0 } });
		}
		else
		{
			out.insert(out.end(), { { 5, 0 }, { 6, 0 }, { 7, 0 } });
		}
		for (uint32 t = 8; t <= 49; ++t)
		{
			// Type 33 is a constant buffer upload. It is an event and not a state with a current
			// value, so a reset has nothing to restate.
			if (t != 33)
			{
				out.emplace_back(t, 0);
			}
		}
		return out;
	}

	// Drops the 46 commands of the reset, so a test only lists what its own calls added. The
	// recorder must have at least those 46, since the iterator is not checked.
	CommandList AfterReset(const Renderer2DCommandRecorder& r)
	{
		const CommandList all = Commands(r);
		return CommandList(all.begin() + 46, all.end());
	}

	// Accepts any update and does nothing with it. The tests need a buffer only as an owner to
	// count and a handle to record.
	class NullBuffer : public IConstantBufferDetail
	{
	public:
		bool update(const void*, size_t) override { return true; }
	};

	const Float4 Grey{ 0.5f, 0.5f, 0.5f, 1.0f };
	const Float4 White{ 1.0f, 1.0f, 1.0f, 1.0f };
}

TEST(Recorder, ResetListsEveryStateInEitherOrder)
{
	for (const bool gl : { false, true })
	{
		Renderer2DCommandRecorder r{ gl ? Renderer2DCommandRecorder::ResetOrder::OpenGL
										: Renderer2DCommandRecorder::ResetOrder::Direct3D11 };
		EXPECT_EQ(Commands(r), ResetCommands(gl));
		EXPECT_EQ(Commands(r).size(), 46u);
		// Draw, flush and reset: the next frame starts the same way, the draw is gone.
		r.setColorMul(Grey);
		r.pushDraw(6);
		r.flush();
		r.reset();
		// The list is the same as for a new recorder although the colour changed: the value at
		// index 0 is now Grey. Values carry over a reset while the indices start again from 0.
		EXPECT_EQ(Commands(r), ResetCommands(gl));
		EXPECT_EQ(r.getColorMul(0), Grey);
		EXPECT_EQ(r.getCurrentColorMul(), Grey);
	}
}

TEST(Recorder, ForEachCommandLeavesOutOnlyTheInitialSlotCommandsNotAskedAndTheInitialNoOps)
{
	using R = Renderer2DCommandRecorder;
	for (const bool gl : { false, true })
	{
		R r{ gl ? R::ResetOrder::OpenGL : R::ResetOrder::Direct3D11 };
		// A frame that set shaders: the next one still starts with none.
		r.setVS(11);
		r.setPS(12);
		r.pushDraw(3);
		r.flush();
		r.reset();
		r.setPSTexture(2, test::WithID<Texture>(7));
		r.pushDraw(3);
		r.flush();
		const CommandList all = Commands(r);
		// The two extra commands are the texture in slot 2 and the draw.
		ASSERT_EQ(all.size(), R::InitialCommandCount + 2);
		// Shaders do not carry over a reset, so the initial shader commands set -1, meaning none.
		// That is why the walk may leave them out.
		EXPECT_EQ(r.getVS(0), -1);
		EXPECT_EQ(r.getPS(0), -1);

		// The layout the executors rely on: bit i names the i-th sampler, then texture, command of the first ones.
		const auto slotBitOf = [](const uint32 type) -> int {
			// Bits 0 to 7 are the vertex samplers and 8 to 15 the pixel samplers; bits 16 to 23
			// are the vertex textures and 24 to 31 the pixel textures. Type 17, the first pixel
			// sampler, gives 17 - 9 = 8.
			if ((type >= uint32(Type::VSSampler0)) && (type < uint32(Type::ScissorRect)))
			{
				return int(type - uint32(Type::VSSampler0));
			}
			if ((type >= uint32(Type::VSTexture0)) && (type <= uint32(Type::PSTexture7)))
			{
				return int(16 + type - uint32(Type::VSTexture0));
			}
			return -1;
		};
		for (uint32 i = 0; i < R::InitialCommandCount; ++i)
		{
			const int bit = slotBitOf(all[i].first);
			const bool inSamplers = ((i >= R::InitialSamplersBegin) && (i < R::InitialSamplersEnd));
			const bool inTextures = (i >= R::InitialTexturesBegin);
			ASSERT_EQ((bit != -1), (inSamplers || inTextures)) << "command " << i;
			if (bit != -1)
			{
				// The bit must also follow from the position alone. Samplers begin at position 6,
				// so the first pixel sampler at position 14 again gives 14 - 6 = 8. Reordering the
				// reset commands would break this link between mask and list.
				EXPECT_EQ(uint32(bit), (inSamplers ? (i - R::InitialSamplersBegin) : (16 + i - R::InitialTexturesBegin)))
					<< "command " << i;
			}
		}

		// All slots, none, the first sampler of both stages (bits 0 and 8), the first vertex and
		// the last pixel texture (bits 16 and 31), and a mixed pattern.
		for (const uint32 mask : { R::AllInitialSlots, 0u, 0x0000'0101u, 0x8001'0000u, 0x1234'5678u })
		{
			CommandList walked;
			r.forEachCommand(mask, [&](const Renderer2DCommand& c) { walked.emplace_back(uint32(c.type), c.index); });
			CommandList expected;
			for (size_t i = 0; i < all.size(); ++i)
			{
				const uint32 type = all[i].first;
				// These three are left out of the initial part whatever the mask says. The same
				// types later in the list are real changes and must be walked.
				const bool noOp = ((i < R::InitialCommandCount) &&
					((type == uint32(Type::SetBuffers)) || (type == uint32(Type::SetVS)) ||
						(type == uint32(Type::SetPS))));
				if (noOp)
				{
					// The constant is a mask over positions in the list, not over types. It needs
					// 64 bits because the initial part has 46 commands.
					EXPECT_TRUE(R::InitialNoOps & (uint64{ 1 } << i)) << "command " << i;
					EXPECT_EQ(all[i].second, 0u);
					continue;
				}
				// Only initial slot commands can be masked out. The texture command recorded by
				// the test sits at position 46 and has to appear even with mask 0.
				const int bit = ((i < R::InitialCommandCount) ? slotBitOf(type) : -1);
				if ((bit == -1) || (mask & (uint32{ 1 } << bit)))
				{
					expected.push_back(all[i]);
				}
			}
			EXPECT_EQ(walked, expected) << "mask " << mask;
		}
	}
}

TEST(Recorder, InitialValues)
{
	const Renderer2DCommandRecorder r;
	EXPECT_EQ(r.getCurrentColorMul(), White);
	EXPECT_EQ(r.getCurrentColorAdd(), Float4(0, 0, 0, 0));
	EXPECT_EQ(r.getCurrentBlendState(), BlendState::AlphaBlend);
	EXPECT_EQ(r.getCurrentRasterizerState(), RasterizerState::SolidCullNone);
	for (uint32 s = 0; s < 8; ++s)
	{
		EXPECT_EQ(r.getCurrentPSSamplerState(s), SamplerState::ClampLinear);
		EXPECT_EQ(r.getCurrentVSSamplerState(s), SamplerState::ClampLinear);
		// -1 stands for no texture, as it does for no shader below.
		EXPECT_EQ(r.getCurrentPSTextures()[s], -1);
	}
	EXPECT_EQ(r.getCurrentScissorRect(), Rect(0, 0, 0, 0));
	EXPECT_FALSE(r.getCurrentViewport());
	EXPECT_EQ(r.getCurrentSDFParameters()[0], Float4(0.5f, 0.5f, 0, 0));
	EXPECT_EQ(r.getCurrentSDFParameters()[2], Float4(0, 0, 0, 0.5f));
	EXPECT_EQ(r.getCurrentVS(), -1);
	EXPECT_EQ(r.getCurrentPS(), -1);
	EXPECT_EQ(r.getCurrentCombinedTransform(), Mat3x2::Identity());
	EXPECT_EQ(r.getCurrentMaxScaling(), 1.0f);
}

TEST(Recorder, ScriptedSequences)
{
	// The expected list leaves out the reset commands. Index 0 of a state is the value from the
	// reset, so the first change a script causes has index 1, while draws and null draws count
	// from 0.
	struct Case
	{
		const char* name;
		void (*script)(Renderer2DCommandRecorder&);
		CommandList expected;
	};
	const Case cases[] = {
		{ "colour change and back records nothing",
			[](Renderer2DCommandRecorder& r) {
				r.setColorMul(Grey);
				// Setters only mark a pending change, which is compared again when a draw comes.
				// White equals the value already in force, so nothing is left to record.
				r.setColorMul(White);
				r.pushDraw(6);
				r.flush();
			},
			{ { 3, 0 } } },
		{ "two rects merge into one draw of 12",
			[](Renderer2DCommandRecorder& r) {
				r.pushDraw(6);
				r.pushDraw(6);
				r.flush();
			},
			{ { 3, 0 } } },
		{ "a change between draws splits them",
			[](Renderer2DCommandRecorder& r) {
				r.pushDraw(6);
				// The colour change closes the first draw. Grey is the second colour in its list
				// after the reset value, hence { 5, 1 }, and the next six vertices start draw 1.
				r.setColorMul(Grey);
				r.pushDraw(6);
				r.flush();
			},
			{ { 3, 0 }, { 5, 1 }, { 3, 1 } } },
		{ "setting the current value records nothing",
			[](Renderer2DCommandRecorder& r) {
				r.setBlendState(BlendState::AlphaBlend);
				r.setLocalTransform(Mat3x2::Identity());
				r.pushDraw(3);
				r.flush();
			},
			{ { 3, 0 } } },
		{ "NaN always records",
			[](Renderer2DCommandRecorder& r) {
				// NaN is unequal even to itself, so the comparison that leaves out repeated values
				// can't match. Both calls record a colour, and the second splits the draws.
				const float n = std::nanf("");
				r.setColorAdd({ n, 0, 0, 0 });
				r.pushDraw(3);
				r.setColorAdd({ n, 0, 0, 0 });
				r.pushDraw(3);
				r.flush();
			},
			{ { 6, 1 }, { 3, 0 }, { 6, 2 }, { 3, 1 } } },
		{ "state changes come out in type order after the draw",
			[](Renderer2DCommandRecorder& r) {
				r.pushDraw(6);
				// The calls come in the order texture, shader, colour, sampler, but the commands
				// come out as 5, 20, 31, 42. Sampler 3 of the pixel stage is 17 + 3 = 20.
				r.setPSTexture(0, test::WithID<Texture>(5));
				r.setPS(2);
				r.setColorMul(Grey);
				r.setPSSamplerState(3, SamplerState::RepeatLinear);
				r.pushDraw(6);
				r.flush();
			},
			{ { 3, 0 }, { 5, 1 }, { 20, 1 }, { 31, 1 }, { 42, 1 }, { 3, 1 } } },
		{ "only the low 16 bits of a count",
			[](Renderer2DCommandRecorder& r) {
				// The low 16 bits are 6 for the first count and 0 for the second. With no change
				// between them, the two pushes end as one draw command.
				r.pushDraw(0x10006);
				r.pushDraw(0x10000);
				r.flush();
			},
			{ { 3, 0 } } },
		{ "batch switch closes the pending draw",
			[](Renderer2DCommandRecorder& r) {
				r.pushDraw(6);
				// The batch number becomes the index of the command, so { 2, 1 } is batch 1.
				// Without closing the draw first, its vertices would be read from the wrong batch.
				r.beginBatch(1);
				r.pushDraw(6);
				r.flush();
			},
			{ { 3, 0 }, { 2, 1 }, { 3, 1 } } },
		{ "null draw after a draw keeps the order",
			[](Renderer2DCommandRecorder& r) {
				r.pushDraw(6);
				// Null draws have their own list and count, so this is { 4, 0 }, and the draw
				// after it is draw 1 even though no state changed.
				r.pushNullVertices(3);
				r.pushDraw(6);
				r.flush();
			},
			{ { 3, 0 }, { 4, 0 }, { 3, 1 } } },
		{ "texture unbound and rebound before a draw records nothing",
			[](Renderer2DCommandRecorder& r) {
				r.setPSTexture(1, test::WithID<Texture>(9));
				r.pushDraw(6);
				r.resetPSTexture(1);
				// A new handle with the same id counts as the same texture. The pending unbind is
				// cancelled, and both pushes merge into one draw.
				r.setPSTexture(1, test::WithID<Texture>(9));
				r.pushDraw(6);
				r.flush();
			},
			{ { 43, 1 }, { 3, 0 } } },
	};
	for (const auto& c : cases)
	{
		Renderer2DCommandRecorder r;
		c.script(r);
		EXPECT_EQ(AfterReset(r), c.expected) << c.name;
	}
}

// Merged draws add up: 6 + 6 = 12 before the colour change and 24 after it. Null vertices are
// counted in a separate list, so their first entry is also at index 0.
TEST(Recorder, DrawCountsAreSummedIntoTheDrawList)
{
	Renderer2DCommandRecorder r;
	r.pushDraw(6);
	r.pushDraw(6);
	r.setColorMul(Grey);
	r.pushDraw(24);
	r.pushNullVertices(3);
	r.flush();
	EXPECT_EQ(r.getDraw(0), 12u);
	EXPECT_EQ(r.getDraw(1), 24u);
	EXPECT_EQ(r.getNullDraw(0), 3u);
}

TEST(Recorder, TransformsCombineLocalThenCamera)
{
	Renderer2DCommandRecorder r;
	r.setLocalTransform(Mat3x2::Scale(2.0));
	EXPECT_FLOAT_EQ(r.getCurrentMaxScaling(), 2.0f);
	r.setCameraTransform(Mat3x2::Translate(10, 20));
	// (1, 1) -> scaled (2, 2) -> moved (12, 22)
	EXPECT_EQ(r.getCurrentCombinedTransform().transformPoint(Float2{ 1, 1 }), Float2(12, 22));
	// Moving the picture must not change the scaling: it is still the 2 from the local matrix.
	EXPECT_FLOAT_EQ(r.getCurrentMaxScaling(), 2.0f);
	r.pushDraw(6);
	r.flush();
	// Two matrices were set but only their product is recorded, once, when the draw needs it.
	EXPECT_EQ(AfterReset(r), (CommandList{ { 32, 1 }, { 3, 0 } }));
	EXPECT_EQ(r.getCombinedTransform(1).transformPoint(Float2{ 1, 1 }), Float2(12, 22));

	// A matrix it already has records nothing; a change undone records nothing.
	r.setLocalTransform(Mat3x2::Scale(2.0));
	r.setCameraTransform(Mat3x2::Identity());
	r.setCameraTransform(Mat3x2::Translate(10, 20));
	r.pushDraw(6);
	r.flush();
	// The second draw stands alone although no state changed, because the flush closed the first
	// one. Without the flush the twelve vertices would have merged.
	EXPECT_EQ(AfterReset(r), (CommandList{ { 32, 1 }, { 3, 0 }, { 3, 1 } }));

	// Rotation keeps the scaling: |image of (1, 1)| / sqrt 2.
	r.setLocalTransform(Mat3x2::Rotate(0.7));
	EXPECT_NEAR(r.getCurrentMaxScaling(), 1.0f, 1e-6f);
	// The reset keeps local, camera and scaling, and the combined matrix is the listed one.
	r.flush();
	r.reset();
	EXPECT_NEAR(r.getCurrentMaxScaling(), 1.0f, 1e-6f);
	EXPECT_EQ(r.getCurrentLocalTransform(), Mat3x2::Rotate(0.7));
}

// Uploads are appended even when stage, slot, buffer and data repeat, as the last two do. The data
// goes into one shared array, so with counts of 2, 1 and 1 the offsets are 0, 2 and 3, counted in
// Float4 values.
TEST(Recorder, ConstantBuffersAppendWithoutElision)
{
	Renderer2DCommandRecorder r;
	auto buffer = std::make_shared<NullBuffer>();
	const Float4 data[5] = { { 1, 0, 0, 0 }, { 2, 0, 0, 0 }, { 3, 0, 0, 0 }, { 4, 0, 0, 0 }, { 5, 0, 0, 0 } };
	r.setConstantBuffer(ShaderStage::Vertex, 1, buffer, data, 2);
	r.setConstantBuffer(ShaderStage::Pixel, 2, buffer, data + 2, 1);
	r.setConstantBuffer(ShaderStage::Pixel, 2, buffer, data + 2, 1);
	r.pushDraw(6);
	r.flush();
	EXPECT_EQ(AfterReset(r), (CommandList{ { 33, 0 }, { 33, 1 }, { 33, 2 }, { 3, 0 } }));
	EXPECT_EQ(r.getConstantBuffer(0).offset, 0u);
	EXPECT_EQ(r.getConstantBuffer(1).offset, 2u);
	EXPECT_EQ(r.getConstantBuffer(2).offset, 3u);
	EXPECT_EQ(r.getConstantBuffer(1).stage, 1u);
	EXPECT_EQ(r.getConstantBuffer(1).slot, 2u);
	EXPECT_EQ(r.getConstantBuffer(1).count, 1u);
	EXPECT_EQ(r.getConstantData(r.getConstantBuffer(1).offset)[0], data[2]);
	// One owner is the local variable, the other three are the recorded commands. The reset lets
	// go of the three.
	EXPECT_EQ(buffer.use_count(), 4);
	r.reset();
	EXPECT_EQ(buffer.use_count(), 1);
}

TEST(Recorder, HandlesStayAliveUntilTheReset)
{
	Renderer2DCommandRecorder r;
	Texture observer = test::WithID<Texture>(0);
	{
		const Texture texture = test::WithID<Texture>(42);
		observer = texture;
		r.setPSTexture(0, texture);
		r.pushDraw(6);
	}
	// The local handle is gone by now, so the two owners are the observer and the recorder. This
	// keeps the texture alive until the executor has used the frame.
	EXPECT_EQ(observer.useCount(), 2);
	r.setCustomPS(test::WithID<PixelShader>(7));
	r.setCustomVS(test::WithID<VertexShader>(8));
	EXPECT_EQ(r.keptAliveCount(), 3u);
	r.flush();
	EXPECT_EQ(r.getPSTexture(0, 1), 42);
	// A flush must not release anything, because the commands are read after it; only the reset
	// does.
	EXPECT_EQ(observer.useCount(), 2);
	r.reset();
	EXPECT_EQ(observer.useCount(), 1);
	EXPECT_EQ(r.keptAliveCount(), 0u);
	EXPECT_EQ(r.getCurrentPSTextures()[0], -1);

	// A pending change cancelled keeps nothing alive.
	Renderer2DCommandRecorder q;
	q.setPSTexture(2, test::WithID<Texture>(3));
	q.resetPSTexture(2);
	Texture same = test::WithID<Texture>(4);
	q.setPSTexture(2, same);
	q.setPSTexture(2, same);
	// Setting the same texture twice keeps one handle, so the owners are the local variable and
	// the recorder.
	EXPECT_EQ(same.useCount(), 2);
	q.resetPSTexture(2);
	// The count covers textures 3 and 4. Unbinding a slot does not let go of a handle already
	// taken; that happens at the reset.
	EXPECT_EQ(q.keptAliveCount(), 2u);
}

// Samplers behave like colours here: the value outlives the reset and becomes index 0 of the new
// frame, so setting it again records nothing. Textures and shaders go back to none instead.
TEST(Recorder, SamplerValueSurvivesTheReset)
{
	Renderer2DCommandRecorder r;
	r.setPSSamplerState(3, SamplerState::RepeatNearest);
	r.pushDraw(6);
	r.flush();
	r.reset();
	EXPECT_EQ(r.getCurrentPSSamplerState(3), SamplerState::RepeatNearest);
	EXPECT_EQ(r.getPSSamplerState(3, 0), SamplerState::RepeatNearest);
	r.setPSSamplerState(3, SamplerState::RepeatNearest);
	r.pushDraw(6);
	r.flush();
	EXPECT_EQ(AfterReset(r), (CommandList{ { 3, 0 } }));
}

// The two handles are separate objects with the same id, so the second set is no change and the
// first two draws merge into one of 6 vertices. Going back to none is a real change and gets index
// 2.
TEST(Recorder, RenderTargetsCompareByTextureID)
{
	Renderer2DCommandRecorder r;
	r.setRenderTarget(test::WithID<RenderTexture>(11));
	r.pushDraw(3);
	r.setRenderTarget(test::WithID<RenderTexture>(11));
	r.pushDraw(3);
	r.setRenderTarget(none);
	r.pushDraw(3);
	r.flush();
	EXPECT_EQ(AfterReset(r), (CommandList{ { 29, 1 }, { 3, 0 }, { 29, 2 }, { 3, 1 } }));
	EXPECT_EQ(r.getRenderTarget(1)->id(), 11u);
	EXPECT_FALSE(r.getRenderTarget(2));
}

namespace
{
	// Everything a draw depends on, as the executor would have set it.
	struct Snapshot
	{
		Float4 colorMul, colorAdd;
		BlendState blend;
		RasterizerState rasterizer;
		std::array<SamplerState, 8> vsSamplers, psSamplers;
		Rect scissor;
		Optional<Rect> viewport;
		std::array<Float4, 3> sdf;
		Float4 internal;
		// 0 stands for the scene, that is, for no render target.
		int64 rt = 0;
		int64 vs = -1, ps = -1;
		Mat3x2 transform;
		std::array<int64, 8> vsTextures, psTextures;
		// The number of uploads so far in the frame. Counting them makes draws before and after an
		// upload differ, so an upload that moved across a draw would be noticed.
		uint32 constantBuffers = 0;
		bool null = false;

		// Compares all members, so a field added here is checked without further work, provided
		// both the model and Interpret() fill it.
		bool operator==(const Snapshot&) const = default;
	};

	using Runs = std::vector<std::pair<Snapshot, uint32>>;

	// Joins a draw to the previous run when the state is the same, so it does not matter how the
	// recorder split or merged its draws. Null draws are kept apart: one is not joined to an
	// earlier run, and its null flag stops a later draw from joining it.
	void AddRun(Runs& runs, const Snapshot& s, uint32 count)
	{
		if ((not runs.empty()) && (runs.back().first == s) && (not s.null))
		{
			runs.back().second += count;
		}
		else
		{
			runs.emplace_back(s, count);
		}
	}

	// A tiny executor: walks one frame's commands and notes the state of every draw.
	void Interpret(const Renderer2DCommandRecorder& r, Runs& runs, uint32& batches)
	{
		// Starts from an empty state for every frame and so relies on the reset commands to fill
		// in everything. A state missing from the reset would show up as a difference from the
		// model.
		Snapshot s;
		for (const auto& c : r.getCommands())
		{
			const uint32 t = uint32(c.type);
			const uint32 i = c.index;
			switch (t)
			{
			case 1:
				break;
			case 2:
				++batches;
				// Also counts the command at the start of each frame, which endFrame() in the
				// random test allows for.
				break;
			case 3:
				s.null = false;
				AddRun(runs, s, r.getDraw(i));
				break;
			case 4:
				// The flag is raised for this one run only; left on, it would mark the draws that
				// follow as null draws.
				s.null = true;
				AddRun(runs, s, r.getNullDraw(i));
				s.null = false;
				break;
			case 5:
				s.colorMul = r.getColorMul(i);
				break;
			case 6:
				s.colorAdd = r.getColorAdd(i);
				break;
			case 7:
				s.blend = r.getBlendState(i);
				break;
			case 8:
				s.rasterizer = r.getRasterizerState(i);
				break;
			case 25:
				s.scissor = r.getScissorRect(i);
				break;
			case 26:
				s.viewport = r.getViewport(i);
				break;
			case 27:
				s.sdf = r.getSDFParameters(i);
				break;
			case 28:
				s.internal = r.getInternalPSConstant(i);
				break;
			case 29:
				s.rt = r.getRenderTarget(i) ? int64(r.getRenderTarget(i)->id()) : 0;
				break;
			case 30:
				s.vs = r.getVS(i);
				break;
			case 31:
				s.ps = r.getPS(i);
				break;
			case 32:
				s.transform = r.getCombinedTransform(i);
				break;
			case 33:
				++s.constantBuffers;
				break;
			default:
				// Four blocks of eight slots. The type minus the start of its block is the slot,
				// so type 20 is pixel sampler 20 - 17 = 3.
				if (t >= 9 && t <= 16)
					s.vsSamplers[t - 9] = r.getVSSamplerState(t - 9, i);
				else if (t >= 17 && t <= 24)
					s.psSamplers[t - 17] = r.getPSSamplerState(t - 17, i);
				else if (t >= 34 && t <= 41)
					s.vsTextures[t - 34] = r.getVSTexture(t - 34, i);
				else if (t >= 42 && t <= 49)
					s.psTextures[t - 42] = r.getPSTexture(t - 42, i);
				else
					ADD_FAILURE() << "unknown command type " << t;
				break;
			}
		}
	}
}

// Applies the same random calls to the recorder and to a plain Snapshot that simply stores each
// value. Interpret() then replays the recorded commands, and each run must show the same state and
// vertex count on both sides. So the recorder may leave out or merge commands in any way that does
// not change what a draw sees.
TEST(Recorder, RandomSequencesMatchANaiveModel)
{
	const Float4 colors[] = { White, Grey, { 0, 0, 0, 0 }, { 1, 0, 0, 1 } };
	const BlendState blends[] = { BlendState::AlphaBlend, BlendState::NoBlend, BlendState::FromValue(0xa72e220f) };
	const Rect rects[] = { { 0, 0, 0, 0 }, { 1, 2, 3, 4 }, { 5, 6, 7, 8 } };
	const Mat3x2 matrices[] = { Mat3x2::Identity(), Mat3x2::Scale(2.0), Mat3x2::Translate(3, 4), Mat3x2::Rotate(1.0) };

	// The fixed seed makes every run use the same sequence, so a failing round can be repeated.
	std::mt19937 rng{ 1234 };
	const auto pick = [&](uint32 n) { return uint32(rng() % n); };

	for (int round = 0; round < 40; ++round)
	{
		Renderer2DCommandRecorder r{ (round % 2) ? Renderer2DCommandRecorder::ResetOrder::OpenGL
												 : Renderer2DCommandRecorder::ResetOrder::Direct3D11 };
		auto buffer = std::make_shared<NullBuffer>();
		Snapshot model;
		model.colorMul = White;
		model.blend = BlendState::AlphaBlend;
		model.rasterizer = RasterizerState::SolidCullNone;
		// Taken from the recorder itself, so this test does not check the starting values;
		// InitialValues does.
		model.sdf = r.getCurrentSDFParameters();
		model.transform = Mat3x2::Identity();
		model.vsTextures.fill(-1);
		model.psTextures.fill(-1);
		Mat3x2 local = Mat3x2::Identity(), camera = Mat3x2::Identity();
		Runs expected, actual;
		uint32 batches = 0;
		uint32 expectedBatches = 0;

		// Reads the commands between flush and reset, the only time the finished frame is there.
		// The model then follows the reset: shaders, textures and the upload count go back to
		// none, while colours, states, rects and transforms stay. The added batch is the one every
		// frame begins with.
		const auto endFrame = [&]() {
			r.flush();
			Interpret(r, actual, batches);
			r.reset();
			++expectedBatches;
			model.vs = model.ps = -1;
			model.vsTextures.fill(-1);
			model.psTextures.fill(-1);
			model.constantBuffers = 0;
			// Frames are compared separately: mark the boundary in both.
			Snapshot boundary;
			boundary.null = true;
			expected.emplace_back(boundary, 0);
			actual.emplace_back(boundary, 0);
		};

		for (int step = 0; step < 400; ++step)
		{
			// Of the twenty values only 19 reaches the default branch, so about one step in twenty
			// is a draw. Many changes pile up in between, including ones that cancel each other,
			// which is where leaving out commands could go wrong.
			switch (pick(20))
			{
			case 0:
			{
				const auto c = colors[pick(4)];
				r.setColorMul(c);
				model.colorMul = c;
				break;
			}
			case 1:
			{
				const auto c = colors[pick(4)];
				r.setColorAdd(c);
				model.colorAdd = c;
				break;
			}
			case 2:
			{
				const auto b = blends[pick(3)];
				r.setBlendState(b);
				model.blend = b;
				break;
			}
			case 3:
			{
				const auto s = RasterizerState::FromPreset(pick(3));
				r.setRasterizerState(s);
				model.rasterizer = s;
				break;
			}
			case 4:
			{
				const uint32 slot = pick(8);
				const auto s = SamplerState::FromPreset(pick(3) * 3);
				if (pick(2))
				{
					r.setPSSamplerState(slot, s);
					model.psSamplers[slot] = s;
				}
				else
				{
					r.setVSSamplerState(slot, s);
					model.vsSamplers[slot] = s;
				}
				break;
			}
			case 5:
			{
				const auto s = rects[pick(3)];
				r.setScissorRect(s);
				model.scissor = s;
				break;
			}
			case 6:
			{
				const Optional<Rect> v = pick(2) ? Optional<Rect>{ rects[pick(3)] } : none;
				r.setViewport(v);
				model.viewport = v;
				break;
			}
			case 7:
			{
				// Replaces one of the three vectors and keeps the others, so the recorder has to
				// notice a change in a single part.
				auto p = model.sdf;
				p[pick(3)] = colors[pick(4)];
				r.setSDFParameters(p);
				model.sdf = p;
				break;
			}
			case 8:
			{
				const auto c = colors[pick(4)];
				r.setInternalPSConstant(c);
				model.internal = c;
				break;
			}
			case 9:
			{
				const uint32 id = pick(3);
				r.setRenderTarget(id ? Optional<RenderTexture>{ test::WithID<RenderTexture>(100 + id) } : none);
				model.rt = id ? (100 + id) : 0;
				break;
			}
			case 10:
			{
				// Gives -1, 0 or 1. Only 1 can go through the handle version, and both ways must
				// report the same id. 0 is an ordinary id here and differs from -1, which is none.
				const int64 id = int64(pick(3)) - 1;
				if (pick(2) && id > 0)
					r.setCustomVS(test::WithID<VertexShader>(uint64(id)));
				else
					r.setVS(id);
				model.vs = id;
				break;
			}
			case 11:
			{
				const int64 id = int64(pick(3)) - 1;
				if (pick(2) && id > 0)
					r.setCustomPS(test::WithID<PixelShader>(uint64(id)));
				else
					r.setPS(id);
				model.ps = id;
				break;
			}
			case 12:
			{
				local = matrices[pick(4)];
				r.setLocalTransform(local);
				// Local first, then camera, the order the recorder must use. Scaling and moving do
				// not commute, so a swapped product would be noticed.
				model.transform = local * camera;
				break;
			}
			case 13:
			{
				camera = matrices[pick(4)];
				r.setCameraTransform(camera);
				model.transform = local * camera;
				break;
			}
			case 14:
			{
				const uint32 slot = pick(8);
				const uint32 id = pick(3);
				const bool ps = pick(2);
				// Here 0 means unbind, which the model stores as -1.
				if (id == 0)
				{
					ps ? r.resetPSTexture(slot) : r.resetVSTexture(slot);
				}
				else
				{
					ps ? r.setPSTexture(slot, test::WithID<Texture>(id))
					   : r.setVSTexture(slot, test::WithID<Texture>(id));
				}
				(ps ? model.psTextures : model.vsTextures)[slot] = (id ? int64(id) : -1);
				break;
			}
			case 15:
			{
				const Float4 d[2] = { colors[pick(4)], colors[pick(4)] };
				r.setConstantBuffer(ShaderStage::Pixel, 1, buffer, d, 2);
				++model.constantBuffers;
				break;
			}
			case 16:
			{
				// Works on a copy, so the null flag does not stay set in the model for later
				// draws.
				Snapshot s = model;
				s.null = true;
				r.pushNullVertices(3);
				AddRun(expected, s, 3);
				break;
			}
			case 17:
			{
				// The number grows with every call, so each one is a switch to another batch and
				// adds one command. The recorder splits its draw here, but Snapshot has no batch,
				// so AddRun() joins the parts again.
				r.beginBatch(++expectedBatches);
				break;
			}
			case 18:
			{
				// About one step in 160 ends the frame early, so most rounds check the carry-over
				// between several frames.
				if (pick(8) == 0)
					endFrame();
				break;
			}
			default:
			{
				const uint32 n = 3 * (1 + pick(4));
				r.pushDraw(n);
				AddRun(expected, model, n);
				break;
			}
			}
			// The setters' current values are what the getters report.
			ASSERT_EQ(r.getCurrentColorMul(), model.colorMul);
			ASSERT_EQ(r.getCurrentPS(), model.ps);
		}
		// Draws since the last frame end have not been replayed yet, so the round has to close
		// with one more frame.
		endFrame();

		// Merge runs that became equal on both sides.
		const auto normalise = [](const Runs& in) {
			Runs out;
			for (const auto& [s, n] : in)
			{
				// Frames without a draw leave several boundaries in a row, which are reduced to
				// one.
				if (n == 0 && s.null && (not out.empty()) && out.back().second == 0 && out.back().first.null)
				{
					continue;
				}
				if (n == 0 && !(s.null))
				{
					continue;
				}
				if (n != 0 && (not s.null) && (not out.empty()) && out.back().first == s)
				{
					out.back().second += n;
				}
				else
				{
					out.emplace_back(s, n);
				}
			}
			return out;
		};
		const Runs e = normalise(expected);
		const Runs a = normalise(actual);
		// Must stop the test on a mismatch, because the loop below indexes both lists by the
		// length of one.
		ASSERT_EQ(a.size(), e.size()) << "round " << round;
		for (size_t k = 0; k < e.size(); ++k)
		{
			ASSERT_TRUE(a[k].first == e[k].first) << "round " << round << " run " << k;
			ASSERT_EQ(a[k].second, e[k].second) << "round " << round << " run " << k;
		}
		EXPECT_EQ(batches, expectedBatches) << "round " << round;
	}
}

namespace
{
	// Writes one line per command: type, index and, for the types handled below, the value. A
	// change to Grey reads "5 1 mul 0.5 0.5 0.5 1". The golden files hold exactly this text, so
	// any change to spacing, words or order means updating them.
	std::string Dump(const Renderer2DCommandRecorder& r)
	{
		std::ostringstream os;
		const auto f4 = [&](const Float4& v) { os << v.x << ' ' << v.y << ' ' << v.z << ' ' << v.w; };
		for (const auto& c : r.getCommands())
		{
			const uint32 t = uint32(c.type);
			os << t << ' ' << c.index;
			switch (t)
			{
			case 3:
				os << " draw " << r.getDraw(c.index);
				break;
			case 4:
				os << " null " << r.getNullDraw(c.index);
				break;
			case 5:
				os << " mul ";
				f4(r.getColorMul(c.index));
				break;
			case 6:
				os << " add ";
				f4(r.getColorAdd(c.index));
				break;
			case 7:
				// Switching back to std::dec matters: the setting sticks to the stream, and all
				// later types and indices would be written in hex.
				os << " blend " << std::hex << r.getBlendState(c.index).asValue() << std::dec;
				break;
			case 8:
				os << " raster " << int(r.getRasterizerState(c.index).byte0());
				break;
			case 25:
			{
				const Rect& s = r.getScissorRect(c.index);
				os << " scissor " << s.x << ' ' << s.y << ' ' << s.w << ' ' << s.h;
				break;
			}
			case 29:
				os << " rt " << (r.getRenderTarget(c.index) ? int64(r.getRenderTarget(c.index)->id()) : 0);
				break;
			case 30:
				os << " vs " << r.getVS(c.index);
				break;
			case 31:
				os << " ps " << r.getPS(c.index);
				break;
			case 32:
			{
				const Mat3x2& m = r.getCombinedTransform(c.index);
				os << " m " << m._11 << ' ' << m._12 << ' ' << m._21 << ' ' << m._22 << ' ' << m._31 << ' ' << m._32;
				break;
			}
			case 33:
			{
				const auto& b = r.getConstantBuffer(c.index);
				os << " cb " << b.stage << ' ' << b.slot << ' ' << b.offset << ' ' << b.count;
				break;
			}
			default:
				// Types that match neither range, such as the viewport or the vertex samplers, are
				// listed with type and index only.
				if (t >= 17 && t <= 24)
					os << " sampler " << std::hex << r.getPSSamplerState(t - 17, c.index).firstWord() << std::dec;
				if (t >= 42 && t <= 49)
					os << " tex " << r.getPSTexture(t - 42, c.index);
				break;
			}
			os << '\n';
		}
		return os.str();
	}

	// Compares the text with the stored file. When the environment variable is set, whatever its
	// value, the file is written first and the comparison then reads it back, so such a run
	// accepts the current output.
	void CheckGolden(const std::string& name, const std::string& text)
	{
		const std::string path = std::string(VELKOR_SOURCE_DIR) + "/tests/golden/render/" + name + ".txt";
		if (std::getenv("VELKOR_UPDATE_GOLDEN"))
		{
			// The temporary stream closes at the end of this statement, so the text is on file
			// before it is opened for reading.
			std::ofstream(path) << text;
		}
		std::ifstream in(path);
		// Stops only this helper, not the calling test, so the remaining scenes are still checked.
		ASSERT_TRUE(in) << "missing golden file " << path;
		std::stringstream golden;
		golden << in.rdbuf();
		EXPECT_EQ(text, golden.str()) << name;
	}
}

TEST(Recorder, GoldenScenes)
{
	{
		// A HUD-like frame: rects and text quads under two colours, one texture, then a scissored panel.
		Renderer2DCommandRecorder r;
		r.setVS(1);
		r.setPS(2);
		r.pushDraw(6);
		// Joins the draw before it, so the dump shows one draw of 12, then 60 and 24 after the
		// changes.
		r.pushDraw(6);
		r.setColorMul(Grey);
		r.setPS(5);
		r.setPSTexture(0, test::WithID<Texture>(77));
		r.pushDraw(60);
		// Nothing is written for the scissor, colour and shader changes until the draw of 24 needs
		// them; they then appear in type order. Texture 77 stays bound, so no texture command
		// follows.
		r.setRasterizerState(RasterizerState::SolidCullNoneScissor);
		r.setScissorRect({ 10, 20, 300, 200 });
		r.setColorMul(White);
		r.setPS(2);
		r.pushDraw(24);
		r.flush();
		CheckGolden("recorder_hud", Dump(r));
	}
	{
		// A camera frame over two batches with a local transform push and pop.
		Renderer2DCommandRecorder r{ Renderer2DCommandRecorder::ResetOrder::OpenGL };
		r.setCameraTransform(Mat3x2::Scale(1.5).translated({ 100, 50 }));
		r.setVS(1);
		r.setPS(2);
		r.pushDraw(300);
		r.beginBatch(1);
		r.setLocalTransform(Mat3x2::Translate(5, 5));
		r.pushDraw(6);
		// The pop has to bring back the camera matrix alone. A draw took place in between, so it
		// is a real change and records the matrix again instead of cancelling.
		r.setLocalTransform(Mat3x2::Identity());
		r.pushDraw(12);
		r.flush();
		CheckGolden("recorder_camera", Dump(r));
	}
	{
		// A render-texture pass with a constant buffer and a full-screen triangle, then back to the scene.
		Renderer2DCommandRecorder r;
		auto buffer = std::make_shared<NullBuffer>();
		const Float4 data[2] = { { 1, 2, 3, 4 }, { 5, 6, 7, 8 } };
		r.setRenderTarget(test::WithID<RenderTexture>(12));
		r.setViewport(Rect{ 0, 0, 256, 128 });
		r.setCustomVS(test::WithID<VertexShader>(30));
		r.setCustomPS(test::WithID<PixelShader>(31));
		r.setConstantBuffer(ShaderStage::Pixel, 1, buffer, data, 2);
		r.setPSTexture(0, test::WithID<Texture>(40));
		// Draws without vertex data, so all the input comes from the shaders, the texture and the
		// constants set above.
		r.pushNullVertices(3);
		r.setRenderTarget(none);
		r.setViewport(none);
		r.setVS(1);
		r.setPS(2);
		// The texture just drawn to becomes the source in the slot that held texture 40. The
		// target was set back to the scene first, so it is not read and written at once.
		r.setPSTexture(0, test::WithID<RenderTexture>(12));
		r.setPSSamplerState(0, SamplerState::ClampNearest);
		r.pushDraw(6);
		r.flush();
		CheckGolden("recorder_rendertexture", Dump(r));
	}
}
