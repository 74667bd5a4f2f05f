// The suites on the in-process Direct3D 11 engine: its components, the layer's hooks and call trace, and reading a
// texture back through a staging copy.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "LogCapture.hpp"
#include "d3d11/D3D11TestEngine.hpp"
#include "engine/render/d3d11/CMesh_D3D11.hpp"
#include "engine/render/d3d11/CRenderer_D3D11.hpp"
#include "engine/render/d3d11/CShader_D3D11.hpp"
#include "engine/render/d3d11/CTexture_D3D11.hpp"
#include "engine/render/d3d11/D3D11BackBuffer.hpp"
#include "engine/render/d3d11/D3D11BlendState.hpp"
#include "engine/render/d3d11/D3D11DepthStencilState.hpp"
#include "engine/render/d3d11/D3D11Diagnostics.hpp"
#include "engine/render/d3d11/D3D11RasterizerState.hpp"
#include "engine/render/d3d11/D3D11SamplerState.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"
#include "engine/render/SceneDefaults.hpp"

namespace vlk::test
{
	class D3D11EngineTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			d3d11layer::ResetDiagnostics();
			detail::ResetBackendDiagnostics();
		}

		void TearDown() override
		{
			d3d11layer::ResetDiagnostics();
			detail::ResetBackendDiagnostics();
		}

		[[nodiscard]] static D3D11TestEngine& Engine() { return D3D11TestEngine::Get(); }

		[[nodiscard]] static d3d11layer::ID3D11Device* Device() { return Engine().renderer().getDevice(); }

		[[nodiscard]] static d3d11layer::ID3D11DeviceContext* Context() { return Engine().renderer().getContext(); }

		/// Starts tracing the layer's calls with an empty trace.
		static void Trace()
		{
			d3d11layer::Diagnostics().trace.clear();
			d3d11layer::Diagnostics().traceCalls = true;
		}

		[[nodiscard]] static const std::vector<std::string>& Traced() { return d3d11layer::Diagnostics().trace; }

		/// Traced calls whose line starts with `prefix`.
		[[nodiscard]] static size_t CountTraced(const std::string& prefix)
		{
			return static_cast<size_t>(std::count_if(
				Traced().begin(), Traced().end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
		}

		/// The bytes of mip 0 of a single-sample texture (`bytesPerPixel` each), top row first, through a staging copy
		/// of its format.
		[[nodiscard]] static std::vector<uint8> ReadTexture(d3d11layer::ID3D11Texture2D* texture, const Point& size,
			const d3d11layer::DXGI_FORMAT format, const uint32 bytesPerPixel)
		{
			using namespace d3d11layer;
			D3D11_TEXTURE2D_DESC desc;
			desc.Width = static_cast<UINT>(size.x);
			desc.Height = static_cast<UINT>(size.y);
			desc.MipLevels = desc.ArraySize = 1;
			desc.Format = format;
			desc.Usage = D3D11_USAGE_STAGING;
			desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
			ComPtr<ID3D11Texture2D> staging;
			EXPECT_EQ(Device()->CreateTexture2D(&desc, nullptr, staging.GetAddressOf()), S_OK);
			Context()->CopySubresourceRegion(staging.Get(), 0, 0, 0, 0, texture, 0, nullptr);
			D3D11_MAPPED_SUBRESOURCE mapped;
			std::vector<uint8> bytes(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * bytesPerPixel);
			if (Context()->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped) == S_OK)
			{
				std::copy_n(static_cast<const uint8*>(mapped.pData), bytes.size(), bytes.begin());
				Context()->Unmap(staging.Get(), 0);
			}
			return bytes;
		}

		/// An RGBA8 texture of the texture component, read back.
		[[nodiscard]] static std::vector<uint8> ReadTexture(const TextureID id)
		{
			const D3D11Texture* texture = Engine().texture().find(id);
			return ReadTexture(texture->texture(), texture->desc().size,
				static_cast<d3d11layer::DXGI_FORMAT>(texture->desc().format.DXGIFormat()),
				texture->desc().format.pixelSize());
		}

		/// Log lines of that severity and text so far.
		[[nodiscard]] size_t CountLog(const LogSeverity severity, const StringView text) const
		{
			const auto lines = log.lines();
			return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
				[&](const LogCapture::Line& line) { return (line.severity == severity) && (line.text == text); }));
		}

		/// The fail lines so far, each ending in a line break.
		[[nodiscard]] std::string failText() const
		{
			std::string text;
			for (const LogCapture::Line& line : log.lines())
			{
				if (line.severity == LogSeverity::Fail)
				{
					text.append(line.text.toUTF8()).append("\n");
				}
			}
			return text;
		}

		LogCapture log;
	};

	/// A frame begun over the suite's background before each test, and ended with the engine's default background
	/// after it, so that a test draws and reads back within one frame.
	class D3D11FrameTest : public D3D11EngineTest
	{
	protected:
		explicit D3D11FrameTest(const ColorF& background) : m_background{ background } {}

		void SetUp() override
		{
			D3D11EngineTest::SetUp();
			Engine().renderer().SetBackground(m_background);
			Engine().renderer().beginFrame();
		}

		void TearDown() override
		{
			Engine().renderer().SetBackground(Scene::DefaultBackgroundColor);
			Engine().endFrame();
			D3D11EngineTest::TearDown();
		}

		[[nodiscard]] static CShader_D3D11& Shaders() { return Engine().shader(); }

	private:
		ColorF m_background;
	};
}
