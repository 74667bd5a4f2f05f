/*
 * Pins the packed form of the rasterizer, sampler and blend states: preset values, unused bytes,
 * field decoding and equality. Presets are built by index or by name and compared with literal
 * words, then setters change single fields to show which part of the word moves. The states
 * compare by their stored bits, so padding has to be zero and float fields follow byte rules
 * instead of float rules.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <limits>
#include "engine/render/BlendState.hpp"
#include "engine/render/RasterizerState.hpp"
#include "engine/render/SamplerState.hpp"

using namespace vlk;

namespace
{
	// Copies the whole object representation, padding included, so the tests can see bytes that no
	// accessor returns.
	template <class T>
	std::array<uint8, sizeof(T)> Bytes(const T& v)
	{
		std::array<uint8, sizeof(T)> b{};
		std::memcpy(b.data(), &v, sizeof(T));
		return b;
	}
}

TEST(RenderStates, RasterizerPresetsHaveTheirByteZeroAndZeroPadding)
{
	// Presets 7 to 13 repeat presets 0 to 6 with the scissor bit, worth 16, added: 15 becomes 31
	// and 71 becomes 87. Within a group, wireframe is one less than solid, and the cull modes
	// none, front and back lie 4 apart: 7, 11, 15.
	const uint8 expected[RasterizerState::PresetCount] = { 15, 11, 7, 14, 10, 6, 71, 31, 27, 23, 30, 26, 22, 87 };
	const RasterizerState named[RasterizerState::PresetCount] = { RasterizerState::SolidCullBack,
		RasterizerState::SolidCullFront, RasterizerState::SolidCullNone, RasterizerState::WireframeCullBack,
		RasterizerState::WireframeCullFront, RasterizerState::WireframeCullNone, RasterizerState::AntialiasedLine,
		RasterizerState::SolidCullBackScissor, RasterizerState::SolidCullFrontScissor,
		RasterizerState::SolidCullNoneScissor, RasterizerState::WireframeCullBackScissor,
		RasterizerState::WireframeCullFrontScissor, RasterizerState::WireframeCullNoneScissor,
		RasterizerState::AntialiasedLineScissor };
	for (uint32 i = 0; i < RasterizerState::PresetCount; ++i)
	{
		const RasterizerState s = RasterizerState::FromPreset(i);
		const auto b = Bytes(s);
		EXPECT_EQ(b[0], expected[i]) << "preset " << i;
		for (size_t k = 1; k < 8; ++k)
		{
			EXPECT_EQ(b[k], 0) << "preset " << i << " byte " << k;
		}
		EXPECT_EQ(s, named[i]) << "preset " << i;
		EXPECT_EQ(s.asValue(), expected[i]);
		// Only the two antialiased-line presets switch multisampling off.
		EXPECT_EQ(s.antialiasedLine() != 0, (i == 6 || i == 13)) << "preset " << i;
	}
	EXPECT_EQ(RasterizerState{}, RasterizerState::SolidCullNone);
	// 14 is one past the last preset and falls back to the default state.
	EXPECT_EQ(RasterizerState::FromPreset(14), RasterizerState::SolidCullNone);
}

TEST(RenderStates, RasterizerDepthBiasLivesInTheHighWord)
{
	RasterizerState s = RasterizerState::SolidCullBack;
	s.setDepthBias(-2);
	const auto b = Bytes(s);
	EXPECT_EQ(b[0], 15);
	// -2 is 0xFFFFFFFE, stored with its low byte first: byte 4 is 0xFE and byte 7 is 0xFF. Byte 0
	// keeps the preset's 15.
	EXPECT_EQ(b[4], 0xFE);
	EXPECT_EQ(b[7], 0xFF);
	EXPECT_NE(s, RasterizerState::SolidCullBack);
	EXPECT_EQ(s.fillMode(), FillMode::Solid);
	EXPECT_EQ(s.cullMode(), CullMode::Back);
	s.setCullMode(CullMode::None).setScissorEnable(true);
	// Cull mode None takes 15 down to 7, and the scissor bit adds 16, which makes 23. The depth
	// bias set earlier does not reach this byte.
	EXPECT_EQ(s.byte0(), 23);
}

TEST(RenderStates, SamplerPresetsHaveTheirFirstWord)
{
	// The presets come in threes per address mode. The last three hex digits repeat that mode for
	// U, V and W, and the third preset of a group carries the anisotropy 4 in the digit above the
	// filters, as in 0x47111.
	const uint32 expected[SamplerState::PresetCount] = { 0x10000, 0x17000, 0x47000, 0x10111, 0x17111, 0x47111, 0x10222,
		0x17222, 0x47222, 0x10333, 0x17333, 0x47333 };
	for (uint32 i = 0; i < SamplerState::PresetCount; ++i)
	{
		const SamplerState s = SamplerState::FromPreset(i);
		const auto b = Bytes(s);
		uint32 word = 0;
		std::memcpy(&word, b.data(), 4);
		EXPECT_EQ(word, expected[i]) << "preset " << i;
		for (size_t k = 4; k < 24; ++k)
		{
			EXPECT_EQ(b[k], 0) << "preset " << i << " byte " << k;
		}
		EXPECT_EQ(s.addressU(), s.addressV());
		EXPECT_EQ(s.addressU(), s.addressW());
		EXPECT_EQ(s.isAnisotropic(), (i % 3) == 2);
	}
	EXPECT_EQ(SamplerState{}, SamplerState::ClampLinear);
	// An index one past the last preset gives the default here as well.
	EXPECT_EQ(SamplerState::FromPreset(12), SamplerState::ClampLinear);
	EXPECT_EQ(SamplerState::BorderLinear.addressV(), TextureAddressMode::BorderColor);
	EXPECT_EQ(SamplerState::RepeatAniso.maxAnisotropy(), 4);
	EXPECT_EQ(SamplerState::RepeatNearest.mipFilter(), TextureFilter::Nearest);
}

TEST(RenderStates, SamplerEqualityCoversLodBiasAndEveryBorderChannel)
{
	SamplerState a = SamplerState::BorderLinear;
	SamplerState b = a;
	EXPECT_EQ(a, b);
	b.setLodBias(0.5f);
	EXPECT_NE(a, b);
	for (size_t c = 0; c < 4; ++c)
	{
		// One channel is set at a time, so a comparison that skipped a channel would fail for
		// exactly that index.
		std::array<float, 4> border{};
		border[c] = 1.0f;
		SamplerState d = a;
		d.setBorderColor(border);
		EXPECT_NE(a, d) << "channel " << c;
	}
	// Trilinear with anisotropy 1 is not anisotropic; 4 is.
	SamplerState t{ TextureAddressMode::Clamp, TextureFilter::Linear, 1 };
	EXPECT_FALSE(t.isAnisotropic());
	t.setMaxAnisotropy(4);
	EXPECT_TRUE(t.isAnisotropic());
	// Anisotropy is still 4 here, so the answer depends on the mip filter as well as on the
	// anisotropy value.
	t.setMipFilter(TextureFilter::Nearest);
	EXPECT_FALSE(t.isAnisotropic());
}

TEST(RenderStates, SamplerEqualityIsByteWiseAtRunTimeAsInConstantExpressions)
{
	static_assert(SamplerState::ClampLinear == SamplerState{});
	static_assert(SamplerState::ClampLinear != SamplerState::ClampNearest);
	// As floats 0.0 and -0.0 are equal. They differ in the sign bit alone, so this holds only for
	// a comparison of bits.
	static_assert(SamplerState{}.setLodBias(0.0f) != SamplerState{}.setLodBias(-0.0f));
	const float nan = std::numeric_limits<float>::quiet_NaN();
	struct Case
	{
		const char* what;
		SamplerState a;
		SamplerState b;
		bool equal;
	};
	// The same rules at run time, where equality may take another path than in constant
	// evaluation. A NaN with the same bits is equal here, although NaN == NaN is false for floats.
	const Case cases[] = {
		{ "the same preset", SamplerState::BorderAniso, SamplerState::BorderAniso, true },
		{ "zero against minus zero", SamplerState{}.setLodBias(0.0f), SamplerState{}.setLodBias(-0.0f), false },
		{ "the same NaN", SamplerState{}.setLodBias(nan), SamplerState{}.setLodBias(nan), true },
		{ "the last border channel", SamplerState{}, SamplerState{}.setBorderColor({ 0.0f, 0.0f, 0.0f, -0.0f }),
			false },
		{ "the anisotropy byte", SamplerState::ClampAniso, SamplerState{ SamplerState::ClampAniso }.setMaxAnisotropy(5),
			false },
	};
	for (const Case& c : cases)
	{
		// Both directions are checked, so the result cannot depend on which operand comes first.
		EXPECT_EQ((c.a == c.b), c.equal) << c.what;
		EXPECT_EQ((c.b == c.a), c.equal) << c.what;
	}
}

TEST(RenderStates, BlendWordsDecodeToTheirFields)
{
	const BlendState a = BlendState::AlphaBlend;
	EXPECT_EQ(a.asValue(), 0x220e262fu);
	EXPECT_TRUE(a.enable());
	EXPECT_TRUE(a.writeR() && a.writeG() && a.writeB() && a.writeA());
	EXPECT_EQ(a.src(), Blend::SrcAlpha);
	EXPECT_EQ(a.dst(), Blend::InvSrcAlpha);
	EXPECT_EQ(a.op(), BlendOp::Add);
	EXPECT_FALSE(a.alphaToCoverage());
	EXPECT_EQ(a.srcAlpha(), Blend::Zero);
	EXPECT_EQ(a.dstAlpha(), Blend::One);
	EXPECT_EQ(a.opAlpha(), BlendOp::Add);

	const BlendState b = BlendState::FromValue(0xa72e220fu);
	EXPECT_TRUE(b.enable());
	EXPECT_TRUE(b.writeR() && b.writeG() && b.writeB() && b.writeA());
	EXPECT_EQ(b.src(), Blend::Zero);
	EXPECT_EQ(b.dst(), Blend::One);
	EXPECT_EQ(b.op(), BlendOp::Add);
	EXPECT_EQ(b.srcAlpha(), Blend::SrcAlpha);
	EXPECT_EQ(b.dstAlpha(), Blend::DestAlpha);
	EXPECT_EQ(b.opAlpha(), BlendOp::Max);

	// Field by field gives the same words.
	EXPECT_EQ(BlendState(true, Blend::SrcAlpha, Blend::InvSrcAlpha), BlendState::AlphaBlend);
	EXPECT_EQ(
		BlendState(true, Blend::Zero, Blend::One, BlendOp::Add, Blend::SrcAlpha, Blend::DestAlpha, BlendOp::Max), b);
	// A default-constructed state has blending enabled; it is not NoBlend.
	EXPECT_EQ(BlendState{}, BlendState::AlphaBlend);
	EXPECT_EQ(sizeof(BlendState), 4u);
}

TEST(RenderStates, BlendEnableBitAloneMakesADifferentState)
{
	// 0x220e262e and 0x220e262f differ in bit 0, the enable bit. The factors stay stored while
	// blending is off, so enabling it again restores AlphaBlend.
	EXPECT_EQ(BlendState::NoBlend.asValue(), 0x220e262eu);
	EXPECT_NE(BlendState::NoBlend, BlendState::AlphaBlend);
	BlendState s = BlendState::AlphaBlend;
	s.setEnable(false);
	EXPECT_EQ(s, BlendState::NoBlend);
	s.setEnable(true).setOpAlpha(BlendOp::Max).setSrcAlpha(Blend::SrcAlpha).setDstAlpha(Blend::DestAlpha);
	EXPECT_EQ(s.src(), Blend::SrcAlpha);
	EXPECT_EQ(s.opAlpha(), BlendOp::Max);
	// The alpha factors and the alpha operation live in the upper half, so changing them leaves
	// the lower half at AlphaBlend's 0x262f.
	EXPECT_EQ(s.asValue() & 0xFFFFu, 0x262fu);
}
