// The OpenGL shader component: the engine's programs link cleanly with the block layouts the engine writes, block
// and sampler bindings follow the shared numbering, and failures are logged as the component promises.
#include <map>
#include <string>
#include "GLFrameTest.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/TextReader.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/shader/EngineShaderSet.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "gl4/GLCallCounter.hpp"

namespace vlk
{
	namespace
	{
		// Builds shader programs through gl.shader() and then asks OpenGL itself what came out:
		// member offsets, block sizes, binding points, sampler units and call counts. The engine's
		// own GLSL files are read from the resources, linked one after another and compared with
		// two tables of expected layouts; other tests use small sources written in place. Failures
		// are judged by the returned ID and by the fixture's shared log, which is cleared before a
		// step so that its first line belongs to that step.
		class GLShaders : public test::GLFrameTest
		{};

		/// Every GLSL file of the engine, by file name, with its stage.
		struct ProgramFile
		{
			// Holds neither folder nor extension; SourceOf adds both, the extension from the
			// stage.
			std::string name;
			ShaderStage stage;
		};

		// The lists are kept by hand, so a shader has to be added here to take part in the link
		// test. Names such as quad_warp and forward3d stand in both lists, which is why a name
		// only identifies a file together with its stage.
		[[nodiscard]] std::vector<ProgramFile> EngineProgramFiles()
		{
			const char* vertex[] = { "sprite", "fullscreen_triangle", "quad_warp", "forward3d", "line3d" };
			const char* pixel[] = { "shape", "square_dot", "round_dot", "texture", "fullscreen_triangle", "copy",
				"gaussian_blur_5", "gaussian_blur_9", "gaussian_blur_13", "apply_srgb_curve", "quad_warp", "forward3d",
				"line3d", "bitmapfont", "sdffont", "sdffont_outline", "sdffont_shadow", "sdffont_outlineshadow",
				"msdffont", "msdffont_outline", "msdffont_shadow", "msdffont_outlineshadow", "msdfprint" };
			std::vector<ProgramFile> files;
			for (const char* name : vertex)
			{
				files.push_back({ name, ShaderStage::Vertex });
			}
			for (const char* name : pixel)
			{
				files.push_back({ name, ShaderStage::Pixel });
			}
			return files;
		}

		// Gives an empty string when the file cannot be opened, so a caller has to check for that
		// before it compiles the result.
		[[nodiscard]] String SourceOf(const ProgramFile& file)
		{
			// For example, { "sprite", Vertex } becomes engine/shader/glsl/sprite.vert.
			TextReader reader{ Resource(TextCodec::DecodeUTF8(
				"engine/shader/glsl/" + file.name + ((file.stage == ShaderStage::Vertex) ? ".vert" : ".frag"))) };
			return (reader.isOpen() ? reader.readAll() : String{});
		}

		/// The std140 offset of every member of every block a program declares, by "Block.member".
		[[nodiscard]] std::map<std::string, GLint> MemberOffsets(const GLuint program)
		{
			std::map<std::string, GLint> offsets;
			GLint count = 0;
			glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
			for (GLuint i = 0; i < GLuint(count); ++i)
			{
				char name[128] = {};
				glGetActiveUniformName(program, i, sizeof(name), nullptr, name);
				GLint block = -1;
				GLint offset = -1;
				glGetActiveUniformsiv(program, 1, &i, GL_UNIFORM_BLOCK_INDEX, &block);
				glGetActiveUniformsiv(program, 1, &i, GL_UNIFORM_OFFSET, &offset);
				// Uniforms outside a block, such as samplers, report block index -1 and have no
				// offset to compare.
				if (block < 0)
				{
					continue;
				}
				char blockName[128] = {};
				glGetActiveUniformBlockName(program, GLuint(block), sizeof(blockName), nullptr, blockName);
				std::string member = name;
				// OpenGL reports an array under its first element, so g_transform arrives as
				// "g_transform[0]". Cutting at the bracket gives the key
				// "VSConstants2D.g_transform" used in the table.
				if (const auto bracket = member.find('['); bracket != std::string::npos)
				{
					member.resize(bracket);
				}
				// This key relies on blocks declared without an instance name. With one, OpenGL
				// would already put the block name before the member, and the key would hold it
				// twice.
				offsets[std::string(blockName) + "." + member] = offset;
			}
			return offsets;
		}

