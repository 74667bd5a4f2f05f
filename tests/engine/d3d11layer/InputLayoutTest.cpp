// Input layouts against vertex shaders' signatures, checked from the shader's side as Direct3D checks them: every
// input the shader reads needs an element, elements it does not read are fine; and what a draw then fetches.
#include <bit>
#include <cstring>
#include "ContextFixture.hpp"
#include "engine/render/d3d11compiler/D3DCompiler.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// The GLSL body is empty because these containers are used for CreateInputLayout alone,
		// where the input signature is what counts. Writing the signature by hand lets a test
		// state inputs, such as one at location 16, without going through the compiler.
		[[nodiscard]] std::vector<std::uint8_t> VertexContainer(std::vector<ShaderInput> inputs)
		{
			ShaderContainer container;
			container.stage = ShaderContainer::Stage::Vertex;
			container.name = "inputs";
			container.inputs = std::move(inputs);
			container.glsl = "#version 410\nvoid main() {}\n";
			return WriteShaderContainer(container);
		}

		// The entry point follows from the first letter of the target: "vs_5_0" compiles VS and
		// anything else compiles PS, so a source must name its function that way. A failed compile
		// is reported by EXPECT, which does not stop the test; without a code blob the result is
		// an empty vector, which the caller has to check.
		[[nodiscard]] std::vector<std::uint8_t> Compile(const char* source, const char* target)
		{
			d3d11compiler::RegisterCompilerModule();
			d3d11compiler::ID3DBlob* code = nullptr;
			d3d11compiler::ID3DBlob* errors = nullptr;
			const HRESULT result = d3d11compiler::D3DCompile2(source, std::strlen(source), "inputs.hlsl", nullptr,
				nullptr, (target[0] == 'v' ? "VS" : "PS"), target, 0, 0, 0, nullptr, 0, &code, &errors);
			EXPECT_EQ(result, S_OK) << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
			std::vector<std::uint8_t> bytes;
			if (code)
			{
				// The blob owns these bytes, so they are copied out before it is released.
				const auto* data = static_cast<const std::uint8_t*>(code->GetBufferPointer());
				bytes.assign(data, data + code->GetBufferSize());
				code->Release();
			}
			// Checked apart from the code blob, since a compile can return messages together with
			// code.
			if (errors)
			{
				errors->Release();
			}
			return bytes;
		}

		// Puts an element behind the one listed before it in the same slot: after a two-float
		// element at offset 0 the next starts at byte 8.
		constexpr UINT Append = D3D11_APPEND_ALIGNED_ELEMENT;
	}

	TEST_F(D3D11LayerContext, EveryInputTheShaderReadsNeedsAnElementAndTheRestAreFine)
	{
		// POSITION and TEXCOORD1 from the layout; the vertex number from the pipeline.
		const std::vector<std::uint8_t> shader = VertexContainer({ { "POSITION", 0, 2, 0 }, { "TEXCOORD", 1, 2, 1 },
			{ "SV_VERTEXID", 0, 1, SystemValueLocation, InputType::Uint } });
		const D3D11_INPUT_ELEMENT_DESC position{ "POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, Append };
		const D3D11_INPUT_ELEMENT_DESC texcoord1{ "TEXCOORD", 1, DXGI_FORMAT_R32G32_FLOAT, 0, Append };
		struct Row
		{
			const char* what;
			std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
			HRESULT expected;
		};
		// In the second row the appended offsets count the unread elements too: in slot 0 NORMAL
		// takes bytes 0 to 11, so position starts at 12, texcoord1 at 20 and TEXCOORD 0 at 28,
		// while COLOR sits in slot 1. The last two rows supply both inputs and are still refused,
		// once for a semantic repeated in another case and once for a format.
		const Row rows[] = {
			{ "the inputs and nothing more", { position, texcoord1 }, S_OK },
			{ "elements the shader does not read, before, between and after its own",
				{ { "NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, Append }, position,
					{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 1, 0 }, texcoord1,
					{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, Append } },
				S_OK },
			{ "semantics in another case",
				{ { "position", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0 },
					{ "TexCoord", 1, DXGI_FORMAT_R32G32_FLOAT, 0, 8 } },
				S_OK },
			{ "more and fewer floats than the inputs have",
				{ { "POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0 },
					{ "TEXCOORD", 1, DXGI_FORMAT_R32G32B32_FLOAT, 0, 16 } },
				S_OK },
			{ "an input the layout lacks", { position }, E_INVALIDARG },
			{ "an input the layout lacks, with elements the shader does not read",
				{ position, { "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, Append },
					{ "TEXCOORD", 2, DXGI_FORMAT_R32G32_FLOAT, 0, Append } },
				E_INVALIDARG },
			{ "no elements", {}, E_INVALIDARG },
			{ "a semantic given twice", { position, texcoord1, { "Position", 0, DXGI_FORMAT_R32G32_FLOAT, 1, 0 } },
				E_INVALIDARG },
			{ "an element the shader does not read, of a format the layer cannot fetch",
				{ position, texcoord1, { "COLOR", 0, DXGI_FORMAT_R8G8B8A8_UNORM, 0, Append } }, E_INVALIDARG },
		};
		for (const Row& row : rows)
		{
			// Declared inside the loop so that a layout made by one row cannot pass for the result
			// of the next.
			ComPtr<ID3D11InputLayout> layout;
			EXPECT_EQ(m_device->CreateInputLayout(row.elements.data(), static_cast<UINT>(row.elements.size()),
						  shader.data(), shader.size(), layout.GetAddressOf()),
				row.expected)
				<< row.what;
			// The out pointer has to agree with the result: a refused layout leaves it null.
			EXPECT_EQ(layout.Get() != nullptr, row.expected == S_OK) << row.what;
		}

		ComPtr<ID3D11InputLayout> layout;
		const std::vector<std::uint8_t> vertexNumberOnly =
			VertexContainer({ { "SV_VERTEXID", 0, 1, SystemValueLocation, InputType::Uint } });
		EXPECT_EQ(m_device->CreateInputLayout(
					  nullptr, 0, vertexNumberOnly.data(), vertexNumberOnly.size(), layout.GetAddressOf()),
			S_OK)
			<< "a shader that reads no element takes an empty layout";
		// ReleaseAndGetAddressOf lets go of the layout made just above before the pointer is
		// written again.
		EXPECT_EQ(m_device->CreateInputLayout(
					  &position, 1, vertexNumberOnly.data(), vertexNumberOnly.size(), layout.ReleaseAndGetAddressOf()),
			S_OK)
			<< "and any other";
		// The element matches this input by semantic and index, which leaves the location as the
		// reason for the refusal.
		const std::vector<std::uint8_t> pastTheLocations = VertexContainer({ { "POSITION", 0, 2, 16 } });
		EXPECT_EQ(m_device->CreateInputLayout(
					  &position, 1, pastTheLocations.data(), pastTheLocations.size(), layout.ReleaseAndGetAddressOf()),
			E_INVALIDARG)
			<< "location 16: past the attributes the layer feeds";
	}

	// Draws a quad over the whole target whose colour is computed from the fetched inputs, so one
	// pixel shows whether each channel came from the right bytes. The vertices carry unread values
	// chosen to spoil that colour if an offset slips.
	TEST_F(D3D11LayerContext, ADrawFetchesEachInputFromItsElementPastTheOnesNotRead)
	{
		// COLOR gives two floats to a float4 (z reads 0, w 1); BITS gives two floats to a uint2, which gets their
		// bits, as on Direct3D.
		const std::vector<std::uint8_t> vsCode = Compile(R"(
			struct Out { float4 position : SV_Position; float4 color : COLOR; };
			Out VS(float2 p : POSITION, uint2 bits : BITS, float4 tint : COLOR)
			{
				Out o;
				o.position = float4(p, 0, 1);
				o.color = float4((bits & 0xFF) / 255.0, tint.x + tint.z, tint.w);
				return o;
			})",
			"vs_5_0");
		const std::vector<std::uint8_t> psCode =
			Compile("float4 PS(float4 p : SV_Position, float4 c : COLOR) : SV_Target { return c; }", "ps_5_0");
		// Compile does not stop the test on failure, so empty bytecode is caught here before it
		// reaches shader creation.
		ASSERT_FALSE(vsCode.empty());
		ASSERT_FALSE(psCode.empty());
		ComPtr<ID3D11VertexShader> vs;
		ComPtr<ID3D11PixelShader> ps;
		ASSERT_EQ(m_device->CreateVertexShader(vsCode.data(), vsCode.size(), nullptr, vs.GetAddressOf()), S_OK);
		ASSERT_EQ(m_device->CreatePixelShader(psCode.data(), psCode.size(), nullptr, ps.GetAddressOf()), S_OK);
		// Nine floats a vertex: position, an unread normal, the bits, the colour.
		const D3D11_INPUT_ELEMENT_DESC elements[] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0 },
			{ "NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, Append },
			{ "BITS", 0, DXGI_FORMAT_R32G32_FLOAT, 0, Append },
			{ "COLOR", 0, DXGI_FORMAT_R32G32_FLOAT, 0, Append },
		};
		ComPtr<ID3D11InputLayout> layout;
		ASSERT_EQ(m_device->CreateInputLayout(elements, 4, vsCode.data(), vsCode.size(), layout.GetAddressOf()), S_OK);

		// 0x3F000000 is 0.5f, and the low bytes 0xC8 and 0x50 are 200 and 80, which the shader
		// picks out with its mask. Converting the numbers to uint instead of passing their bits
		// would give 0 for both.
		const float red = std::bit_cast<float>(0x3F00'00C8u);
		const float green = std::bit_cast<float>(0x3F00'0050u);
		std::vector<float> vertices;
		const float corners[6][2] = { { -1, -1 }, { -1, 1 }, { 1, -1 }, { 1, -1 }, { -1, 1 }, { 1, 1 } };
		for (const auto& corner : corners)
		{
			// The 9s belong to NORMAL and the 7 is the second float of COLOR, which the shader
			// ignores. Any of them landing in tint.x, tint.z or tint.w would push a channel past 1
			// and saturate it.
			vertices.insert(vertices.end(), { corner[0], corner[1], 9, 9, 9, red, green, 0.6f, 7 });
		}
		ComPtr<ID3D11Buffer> vertexBuffer =
			buffer(D3D11_BIND_VERTEX_BUFFER, vertices.data(), static_cast<UINT>(vertices.size() * sizeof(float)));
		ComPtr<ID3D11Texture2D> target = texture(Width, Height, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> view = targetView(target.Get());
		// Zero alpha included, so a draw that writes nothing cannot match the expected pixel.
		const float black[4] = { 0, 0, 0, 0 };
		m_context->ClearRenderTargetView(view.Get(), black);
		cullNone();
		ID3D11RenderTargetView* targets[] = { view.Get() };
		m_context->OMSetRenderTargets(1, targets, nullptr);
		const D3D11_VIEWPORT viewport{ 0, 0, Width, Height, 0, 1 };
		m_context->RSSetViewports(1, &viewport);
		m_context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
		m_context->IASetInputLayout(layout.Get());
		ID3D11Buffer* buffers[] = { vertexBuffer.Get() };
		// 36 bytes: POSITION at 0, NORMAL at 8, BITS at 20 and COLOR at 28, as the appended
		// offsets work out.
		const UINT stride = 9 * sizeof(float);
		const UINT offset = 0;
		m_context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
		m_context->VSSetShader(vs.Get(), nullptr, 0);
		m_context->PSSetShader(ps.Get(), nullptr, 0);
		{
			// Made after the layout and buffers are bound and gone before the read-back, so the
			// counts cover the Draw call alone. They hold only if the layer sets its attribute
			// pointers during the draw.
			test::GLCallCounter counter;
			m_context->Draw(6, 0);
			// GL leaves integer attributes fed as floats undefined (llvmpipe passes the bits either way).
			EXPECT_EQ(counter.count(detail::GLEntry::VertexAttribPointer), 2u) << "POSITION and COLOR, not NORMAL";
			EXPECT_EQ(counter.count(detail::GLEntry::VertexAttribIPointer), 1u) << "BITS";
		}
		const std::vector<uint8> pixels = readBack(target.Get(), Width, Height);
		// Red and green are the masked bytes 200 and 80; blue is 0.6 + 0, which is 153 of 255;
		// alpha is the filled-in w of 1. All six vertices carry the same values, so interpolation
		// changes nothing.
		EXPECT_EQ(Pixel(pixels, Width, Width / 2, Height / 2), (std::array<int, 4>{ 200, 80, 153, 255 }));
	}
}
