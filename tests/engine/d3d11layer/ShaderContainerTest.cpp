/*
 * Checks the byte form of shader containers and the containers embedded for the engine's programs.
 * The first tests start from one small sample, write it to bytes, and expect the reader to give
 * back the same fields or, after a single change to the fields or bytes, nothing at all. A
 * hand-made writer of the older version 2 form shows that such bytes still read and can be written
 * again in the present form. The remaining tests load embedded containers by path and compare
 * registers, block sizes, inputs and pieces of GLSL with fixed expectations.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include "engine/fs/ByteBuffer.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"
#include "engine/render/shader/EngineShaderSet.hpp"
#include "engine/text/String.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// Built anew on each call, so a test can change one field without touching another's
		// sample. The values must stay acceptable to the reader, because the refusal tests rely on
		// their one change being the sole reason for refusal.
		[[nodiscard]] ShaderContainer SampleContainer()
		{
			ShaderContainer container;
			container.stage = ShaderContainer::Stage::Vertex;
			container.name = "sprite";
			container.inputs = { { "POSITION", 0, 2, 0 }, { "COLOR", 1, 4, 2, InputType::Uint } };
			container.constantBuffers = { { 0, "VSConstants2D", 48 } };
			// Texture 3 sampled with its own sampler and with s5, and texture 1 read without a sampler.
			container.resources = { { 3, 3, 3, "Texture3" }, { 3, 5, 0, "Texture3Sampler5" },
				{ 1, NoSampler, 1, "Texture1" } };
			container.glsl = "#version 410\nvoid main() {}\n";
			return container;
		}

		[[nodiscard]] std::optional<ShaderContainer> ReadEmbedded(const std::u32string& path)
		{
			// Loads the file behind the path whole; the result is empty when the reader refuses
			// the bytes.
			const ByteBuffer bytes{ StringView{ path.data(), path.size() } };
			return ReadShaderContainer(bytes.data(), bytes.size());
		}

		[[nodiscard]] std::optional<ShaderContainer> ReadEmbedded(const char32_t* path)
		{
			return ReadEmbedded(std::u32string{ path });
		}
	}

	TEST(D3D11LayerShaderContainer, ReadsBackWhatItWrites)
	{
		const std::vector<std::uint8_t> bytes = WriteShaderContainer(SampleContainer());
		// Guards the next line, which forms an iterator four bytes in.
		ASSERT_GE(bytes.size(), 4u);
		EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "DXBC");
		const std::optional<ShaderContainer> read = ReadShaderContainer(bytes.data(), bytes.size());
		// Ends the test if nothing was read, since the checks below look inside the optional.
		ASSERT_TRUE(read);
		EXPECT_EQ(read->stage, ShaderContainer::Stage::Vertex);
		EXPECT_EQ(read->name, "sprite");
		ASSERT_EQ(read->inputs.size(), 2u);
		EXPECT_EQ(read->inputs[1].semantic, "COLOR");
		EXPECT_EQ(read->inputs[1].semanticIndex, 1u);
		EXPECT_EQ(read->inputs[1].components, 4u);
		EXPECT_EQ(read->inputs[1].location, 2u);
		// The sample gives its first input no type, so this also pins the default to Float.
		EXPECT_EQ(read->inputs[0].type, InputType::Float);
		EXPECT_EQ(read->inputs[1].type, InputType::Uint);
		ASSERT_EQ(read->constantBuffers.size(), 1u);
		EXPECT_EQ(read->constantBuffers[0].blockName, "VSConstants2D");
		EXPECT_EQ(read->constantBuffers[0].size, 48u);
		ASSERT_EQ(read->resources.size(), 3u);
		// Puts the four fields into one tuple, so that a single comparison covers slot, sampler,
		// unit and name.
		const auto fields = [](const ShaderResource& r) { return std::tuple{ r.slot, r.sampler, r.unit, r.samplerName }; };
		for (size_t i = 0; i < 3; ++i)
		{
			EXPECT_EQ(fields(read->resources[i]), fields(SampleContainer().resources[i])) << i;
		}
		EXPECT_EQ(read->glsl, SampleContainer().glsl);
	}

	TEST(D3D11LayerShaderContainer, RefusesEveryCutAndATrailingByte)
	{
		std::vector<std::uint8_t> bytes = WriteShaderContainer(SampleContainer());
		// Runs from 0 to one byte short of the whole, so no beginning of a container may pass for
		// a container. The reader has to check the remaining length before each field.
		for (size_t size = 0; size < bytes.size(); ++size)
		{
			EXPECT_FALSE(ReadShaderContainer(bytes.data(), size)) << size;
		}
		// The opposite case: the bytes hold a full container and one more, and the reader must
		// notice that it has not used them up.
		bytes.push_back(0);
		EXPECT_FALSE(ReadShaderContainer(bytes.data(), bytes.size()));
		// No bytes at all, with a null pointer, must be refused without reading through the
		// pointer.
		EXPECT_FALSE(ReadShaderContainer(nullptr, 0));
	}

	TEST(D3D11LayerShaderContainer, RefusesAnotherMagicVersionOrStage)
	{
		const std::vector<std::uint8_t> good = WriteShaderContainer(SampleContainer());
		// One byte from each part of the header: 0 in "DXBC", 5 in "VLKG", 8 the low byte of the
		// version and 12 the low byte of the stage.
		for (const size_t at : { size_t{ 0 }, size_t{ 5 }, size_t{ 8 }, size_t{ 12 } })
		{
			std::vector<std::uint8_t> bytes = good;
			// Flips a single bit: the 'D' at offset 0, 0x44, becomes 0x04. The length stays as it
			// was, so the refusal has to come from the value.
			bytes[at] ^= 0x40;
			EXPECT_FALSE(ReadShaderContainer(bytes.data(), bytes.size())) << at;
		}
	}

	TEST(D3D11LayerShaderContainer, AHugeCountIsRefusedBeforeAnyAllocation)
	{
		ShaderContainer container = SampleContainer();
		// Without inputs the count is known to be zero, which lets the check below confirm that
		// the offset is the right one.
		container.inputs.clear();
		std::vector<std::uint8_t> bytes = WriteShaderContainer(container);
		// The input count follows "DXBCVLKG", version, stage and the name (4 + 6 bytes).
		const size_t at = 8 + 4 + 4 + 4 + container.name.size();
		// The sum is 8 + 4 + 4 + 4 + 6 = 26. If the layout of the header changes, this check is
		// meant to stop the test before it overwrites some other field.
		ASSERT_EQ(bytes[at], 0u);
		// Sets the count to 4294967295, far more inputs than the few bytes that follow could hold.
		bytes[at] = bytes[at + 1] = bytes[at + 2] = bytes[at + 3] = 0xFF;
		EXPECT_FALSE(ReadShaderContainer(bytes.data(), bytes.size()));
	}

	TEST(D3D11LayerShaderContainer, AnInputOfNoOrFiveComponentsIsRefused)
	{
		// The values on either side of the range 1 to 4, which is what a vertex attribute can
		// have.
		for (const std::uint32_t components : { 0u, 5u })
		{
			ShaderContainer container = SampleContainer();
			container.inputs[0].components = components;
			const std::vector<std::uint8_t> bytes = WriteShaderContainer(container);
			EXPECT_FALSE(ReadShaderContainer(bytes.data(), bytes.size())) << components;
		}
	}

	TEST(D3D11LayerShaderContainer, RefusesATableOfDamagedContainers)
	{
		// Offsets into the sample: "DXBC" "VLKG", version, stage, then the name's length and bytes.
		const size_t nameLength = 16;
		// With the six letters of "sprite" the input count lies at 16 + 4 + 6 = 26, and the first
		// semantic's length follows at 30. A change of the sample's name moves both along.
		const size_t inputCount = nameLength + 4 + SampleContainer().name.size();
		const size_t firstSemanticLength = inputCount + 4;
		// One row of the table. A row fills either edit or damage and leaves the other empty.
		struct Damage
		{
			const char* what;
			// Changes the container before it is written, so lengths and counts still fit and the
			// one field alone is out of range.
			std::function<void(ShaderContainer&)> edit;
			// Changes the bytes after writing, for headers, lengths and counts that the
			// container's fields cannot express.
			std::function<void(std::vector<std::uint8_t>&)> damage;
		};
		const auto setWord = [](const size_t at, const std::uint32_t value) {
			// Captures by copy because the returned function runs after the outer call has ended
			// and its parameters are gone.
			return [at, value](std::vector<std::uint8_t>& bytes) {
				for (size_t i = 0; i < 4; ++i)
				{
					// Lowest byte first, the order the container uses: 0x10000 is written as 00 00
					// 01 00.
					bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
				}
			};
		};
		// The bad values sit just past a limit or far beyond it, so that a wrong comparison and an
		// overflow both show. An input count of 3 is one more than the sample has, so the third
		// would be read from the bytes of the constant buffers. "Two pairs on one unit" moves
		// texture 1 to unit 0, where texture 3 with sampler 5 already is.
		const std::vector<Damage> table = {
			{ "first magic", {}, [](auto& bytes) { bytes[1] = 'Y'; } },
			{ "second magic", {}, [](auto& bytes) { bytes[6] = 'X'; } },
			{ "version 1, before inputs had types", {}, setWord(8, 1) },
			{ "version 4", {}, setWord(8, 4) },
			{ "version 0", {}, setWord(8, 0) },
			{ "stage 2", {}, setWord(12, 2) },
			{ "name length past the end", {}, setWord(nameLength, 0x7FFFFFFF) },
			{ "input count past the end", {}, setWord(inputCount, 3) },
			{ "input count overflowed", {}, setWord(inputCount, 0xFFFFFFFF) },
			{ "semantic length past the end", {}, setWord(firstSemanticLength, 0x10000) },
			{ "constant-buffer register 12", [](ShaderContainer& c) { c.constantBuffers[0].slot = 12; }, {} },
			{ "constant-buffer register overflowed", [](ShaderContainer& c) { c.constantBuffers[0].slot = ~0u; }, {} },
			{ "texture register 8", [](ShaderContainer& c) { c.resources[0].slot = 8; }, {} },
			{ "sampler register 8", [](ShaderContainer& c) { c.resources[1].sampler = 8; }, {} },
			{ "sampler register just below none", [](ShaderContainer& c) { c.resources[1].sampler = NoSampler - 1; },
				{} },
			{ "unit 16", [](ShaderContainer& c) { c.resources[1].unit = 16; }, {} },
			{ "unit overflowed", [](ShaderContainer& c) { c.resources[1].unit = ~0u; }, {} },
			{ "two pairs on one unit", [](ShaderContainer& c) { c.resources[2].unit = 0; }, {} },
			{ "input of five components", [](ShaderContainer& c) { c.inputs[0].components = 5; }, {} },
			{ "input of an unknown type", [](ShaderContainer& c) { c.inputs[0].type = InputType{ 3 }; }, {} },
			{ "glsl cut", {}, [](auto& bytes) { bytes.resize(bytes.size() - 1); } },
			{ "trailing byte", {}, [](auto& bytes) { bytes.push_back(0); } },
			{ "empty", {}, [](auto& bytes) { bytes.clear(); } },
		};
		// The edges themselves still pass, so each row refuses for its own field.
		ShaderContainer edge = SampleContainer();
		// These are the highest accepted values: constant-buffer register 11, texture register 7,
		// sampler register 7 and unit 15. The table's rows go one past each of them.
		edge.constantBuffers[0].slot = 11;
		edge.resources[0].slot = 7;
		edge.resources[1].sampler = 7;
		edge.resources[1].unit = 15;
		// A second name for a pair on the pair's unit (a stored texture named twice).
		edge.resources.push_back(ShaderResource{ 1, NoSampler, 1, "TextureOne" });
		const std::vector<std::uint8_t> edgeBytes = WriteShaderContainer(edge);
		// If this failed, the rows below would prove nothing, since they could be refused for some
		// other reason.
		ASSERT_TRUE(ReadShaderContainer(edgeBytes.data(), edgeBytes.size()));
		for (const Damage& row : table)
		{
			ShaderContainer container = SampleContainer();
			// Asked first because calling an empty std::function throws.
			if (row.edit)
			{
				row.edit(container);
			}
			std::vector<std::uint8_t> bytes = WriteShaderContainer(container);
			// The highest word that a row overwrites starts at firstSemanticLength and is four
			// bytes long, so this keeps setWord inside the vector.
			ASSERT_GT(bytes.size(), firstSemanticLength + 4) << row.what;
			if (row.damage)
			{
				row.damage(bytes);
			}
			EXPECT_FALSE(ReadShaderContainer(bytes.data(), bytes.size())) << row.what;
		}
	}

	namespace
	{
		/// The bytes of a container in the form before pairs (version 2), whose resources were a texture register
		/// and a name.
		[[nodiscard]] std::vector<std::uint8_t> VersionTwoBytes(const ShaderContainer& container)
		{
			// Written out by hand, because WriteShaderContainer writes the present version and
			// cannot make these bytes.
			std::vector<std::uint8_t> bytes{ 'D', 'X', 'B', 'C', 'V', 'L', 'K', 'G' };
			// Four bytes, lowest first: the version number 2 becomes 02 00 00 00.
			const auto number = [&](const std::uint32_t value) {
				for (int shift = 0; shift < 32; shift += 8)
				{
					bytes.push_back(static_cast<std::uint8_t>(value >> shift));
				}
			};
			// A length and then the characters, with no terminating zero; "sprite" takes ten
			// bytes.
			const auto text = [&](const std::string& value) {
				number(static_cast<std::uint32_t>(value.size()));
				bytes.insert(bytes.end(), value.begin(), value.end());
			};
			number(2);
			number(static_cast<std::uint32_t>(container.stage));
			text(container.name);
			number(static_cast<std::uint32_t>(container.inputs.size()));
			for (const ShaderInput& input : container.inputs)
			{
				text(input.semantic);
				number(input.semanticIndex);
				number(input.components);
				number(input.location);
				number(static_cast<std::uint32_t>(input.type));
			}
			number(static_cast<std::uint32_t>(container.constantBuffers.size()));
			for (const ShaderConstantBuffer& buffer : container.constantBuffers)
			{
				number(buffer.slot);
				text(buffer.blockName);
				number(buffer.size);
			}
			// Here the form differs: sampler and unit of the container are not written, so a
			// reader has to supply them.
			number(static_cast<std::uint32_t>(container.resources.size()));
			for (const ShaderResource& resource : container.resources)
			{
				number(resource.slot);
				text(resource.samplerName);
			}
			text(container.glsl);
			return bytes;
		}
	}

	TEST(D3D11LayerShaderContainer, AContainerOfTheFormBeforePairsReadsAsEachTextureWithItsOwnSampler)
	{
		ShaderContainer old = SampleContainer();
		// Unlike the sample's stage, so a reader that fell back to Vertex would be caught.
		old.stage = ShaderContainer::Stage::Pixel;
		// Texture 2 named twice, as the older form let it be.
		old.resources = { { 0, 0, 0, "Texture0" }, { 7, 7, 7, "Texture7" }, { 2, 2, 2, "Texture2" },
			{ 2, 2, 2, "Other2" } };
		const std::vector<std::uint8_t> bytes = VersionTwoBytes(old);
		const std::optional<ShaderContainer> read = ReadShaderContainer(bytes.data(), bytes.size());
		ASSERT_TRUE(read);
		EXPECT_EQ(read->stage, ShaderContainer::Stage::Pixel);
		EXPECT_EQ(read->name, old.name);
		EXPECT_EQ(read->inputs.size(), 2u);
		EXPECT_EQ(read->constantBuffers.size(), 1u);
		EXPECT_EQ(read->glsl, old.glsl);
		ASSERT_EQ(read->resources.size(), 4u);
		// Sampler and unit are not in the bytes. They must both come out equal to the texture
		// register, so texture 7 reads as sampler 7 on unit 7.
		for (size_t i = 0; i < 4; ++i)
		{
			const ShaderResource& resource = read->resources[i];
			EXPECT_EQ(resource.slot, old.resources[i].slot) << i;
			EXPECT_EQ(resource.sampler, resource.slot) << i;
			EXPECT_EQ(resource.unit, resource.slot) << i;
			EXPECT_EQ(resource.samplerName, old.resources[i].samplerName) << i;
		}
		// Written again it is a container of this version that reads back the same.
		const std::vector<std::uint8_t> again = WriteShaderContainer(*read);
		// Offset 8 is the lowest byte of the version, just behind the eight letters, so this shows
		// that writing brings the container up to the present version.
		EXPECT_EQ(again[8], ShaderContainer::Version);
		const std::optional<ShaderContainer> reread = ReadShaderContainer(again.data(), again.size());
		ASSERT_TRUE(reread);
		// Comparing the bytes of a second writing covers all written fields at once, without a
		// comparison operator on the container.
		EXPECT_EQ(WriteShaderContainer(*reread), again);
		// Cut anywhere, or with a texture register past t7, it is refused as before.
		for (size_t size = 0; size < bytes.size(); ++size)
		{
			// The older form has a reading path of its own for resources, so its length checks are
			// tried at each cut as well.
			EXPECT_FALSE(ReadShaderContainer(bytes.data(), size)) << size;
		}
		// One past the last texture register. In this form the register stands for sampler and
		// unit too, so one changed number is enough.
		old.resources[1].slot = 8;
		const std::vector<std::uint8_t> past = VersionTwoBytes(old);
		EXPECT_FALSE(ReadShaderContainer(past.data(), past.size()));
	}

	TEST(D3D11LayerShaderContainer, TheEngineProgramsAreEmbeddedOnePerProgram)
	{
		size_t count = 0;
		// Paths already handled. The list of programs may name a path more than once, and a
		// repeated one is neither counted nor checked again.
		std::vector<std::u32string> seen;
		for (const EngineShaderProgram& program : detail::EngineShaderPrograms())
		{
			const String path = detail::EngineShaderPath(EngineShaderLanguage::HLSL, program.name, program.stage);
			const std::u32string key{ path.data(), path.size() };
			if (std::find(seen.begin(), seen.end(), key) != seen.end())
			{
				continue;
			}
			seen.push_back(key);
			++count;
			const std::optional<ShaderContainer> container = ReadEmbedded(key);
			// Names the path in the failure and ends the test, since the checks below need the
			// container.
			ASSERT_TRUE(container) << String{ path }.toUTF8();
			EXPECT_EQ(container->name, String{ program.name }.toUTF8());
			const bool vertex = (program.stage == ShaderStage::Vertex);
			EXPECT_EQ(container->stage, vertex ? ShaderContainer::Stage::Vertex : ShaderContainer::Stage::Pixel);
			// Searching backwards from position 0 can match at the very start alone, so this means
			// "begins with".
			EXPECT_EQ(container->glsl.rfind("#version 410", 0), 0u);
			if (vertex)
			{
				// Direct3D and OpenGL disagree on which way y runs in the target, so the layer's
				// vertex programs turn it round at the end. The same-bits tests give their
				// reference a flipped transform for this reason.
				EXPECT_NE(container->glsl.find("gl_Position.y = -gl_Position.y;"), std::string::npos);
				EXPECT_FALSE(container->inputs.empty());
			}
			else
			{
				// A pixel program reads no vertex attributes, so its container lists none.
				EXPECT_TRUE(container->inputs.empty());
			}
			for (const EngineShaderBlock& block : program.blocks)
			{
				const std::string name = String{ block.name }.toUTF8();
				// Looked up by name, so the order of the blocks in the container does not matter
				// here. The register must then agree with the engine's own table.
				const auto found = std::find_if(container->constantBuffers.begin(), container->constantBuffers.end(),
					[&](const ShaderConstantBuffer& buffer) { return buffer.blockName == name; });
				ASSERT_NE(found, container->constantBuffers.end()) << name;
				EXPECT_EQ(found->slot, block.slot);
			}
		}
		// Counts distinct paths, so adding or removing an engine program means changing this
		// number.
		EXPECT_EQ(count, 29u);
	}

	TEST(D3D11LayerShaderContainer, SpriteAndTextureCarryTheTwoDimensionalSignatures)
	{
		const std::optional<ShaderContainer> sprite = ReadEmbedded(U"/engine/shader/d3d11/sprite.vs");
		ASSERT_TRUE(sprite);
		// Three inputs of 2, 2 and 4 floats make the 32-byte vertex that the same-bits sprite test
		// feeds to this program.
		ASSERT_EQ(sprite->inputs.size(), 3u);
		EXPECT_EQ(sprite->inputs[0].semantic, "POSITION");
		EXPECT_EQ(sprite->inputs[0].components, 2u);
		EXPECT_EQ(sprite->inputs[1].semantic, "TEXCOORD");
		EXPECT_EQ(sprite->inputs[2].semantic, "COLOR");
		EXPECT_EQ(sprite->inputs[2].components, 4u);
		// The location is the attribute number in GLSL; the plain GL reference draw uses the same
		// 2 for its colour.
		EXPECT_EQ(sprite->inputs[2].location, 2u);
		ASSERT_EQ(sprite->constantBuffers.size(), 1u);
		// g_transform[2] and g_colorMul.
		EXPECT_EQ(sprite->constantBuffers[0].size, 48u);

		const std::optional<ShaderContainer> texture = ReadEmbedded(U"/engine/shader/d3d11/texture.ps");
		ASSERT_TRUE(texture);
		ASSERT_EQ(texture->resources.size(), 1u);
		EXPECT_EQ(texture->resources[0].slot, 0u);
		EXPECT_EQ(texture->resources[0].samplerName, "Texture0");
		ASSERT_EQ(texture->constantBuffers.size(), 1u);
		EXPECT_EQ(texture->constantBuffers[0].blockName, "PSConstants2D");
		// Five registers of 16 bytes, which is why the same-bits test passes an array of 20
		// floats.
		EXPECT_EQ(texture->constantBuffers[0].size, 80u);

		const std::optional<ShaderContainer> shape = ReadEmbedded(U"/engine/shader/d3d11/shape.ps");
		ASSERT_TRUE(shape);
		EXPECT_TRUE(shape->resources.empty());
	}

	TEST(D3D11LayerShaderContainer, TheThreeDimensionalProgramsGetTheirBlocksAndEdits)
	{
		const std::optional<ShaderContainer> vs = ReadEmbedded(U"/engine/shader/d3d11/forward3d.vs");
		ASSERT_TRUE(vs);
		ASSERT_EQ(vs->constantBuffers.size(), 3u);
		EXPECT_EQ(vs->constantBuffers[0].blockName, "VSPerView");
		EXPECT_EQ(vs->constantBuffers[0].slot, 1u);
		// One 4 by 4 matrix of floats.
		EXPECT_EQ(vs->constantBuffers[0].size, 64u);
		EXPECT_EQ(vs->constantBuffers[1].slot, 2u);
		EXPECT_EQ(vs->constantBuffers[2].blockName, "VSPerMaterial");
		EXPECT_EQ(vs->constantBuffers[2].slot, 3u);
		EXPECT_EQ(vs->constantBuffers[2].size, 16u);
		// With row_major the block takes the row-stored matrices as they are. The unedited GLSL
		// has no such layout, and the same-bits test transposes its matrices for it.
		EXPECT_NE(vs->glsl.find("layout(std140, row_major) uniform VSPerView"), std::string::npos);
		EXPECT_NE(vs->glsl.find("layout(std140, row_major) uniform VSPerObject"), std::string::npos);
		ASSERT_EQ(vs->inputs.size(), 3u);
		// Four components although callers may store three floats, as the same-bits test does; w
		// is then filled in as 1.
		EXPECT_EQ(vs->inputs[0].components, 4u);
		EXPECT_EQ(vs->inputs[1].semantic, "NORMAL");

		const std::optional<ShaderContainer> ps = ReadEmbedded(U"/engine/shader/d3d11/forward3d.ps");
		ASSERT_TRUE(ps);
		ASSERT_EQ(ps->constantBuffers.size(), 3u);
		EXPECT_EQ(ps->constantBuffers[0].blockName, "PSPerFrame");
		// The registers are 0, 1 and 3 with none at 2, so a block's place in this list is not its
		// register.
		EXPECT_EQ(ps->constantBuffers[0].slot, 0u);
		EXPECT_EQ(ps->constantBuffers[0].size, 48u);
		EXPECT_EQ(ps->constantBuffers[1].size, 16u);
		EXPECT_EQ(ps->constantBuffers[2].blockName, "PSPerMaterial");
		EXPECT_EQ(ps->constantBuffers[2].slot, 3u);
		EXPECT_EQ(ps->constantBuffers[2].size, 64u);
		// Searches the whole source, so no call of max may be left anywhere; the next line checks
		// for the clamp of nl that stands in its place.
		EXPECT_EQ(ps->glsl.find("max("), std::string::npos);
		EXPECT_NE(ps->glsl.find("clamp(nl, 0.0, 1.0)"), std::string::npos);

		const std::optional<ShaderContainer> line = ReadEmbedded(U"/engine/shader/d3d11/line3d.ps");
		ASSERT_TRUE(line);
		EXPECT_TRUE(line->constantBuffers.empty());
	}

	TEST(D3D11LayerShaderContainer, TheFullScreenTriangleIsOpaqueAndMadeFromTheVertexNumber)
	{
		const std::optional<ShaderContainer> ps = ReadEmbedded(U"/engine/shader/d3d11/fullscreen_triangle.ps");
		ASSERT_TRUE(ps);
		// The alpha is fixed at 1.0, so whatever alpha the texture holds does not reach the
		// target.
		EXPECT_NE(ps->glsl.find("vec4(texture(Texture0, UV).rgb, 1.0)"), std::string::npos);
		const std::optional<ShaderContainer> vs = ReadEmbedded(U"/engine/shader/d3d11/fullscreen_triangle.vs");
		ASSERT_TRUE(vs);
		ASSERT_EQ(vs->inputs.size(), 1u);
		EXPECT_EQ(vs->inputs[0].semantic, "SV_VERTEXID");
		// The vertex number comes from the draw and not from a vertex buffer, so it carries this
		// marker in place of an attribute location.
		EXPECT_EQ(vs->inputs[0].location, SystemValueLocation);
		EXPECT_TRUE(vs->constantBuffers.empty());
	}

	TEST(D3D11LayerShaderContainer, TheTwinsWithoutTheAdditiveColourReadNoBlock)
	{
		const std::optional<ShaderContainer> shape = ReadEmbedded(U"/engine/shader/d3d11/shape_noadd.ps");
		ASSERT_TRUE(shape);
		// No block at all, so these programs can be drawn without a pixel constant buffer being
		// set.
		EXPECT_TRUE(shape->constantBuffers.empty());
		EXPECT_TRUE(shape->resources.empty());
		const std::optional<ShaderContainer> texture = ReadEmbedded(U"/engine/shader/d3d11/texture_noadd.ps");
		ASSERT_TRUE(texture);
		EXPECT_TRUE(texture->constantBuffers.empty());
		ASSERT_EQ(texture->resources.size(), 1u);
		EXPECT_EQ(texture->resources[0].slot, 0u);
		EXPECT_EQ(texture->glsl.find("g_colorAdd"), std::string::npos);
	}

	TEST(D3D11LayerShaderContainer, EachProgramListsExactlyItsRegisters)
	{
		// The constant-buffer registers (b) with their blocks and the texture-and-sampler registers (t and s) of the
		// 2D, filter and 3D programs, in register order.
		using Buffers = std::vector<std::pair<std::uint32_t, std::string>>;
		using Textures = std::vector<std::uint32_t>;
		// What one program is expected to list. Buffers and textures are written in ascending
		// register order, because the test sorts what it finds before comparing.
		struct Row
		{
			const char32_t* path;
			Buffers buffers;
			Textures textures;
		};
		// Shared by the pixel programs whose one block is PSConstants2D at register 0.
		const Buffers twoD{ { 0, "PSConstants2D" } };
		const Row rows[] = {
			{ U"/engine/shader/d3d11/sprite.vs", { { 0, "VSConstants2D" } }, {} },
			{ U"/engine/shader/d3d11/fullscreen_triangle.vs", {}, {} },
			{ U"/engine/shader/d3d11/shape.ps", twoD, {} },
			{ U"/engine/shader/d3d11/square_dot.ps", twoD, {} },
			{ U"/engine/shader/d3d11/round_dot.ps", twoD, {} },
			{ U"/engine/shader/d3d11/texture.ps", twoD, { 0 } },
			{ U"/engine/shader/d3d11/fullscreen_triangle.ps", {}, { 0 } },
			{ U"/engine/shader/d3d11/copy.ps", {}, { 0 } },
			{ U"/engine/shader/d3d11/gaussian_blur_5.ps", twoD, { 0 } },
			{ U"/engine/shader/d3d11/gaussian_blur_9.ps", twoD, { 0 } },
			{ U"/engine/shader/d3d11/gaussian_blur_13.ps", twoD, { 0 } },
			{ U"/engine/shader/d3d11/apply_srgb_curve.ps", {}, { 0 } },
			{ U"/engine/shader/d3d11/quad_warp.vs", { { 0, "VSConstants2D" }, { 1, "VSQuadWarp" } }, {} },
			{ U"/engine/shader/d3d11/quad_warp.ps", { { 0, "PSConstants2D" }, { 1, "PSQuadWarp" } }, { 0 } },
			{ U"/engine/shader/d3d11/forward3d.vs", { { 1, "VSPerView" }, { 2, "VSPerObject" }, { 3, "VSPerMaterial" } },
				{} },
			{ U"/engine/shader/d3d11/forward3d.ps", { { 0, "PSPerFrame" }, { 1, "PSPerView" }, { 3, "PSPerMaterial" } },
				{ 0 } },
			{ U"/engine/shader/d3d11/line3d.vs", { { 1, "VSPerView" }, { 2, "VSPerObject" } }, {} },
			{ U"/engine/shader/d3d11/line3d.ps", {}, {} },
		};
		for (const Row& row : rows)
		{
			const std::string name = String{ StringView{ row.path } }.toUTF8();
			const std::optional<ShaderContainer> container = ReadEmbedded(row.path);
			ASSERT_TRUE(container) << name;
			Buffers buffers;
			for (const ShaderConstantBuffer& buffer : container->constantBuffers)
			{
				buffers.emplace_back(buffer.slot, buffer.blockName);
			}
			// Sorts by register first and by name second, which takes the container's own order
			// out of the comparison.
			std::sort(buffers.begin(), buffers.end());
			// Whole lists are compared, so a register too many fails just as a missing one does.
			EXPECT_EQ(buffers, row.buffers) << name;
			Textures textures;
			for (const ShaderResource& resource : container->resources)
			{
				// Kept with repeats: a texture listed twice for one program would make the list
				// longer than expected and fail.
				textures.push_back(resource.slot);
				// The sampler's name carries its register, so register 0 must be called
				// "Texture0".
				EXPECT_EQ(resource.samplerName, "Texture" + std::to_string(resource.slot)) << name;
				// Each engine program samples texture n with sampler n on unit n, as the renderers bind them.
				EXPECT_EQ(resource.sampler, resource.slot) << name;
				EXPECT_EQ(resource.unit, resource.slot) << name;
			}
			std::sort(textures.begin(), textures.end());
			EXPECT_EQ(textures, row.textures) << name;
		}
	}
}