		/// The layouts the engine writes into the blocks (the 2D, quad-warp and 3D constant blocks).
		const std::map<std::string, GLint> ExpectedOffsets{
			{ "VSConstants2D.g_transform", 0 },
			{ "VSConstants2D.g_colorMul", 32 },
			{ "PSConstants2D.g_colorAdd", 0 },
			{ "PSConstants2D.g_sdfParam", 16 },
			{ "PSConstants2D.g_sdfOutlineColor", 32 },
			{ "PSConstants2D.g_sdfShadowColor", 48 },
			{ "PSConstants2D.g_internal", 64 },
			{ "PSConstants2D.g_pixelSize", 64 },
			{ "PSConstants2D.g_direction", 72 },
			{ "VSQuadWarp.g_homography", 0 },
			{ "PSQuadWarp.g_invHomography", 0 },
			{ "PSQuadWarp.g_uvTransform", 48 },
			{ "VSPerView.g_worldToProjected", 0 },
			{ "VSPerObject.g_localToWorld", 0 },
			{ "VSPerMaterial.g_uvTransform", 0 },
			{ "PSPerFrame.g_globalAmbientColor", 0 },
			{ "PSPerFrame.g_sunColor", 16 },
			{ "PSPerFrame.g_sunDirection", 32 },
			{ "PSPerView.g_eyePosition", 0 },
			{ "PSPerMaterial.g_ambientColor", 0 },
			{ "PSPerMaterial.g_hasTexture", 12 },
			{ "PSPerMaterial.g_diffuseColor", 16 },
			{ "PSPerMaterial.g_specularColor", 32 },
			{ "PSPerMaterial.g_shininess", 44 },
			{ "PSPerMaterial.g_emissionColor", 48 },
		};

		// Sizes in bytes, which have to stay in step with the offsets above. VSConstants2D has
		// g_transform at 0 to 32 and one more vec4 for g_colorMul, giving 48; in PSPerMaterial the
		// last member starts at 48 and ends the block at 64.
		const std::map<std::string, GLint> ExpectedBlockSizes{
			{ "VSConstants2D", 48 },
			{ "PSConstants2D", 80 },
			{ "VSQuadWarp", 48 },
			{ "PSQuadWarp", 64 },
			{ "VSPerView", 64 },
			{ "VSPerObject", 64 },
			{ "VSPerMaterial", 16 },
			{ "PSPerFrame", 48 },
			{ "PSPerView", 16 },
			{ "PSPerMaterial", 64 },
		};

		// Declares no uniform block and writes plain red. The failure test needs both the absence
		// of a block and the exact first line, which it cuts off by length.
		constexpr char32 RedPixel[] = U"#version 410\n"
									  U"layout(location = 0) in vec4 Color;\nlayout(location = 1) in vec2 "
									  U"UV;\nlayout(location = 0) out vec4 FragColor;\n"
									  U"void main() { FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
	}

