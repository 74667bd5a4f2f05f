/*
 * Pins the memory layout and starting values of the constant blocks that the 3D renderer shares
 * with its shaders. The first two tests compare member offsets with fixed byte positions, so
 * inserting or reordering a member fails here. The later ones narrow a material to its block and
 * inspect default-constructed blocks, mostly with exact equality because the values are constants
 * or plain double-to-float conversions.
 */
#include <gtest/gtest.h>
#include <bit>
#include <array>
#include <cmath>
#include <cstddef>
#include "engine/render/3d/Constants3D.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/3d/SkyConstants.hpp"

using namespace vlk;

// std140 aligns a three-component vector to 16 bytes but lets a scalar fill the four left over:
// ambientColor takes bytes 0 to 11 and hasTexture sits at 12, so diffuseColor can begin at 16.
TEST(Constants3D, Std140LayoutOfTheMaterialBlock)
{
	EXPECT_EQ(offsetof(PSPerMaterial, ambientColor), 0u);
	EXPECT_EQ(offsetof(PSPerMaterial, hasTexture), 12u);
	EXPECT_EQ(offsetof(PSPerMaterial, diffuseColor), 16u);
	EXPECT_EQ(offsetof(PSPerMaterial, specularColor), 32u);
	EXPECT_EQ(offsetof(PSPerMaterial, shininess), 44u);
	EXPECT_EQ(offsetof(PSPerMaterial, emissionColor), 48u);
	EXPECT_EQ(offsetof(PSPerFrame, sunColor), 16u);
	EXPECT_EQ(offsetof(PSPerFrame, sunDirection), 32u);
}

TEST(Constants3D, Std140LayoutOfTheSkyBlock)
{
	EXPECT_EQ(offsetof(PSSky, zenithColor), 0u);
	EXPECT_EQ(offsetof(PSSky, fogHeightSky), 12u);
	EXPECT_EQ(offsetof(PSSky, horizonColor), 16u);
	EXPECT_EQ(offsetof(PSSky, cloudiness), 28u);
	EXPECT_EQ(offsetof(PSSky, cloudUVTransform), 32u);
	EXPECT_EQ(offsetof(PSSky, cloudScale), 44u);
	EXPECT_EQ(offsetof(PSSky, cloudTime), 48u);
	EXPECT_EQ(offsetof(PSSky, cloudPlaneHeight), 52u);
	EXPECT_EQ(offsetof(PSSky, starBrightness), 56u);
	EXPECT_EQ(offsetof(PSSky, option), 60u);
	EXPECT_EQ(offsetof(PSSky, cloudColor), 64u);
	EXPECT_EQ(offsetof(PSSky, skyExposure), 76u);
	EXPECT_EQ(offsetof(PSSky, starsRotation), 80u);
	EXPECT_EQ(offsetof(PSSky, starOffset), 128u);
	EXPECT_EQ(offsetof(PSSky, starSaturation), 140u);
	EXPECT_EQ(sizeof(PSSky), 144u);

	// The rotation is kept as a 2x2 matrix, row by row, with the angle in radians.
	PSSky sky;
	sky.setCloudRotation(0.5);
	EXPECT_FLOAT_EQ(sky.cloudUVTransform.x, std::cos(0.5f));
	EXPECT_FLOAT_EQ(sky.cloudUVTransform.y, -std::sin(0.5f));
	EXPECT_FLOAT_EQ(sky.cloudUVTransform.z, std::sin(0.5f));
}

TEST(Constants3D, MaterialNarrowsToTheBlock)
{
	MeshMaterial material;
	material.ambientColor = ColorF{ 0.1, 0.2, 0.3, 0.9 };
	material.diffuseColor = ColorF{ 0.4, 0.5, 0.6, 0.7 };
	material.specularColor = ColorF{ 1.0, 0.5, 0.25, 0.0 };
	material.emissionColor = ColorF{ 0.0, 0.125, 1.0, 0.5 };
	material.shininess = 12.5;
	material.hasTexture = true;
	const PSPerMaterial block = PSPerMaterial::FromMaterial(material);
	EXPECT_EQ(block.ambientColor, (Float3{ 0.1f, 0.2f, 0.3f }));
	EXPECT_EQ(block.hasTexture, 1u);
	EXPECT_EQ(block.diffuseColor, (Float4{ 0.4f, 0.5f, 0.6f, 0.7f }));
	EXPECT_EQ(block.specularColor, (Float3{ 1.0f, 0.5f, 0.25f }));
	EXPECT_EQ(block.shininess, 12.5f);
	EXPECT_EQ(block.emissionColor, (Float3{ 0.0f, 0.125f, 1.0f }));
	EXPECT_EQ(block.padding, 0u);

	// The default material is the block's initial content.
	const PSPerMaterial plain = PSPerMaterial::FromMaterial(MeshMaterial{});
	const PSPerMaterial initial;
	using Words = std::array<uint32, 16>;
	// Comparing all sixteen words also covers the padding, and bit_cast compiles only while the
	// block is exactly 64 bytes.
	EXPECT_EQ(std::bit_cast<Words>(plain), std::bit_cast<Words>(initial));
	EXPECT_EQ(initial.shininess, 128.0f);
	EXPECT_EQ(initial.hasTexture, 0u);
}

TEST(Constants3D, InitialLights)
{
	const PSPerFrame frame;
	// Compared as bits, so no rounding is tolerated. Both patterns share one mantissa and differ
	// in sign and one exponent step, which makes z exactly -2 times x.
	EXPECT_EQ(std::bit_cast<uint32>(frame.sunDirection.x), 0x3ED105ECu);
	EXPECT_EQ(std::bit_cast<uint32>(frame.sunDirection.z), 0xBF5105ECu);
	EXPECT_EQ(frame.sunDirection.w, 0.0f);
	EXPECT_EQ(frame.globalAmbientColor, (Float4{ 0.5f, 0.5f, 0.5f, 0.0f }));
	EXPECT_EQ(frame.sunColor, (Float4{ 1, 1, 1, 0 }));
	EXPECT_EQ(VSPerMaterial{}.uvTransform, (Float4{ 1, 1, 0, 0 }));
	EXPECT_EQ(VSPerView{}.worldToProjected, Float4x4::Identity());
	// The left factor applies first: the translation (1, 2, 3) is scaled to (2, 4, 6) in row 3.
	// Transposing moves its x to the end of row 0.
	const Float4x4 m = Float4x4::Translation(1, 2, 3) * Float4x4::Scaling(2, 2, 2);
	EXPECT_EQ(m.r[3], (Float4{ 2, 4, 6, 1 }));
	EXPECT_EQ(m.transposed().r[0], (Float4{ 2, 0, 0, 2 }));
}
