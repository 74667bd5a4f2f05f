// The same programs give the same bits: draws through the layer with the generated containers equal, pixel for pixel
// and depth for depth, the same draws made with plain GL calls and the unedited GLSL programs, set up as the OpenGL
// back end draws (y-negated 2D transform, transposed matrices, zero-to-one clip space).
#include <GL/glew.h>
#include <cstring>
#include <fstream>
#include <sstream>
#include "ContextFixture.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// Both sides draw at this size, so 3072 pixels are compared. The clip-space constants in
		// the sprite test divide by these two values, which keeps scene units and target size in
		// step.
		constexpr UINT SameBitsW = 64;
		constexpr UINT SameBitsH = 48;

		// The casts matter: a uint8 put straight into a stream prints as a character and not as a
		// number.
		[[nodiscard]] std::string Rgba(const uint8* rgba)
		{
			std::ostringstream text;
			text << int(rgba[0]) << " " << int(rgba[1]) << " " << int(rgba[2]) << " " << int(rgba[3]);
			return text.str();
		}

		[[nodiscard]] std::string ReadGLSL(const char* file)
		{
			// Reads from the source tree, so the reference runs the GLSL as it stands there and
			// not an embedded copy. A file that cannot be opened gives an empty string, with no
			// failure reported here.
			std::ifstream in{ std::string{ VELKOR_SOURCE_DIR } + "/resources/engine/shader/glsl/" + file };
			std::ostringstream text;
			text << in.rdbuf();
			return text.str();
		}

		/// A separable program of one stage from a GLSL file, or 0 (with a test failure).
		[[nodiscard]] GLuint Program(const GLenum stage, const char* file)
		{
			// Kept as a named local because text points into it until GL has read the string.
			const std::string source = ReadGLSL(file);
			const char* text = source.c_str();
			// Compiles and links in one call and marks the program separable, which
			// glUseProgramStages needs later. A program object can come back even when linking
			// failed, so the link status is asked for separately.
			const GLuint program = glCreateShaderProgramv(stage, 1, &text);
			GLint linked = GL_FALSE;
			glGetProgramiv(program, GL_LINK_STATUS, &linked);
			// EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this
			// function has to return one.
			EXPECT_EQ(linked, GL_TRUE) << file;
			return program;
		}

		/// A uniform buffer holding `bytes`, bound at `binding` and tied to `block` of `program`.
		[[nodiscard]] GLuint Block(
			const GLuint program, const char* block, const GLuint binding, const void* bytes, const size_t size)
		{
			GLuint buffer = 0;
			glGenBuffers(1, &buffer);
			glBindBuffer(GL_UNIFORM_BUFFER, buffer);
			// GL copies the bytes here, so the caller's array need not live until the draw.
			glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(size), bytes, GL_STATIC_DRAW);
			glBindBuffer(GL_UNIFORM_BUFFER, 0);
			// Shader and buffer meet at a number: the program's block is given a binding, and the
			// buffer is bound at the same one. A block that the program lacks, or that the linker
			// dropped as unused, gives GL_INVALID_INDEX.
			const GLuint index = glGetUniformBlockIndex(program, block);
			EXPECT_NE(index, GL_INVALID_INDEX) << block;
			glUniformBlockBinding(program, index, binding);
			glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer);
			return buffer;
		}

		/// The 4 × 4 floats with rows and columns swapped, as the OpenGL back end uploads its row-stored matrices.
		[[nodiscard]] std::array<float, 16> Transposed(const std::array<float, 16>& m)
		{
			std::array<float, 16> t{};
			for (int r = 0; r < 4; ++r)
			{
				for (int c = 0; c < 4; ++c)
				{
					// Index 12 (row 3, column 0), where localToWorld keeps its 0.05 move, ends up
					// at index 3, from t[0 * 4 + 3].
					t[c * 4 + r] = m[r * 4 + c];
				}
			}
			return t;
		}

		/// One vertex attribute of the reference draw.
		struct Attribute
		{
			GLuint location;
			GLint components;
			// Counted in bytes from the start of a vertex: a colour after two attributes of two
			// floats sits at 16.
			GLuint offset;
		};

		/// What the reference draw draws and what it reads.
		struct Reference
		{
			// Four bytes a pixel in glReadPixels order, lowest window row first. The y flip in the
			// reference's transform makes that first row the top of the scene.
			std::vector<uint8> pixels;

			// One value a pixel in the same order. They stay at the clear value 0 when the depth
			// test is off, because GL then writes no depth either.
			std::vector<float> depths;
		};

		/// The GL twin of one layer draw: programs, blocks, a colour and depth target of the test's size, vertices
		/// of `stride` bytes, no culling, no blending; depth tested with GEQUAL against 0 when `depth`.
		class GLReference
		{
		public:
			GLReference(const char* vertexFile, const char* pixelFile)
				: m_vertex{ Program(GL_VERTEX_SHADER, vertexFile) },
				  m_pixel{ Program(GL_FRAGMENT_SHADER, pixelFile) }
			{
				// The name has not been bound yet; glUseProgramStages creates the pipeline object
				// from it on first use.
				glGenProgramPipelines(1, &m_pipeline);
				glUseProgramStages(m_pipeline, GL_VERTEX_SHADER_BIT, m_vertex);
				glUseProgramStages(m_pipeline, GL_FRAGMENT_SHADER_BIT, m_pixel);
			}

			// Needs the GL context to be current still. The texture given to sampledTexture is not
			// deleted here and stays the caller's.
			~GLReference()
			{
				glDeleteBuffers(static_cast<GLsizei>(m_buffers.size()), m_buffers.data());
				glDeleteProgramPipelines(1, &m_pipeline);
				glDeleteProgram(m_vertex);
				glDeleteProgram(m_pixel);
				// The layer's contexts find GL as they left it no more.
				LayerContext::Get().bumpStateEpoch();
			}

			// The binding points belong to the context and are shared by both stages, so vertex
			// and pixel blocks of one draw need different numbers. The tests keep the Direct3D
			// slot for vertex blocks and add 12 for pixel blocks: slots 0, 1 and 3 become 12, 13
			// and 15.
			void vertexBlock(const char* name, const GLuint binding, const void* bytes, const size_t size)
			{
				m_buffers.push_back(Block(m_vertex, name, binding, bytes, size));
			}

			void pixelBlock(const char* name, const GLuint binding, const void* bytes, const size_t size)
			{
				m_buffers.push_back(Block(m_pixel, name, binding, bytes, size));
			}

			/// The texture unit 0 samples, with its own parameters.
			void sampledTexture(const GLuint texture) noexcept { m_sampled = texture; }

			// Makes its own targets, draws once, reads both targets into memory and deletes what
			// it made, so the result outlives the GL objects. The stride is in bytes and must be
			// above zero, as the vertex count is divided by it.
			[[nodiscard]] Reference draw(const std::vector<float>& vertices, const GLsizei stride,
				const std::vector<Attribute>& attributes, const bool depth)
			{
				GLuint targets[2] = {};
				glGenTextures(2, targets);
				glBindTexture(GL_TEXTURE_2D, targets[0]);
				glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SameBitsW, SameBitsH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
				glBindTexture(GL_TEXTURE_2D, targets[1]);
				// The same 32-bit float format as the fixture's depth target, so the two can be
				// compared as bits without a conversion.
				glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, SameBitsW, SameBitsH, 0, GL_DEPTH_COMPONENT,
					GL_FLOAT, nullptr);
				glBindTexture(GL_TEXTURE_2D, 0);
				GLuint framebuffer = 0;
				glGenFramebuffers(1, &framebuffer);
				glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
				glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targets[0], 0);
				glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, targets[1], 0);
				EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum{ GL_FRAMEBUFFER_COMPLETE });

				// GL state outlives the draw that set it, so whatever ran before would carry into
				// this one. Conversion to sRGB, blending or depth clamping left on would change
				// the stored values.
				glDisable(GL_FRAMEBUFFER_SRGB);
				glDisable(GL_SCISSOR_TEST);
				glDisable(GL_BLEND);
				glDisable(GL_CULL_FACE);
				glDisable(GL_DEPTH_CLAMP);
				glDisable(GL_POLYGON_OFFSET_FILL);
				glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
				// The masks and the scissor test also limit glClearBufferfv, so they have to be
				// set before the clears below. With a mask off, the new textures would keep
				// undefined contents.
				glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
				glDepthMask(GL_TRUE);
				// Viewport and depth range equal the D3D11_VIEWPORT that the fixture sets. Clip
				// control is not set here, so the draw takes the one in force in the context.
				glViewport(0, 0, SameBitsW, SameBitsH);
				glDepthRange(0.0, 1.0);
				const float clear[4] = { 0, 0, 0, 1 };
				// Under GEQUAL a larger depth is nearer, which makes 0 the farthest value, and a
				// fragment at any depth in range passes against the clear.
				const float zero = 0.0f;
				glClearBufferfv(GL_COLOR, 0, clear);
				glClearBufferfv(GL_DEPTH, 0, &zero);
				if (depth)
				{
					glEnable(GL_DEPTH_TEST);
					glDepthFunc(GL_GEQUAL);
				}
				else
				{
					glDisable(GL_DEPTH_TEST);
				}

				GLuint vertexArray = 0;
				GLuint vertexBuffer = 0;
				glGenVertexArrays(1, &vertexArray);
				// Bound before the attribute pointers are set, since the vertex array stores them.
				// Each pointer also captures the buffer that is bound to GL_ARRAY_BUFFER at that
				// moment.
				glBindVertexArray(vertexArray);
				glGenBuffers(1, &vertexBuffer);
				glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
				glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
					GL_STATIC_DRAW);
				for (const Attribute& attribute : attributes)
				{
					glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE, stride,
						reinterpret_cast<const void*>(static_cast<std::uintptr_t>(attribute.offset)));
					glEnableVertexAttribArray(attribute.location);
				}
				glActiveTexture(GL_TEXTURE0);
				glBindTexture(GL_TEXTURE_2D, m_sampled);
				// A sampler object left on unit 0 would override the filter and level settings of
				// the texture itself.
				glBindSampler(0, 0);
				// A program made current with glUseProgram takes precedence over a bound pipeline,
				// so there must be none for m_pipeline to be used.
				glUseProgram(0);
				glBindProgramPipeline(m_pipeline);
				// Bytes over stride gives the vertex count: the sprite test's 72 floats are 288
				// bytes, and 288 / 32 is 9 vertices.
				glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() * sizeof(float) / stride));

				Reference read;
				read.pixels.resize(size_t{ SameBitsW } * SameBitsH * 4);
				read.depths.resize(size_t{ SameBitsW } * SameBitsH);
				glPixelStorei(GL_PACK_ALIGNMENT, 1);
				// Reading into client memory waits for the draw to finish, so no separate flush is
				// needed before the targets are deleted.
				glReadPixels(0, 0, SameBitsW, SameBitsH, GL_RGBA, GL_UNSIGNED_BYTE, read.pixels.data());
				glReadPixels(0, 0, SameBitsW, SameBitsH, GL_DEPTH_COMPONENT, GL_FLOAT, read.depths.data());

				for (const Attribute& attribute : attributes)
				{
					glDisableVertexAttribArray(attribute.location);
				}
				glBindBuffer(GL_ARRAY_BUFFER, 0);
				glBindVertexArray(0);
				glDeleteBuffers(1, &vertexBuffer);
				glDeleteVertexArrays(1, &vertexArray);
				glBindFramebuffer(GL_FRAMEBUFFER, 0);
				glDeleteFramebuffers(1, &framebuffer);
				glDeleteTextures(2, targets);
				return read;
			}

		private:
			GLuint m_vertex;

			GLuint m_pixel;

			GLuint m_pipeline = 0;

			// The uniform buffers made by the two block methods, kept until the destructor because
			// the draw reads them through their binding points.
			std::vector<GLuint> m_buffers;

			// Not owned. 0 leaves unit 0 without a texture, which is enough for the shape program,
			// as it samples none.
			GLuint m_sampled = 0;
		};

		// The layer's side of the comparison. SetUp binds cleared targets; a test then sets
		// shaders, vertices and constants, draws, builds its GLReference and passes the result to
		// expectSameBits, which reads the layer's targets back.
		class D3D11LayerSameBits : public D3D11LayerContext
		{
		protected:
			void SetUp() override
			{
				// Comes first because the device and context used below belong to the base
				// fixture.
				D3D11LayerContext::SetUp();
				m_target = texture(SameBitsW, SameBitsH, 1, D3D11_BIND_RENDER_TARGET);
				m_targetView = targetView(m_target.Get());
				D3D11_TEXTURE2D_DESC depthDesc;
				depthDesc.Width = SameBitsW;
				depthDesc.Height = SameBitsH;
				depthDesc.MipLevels = depthDesc.ArraySize = 1;
				depthDesc.Format = DXGI_FORMAT_D32_FLOAT;
				depthDesc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
				ASSERT_EQ(m_device->CreateTexture2D(&depthDesc, nullptr, m_depth.GetAddressOf()), S_OK);
				ASSERT_EQ(m_device->CreateDepthStencilView(m_depth.Get(), nullptr, m_depthView.GetAddressOf()), S_OK);
				// The same clear values as in GLReference::draw. Pixels that no triangle touches
				// are compared too, so another clear value would count as a difference.
				const float clear[4] = { 0, 0, 0, 1 };
				m_context->ClearRenderTargetView(m_targetView.Get(), clear);
				m_context->ClearDepthStencilView(m_depthView.Get(), D3D11_CLEAR_DEPTH, 0.0f, 0);
				// The scenes hold triangles of both windings, the first of SceneTriangles running
				// the other way from the next two, and a y flip reverses them all. Culling either
				// side would drop part of the picture.
				cullNone();
				ID3D11RenderTargetView* targets[] = { m_targetView.Get() };
				m_context->OMSetRenderTargets(1, targets, m_depthView.Get());
				const D3D11_VIEWPORT viewport{ 0, 0, SameBitsW, SameBitsH, 0, 1 };
				m_context->RSSetViewports(1, &viewport);
				m_context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
			}

			/// Loads a shader pair and the input layout of `elements`, and sets them.
			void useShaders(
				const char32_t* vertex, const char32_t* pixel, const std::vector<D3D11_INPUT_ELEMENT_DESC>& elements)
			{
				// Names come without folder or ending: "sprite" becomes
				// /engine/shader/d3d11/sprite.vs. A failed ASSERT below leaves this helper but
				// does not end the test that called it.
				const ByteBuffer vsCode{ StringView{ std::u32string{ U"/engine/shader/d3d11/" } + vertex + U".vs" } };
				const ByteBuffer psCode{ StringView{ std::u32string{ U"/engine/shader/d3d11/" } + pixel + U".ps" } };
				ComPtr<ID3D11VertexShader> vs;
				ComPtr<ID3D11PixelShader> ps;
				ASSERT_EQ(m_device->CreateVertexShader(vsCode.data(), vsCode.size(), nullptr, vs.GetAddressOf()), S_OK);
				ASSERT_EQ(m_device->CreatePixelShader(psCode.data(), psCode.size(), nullptr, ps.GetAddressOf()), S_OK);
				ComPtr<ID3D11InputLayout> layout;
				// The vertex shader's bytes are passed again because an input layout is matched
				// against the inputs which that shader declares.
				ASSERT_EQ(m_device->CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()),
							  vsCode.data(), vsCode.size(), layout.GetAddressOf()),
					S_OK);
				m_context->VSSetShader(vs.Get(), nullptr, 0);
				m_context->PSSetShader(ps.Get(), nullptr, 0);
				m_context->IASetInputLayout(layout.Get());
			}

			void vertices(const std::vector<float>& data, const UINT stride)
			{
				// Held in a member so that the buffer outlives this helper and is still there at
				// the draw; a second call replaces it.
				m_vertices =
					buffer(D3D11_BIND_VERTEX_BUFFER, data.data(), static_cast<UINT>(data.size() * sizeof(float)));
				ID3D11Buffer* buffers[] = { m_vertices.Get() };
				const UINT offset = 0;
				m_context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
			}

			// The slot is counted per stage, so vertex slot 0 and pixel slot 0 are different
			// registers. Sizes should be multiples of 16 bytes, as Direct3D 11 asks of constant
			// buffers: 12 floats make 48 and 20 make 80.
			void constants(const bool vertexStage, const UINT slot, const void* bytes, const UINT size)
			{
				ComPtr<ID3D11Buffer> made = buffer(D3D11_BIND_CONSTANT_BUFFER, bytes, size);
				ID3D11Buffer* buffers[] = { made.Get() };
				(vertexStage ? m_context->VSSetConstantBuffers(slot, 1, buffers)
							 : m_context->PSSetConstantBuffers(slot, 1, buffers));
				m_constants.push_back(made);
			}

			[[nodiscard]] std::vector<float> readDepths()
			{
				D3D11_TEXTURE2D_DESC desc;
				desc.Width = SameBitsW;
				desc.Height = SameBitsH;
				desc.MipLevels = desc.ArraySize = 1;
				desc.Format = DXGI_FORMAT_D32_FLOAT;
				desc.Usage = D3D11_USAGE_STAGING;
				desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
				ComPtr<ID3D11Texture2D> staging;
				EXPECT_EQ(m_device->CreateTexture2D(&desc, nullptr, staging.GetAddressOf()), S_OK);
				// The depth target cannot be mapped by the CPU, so it is copied whole into a
				// staging texture of equal size and format, and Map then waits for that copy.
				m_context->CopyResource(staging.Get(), m_depth.Get());
				D3D11_MAPPED_SUBRESOURCE mapped;
				EXPECT_EQ(m_context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
				std::vector<float> depths(size_t{ SameBitsW } * SameBitsH);
				std::memcpy(depths.data(), mapped.pData, depths.size() * sizeof(float));
				m_context->Unmap(staging.Get(), 0);
				return depths;
			}

			/// Compares the layer's draw with the reference's, bit for bit; `minimumLit` pixels must differ from
			/// the clear colour, so that the comparison is of a picture.
			void expectSameBits(const Reference& reference, const size_t minimumLit, const bool depth)
			{
				const std::vector<uint8> pixels = readBack(m_target.Get(), SameBitsW, SameBitsH);
				size_t lit = 0;
				size_t differ = 0;
				for (size_t i = 0; i < pixels.size(); i += 4)
				{
					// Alpha is left out because the clear colour already has alpha 1. A drawn
					// pixel that comes out black does not count as lit.
					lit += (pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0) ? 1 : 0;
					if (std::memcmp(&pixels[i], &reference.pixels[i], 4) != 0)
					{
						// The first few, to see how they part.
						if (differ < 5)
						{
							// The byte index is turned back into a position: i = 1044 is pixel
							// 261, which is x 5, y 4 in rows of 64. Further differences are
							// counted without a message of their own.
							ADD_FAILURE() << "pixel " << (i / 4) % SameBitsW << "," << (i / 4) / SameBitsW << ": "
										  << Rgba(&pixels[i]) << " against " << Rgba(&reference.pixels[i]);
						}
						++differ;
					}
				}
				EXPECT_GE(lit, minimumLit);
				EXPECT_EQ(differ, 0u) << "pixels that differ";
				if (depth)
				{
					const std::vector<float> depths = readDepths();
					size_t deep = 0;
					size_t depthsDiffer = 0;
					for (size_t i = 0; i < depths.size(); ++i)
					{
						deep += (depths[i] != 0.0f) ? 1 : 0;
						// Compared as bytes and not with ==, which would take 0.0 and -0.0 for
						// equal and a NaN for different from itself.
						if (std::memcmp(&depths[i], &reference.depths[i], sizeof(float)) != 0)
						{
							if (depthsDiffer < 5)
							{
								ADD_FAILURE() << "depth " << i % SameBitsW << "," << i / SameBitsW << ": " << depths[i]
											  << " against " << reference.depths[i];
							}
							++depthsDiffer;
						}
					}
					EXPECT_GE(deep, minimumLit);
					EXPECT_EQ(depthsDiffer, 0u) << "depths that differ";
				}
			}

			ComPtr<ID3D11Texture2D> m_target;

			ComPtr<ID3D11RenderTargetView> m_targetView;

			ComPtr<ID3D11Texture2D> m_depth;

			ComPtr<ID3D11DepthStencilView> m_depthView;

			ComPtr<ID3D11Buffer> m_vertices;

			// Grows by one with each call of constants, so that the buffers stay alive until the
			// fixture ends.
			std::vector<ComPtr<ID3D11Buffer>> m_constants;
		};

		/// Slanted triangles in scene pixels with edges off the pixel centres, each in its own colour: 2D vertices
		/// (position, uv, colour).
		[[nodiscard]] std::vector<float> SceneTriangles()
		{
			// Corners in target pixels with y down. The first triangle alone covers about 695
			// pixels, above the 500 the sprite test asks for. A corner of the third, (30.75,
			// 12.6), lies inside the first, so drawing order shows in the picture.
			const float triangles[][3][2] = {
				{ { 3.3f, 2.7f }, { 41.9f, 7.1f }, { 11.2f, 39.6f } },
				{ { 60.7f, 1.2f }, { 33.4f, 45.8f }, { 58.1f, 30.3f } },
				{ { 20.5f, 44.9f }, { 50.05f, 20.25f }, { 30.75f, 12.6f } },
			};
			const float colours[][4] = { { 0.9f, 0.3f, 0.1f, 1.0f }, { 0.2f, 0.7f, 0.95f, 0.6f },
				{ 0.45f, 0.55f, 0.35f, 0.8f } };
			std::vector<float> data;
			for (size_t t = 0; t < std::size(triangles); ++t)
			{
				for (const auto& corner : triangles[t])
				{
					// Eight floats, 32 bytes, for each vertex. The uv is the position over the
					// target size: the corner (3.3, 2.7) gets about (0.052, 0.056).
					data.insert(data.end(),
						{ corner[0], corner[1], corner[0] / SameBitsW, corner[1] / SameBitsH, colours[t][0],
							colours[t][1], colours[t][2], colours[t][3] });
				}
			}
			return data;
		}
	}

	TEST_F(D3D11LayerSameBits, SpriteAndShapeProgramsDrawTheSamePixels)
	{
		D3D11_DEPTH_STENCIL_DESC noDepth;
		// Matches the reference, which is drawn with its depth argument false; the depths are then
		// not compared.
		noDepth.DepthEnable = FALSE;
		noDepth.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ZERO;
		ComPtr<ID3D11DepthStencilState> depthState;
		ASSERT_EQ(m_device->CreateDepthStencilState(&noDepth, depthState.GetAddressOf()), S_OK);
		m_context->OMSetDepthStencilState(depthState.Get(), 0);
		useShaders(U"sprite", U"shape",
			{
				{ "POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0 },
				{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 8 },
				{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16 },
			});
		const std::vector<float> data = SceneTriangles();
		vertices(data, 32);
		// Scene pixels to clip space with y down, as the 2D renderer's constants are for Direct3D.
		const float vsConstants[12] = { 2.0f / SameBitsW, 0, -1, 1, 0, -2.0f / SameBitsH, 0, 1, 0.9f, 1.0f, 0.8f,
			1.0f };
		// Four values are given and the other sixteen become zero. All twenty are needed because
		// the block PSConstants2D is 80 bytes long.
		const float psConstants[20] = { 0.05f, 0.0f, 0.1f, 0.0f };
		constants(true, 0, vsConstants, sizeof(vsConstants));
		constants(false, 0, psConstants, sizeof(psConstants));
		m_context->Draw(static_cast<UINT>(data.size() / 8), 0);

		// The OpenGL back end's transform for a target stored top row first: y up in clip space.
		GLReference gl{ "sprite.vert", "shape.frag" };
		// Scene y 12 gives 1 - 24 / 48 = 0.5 in the layer's constants and -1 + 24 / 48 = -0.5
		// here. The layer's vertex programs negate gl_Position.y, so both arrive at the same
		// place.
		const float glConstants[12] = { 2.0f / SameBitsW, 0, -1, -1, 0, 2.0f / SameBitsH, 0, 1, 0.9f, 1.0f, 0.8f,
			1.0f };
		gl.vertexBlock("VSConstants2D", 0, glConstants, sizeof(glConstants));
		gl.pixelBlock("PSConstants2D", 12, psConstants, sizeof(psConstants));
		// The attributes repeat the input elements above, by location instead of semantic and with
		// the same byte offsets.
		const Reference reference = gl.draw(data, 32, { { 0, 2, 0 }, { 1, 2, 8 }, { 2, 4, 16 } }, false);
		expectSameBits(reference, 500, false);
	}

	TEST_F(D3D11LayerSameBits, ForwardProgramsDrawTheSamePixelsAndDepths)
	{
		// Positions are stored as three floats although the program's input has four components;
		// both APIs fill the absent w with 1.
		useShaders(U"forward3d", U"forward3d",
			{
				{ "POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0 },
				{ "NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 12 },
				{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 24 },
			});
		D3D11_DEPTH_STENCIL_DESC depthDesc;
		// Goes with the depth clear to 0 and with GL_GEQUAL in the reference: the larger depth
		// wins.
		depthDesc.DepthFunc = D3D11_COMPARISON_GREATER_EQUAL;
		ComPtr<ID3D11DepthStencilState> depthState;
		ASSERT_EQ(m_device->CreateDepthStencilState(&depthDesc, depthState.GetAddressOf()), S_OK);
		m_context->OMSetDepthStencilState(depthState.Get(), 0);
		const std::array<uint8, 4> white{ 255, 255, 255, 255 };
		// A single white texel gives the same sample for any uv and filter, so sampler settings
		// cannot enter the comparison.
		ComPtr<ID3D11Texture2D> picture =
			texture(1, 1, 1, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_IMMUTABLE, white.data(), 4);
		ComPtr<ID3D11ShaderResourceView> view;
		ASSERT_EQ(m_device->CreateShaderResourceView(picture.Get(), nullptr, view.GetAddressOf()), S_OK);
		ID3D11ShaderResourceView* views[] = { view.Get() };
		m_context->PSSetShaderResources(0, 1, views);

		// Two crossing quads, tilted in depth, with normals leaning different ways (position, normal, uv).
		std::vector<float> data;
		const auto quad = [&](const std::array<std::array<float, 3>, 4>& corners, const std::array<float, 3> normal) {
			// Two triangles that share the edge between corners 1 and 2. The corner number also
			// holds the uv, u in bit 0 and v in bit 1, so corner 2 gets (0, 1).
			for (const int i : { 0, 1, 2, 2, 1, 3 })
			{
				data.insert(data.end(),
					{ corners[i][0], corners[i][1], corners[i][2], normal[0], normal[1], normal[2], float(i & 1),
						float(i >> 1) });
			}
		};
		quad({ { { -0.8f, -0.7f, 0.3f }, { 0.7f, -0.6f, 0.9f }, { -0.75f, 0.6f, 0.2f }, { 0.65f, 0.7f, 0.6f } } },
			{ 0.2f, 0.3f, -0.93f });
		// This quad has its larger depths on the left and the first quad has them on the right, so
		// the depth test decides differently from side to side.
		quad({ { { -0.5f, -0.9f, 0.8f }, { 0.2f, -0.85f, 0.1f }, { -0.4f, 0.95f, 0.7f }, { 0.3f, 0.8f, 0.25f } } },
			{ -0.6f, 0.1f, -0.79f });
		vertices(data, 32);

		// Rows as the 3D renderer stores them: a scale and a small move, and a projection that keeps z in 0..1.
		const std::array<float, 16> localToWorld{ 0.9f, 0.1f, 0, 0, -0.1f, 0.95f, 0, 0, 0, 0, 0.8f, 0, 0.05f, -0.02f,
			0.1f, 1 };
		// With vectors as rows, a corner at z 0.3 moves to 0.8 * 0.3 + 0.1 = 0.34, then to z 0.356
		// and w 1.084, a depth of about 0.33. The corners range from about 0.20 to 0.70, clear of
		// the 0 that counts as not drawn.
		const std::array<float, 16> worldToProjected{ 1.1f, 0, 0, 0, 0, 1.2f, 0, 0, 0, 0, 0.9f, 0.1f, 0, 0, 0.05f,
			1.05f };
		const float uvTransform[4] = { 1, 1, 0, 0 };
		constants(true, 1, worldToProjected.data(), 64);
		constants(true, 2, localToWorld.data(), 64);
		constants(true, 3, uvTransform, sizeof(uvTransform));
		// A unit sun that no normal or half vector meets head on, so clamp and max agree.
		const float perFrame[12] = { 0.2f, 0.25f, 0.3f, 0, 0.9f, 0.85f, 0.8f, 0, 0.48f, 0.6f, -0.64f, 0 };
		const float perView[4] = { 0.3f, -0.2f, -3.0f, 0 };
		float perMaterial[16] = { 0.5f, 0.45f, 0.4f, 0, 0.8f, 0.6f, 0.3f, 1.0f, 0.7f, 0.7f, 0.7f, 12.0f, 0.02f, 0.01f,
			0.0f, 0 };
		// The block's fourth word is an integer, so its bits are copied in; assigning 1.0f would
		// store 0x3F800000 instead of 1.
		const std::uint32_t hasTexture = 1;
		std::memcpy(&perMaterial[3], &hasTexture, sizeof(hasTexture));
		// Against the quads' normals as given, the sun direction has dot products of about 0.87
		// and 0.28. Both lie inside 0..1, where an upper limit of 1 changes nothing.
		constants(false, 0, perFrame, sizeof(perFrame));
		constants(false, 1, perView, sizeof(perView));
		constants(false, 3, perMaterial, sizeof(perMaterial));
		m_context->Draw(static_cast<UINT>(data.size() / 8), 0);

		GLReference gl{ "forward3d.vert", "forward3d.frag" };
		// The OpenGL back end turns y round in the projection, so that rows land top row first.
		std::array<float, 16> flipped = worldToProjected;
		for (int row = 0; row < 4; ++row)
		{
			// Column 1 yields clip y when a row vector is multiplied by the matrix, so the 1.2 in
			// row 1 becomes -1.2.
			flipped[row * 4 + 1] = -flipped[row * 4 + 1];
		}
		// The flip has to come before this step: once transposed, the y column lies at indices 4
		// to 7.
		const std::array<float, 16> glWorldToProjected = Transposed(flipped);
		const std::array<float, 16> glLocalToWorld = Transposed(localToWorld);
		gl.vertexBlock("VSPerView", 1, glWorldToProjected.data(), 64);
		gl.vertexBlock("VSPerObject", 2, glLocalToWorld.data(), 64);
		gl.vertexBlock("VSPerMaterial", 3, uvTransform, sizeof(uvTransform));
		gl.pixelBlock("PSPerFrame", 12, perFrame, sizeof(perFrame));
		gl.pixelBlock("PSPerView", 13, perView, sizeof(perView));
		gl.pixelBlock("PSPerMaterial", 15, perMaterial, sizeof(perMaterial));
		GLuint white1x1 = 0;
		glGenTextures(1, &white1x1);
		glBindTexture(GL_TEXTURE_2D, white1x1);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
		// The default minifying filter expects mipmaps, and a texture with level 0 alone would
		// then be incomplete and not sample as white.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
		glBindTexture(GL_TEXTURE_2D, 0);
		gl.sampledTexture(white1x1);
		const Reference reference = gl.draw(data, 32, { { 0, 3, 0 }, { 1, 3, 12 }, { 2, 2, 24 } }, true);
		// The draw left this texture bound on unit 0, which is still the active unit. The
		// reference is plain memory by now, so the texture can go.
		glBindTexture(GL_TEXTURE_2D, 0);
		glDeleteTextures(1, &white1x1);
		expectSameBits(reference, 800, true);
	}
}