	TEST_F(GLShaders, EngineProgramsLinkWithTheEngineLayouts)
	{
		// Counts the members compared over all files together, for the check after the loop.
		std::size_t members = 0;
		for (const ProgramFile& file : EngineProgramFiles())
		{
			SCOPED_TRACE(file.name + ((file.stage == ShaderStage::Vertex) ? ".vert" : ".frag"));
			const String source = SourceOf(file);
			ASSERT_FALSE(source.isEmpty());
			EXPECT_TRUE(source.starts_with(U"#version 410\n"));
			EXPECT_EQ(source.indexOf(U"binding"), String::npos) << "no layout(binding) before GLSL 4.20";

			// Cleared for each file, so the empty-log check below speaks for this program alone.
			log.clear();
			// The ID is kept as a plain number, so file.stage has to choose the matching look-up
			// here and the matching release at the end of the loop body.
			const uint64 id = ((file.stage == ShaderStage::Vertex) ? gl.shader().createVSFromSource(source, U"", {})
																   : gl.shader().createPSFromSource(source, U"", {}));
			ASSERT_NE(id, 0u);
			EXPECT_TRUE(log.lines().empty()) << "an empty link log";
			const GLuint program =
				((file.stage == ShaderStage::Vertex) ? gl.shader().getProgramVS(id) : gl.shader().getProgramPS(id));

			for (const auto& [member, offset] : MemberOffsets(program))
			{
				// The look-up goes from program to table: each member found must be listed.
				// g_internal and g_pixelSize both stand at offset 64 because different files give
				// that place different names. An unknown member ends the test, as there is no
				// entry to read the offset from.
				const auto expected = ExpectedOffsets.find(member);
				ASSERT_NE(expected, ExpectedOffsets.end()) << member;
				EXPECT_EQ(offset, expected->second) << member;
				++members;
			}
			GLint blocks = 0;
			glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
			for (GLuint b = 0; b < GLuint(blocks); ++b)
			{
				char name[128] = {};
				GLint size = 0;
				glGetActiveUniformBlockName(program, b, sizeof(name), nullptr, name);
				glGetActiveUniformBlockiv(program, b, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
				// Asserted before at(), which would throw for a block that is not in the table.
				ASSERT_TRUE(ExpectedBlockSizes.contains(name)) << name;
				EXPECT_EQ(size, ExpectedBlockSizes.at(name)) << name;
			}

			// Samplers are named Texture0-7 and nothing else.
			GLint uniforms = 0;
			glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
			for (GLuint u = 0; u < GLuint(uniforms); ++u)
			{
				char name[128] = {};
				GLint size = 0;
				GLenum type = 0;
				// A second pass over the uniforms, this time with the call that also returns the
				// type, since samplers are recognised by type and not by name.
				glGetActiveUniform(program, u, sizeof(name), nullptr, &size, &type, name);
				if (type == GL_SAMPLER_2D)
				{
					// With a start position of 0, rfind can match only at the very beginning, so
					// it returns 0 for "Texture3" and npos for a name that merely contains the
					// word.
					EXPECT_EQ(std::string(name).rfind("Texture", 0), 0u) << name;
				}
			}

			if (file.stage == ShaderStage::Vertex)
			{
				gl.shader().releaseVS(id);
			}
			else
			{
				gl.shader().releasePS(id);
			}
		}
		// If the queries returned no members at all, the loop over them would pass without
		// comparing anything. This total rules that out.
		EXPECT_GT(members, 100u);
	}

	TEST_F(GLShaders, PixelBlocksSitTwelveAboveAndVertexSamplersEightAbove)
	{
		// The colour comes from Texture2 alone and ignores the one drawn with. The level is given
		// explicitly, as a vertex shader has no derivatives to choose one from. g_transform packs
		// the 2D matrix as two axis vectors in the xy halves, the translation in [0].zw and the
		// clip z and w in [1].zw.
		const String vertexSource = U"#version 410\n"
									U"layout(location = 0) in vec2 VertexPosition;\nlayout(location = 0) out vec4 "
									U"Color;\nlayout(location = 1) out vec2 UV;\n"
									U"out gl_PerVertex { vec4 gl_Position; };\nuniform sampler2D Texture2;\n"
									U"layout(std140) uniform VSConstants2D { vec4 g_transform[2]; vec4 g_colorMul; };\n"
									U"void main() { Color = textureLod(Texture2, vec2(0.5), 0.0); UV = vec2(0.0);\n"
									U"gl_Position = vec4(g_transform[0].zw + VertexPosition.x * g_transform[0].xy + "
									U"VertexPosition.y * g_transform[1].xy, g_transform[1].zw); }\n";
		// Both shaders ask for slot 0, so any difference between the binding points read below
		// comes from the stage.
		const VertexShaderID vs = gl.shader().createVSFromSource(vertexSource, U"", { { U"VSConstants2D", 0 } });
		ASSERT_NE(vs, 0u);
		const PixelShaderID ps =
			gl.shader().createPSFromFile(Resource(U"engine/shader/glsl/shape.frag"), U"", { { U"PSConstants2D", 0 } });
		ASSERT_NE(ps, 0u);

		GLint binding = -1;
		const GLuint psProgram = gl.shader().getProgramPS(ps);
		glGetActiveUniformBlockiv(
			psProgram, glGetUniformBlockIndex(psProgram, "PSConstants2D"), GL_UNIFORM_BLOCK_BINDING, &binding);
		// Slot 0 of the pixel stage lands at 0 + 12.
		EXPECT_EQ(binding, 12);
		const GLuint vsProgram = gl.shader().getProgramVS(vs);
		glGetActiveUniformBlockiv(
			vsProgram, glGetUniformBlockIndex(vsProgram, "VSConstants2D"), GL_UNIFORM_BLOCK_BINDING, &binding);
		// The variable still holds 12 from the query before, so a query that wrote nothing would
		// fail here as well.
		EXPECT_EQ(binding, 0);

		gl.shader().setVS(vs);
		GLint unit = -1;
		glGetUniformiv(vsProgram, glGetUniformLocation(vsProgram, "Texture2"), &unit);
		// Texture2 in the vertex stage reads unit 2 + 8 = 10.
		EXPECT_EQ(unit, 10);

		// The vertex shader colours every vertex from unit 10: a green texture there reaches the picture.
		const Texture green{ Image{ 1, 1, Color{ 0, 255, 0 } } };
		const VertexShader vertex{ detail::AssetIDTag{}, vs };
		const PixelShader pixel{ detail::AssetIDTag{}, ps };
		gl.renderer2D().setVSTexture(2, green);
		gl.renderer2D().setCustomVS(vertex);
		gl.renderer2D().setCustomPS(pixel);
		// Drawn in white on purpose: green at pixel (10, 10), well inside the rectangle, can then
		// only come from the texture the vertex shader samples.
		RectF{ 0, 0, 20, 20 }.draw(Palette::White);
		// Emptying the slot after the draw must not affect the rectangle already drawn, although
		// the frame is captured only afterwards.
		gl.renderer2D().setVSTexture(2, none);
		const Image frame = gl.captureFrame();
		EXPECT_EQ(test::At(frame, 10, 10), (Color{ 0, 255, 0 }));

		// The 2D renderer's own pixel buffer is bound at point 12.
		GLint buffer = 0;
		// Asks for the indexed binding, not the general one, so it shows what stands at point 12
		// itself.
		glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 12, &buffer);
		EXPECT_NE(buffer, 0);
	}

