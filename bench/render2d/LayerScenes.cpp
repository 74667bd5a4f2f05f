// The Direct3D 11 layer's side of the 2D rendering benchmark: the shared scenes drawn straight through the layer
// (RENDER2D_API=layer, the default) or through plain GL calls with the same programs (RENDER2D_API=gl), so that
// the ratio is the layer's own cost. Both draw each frame's quads and fans in one indexed draw with the sprite
// program and the texture or shape program into a 4-sample 1280 x 720 target, resolve it, show it flipped in the
// window, vsync off, glFinish after each present.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "Scenes.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"
#include "engine/window/SDLWindow.hpp"

using namespace vlk;
using namespace vlk::d3d11layer;

namespace
{
	constexpr int W = render2d::WindowWidth;
	constexpr int H = render2d::WindowHeight;

	/// The circle's fan: a centre and 16 rim points.
	constexpr int CircleSegments = 16;

	// Eight tightly packed floats, 32 bytes: position at byte 0, texture coordinates at 8, colour
	// at 16. The input layout and the GL attribute pointers repeat these offsets, so a change here
	// must be made in both roads.
	struct Vertex
	{
		float x, y, u, v, r, g, b, a;
	};

	/// The frame's geometry, the same for both roads: quads for sprites and rectangles, fans for circles.
	class Geometry
	{
	public:
		// Builds the index list once; only the vertices change per frame. `write` must emit
		// vertices in this same order and number. With two shapes, item 0 is a quad on vertices 0
		// to 3 and item 1 a fan on vertices 4 to 20, which makes 21 vertices and 6 + 48 = 54
		// indices.
		explicit Geometry(const render2d::Options& options)
			: m_kind{ options.kind }
		{
			const bool shapes = (m_kind == render2d::SceneKind::Shapes);
			for (int i = 0; i < options.count; ++i)
			{
				const uint32 first = static_cast<uint32>(m_vertexCount);
				if (shapes && ((i % 2) == 1))
				{
					for (uint32 s = 0; s < CircleSegments; ++s)
					{
						// The modulo closes the ring: for s = 15 the triangle is the centre, rim
						// point 15 and rim point 0, that is first, first + 16, first + 1.
						m_indices.insert(
							m_indices.end(), { first, first + 1 + s, first + 1 + ((s + 1) % CircleSegments) });
					}
					m_vertexCount += (1 + CircleSegments);
				}
				else
				{
					// Two triangles that share the edge between corners 1 and 2; the corners come
					// in the order top left, top right, bottom left, bottom right.
					m_indices.insert(m_indices.end(), { first, first + 1, first + 2, first + 2, first + 1, first + 3 });
					m_vertexCount += 4;
				}
			}
		}

		[[nodiscard]] size_t vertexCount() const noexcept { return m_vertexCount; }

		[[nodiscard]] const std::vector<uint32>& indices() const noexcept { return m_indices; }

		/// Writes the frame's vertices at `out`.
		void write(const std::vector<render2d::Item>& items, Vertex* out) const
		{
			// `items` must hold as many entries as the constructor's count, and `out` must have
			// room for vertexCount() vertices; neither is checked. The pointer only moves forward
			// and is never read through, which suits mapped buffer memory that is write-only.
			const float size = render2d::ItemSize(m_kind);
			for (size_t i = 0; i < items.size(); ++i)
			{
				const float x = items[i].x;
				const float y = items[i].y;
				if (m_kind != render2d::SceneKind::Shapes)
				{
					*out++ = { x, y, 0, 0, 1, 1, 1, 1 };
					*out++ = { x + size, y, 1, 0, 1, 1, 1, 1 };
					*out++ = { x, y + size, 0, 1, 1, 1, 1, 1 };
					*out++ = { x + size, y + size, 1, 1, 1, 1, 1, 1 };
				}
				else if ((i % 2) == 0)
				{
					// Even shapes are 4 x 4 rectangles. The colour is not premultiplied, as the
					// blend state multiplies it by its alpha.
					constexpr float r = 0.9f, g = 0.3f, b = 0.2f, a = 0.8f;
					*out++ = { x, y, 0, 0, r, g, b, a };
					*out++ = { x + 4, y, 0, 0, r, g, b, a };
					*out++ = { x, y + 4, 0, 0, r, g, b, a };
					*out++ = { x + 4, y + 4, 0, 0, r, g, b, a };
				}
				else
				{
					// Odd shapes are circles of radius 3 whose centre lies 3 pixels in from the
					// item's corner, so they fill a 6 x 6 box.
					constexpr float r = 0.2f, g = 0.5f, b = 0.9f, a = 0.8f;
					*out++ = { x + 3, y + 3, 0, 0, r, g, b, a };
					for (int s = 0; s < CircleSegments; ++s)
					{
						// Spreads the 16 rim points over a full turn, 22.5 degrees apart. Point 4
						// is a quarter turn, at (x + 3, y + 6) in scene pixels.
						const float angle = 6.2831853f * float(s) / CircleSegments;
						*out++ = { x + 3 + 3 * std::cos(angle), y + 3 + 3 * std::sin(angle), 0, 0, r, g, b, a };
					}
				}
			}
		}