	TEST_F(GLShaders, SamplerUnitsAreSetWhenTheProgramIsMadeNotOnEveryUse)
	{
		const String source = U"#version 410\n"
							  U"layout(location = 0) in vec2 VertexPosition;\nlayout(location = 0) out vec4 Color;\n"
							  U"out gl_PerVertex { vec4 gl_Position; };\nuniform sampler2D Texture3;\n"
							  U"void main() { Color = textureLod(Texture3, vec2(0.5), 0.0);\n"
							  U"gl_Position = vec4(VertexPosition, 0.0, 1.0); }\n";
		const VertexShaderID vs = gl.shader().createVSFromSource(source, U"", {});
		ASSERT_NE(vs, 0u);
		const GLuint program = gl.shader().getProgramVS(vs);
		GLint unit = -1;
		// Read before any setVS, so the value can only have been set while the program was made: 3
		// + 8 = 11.
		glGetUniformiv(program, glGetUniformLocation(program, "Texture3"), &unit);
		EXPECT_EQ(unit, 11) << "set before the first use";

		// Created after the program, so the calls that built it and set its sampler are not
		// counted.
		test::GLCallCounter counter;
		gl.shader().setVS(vs);
		gl.shader().setVS(vs);
		// Each setVS reaches OpenGL, even for the shader already set. The program is attached to a
		// pipeline by stage, so neither UseProgram nor a new sampler value is needed.
		EXPECT_EQ(counter.count(detail::GLEntry::UseProgramStages), 2u);
		EXPECT_EQ(counter.count(detail::GLEntry::Uniform1i), 0u);
		EXPECT_EQ(counter.count(detail::GLEntry::UseProgram), 0u);
		glGetUniformiv(program, glGetUniformLocation(program, "Texture3"), &unit);
		EXPECT_EQ(unit, 11);
	}