	private:
		render2d::SceneKind m_kind;

		size_t m_vertexCount = 0;

		std::vector<uint32> m_indices;
	};

	/// With RENDER2D_DUMP set, the last frame's resolved scene (top row first) as a binary PPM at that path, so
	/// that the two roads can be checked to draw the same picture.
	void Dump(const uint8* rgba)
	{
		// `rgba` must hold W * H * 4 bytes, 3,686,400 here, with no gap between rows, because the
		// loop below steps through it as one run of pixels.
		const char* path = std::getenv("RENDER2D_DUMP");
		if (!path)
		{
			return;
		}
		if (FILE* file = std::fopen(path, "wb"))
		{
			std::fprintf(file, "P6\n%d %d\n255\n", W, H);
			for (int i = 0; i < (W * H); ++i)
			{
				// Writes three of each pixel's four bytes, as a P6 file has no alpha channel.
				std::fwrite(rgba + (4 * i), 1, 3, file);
			}
			std::fclose(file);
		}
	}

	/// Scene pixels to clip space: `yDown` for Direct3D's convention, else the OpenGL back end's (y up).
	void Transform(float (&constants)[12], const bool yDown)
	{
		// Elements 0 and 5 scale x and y, elements 2 and 3 shift them. With `yDown`, pixel (0, 0)
		// goes to (-1, 1) and pixel (1280, 720) to (1, -1); without it the y signs swap, so scene
		// row 0 lands on the lowest row of the GL framebuffer.
		const float values[12] = { 2.0f / W, 0, -1, (yDown ? 1.0f : -1.0f), 0, (yDown ? -2.0f : 2.0f) / H, 0, 1, 1, 1,
			1, 1 };
		std::memcpy(constants, values, sizeof(values));
	}