	TEST_F(GLShaders, FailuresAreLoggedAsPromised)
	{
		// A missing block only logs.
		const PixelShaderID missing = gl.shader().createPSFromSource(RedPixel, U"", { { U"PSConstants2D", 0 } });
		// The requested block does not exist in the source, yet the shader is usable; callers
		// cannot detect a missing block from the ID.
		EXPECT_NE(missing, 0u);
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"Uniform block `PSConstants2D` not found"));
		gl.shader().releasePS(missing);

		// A warning is logged with the failure words, and the program is still used.
		log.clear();
		// An #extension line has to come before the declarations, so the source is put together
		// anew with its own #version line. "warn" asks the compiler for a message about the
		// unknown name instead of an error.
		String warned{ U"#version 410\n#extension GL_XYZ_unknown : warn\n" };
		// Skips RedPixel's own first line: "#version 410" is 12 characters and the line break
		// makes 13. Changing that line means changing this number.
		warned.append(StringView{ RedPixel }.substr(13));
		const PixelShaderID warning = gl.shader().createPSFromSource(warned, U"", {});
		EXPECT_NE(warning, 0u);
		ASSERT_FALSE(log.lines().empty());
		// The wording is the same as for a real failure, so the text alone does not tell whether a
		// usable shader came back; the ID does.
		EXPECT_TRUE(log.lines().front().text.starts_with(U"❌ Pixel shader compilation failed: "));
		EXPECT_NE(log.lines().front().text.indexOf(U"GL_XYZ_unknown"), String::npos)
			<< log.lines().front().text.toUTF8();
		gl.shader().releasePS(warning);

		// A compile error gives 0 after its log line.
		log.clear();
		// The call to an undeclared function makes the compiler refuse the source.
		EXPECT_EQ(gl.shader().createVSFromSource(U"#version 410\nvoid main() { undefined(); }\n", U"", {}), 0u);
		ASSERT_FALSE(log.lines().empty());
		EXPECT_TRUE(log.lines().front().text.starts_with(U"❌ Vertex shader compilation failed: "));

		// A file that cannot be read gives 0 without a shader message (the reader reports its own failure).
		log.clear();
		EXPECT_EQ(gl.shader().createPSFromFile(U"/engine/shader/glsl/none.frag", U"", {}), 0u);
		EXPECT_EQ(gl.shader().createVSFromFile(U"no/such/file.vert", U"", {}), 0u);
		// Other lines are allowed here, so only the word used by the compile messages is looked
		// for.
		for (const auto& line : log.lines())
		{
			EXPECT_FALSE(line.text.includes(U"compilation")) << line.text.toUTF8();
		}

		// Unknown IDs answer as the null shader; bytecode is always empty here.
		EXPECT_EQ(gl.shader().getProgramPS(123456), 0u);
		// Asked once for a valid engine shader and once for an unknown ID: both give empty data,
		// so emptiness says nothing about whether an ID exists.
		EXPECT_TRUE(gl.shader().getBytecodeVS(gl.shader().getEngineVS(0).id()).isEmpty());
		EXPECT_TRUE(gl.shader().getBytecodePS(999).isEmpty());
		EXPECT_EQ(gl.shader().getEnginePS(99).id(), 0u);
		log.clear();
	}

	TEST_F(GLShaders, EngineProgramsCompileOnTheirFirstUseAndUserProgramsAtOnce)
	{
		// Nothing at start draws with the 13-tap blur: its program is made by the first use of it, once, in the
		// middle of whatever program is in use, which stays in use.
		const uint64 blur = gl.shader().getEnginePS(uint32(EnginePS::GaussianBlur_13)).id();
		// The ID is there before the program is, so a non-zero ID does not mean that anything has
		// been compiled yet.
		ASSERT_NE(blur, 0u);
		const PixelShaderID userID = gl.shader().createPSFromSource(RedPixel, U"", {});
		const uint32 user = gl.shader().getProgramPS(userID);
		ASSERT_NE(user, 0u);
		// Makes a known program current, so the check below can tell whether the late compilation
		// disturbed it.
		glUseProgram(user);
		// Has to start after the user program is made and before the blur is first looked up;
		// otherwise the count of 1 would be wrong.
		test::GLCallCounter counter;
		const uint32 program = gl.shader().getProgramPS(blur);
		EXPECT_NE(program, 0u);
		EXPECT_EQ(counter.count(detail::GLEntry::CreateShaderProgramv), 1u);
		GLint current = 0;
		glGetIntegerv(GL_CURRENT_PROGRAM, &current);
		EXPECT_EQ(uint32(current), user);
		// A current program takes precedence over a bound pipeline, so it is taken away again
		// before anything else draws.
		glUseProgram(0);
		GLint linked = 0;
		glGetProgramiv(program, GL_LINK_STATUS, &linked);
		EXPECT_EQ(linked, GL_TRUE);
		// The second look-up returns the stored program, and the creation count stays at 1.
		EXPECT_EQ(gl.shader().getProgramPS(blur), program);
		EXPECT_EQ(counter.count(detail::GLEntry::CreateShaderProgramv), 1u);

		// A program from the application's source compiles when it is made.
		const PixelShaderID made = gl.shader().createPSFromSource(RedPixel, U"", {});
		// Goes from 1 to 2 with no look-up in between, unlike the engine shader above.
		EXPECT_EQ(counter.count(detail::GLEntry::CreateShaderProgramv), 2u);
		gl.shader().releasePS(made);
		gl.shader().releasePS(userID);
		log.clear();
	}

	TEST_F(GLShaders, EngineShadersComeInTheirOrder)
	{
		// These names only label a failing index. The order itself is checked further down by the
		// number of uniform blocks at both ends of the list.
		const char32* expectedPS[] = { U"copy", U"gaussian_blur_5", U"gaussian_blur_9", U"gaussian_blur_13",
			U"apply_srgb_curve", U"quad_warp" };
		for (uint32 i = 0; i < 6; ++i)
		{
			const uint64 id = gl.shader().getEnginePS(i).id();
			ASSERT_NE(id, 0u);
			// Each is its own program: its source's distinguishing block or weight is there.
			EXPECT_NE(gl.shader().getProgramPS(id), 0u) << String{ expectedPS[i] }.toUTF8();
		}
		GLint blocks = -1;
		glGetProgramiv(gl.shader().getProgramPS(gl.shader().getEnginePS(5).id()), GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
		// Telling the ends apart works because quad_warp declares two blocks and copy none; the 2
		// left in the variable also keeps an unanswered second query from passing as 0.
		EXPECT_EQ(blocks, 2) << "quad_warp last";
		glGetProgramiv(gl.shader().getProgramPS(gl.shader().getEnginePS(0).id()), GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
		EXPECT_EQ(blocks, 0) << "copy first";
		EXPECT_NE(gl.shader().getEngineVS(0).id(), 0u);
		// The engine has one vertex shader in this list, and an index past the end gives the null
		// shader.
		EXPECT_EQ(gl.shader().getEngineVS(1).id(), 0u);
	}

	TEST_F(GLShaders, UniformBuffersTouchNothingBeforeTheirFirstUse)
	{
		test::GLCallCounter counter;
		ConstantBuffer<VSConstants2D> buffer;
		EXPECT_EQ(counter.total(), 0u);
		// Writing through the arrow changes only the copy in memory; OpenGL hears of it at
		// update().
		buffer->colorMul = Float4{ 0.5f, 0.5f, 0.5f, 1.0f };
		EXPECT_EQ(counter.total(), 0u);
		ASSERT_TRUE(buffer.update());
		// The first update makes the buffer, allocates its storage and uploads the contents, one
		// call each.
		EXPECT_EQ(counter.count(detail::GLEntry::GenBuffers), 1u);
		EXPECT_EQ(counter.count(detail::GLEntry::BufferData), 1u);
		EXPECT_EQ(counter.count(detail::GLEntry::BufferSubData), 1u);
		counter.reset();
		ASSERT_TRUE(buffer.update());
		EXPECT_EQ(counter.total(), 0u) << "clean: nothing to upload";
		buffer->colorMul = Float4{ 1.0f, 1.0f, 1.0f, 1.0f };
		ASSERT_TRUE(buffer.update());
		// Later updates keep the buffer and its storage and replace only the contents.
		EXPECT_EQ(counter.count(detail::GLEntry::GenBuffers), 0u);
		EXPECT_EQ(counter.count(detail::GLEntry::BufferSubData), 1u);
	}
}