	/// The layer road: every call as the Direct3D 11 back end would make it.
	int RunLayer(SDL_Window* window, const render2d::Options& options)
	{
		ComPtr<IDXGIFactory2> factory;
		ComPtr<ID3D11Device> device;
		ComPtr<ID3D11DeviceContext> context;
		ComPtr<IDXGISwapChain1> swapChain;
		if (FAILED(CreateDXGIFactory1(IID_IDXGIFactory2, reinterpret_cast<void**>(factory.GetAddressOf()))) ||
			FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
				device.GetAddressOf(), nullptr, context.GetAddressOf())))
		{
			return 1;
		}
		DXGI_SWAP_CHAIN_DESC1 chainDesc;
		chainDesc.Width = W;
		chainDesc.Height = H;
		chainDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		chainDesc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
		chainDesc.BufferCount = 3;
		if (FAILED(factory->CreateSwapChainForHwnd(
				device.Get(), window, &chainDesc, nullptr, nullptr, swapChain.GetAddressOf())))
		{
			return 1;
		}
		// Fetched once and used as the resolve target in every frame.
		ComPtr<ID3D11Texture2D> backBuffer;
		(void)swapChain->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(backBuffer.GetAddressOf()));

		D3D11_TEXTURE2D_DESC sceneDesc;
		sceneDesc.Width = W;
		sceneDesc.Height = H;
		sceneDesc.MipLevels = sceneDesc.ArraySize = 1;
		sceneDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		// Four samples per pixel, which is why the view below has the multisample dimension and
		// why the scene must be resolved before it can be shown or read.
		sceneDesc.SampleDesc.Count = 4;
		sceneDesc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
		ComPtr<ID3D11Texture2D> scene;
		ComPtr<ID3D11RenderTargetView> sceneView;
		D3D11_RENDER_TARGET_VIEW_DESC viewDesc;
		viewDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		viewDesc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2DMS;
		if (FAILED(device->CreateTexture2D(&sceneDesc, nullptr, scene.GetAddressOf())) ||
			FAILED(device->CreateRenderTargetView(scene.Get(), &viewDesc, sceneView.GetAddressOf())))
		{
			return 1;
		}

		// Shapes carry their colour in the vertices and use the shape program; every other scene
		// kind samples the disc through the texture program.
		const bool shapes = (options.kind == render2d::SceneKind::Shapes);
		const ByteBuffer vsCode{ StringView{ U"/engine/shader/d3d11/sprite.vs" } };
		const ByteBuffer psCode{ StringView{
			shapes ? U"/engine/shader/d3d11/shape.ps" : U"/engine/shader/d3d11/texture.ps" } };
		ComPtr<ID3D11VertexShader> vs;
		ComPtr<ID3D11PixelShader> ps;
		const D3D11_INPUT_ELEMENT_DESC elements[] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0 },
			{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 8 },
			{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16 },
		};
		ComPtr<ID3D11InputLayout> layout;
		// The input layout is created against the vertex shader's bytecode, since Direct3D matches
		// the element names with the shader's input signature; hence `vsCode` is passed a second
		// time.
		if (FAILED(device->CreateVertexShader(vsCode.data(), vsCode.size(), nullptr, vs.GetAddressOf())) ||
			FAILED(device->CreatePixelShader(psCode.data(), psCode.size(), nullptr, ps.GetAddressOf())) ||
			FAILED(device->CreateInputLayout(elements, 3, vsCode.data(), vsCode.size(), layout.GetAddressOf())))
		{
			return 1;
		}

		const std::vector<uint8> disc = render2d::DiscPixels();
		D3D11_TEXTURE2D_DESC discDesc;
		discDesc.Width = discDesc.Height = 32;
		discDesc.MipLevels = discDesc.ArraySize = 1;
		discDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		// An immutable texture can't be written later, so its pixels must come with the creation
		// call. The row pitch is 32 pixels of 4 bytes, 128 bytes.
		discDesc.Usage = D3D11_USAGE_IMMUTABLE;
		discDesc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
		const D3D11_SUBRESOURCE_DATA discData{ disc.data(), 32 * 4, 0 };
		ComPtr<ID3D11Texture2D> discTexture;
		ComPtr<ID3D11ShaderResourceView> discView;
		(void)device->CreateTexture2D(&discDesc, &discData, discTexture.GetAddressOf());
		(void)device->CreateShaderResourceView(discTexture.Get(), nullptr, discView.GetAddressOf());
		D3D11_SAMPLER_DESC samplerDesc;
		samplerDesc.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
		samplerDesc.AddressU = samplerDesc.AddressV = samplerDesc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
		samplerDesc.MinLOD = -D3D11_FLOAT32_MAX;
		samplerDesc.MaxLOD = D3D11_FLOAT32_MAX;
		ComPtr<ID3D11SamplerState> sampler;
		(void)device->CreateSamplerState(&samplerDesc, sampler.GetAddressOf());
		// Colour is blended by source alpha, while the target keeps its own alpha (source times
		// zero, destination times one). A shape with alpha 0.8 gives 0.8 of its colour plus 0.2 of
		// the background, and the target's alpha stays at the cleared 1. The GL road sets the same
		// factors.
		D3D11_BLEND_DESC blendDesc;
		blendDesc.RenderTarget[0].BlendEnable = TRUE;
		blendDesc.RenderTarget[0].SrcBlend = D3D11_BLEND_SRC_ALPHA;
		blendDesc.RenderTarget[0].DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
		blendDesc.RenderTarget[0].SrcBlendAlpha = D3D11_BLEND_ZERO;
		blendDesc.RenderTarget[0].DestBlendAlpha = D3D11_BLEND_ONE;
		ComPtr<ID3D11BlendState> blend;
		(void)device->CreateBlendState(&blendDesc, blend.GetAddressOf());
		D3D11_RASTERIZER_DESC rasterDesc;
		// With culling off, the winding of quads and fans doesn't decide whether they are drawn.
		rasterDesc.CullMode = D3D11_CULL_NONE;
		rasterDesc.MultisampleEnable = TRUE;
		ComPtr<ID3D11RasterizerState> raster;
		(void)device->CreateRasterizerState(&rasterDesc, raster.GetAddressOf());
		D3D11_DEPTH_STENCIL_DESC depthDesc;
		// No depth buffer is bound, so items cover each other purely in index order.
		depthDesc.DepthEnable = FALSE;
		depthDesc.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ZERO;
		ComPtr<ID3D11DepthStencilState> noDepth;
		(void)device->CreateDepthStencilState(&depthDesc, noDepth.GetAddressOf());

		const Geometry geometry{ options };
		D3D11_BUFFER_DESC vertexDesc;
		vertexDesc.ByteWidth = static_cast<UINT>(geometry.vertexCount() * sizeof(Vertex));
		// Dynamic usage with CPU write access is what allows the discarding map in the frame loop.
		// The size is fixed here for the whole run, as the number of items never changes.
		vertexDesc.Usage = D3D11_USAGE_DYNAMIC;
		vertexDesc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
		vertexDesc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
		ComPtr<ID3D11Buffer> vertices;
		D3D11_BUFFER_DESC indexDesc;
		indexDesc.ByteWidth = static_cast<UINT>(geometry.indices().size() * sizeof(uint32));
		indexDesc.Usage = D3D11_USAGE_IMMUTABLE;
		indexDesc.BindFlags = D3D11_BIND_INDEX_BUFFER;
		const D3D11_SUBRESOURCE_DATA indexData{ geometry.indices().data(), 0, 0 };
		ComPtr<ID3D11Buffer> indices;
		float vsConstants[12];
		Transform(vsConstants, true);
		const float psConstants[20] = {};
		D3D11_BUFFER_DESC constantDesc;
		constantDesc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
		// Direct3D 11 wants constant buffer sizes in multiples of 16 bytes: 12 floats are 48 bytes
		// and the 20 floats of the pixel constants are 80. Keep to that when adding values.
		constantDesc.ByteWidth = sizeof(vsConstants);
		const D3D11_SUBRESOURCE_DATA vsData{ vsConstants, 0, 0 };
		const D3D11_SUBRESOURCE_DATA psData{ psConstants, 0, 0 };
		ComPtr<ID3D11Buffer> vsBuffer;
		ComPtr<ID3D11Buffer> psBuffer;
		(void)device->CreateBuffer(&vertexDesc, nullptr, vertices.GetAddressOf());
		(void)device->CreateBuffer(&indexDesc, &indexData, indices.GetAddressOf());
		(void)device->CreateBuffer(&constantDesc, &vsData, vsBuffer.GetAddressOf());
		// The same description serves both constant buffers, so the size must change between the
		// two creation calls.
		constantDesc.ByteWidth = sizeof(psConstants);
		(void)device->CreateBuffer(&constantDesc, &psData, psBuffer.GetAddressOf());

		// The GL road builds its movers from the same two arguments and also steps them once per
		// frame, so that both roads can be compared on the same picture.
		render2d::Movers movers{ options.count, render2d::ItemSize(options.kind) };
		render2d::FrameClock clock;
		const float background[4] = { 30 / 255.0f, 60 / 255.0f, 30 / 255.0f, 1.0f };
		const D3D11_VIEWPORT viewport{ 0, 0, W, H, 0, 1 };
		const UINT stride = sizeof(Vertex);
		const UINT offset = 0;
		for (int frame = 0; frame < options.frames; ++frame)
		{
			SDL_PumpEvents();
			movers.step();
			context->ClearRenderTargetView(sceneView.Get(), background);
			D3D11_MAPPED_SUBRESOURCE mapped;
			// Discarding hands out memory the GPU isn't reading, so the CPU needn't wait for the
			// previous frame. The old contents are lost, so `write` has to fill the whole buffer
			// every time.
			if (SUCCEEDED(context->Map(vertices.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped)))
			{
				geometry.write(movers.items(), static_cast<Vertex*>(mapped.pData));
				context->Unmap(vertices.Get(), 0);
			}
			// From here to the draw all state is bound again in each frame although none of it
			// changes, so the binding calls are part of every frame's cost, as they are in the GL
			// loop.
			ID3D11RenderTargetView* targets[] = { sceneView.Get() };
			context->OMSetRenderTargets(1, targets, nullptr);
			context->OMSetBlendState(blend.Get(), nullptr, 0xFFFFFFFF);
			context->OMSetDepthStencilState(noDepth.Get(), 0);
			context->RSSetState(raster.Get());
			context->RSSetViewports(1, &viewport);
			context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
			context->IASetInputLayout(layout.Get());
			ID3D11Buffer* vertexBuffers[] = { vertices.Get() };
			context->IASetVertexBuffers(0, 1, vertexBuffers, &stride, &offset);
			context->IASetIndexBuffer(indices.Get(), DXGI_FORMAT_R32_UINT, 0);
			context->VSSetShader(vs.Get(), nullptr, 0);
			context->PSSetShader(ps.Get(), nullptr, 0);
			context->VSSetConstantBuffers(0, 1, vsBuffer.GetAddressOf());
			context->PSSetConstantBuffers(0, 1, psBuffer.GetAddressOf());
			context->PSSetShaderResources(0, 1, discView.GetAddressOf());
			context->PSSetSamplers(0, 1, sampler.GetAddressOf());
			context->DrawIndexed(static_cast<UINT>(geometry.indices().size()), 0, 0);
			// Takes the scene off the output before it becomes the source of the resolve.
			context->OMSetRenderTargets(0, nullptr, nullptr);
			// Combines the four samples of each pixel into the back buffer. Both textures have the
			// same size and format, which a resolve needs.
			context->ResolveSubresource(backBuffer.Get(), 0, scene.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
			if (frame == (options.frames - 1))
			{
				// The copy starts from the disc's description for its single mip level, single
				// slice and format; size, usage and flags are replaced. A staging texture takes no
				// bind flags, and CopyResource needs the size and format of the back buffer. This
				// readback happens before the present and only in the last frame.
				D3D11_TEXTURE2D_DESC stagingDesc = discDesc;
				stagingDesc.Width = W;
				stagingDesc.Height = H;
				stagingDesc.Usage = D3D11_USAGE_STAGING;
				stagingDesc.BindFlags = 0;
				stagingDesc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
				ComPtr<ID3D11Texture2D> staging;
				(void)device->CreateTexture2D(&stagingDesc, nullptr, staging.GetAddressOf());
				context->CopyResource(staging.Get(), backBuffer.Get());
				D3D11_MAPPED_SUBRESOURCE read;
				if (SUCCEEDED(context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &read)))
				{
					Dump(static_cast<const uint8*>(read.pData));
					context->Unmap(staging.Get(), 0);
				}
			}
			(void)swapChain->Present(0, 0);
			// Waits until the GPU has finished, so that a frame's work isn't left over for a later
			// tick.
			glFinish();
			clock.tick();
		}
		clock.report("d3d11layer", options);
		return 0;
	}

	[[nodiscard]] GLuint Program(const GLenum stage, const char32_t* path)
	{
		const ByteBuffer bytes{ StringView{ path } };
		// The copy into a string adds the terminating zero that glCreateShaderProgramv expects, as
		// it is given no length. The result is a separable program holding one stage, ready for a
		// program pipeline.
		const std::string source(bytes.begin(), bytes.end());
		const char* text = source.c_str();
		return glCreateShaderProgramv(stage, 1, &text);
	}

	/// The plain GL road: the unedited programs, set up as the OpenGL back end sets them up.
	int RunGL(SDL_Window* window, const render2d::Options& options)
	{
		// The context has to exist before glewInit, which loads the GL functions through the
		// current context.
		SDL_GLContext glContext = SDL_GL_CreateContext(window);
		glewExperimental = GL_TRUE;
		if (!glContext || (glewInit() != GLEW_OK))
		{
			return 1;
		}
		SDL_GL_SetSwapInterval(0);
		const bool shapes = (options.kind == render2d::SceneKind::Shapes);
		const GLuint vertexProgram = Program(GL_VERTEX_SHADER, U"/engine/shader/glsl/sprite.vert");
		const GLuint pixelProgram = Program(
			GL_FRAGMENT_SHADER, shapes ? U"/engine/shader/glsl/shape.frag" : U"/engine/shader/glsl/texture.frag");
		GLuint pipeline = 0;
		glGenProgramPipelines(1, &pipeline);
		glUseProgramStages(pipeline, GL_VERTEX_SHADER_BIT, vertexProgram);
		glUseProgramStages(pipeline, GL_FRAGMENT_SHADER_BIT, pixelProgram);
		// Block indices belong to each program, but the binding points 0 and 12 are shared: they
		// must equal those given to glBindBufferBase in the frame loop.
		glUniformBlockBinding(vertexProgram, glGetUniformBlockIndex(vertexProgram, "VSConstants2D"), 0);
		glUniformBlockBinding(pixelProgram, glGetUniformBlockIndex(pixelProgram, "PSConstants2D"), 12);
		if (!shapes)
		{
			// Unit 0 is where the frame loop binds the disc and its sampler. The shape scene skips
			// this, as it doesn't use the texture program.
			glProgramUniform1i(pixelProgram, glGetUniformLocation(pixelProgram, "Texture0"), 0);
		}

		// Entry 0 is the 4-sample scene and entry 1 its single-sample resolve; `framebuffers` uses
		// the same order.
		GLuint targets[2] = {};
		glGenTextures(2, targets);
		glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, targets[0]);
		glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, 4, GL_RGBA8, W, H, GL_FALSE);
		glBindTexture(GL_TEXTURE_2D, targets[1]);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, W, H, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
		GLuint framebuffers[2] = {};
		glGenFramebuffers(2, framebuffers);
		glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[0]);
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, targets[0], 0);
		glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[1]);
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targets[1], 0);

		const std::vector<uint8> disc = render2d::DiscPixels();
		GLuint discTexture = 0;
		glGenTextures(1, &discTexture);
		glBindTexture(GL_TEXTURE_2D, discTexture);
		glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, disc.data());
		// Only level 0 is filled. The sampler's minification filter uses mipmaps, so without this
		// limit the texture would count as incomplete and not sample properly.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
		GLuint sampler = 0;
		glGenSamplers(1, &sampler);
		glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
		glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
		glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
		glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

		const Geometry geometry{ options };
		GLuint vertexArray = 0;
		// In order: vertices, indices, vertex constants, pixel constants.
		GLuint buffers[4] = {};
		glGenVertexArrays(1, &vertexArray);
		glGenBuffers(4, buffers);
		glBindVertexArray(vertexArray);
		const auto vertexBytes = static_cast<GLsizeiptr>(geometry.vertexCount() * sizeof(Vertex));
		glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
		glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_DYNAMIC_DRAW);
		// Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so buffer
		// 0 must already be bound. The vertex array keeps these pointers and the element buffer
		// bound below, and binding it in the frame loop restores both.
		glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
		glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(8));
		glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(16));
		for (GLuint i = 0; i < 3; ++i)
		{
			glEnableVertexAttribArray(i);
		}
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
		glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices().size() * sizeof(uint32)),
			geometry.indices().data(), GL_STATIC_DRAW);
		float vsConstants[12];
		Transform(vsConstants, false);
		const float psConstants[20] = {};
		glBindBuffer(GL_UNIFORM_BUFFER, buffers[2]);
		glBufferData(GL_UNIFORM_BUFFER, sizeof(vsConstants), vsConstants, GL_STATIC_DRAW);
		glBindBuffer(GL_UNIFORM_BUFFER, buffers[3]);
		glBufferData(GL_UNIFORM_BUFFER, sizeof(psConstants), psConstants, GL_STATIC_DRAW);
		glBindBuffer(GL_UNIFORM_BUFFER, 0);

		render2d::Movers movers{ options.count, render2d::ItemSize(options.kind) };
		render2d::FrameClock clock;
		const float background[4] = { 30 / 255.0f, 60 / 255.0f, 30 / 255.0f, 1.0f };
		for (int frame = 0; frame < options.frames; ++frame)
		{
			SDL_PumpEvents();
			movers.step();
			glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[0]);
			// A scissor rectangle would also limit the clear.
			glDisable(GL_SCISSOR_TEST);
			glClearBufferfv(GL_COLOR, 0, background);
			glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
			// Giving the buffer new storage lets the driver keep the old one for draws still in
			// flight, the counterpart of the discarding map on the layer road.
			glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_DYNAMIC_DRAW);
			if (void* mapped =
					glMapBufferRange(GL_ARRAY_BUFFER, 0, vertexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT))
			{
				geometry.write(movers.items(), static_cast<Vertex*>(mapped));
				glUnmapBuffer(GL_ARRAY_BUFFER);
			}
			glEnable(GL_BLEND);
			glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
			glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
			glDisable(GL_DEPTH_TEST);
			glDisable(GL_CULL_FACE);
			glViewport(0, 0, W, H);
			glBindVertexArray(vertexArray);
			// A program made current with glUseProgram would take precedence over the bound
			// pipeline.
			glUseProgram(0);
			glBindProgramPipeline(pipeline);
			glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffers[2]);
			glBindBufferBase(GL_UNIFORM_BUFFER, 12, buffers[3]);
			glActiveTexture(GL_TEXTURE0);
			glBindTexture(GL_TEXTURE_2D, discTexture);
			glBindSampler(0, sampler);
			// The null pointer is byte offset 0 in the element buffer that the vertex array holds.
			glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(geometry.indices().size()), GL_UNSIGNED_INT, nullptr);
			// Resolve, then show it flipped: the scene is stored top row first.
			glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
			glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
			// Blitting from a multisample to a single-sample framebuffer resolves it; the two
			// rectangles must have the same size, so the flip has to wait for a second blit.
			glBlitFramebuffer(0, 0, W, H, 0, 0, W, H, GL_COLOR_BUFFER_BIT, GL_NEAREST);
			glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[1]);
			if (frame == (options.frames - 1))
			{
				// Reads from the resolved framebuffer just bound for reading. GL returns its
				// lowest row first, which holds scene row 0, so the dump comes out top row first
				// without a flip.
				std::vector<uint8> read(size_t{ W } * H * 4);
				glPixelStorei(GL_PACK_ALIGNMENT, 1);
				glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
				Dump(read.data());
			}
			glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
			// The destination runs from H to 0 in y, which turns the picture over: row 0 of the
			// scene lands at the top of the window.
			glBlitFramebuffer(0, 0, W, H, 0, H, W, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
			glFinish();
			SDL_GL_SwapWindow(window);
			glFinish();
			clock.tick();
		}
		clock.report("d3d11layer-gl", options);
		SDL_GL_DeleteContext(glContext);
		return 0;
	}
}

int main()
{
	const render2d::Options options = render2d::ReadOptions();
	const char* api = std::getenv("RENDER2D_API");
	// An unset variable or any value other than "gl" selects the layer.
	const bool gl = (api && (std::string{ api } == "gl"));
	if (SDL_Init(SDL_INIT_VIDEO) != 0)
	{
		return 1;
	}
	// SDL reads the GL attributes while it creates the window, so they must be set first.
	detail::SetWindowGLAttributes();
	SDL_Window* window = SDL_CreateWindow("render2d d3d11layer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, W, H,
		SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
	if (!window)
	{
		return 1;
	}
	// Each road keeps its graphics objects local, so the layer's pointers go out of scope before
	// the window they draw into is destroyed.
	const int result = (gl ? RunGL(window, options) : RunLayer(window, options));
	SDL_DestroyWindow(window);
	SDL_Quit();
	return result;
}
