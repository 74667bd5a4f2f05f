// The layer's device: each creation is checked as Direct3D 11 checks it (E_INVALIDARG for what it refuses, also where
// GL could do it), then the object is made. Its GL objects are made at once where the calling thread may take the
// context, else queued for the next thread that takes it; the caller has its object either way, so initial data is
// copied when its creation waits. `D3D11CreateDevice` is here too: every device shares the one GL context and offers
// level 11_0 at most.
#include "engine/render/d3d11layer/GLDevice.hpp"
#include <algorithm>
#include <optional>
#include <vector>
#include <string>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/render/d3d11layer/FormatMap.hpp"
#include "engine/render/d3d11layer/GLAdapter.hpp"
#include "engine/render/d3d11layer/GLDeviceContext.hpp"
#include "engine/render/d3d11layer/GLResources.hpp"
#include "engine/render/d3d11layer/GLShaders.hpp"
#include "engine/render/d3d11layer/GLStateObjects.hpp"
#include "engine/render/d3d11layer/GLViews.hpp"
#include "engine/render/d3d11layer/LayerContext.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// Direct3D's list when the caller gives none.
		constexpr D3D_FEATURE_LEVEL DefaultLevels[] = {
			D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
			D3D_FEATURE_LEVEL_9_3, D3D_FEATURE_LEVEL_9_2, D3D_FEATURE_LEVEL_9_1,
		};

		/// GL 4.1 offers what 11_0 needs and no more.
		constexpr D3D_FEATURE_LEVEL HighestLevel = D3D_FEATURE_LEVEL_11_0;

		// A given adapter already settles the driver, so it goes only with
		// D3D_DRIVER_TYPE_UNKNOWN; without one the type has to make the choice. An adapter with
		// HARDWARE fails, and so does a null adapter with UNKNOWN.
		[[nodiscard]] bool DriverTypeFits(const IDXGIAdapter* adapter, const D3D_DRIVER_TYPE type) noexcept
		{
			if (adapter)
			{
				return (type == D3D_DRIVER_TYPE_UNKNOWN);
			}
			return (type == D3D_DRIVER_TYPE_HARDWARE || type == D3D_DRIVER_TYPE_WARP
				|| type == D3D_DRIVER_TYPE_REFERENCE);
		}
	}

	UINT GLDevice::Release()
	{
		// The count is kept in a local because m_count is gone once the object has deleted itself.
		const UINT count = --m_count;
		if (count == 0)
		{
			delete this;
		}
		return count;
	}

	HRESULT GLDevice::QueryInterface(REFIID riid, void** object)
	{
		if (!object)
		{
			return E_INVALIDARG;
		}
		*object = nullptr;
		// The two interface bases have different addresses, so each cast must happen before the
		// void pointer hides the type. IUnknown is answered through ID3D11Device each time, which
		// keeps COM's rule that an object has one IUnknown address.
		if (&riid == &IID_IUnknown || &riid == &IID_ID3D11Device)
		{
			*object = static_cast<ID3D11Device*>(this);
		}
		else if (&riid == &IID_IDXGIDevice2)
		{
			*object = static_cast<IDXGIDevice2*>(this);
		}
		else
		{
			return E_NOINTERFACE;
		}
		AddRef();
		return S_OK;
	}

	HRESULT GLDevice::CheckFeatureSupport(const D3D11_FEATURE feature, void* data, const UINT dataSize)
	{
		if (feature == D3D11_FEATURE_DOUBLES && data && dataSize == sizeof(D3D11_FEATURE_DATA_DOUBLES))
		{
			// The layer's programs are GLSL 4.10, and every GL that runs them has doubles (core since 4.0).
			static_cast<D3D11_FEATURE_DATA_DOUBLES*>(data)->DoublePrecisionFloatShaderOps = TRUE;
			return S_OK;
		}
		// Every feature but the two known ones is refused here, and so is a doubles query with a
		// null or wrongly sized struct. The exact size match is what allows the write through the
		// cast below.
		if (feature != D3D11_FEATURE_D3D10_X_HARDWARE_OPTIONS || !data
			|| dataSize != sizeof(D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS))
		{
			return E_INVALIDARG;
		}
		// The layer has no compute stage.
		static_cast<D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS*>(data)
			->ComputeShaders_Plus_RawAndStructuredBuffers_Via_Shader_4_x = FALSE;
		return S_OK;
	}

	HRESULT GLDevice::CheckMultisampleQualityLevels(const DXGI_FORMAT format, const UINT sampleCount, UINT* levels)
	{
		if (Tracing())
		{
			TraceCall("CheckMultisampleQualityLevels " + std::to_string(format) + " " + std::to_string(sampleCount));
		}
		if (!levels)
		{
			return E_INVALIDARG;
		}
		*levels = 0;
		// An unserved format is still a valid question: the call succeeds and the answer is 0
		// levels.
		if (!FindTextureFormat(format) || format == Diagnostics().refusedMultisampleFormat)
		{
			return S_OK;
		}
		// These are the sample counts CreateTexture2D accepts; a count of 2 or 8 leaves 0. One
		// level means that quality 0 is the only choice, which CreateTexture2D also insists on.
		if (sampleCount == 1 || sampleCount == 4)
		{
			*levels = 1;
		}
		return S_OK;
	}

	namespace
	{
		// Nulls the caller's result so that a refused creation leaves no stale pointer behind;
		// false means there is nowhere to put a result. The creations put it first in their
		// conditions, because a test before it could short-circuit and skip the reset.
		template <class Out>
		[[nodiscard]] bool ClearOut(Out** out) noexcept
		{
			if (!out)
			{
				return false;
			}
			*out = nullptr;
			return true;
		}

		/// The initial data of a texture whose creation is queued: the caller's memory is gone by then. Each mip
		/// keeps (height − 1) × pitch + its row's bytes, all that an upload reads.
		class InitialDataCopy
		{
		public:
			InitialDataCopy(const D3D11_TEXTURE2D_DESC& desc, const LayerTextureFormat& format,
				const D3D11_SUBRESOURCE_DATA* initialData)
			{
				if (!initialData)
				{
					return;
				}
				m_bytes.resize(desc.MipLevels);
				m_entries.resize(desc.MipLevels);
				for (uint32 mip = 0; mip < desc.MipLevels; ++mip)
				{
					const D3D11_SUBRESOURCE_DATA& data = initialData[mip];
					// A mip without data keeps its empty entry, so that the index of an entry
					// still equals its mip level.
					if (!data.pSysMem)
					{
						continue;
					}
					// Halving can reach 0 on the shorter side, so both sides stop at 1: a 256 x 1
					// texture has a mip 3 of 32 x 1.
					const uint32 height = std::max(1u, desc.Height >> mip);
					const uint32 rowBytes = std::max(1u, desc.Width >> mip) * format.pixelSize;
					// The last row need not be padded to the pitch, so height x pitch could read
					// past the caller's memory. For 5 x 4 pixels of 4 bytes with a pitch of 32
					// this gives 3 x 32 + 20 = 116 bytes, not 128. The cast widens the product
					// before it can overflow 32 bits.
					const size_t size = static_cast<size_t>(height - 1) * data.SysMemPitch + rowBytes;
					const auto* first = static_cast<const uint8*>(data.pSysMem);
					m_bytes[mip].assign(first, first + size);
					m_entries[mip] = D3D11_SUBRESOURCE_DATA{ m_bytes[mip].data(), data.SysMemPitch, 0 };
				}
			}

			// The copied entries still point into the other object's bytes and would dangle once
			// it is destroyed, so they are turned to this object's own.
			InitialDataCopy(const InitialDataCopy& other)
				: m_bytes{ other.m_bytes }
				, m_entries{ other.m_entries }
			{
				repoint();
			}

			InitialDataCopy(InitialDataCopy&& other) noexcept
				: m_bytes{ std::move(other.m_bytes) }
				, m_entries{ std::move(other.m_entries) }
			{
				repoint();
			}

			// Null when the caller gave no initial data, so a queued creation receives the same
			// argument as an immediate one.
			[[nodiscard]] const D3D11_SUBRESOURCE_DATA* entries() const noexcept
			{
				return (m_entries.empty() ? nullptr : m_entries.data());
			}

		private:
			void repoint() noexcept
			{
				for (size_t mip = 0; mip < m_entries.size(); ++mip)
				{
					// A null entry marks a mip without data and has to stay null.
					if (m_entries[mip].pSysMem)
					{
						m_entries[mip].pSysMem = m_bytes[mip].data();
					}
				}
			}

			// One buffer per mip. m_entries points into these, so a change to a buffer here needs
			// a repoint.
			std::vector<std::vector<uint8>> m_bytes;

			std::vector<D3D11_SUBRESOURCE_DATA> m_entries;
		};

		// A valid container of the wrong stage is turned into no container, which leaves callers
		// one failure to test. Pixel shader bytes given to CreateVertexShader or CreateInputLayout
		// end this way.
		[[nodiscard]] std::optional<ShaderContainer> StageContainer(const void* bytecode, const SIZE_T length,
			const ShaderContainer::Stage stage)
		{
			std::optional<ShaderContainer> container = ReadShaderContainer(bytecode, length);
			if (container && container->stage != stage)
			{
				container.reset();
			}
			return container;
		}

		/// A shader of one stage from its container; linked now where the context is at hand, else queued.
		template <class Shader, class Interface>
		[[nodiscard]] HRESULT CreateStageShader(const void* bytecode, const SIZE_T length, void* classLinkage,
			const ShaderContainer::Stage stage, Interface** shader)
		{
			std::optional<ShaderContainer> container = StageContainer(bytecode, length, stage);
			if (!ClearOut(shader) || classLinkage)
			{
				return E_INVALIDARG;
			}
			if (!container)
			{
				WriteEngineLog(LogSeverity::Fail,
					(stage == ShaderContainer::Stage::Vertex)
						? U"❌ ID3D11Device::CreateVertexShader(): the bytes are no vertex shader container"
						: U"❌ ID3D11Device::CreatePixelShader(): the bytes are no pixel shader container");
				return E_INVALIDARG;
			}
			// The new object's first reference goes straight into the ComPtr without another
			// AddRef, so the early return below releases the shader.
			ComPtr<Shader> created;
			*created.GetAddressOf() = new Shader{ std::move(*container) };
			LayerContext& layer = LayerContext::Get();
			// Stays true when the work is queued: the link result is not known yet, and the caller
			// gets S_OK.
			bool linked = true;
			if (!layer.tryRun([&] { linked = created->create(); }))
			{
				// A program that fails to link later says so in the log, and draws nothing.
				layer.queue([created] { (void)created->create(); });
			}
			if (!linked)
			{
				return E_INVALIDARG;
			}
			*shader = created.Get();
			// This reference is the caller's; the ComPtr gives up its own when the function
			// returns.
			created->AddRef();
			return S_OK;
		}
	}

	namespace
	{
		/// Mip levels of the full chain of a width × height texture.
		[[nodiscard]] uint32 ChainLength(uint32 width, uint32 height) noexcept
		{
			// Counts how often the longer side halves down to 1, plus the first level. 256 x 64
			// gives 9 levels, and 5 x 3 gives 3 (5, 2, 1).
			uint32 levels = 1;
			for (uint32 size = std::max(width, height); size > 1; size >>= 1)
			{
				++levels;
			}
			return levels;
		}

		/// The bind flags, usage and CPU access Direct3D accepts together for a texture of this format and size.
		[[nodiscard]] bool TextureUsageAccepted(const D3D11_TEXTURE2D_DESC& desc, const LayerTextureFormat& format) noexcept
		{
			const UINT textureBinds = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL;
			// A bind flag outside the three texture roles, such as a vertex buffer's, refuses the
			// texture.
			if ((desc.BindFlags & ~textureBinds) != 0)
			{
				return false;
			}
			// D32_FLOAT is a depth target only; sampling it needs a typeless texture, which is not served.
			if (format.depth ? (desc.BindFlags & ~UINT{ D3D11_BIND_DEPTH_STENCIL }) != 0
							 : (desc.BindFlags & D3D11_BIND_DEPTH_STENCIL) != 0)
			{
				return false;
			}
			// A zero side is left to CreateTexture2D, which refuses it. An 8 x 8 texture may have
			// up to 4 levels, so 5 fail here, while MipLevels 0 passes.
			if (desc.Width != 0 && desc.Height != 0 && desc.MipLevels > ChainLength(desc.Width, desc.Height))
			{
				return false;
			}
			const UINT access = desc.CPUAccessFlags;
			// CPU access has to suit the usage: none for default and immutable, exactly write for
			// dynamic, and read, write or both for staging.
			switch (desc.Usage)
			{
			case D3D11_USAGE_DEFAULT:
			case D3D11_USAGE_IMMUTABLE:
				return access == 0;
			case D3D11_USAGE_DYNAMIC:
				return access == D3D11_CPU_ACCESS_WRITE;
			case D3D11_USAGE_STAGING:
				return access != 0 && (access & ~UINT{ D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE }) == 0;
			}
			// Reached only by a Usage value outside the four above.
			return false;
		}
	}

	HRESULT GLDevice::CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
		ID3D11Texture2D** texture)
	{
		if (Tracing())
		{
			TraceCall(desc ? "CreateTexture2D " + std::to_string(desc->Width) + "x" + std::to_string(desc->Height) +
						" " + std::to_string(desc->Format) + " " + std::to_string(desc->SampleDesc.Count)
						   : "CreateTexture2D");
		}
		if (!ClearOut(texture) || !desc)
		{
			return E_INVALIDARG;
		}
		const LayerTextureFormat* format = FindTextureFormat(desc->Format);
		// A count of 0 or 2 sets this too, but the sample count test below refuses it.
		const bool multisample = (desc->SampleDesc.Count != 1);
		// The null test on format must stay first, since later terms dereference it. 15 mips are
		// the full chain of the largest side, 16384 = 2^14. Multisampled textures take neither
		// further mips nor initial data, staging ones bind nowhere, dynamic ones need MipLevels of
		// exactly 1, and immutable ones must bring data because they cannot be filled later.
		if (!format || !TextureUsageAccepted(*desc, *format) || desc->Width == 0 || desc->Height == 0 || desc->Width > 16384 || desc->Height > 16384
			|| desc->ArraySize != 1 || (desc->SampleDesc.Count != 1 && desc->SampleDesc.Count != 4)
			|| desc->SampleDesc.Quality != 0 || desc->MipLevels > 15
			|| (multisample && (desc->MipLevels > 1 || desc->Usage != D3D11_USAGE_DEFAULT || initialData))
			|| (multisample && format->format == Diagnostics().refusedMultisampleFormat)
			|| (desc->Usage == D3D11_USAGE_STAGING && (desc->BindFlags != 0 || desc->MipLevels > 1))
			|| (desc->Usage == D3D11_USAGE_DYNAMIC
				&& (desc->MipLevels != 1 || (desc->BindFlags & ~UINT{ D3D11_BIND_SHADER_RESOURCE }) != 0))
			|| (desc->Usage == D3D11_USAGE_IMMUTABLE && !(initialData && initialData->pSysMem)))
		{
			return E_INVALIDARG;
		}
		if (initialData)
		{
			const uint32 mips = (desc->MipLevels == 0 ? 1 : desc->MipLevels);
			for (uint32 mip = 0; mip < mips; ++mip)
			{
				// A pitch below one row of pixels would make rows overlap. At width 100 and 4
				// bytes a pixel, mip 1 needs 50 x 4 = 200 bytes: a pitch of 199 is refused, 256 is
				// accepted.
				const uint32 rowBytes = std::max(1u, desc->Width >> mip) * format->pixelSize;
				if (initialData[mip].pSysMem && initialData[mip].SysMemPitch < rowBytes)
				{
					return E_INVALIDARG;
				}
			}
		}
		// Tested after the arguments, so a bad description still gives E_INVALIDARG while this
		// control is on.
		if (Diagnostics().failCreate)
		{
			return E_OUTOFMEMORY;
		}
		ComPtr<GLTexture2D> created;
		*created.GetAddressOf() = new GLTexture2D{ *desc, *format };
		LayerContext& layer = LayerContext::Get();
		if (!layer.tryRun([&] { (void)created->create(initialData); }))
		{
			// The data is copied while the lambda is being built, before this call returns. The
			// captured ComPtr keeps the texture alive even if the caller releases it before the
			// queue runs.
			layer.queue([created, data = InitialDataCopy{ created->desc(), created->format(), initialData }] {
				(void)created->create(data.entries());
			});
		}
		*texture = created.Get();
		created->AddRef();
		return S_OK;
	}

	HRESULT GLDevice::CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
		ID3D11Buffer** buffer)
	{
		if (Tracing())
		{
			TraceCall("CreateBuffer " + std::to_string(desc ? desc->ByteWidth : 0));
		}
		// ClearOut and the null test come first because the rest reads desc. A constant buffer
		// must be a multiple of 16 bytes and at most 65536: 32 passes, 20 does not. Staging
		// buffers are refused whatever their other fields say.
		if (!ClearOut(buffer) || !desc || desc->ByteWidth == 0
			|| ((desc->BindFlags & D3D11_BIND_CONSTANT_BUFFER) && (desc->ByteWidth % 16 != 0 || desc->ByteWidth > 65536))
			|| (desc->Usage == D3D11_USAGE_IMMUTABLE && !(initialData && initialData->pSysMem))
			|| (desc->Usage == D3D11_USAGE_DYNAMIC && desc->CPUAccessFlags != D3D11_CPU_ACCESS_WRITE)
			|| ((desc->Usage == D3D11_USAGE_DEFAULT || desc->Usage == D3D11_USAGE_IMMUTABLE) && desc->CPUAccessFlags != 0)
			|| desc->Usage == D3D11_USAGE_STAGING)
		{
			return E_INVALIDARG;
		}
		if (Diagnostics().failCreate)
		{
			return E_OUTOFMEMORY;
		}
		ComPtr<GLBuffer> created;
		*created.GetAddressOf() = new GLBuffer{ *desc };
		LayerContext& layer = LayerContext::Get();
		if (!layer.tryRun([&] { (void)created->create(initialData); }))
		{
			// Stays empty when no data was given. That cannot be mistaken for real data, since a
			// ByteWidth of 0 was refused above.
			std::vector<uint8> bytes;
			if (initialData && initialData->pSysMem)
			{
				const auto* first = static_cast<const uint8*>(initialData->pSysMem);
				// A buffer is one block without rows, so the caller's memory must hold at least
				// ByteWidth bytes.
				bytes.assign(first, first + desc->ByteWidth);
			}
			layer.queue([created, bytes = std::move(bytes)] {
				// Built when the queued work runs, so that it points at the lambda's own bytes;
				// both pitches are 0 because a buffer has no rows.
				const D3D11_SUBRESOURCE_DATA data{ bytes.data(), 0, 0 };
				(void)created->create(bytes.empty() ? nullptr : &data);
			});
		}
		*buffer = created.Get();
		created->AddRef();
		return S_OK;
	}

	HRESULT GLDevice::CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
		ID3D11ShaderResourceView** view)
	{
		GLTexture2D* texture = AsTexture(resource);
		if (!ClearOut(view) || !texture || texture->staging()
			|| !(texture->desc().BindFlags & D3D11_BIND_SHADER_RESOURCE))
		{
			return E_INVALIDARG;
		}
		const bool multisample = (texture->desc().SampleDesc.Count > 1);
		// A null desc is accepted. One that is given must name the dimension that fits the sample
		// count, so a 4-sample texture needs TEXTURE2DMS; the view itself is built from the
		// texture alone.
		if (desc
			&& (desc->ViewDimension
				!= (multisample ? D3D11_SRV_DIMENSION_TEXTURE2DMS : D3D11_SRV_DIMENSION_TEXTURE2D)))
		{
			return E_INVALIDARG;
		}
		*view = new GLShaderResourceView{ texture };
		return S_OK;
	}

	HRESULT GLDevice::CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
		ID3D11RenderTargetView** view)
	{
		GLTexture2D* texture = AsTexture(resource);
		// Depth formats are turned away here and go through CreateDepthStencilView instead.
		if (!ClearOut(view) || !texture || texture->staging() || texture->format().depth
			|| !(texture->desc().BindFlags & D3D11_BIND_RENDER_TARGET))
		{
			return E_INVALIDARG;
		}
		const bool multisample = (texture->desc().SampleDesc.Count > 1);
		if (desc
			&& (desc->ViewDimension
				!= (multisample ? D3D11_RTV_DIMENSION_TEXTURE2DMS : D3D11_RTV_DIMENSION_TEXTURE2D)))
		{
			return E_INVALIDARG;
		}
		*view = new GLRenderTargetView{ texture };
		return S_OK;
	}

	HRESULT GLDevice::CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
		ID3D11DepthStencilView** view)
	{
		GLTexture2D* texture = AsTexture(resource);
		// No staging test is needed: CreateTexture2D gives staging textures no bind flags, so the
		// last term refuses them.
		if (!ClearOut(view) || !texture || !texture->format().depth
			|| !(texture->desc().BindFlags & D3D11_BIND_DEPTH_STENCIL))
		{
			return E_INVALIDARG;
		}
		const bool multisample = (texture->desc().SampleDesc.Count > 1);
		if (desc
			&& (desc->ViewDimension
				!= (multisample ? D3D11_DSV_DIMENSION_TEXTURE2DMS : D3D11_DSV_DIMENSION_TEXTURE2D)))
		{
			return E_INVALIDARG;
		}
		*view = new GLDepthStencilView{ texture };
		return S_OK;
	}

	HRESULT GLDevice::CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, const UINT count,
		const void* shaderBytecode, const SIZE_T bytecodeLength, ID3D11InputLayout** layout)
	{
		if (!ClearOut(layout))
		{
			return E_INVALIDARG;
		}
		// The elements are matched against the inputs of this vertex shader, so the bytes must be
		// a vertex container.
		const std::optional<ShaderContainer> shader
			= StageContainer(shaderBytecode, bytecodeLength, ShaderContainer::Stage::Vertex);
		std::vector<GLInputElement> matched;
		// The container is tested first because the match dereferences it. Bad bytes and a failed
		// match give the caller the same error.
		if (!shader || FAILED(MatchInputLayout(elements, count, *shader, matched)))
		{
			return E_INVALIDARG;
		}
		*layout = new GLInputLayout{ std::move(matched) };
		return S_OK;
	}

	HRESULT GLDevice::CreateVertexShader(const void* bytecode, const SIZE_T length, void* classLinkage,
		ID3D11VertexShader** shader)
	{
		return CreateStageShader<GLVertexShader>(bytecode, length, classLinkage, ShaderContainer::Stage::Vertex, shader);
	}

	HRESULT GLDevice::CreatePixelShader(const void* bytecode, const SIZE_T length, void* classLinkage,
		ID3D11PixelShader** shader)
	{
		return CreateStageShader<GLPixelShader>(bytecode, length, classLinkage, ShaderContainer::Stage::Pixel, shader);
	}

	HRESULT GLDevice::CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state)
	{
		if (Tracing())
		{
			TraceCall("CreateBlendState");
		}
		if (!ClearOut(state) || !desc)
		{
			return E_INVALIDARG;
		}
		*state = new GLBlendState{ *desc };
		return S_OK;
	}

	HRESULT GLDevice::CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state)
	{
		if (Tracing())
		{
			TraceCall("CreateRasterizerState");
		}
		// The cull modes are consecutive, so the two bounds admit NONE, FRONT and BACK and nothing
		// else.
		if (!ClearOut(state) || !desc || (desc->FillMode != D3D11_FILL_SOLID && desc->FillMode != D3D11_FILL_WIREFRAME)
			|| desc->CullMode < D3D11_CULL_NONE || desc->CullMode > D3D11_CULL_BACK)
		{
			return E_INVALIDARG;
		}
		*state = new GLRasterizerState{ *desc };
		return S_OK;
	}

	HRESULT GLDevice::CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state)
	{
		if (Tracing())
		{
			TraceCall("CreateDepthStencilState");
		}
		// Stencil is refused because the layer's one depth format, D32_FLOAT, has no stencil bits.
		// The comparison functions are consecutive from NEVER to ALWAYS, so a range test covers
		// them.
		if (!ClearOut(state) || !desc || desc->StencilEnable != FALSE || desc->DepthFunc < D3D11_COMPARISON_NEVER ||
			desc->DepthFunc > D3D11_COMPARISON_ALWAYS)
		{
			return E_INVALIDARG;
		}
		*state = new GLDepthStencilState{ *desc };
		return S_OK;
	}

	HRESULT GLDevice::CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state)
	{
		if (Tracing())
		{
			TraceCall("CreateSamplerState");
		}
		// 16 is the highest anisotropy Direct3D allows.
		if (!ClearOut(state) || !desc || desc->MaxAnisotropy > 16)
		{
			return E_INVALIDARG;
		}
		ComPtr<GLSamplerState> created;
		*created.GetAddressOf() = new GLSamplerState{ *desc };
		// The work needs only the object, so one lambda serves both the immediate and the queued
		// case, and its ComPtr keeps the sampler alive until it has run.
		LayerContext::Get().runOrQueue([created] { created->create(); });
		*state = created.Get();
		created->AddRef();
		return S_OK;
	}

	HRESULT GLDevice::SetMaximumFrameLatency(const UINT maxLatency)
	{
		if (Tracing())
		{
			TraceCall("SetMaximumFrameLatency " + std::to_string(maxLatency));
		}
		// DXGI takes 1 to 16; 0 puts back the default.
		if (maxLatency > 16)
		{
			return E_INVALIDARG;
		}
		// The stored value is therefore between 1 and 16: a call with 0 stores 3, one with 16
		// stores 16.
		m_maximumFrameLatency = (maxLatency == 0 ? 3 : maxLatency);
		return S_OK;
	}

	// Direct3D's level choice: the first level of the caller's list (its default list when it gives none) that the
	// device offers, 11_0 or below here; a list that names none of them is refused. An adapter of a simulated table may
	// refuse devices or answer a level of its own, and the diagnostic controls can refuse lists that name 12_x, as
	// runtimes that predate those levels do.
	HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, const D3D_DRIVER_TYPE driverType, const HMODULE software,
		const UINT flags, const D3D_FEATURE_LEVEL* featureLevels, const UINT featureLevelCount,
		const UINT sdkVersion, ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
		ID3D11DeviceContext** context)
	{
		if (Tracing())
		{
			TraceCall("D3D11CreateDevice " + std::to_string(adapter != nullptr) + " " + std::to_string(driverType) +
				" " + std::to_string(flags) + " " + std::to_string(featureLevelCount));
		}
		// Both results are cleared before any check, so a failed call leaves null in them. The
		// feature level is written only once a level has been chosen.
		if (device)
		{
			*device = nullptr;
		}
		if (context)
		{
			*context = nullptr;
		}
		if (software || sdkVersion != D3D11_SDK_VERSION || !DriverTypeFits(adapter, driverType)
			|| (featureLevelCount != 0 && !featureLevels))
		{
			return E_INVALIDARG;
		}
		// The count decides, not the pointer: a non-null list with a count of 0 still gets the
		// default list.
		const D3D_FEATURE_LEVEL* levels = (featureLevelCount == 0 ? DefaultLevels : featureLevels);
		const UINT levelCount = (featureLevelCount == 0 ? UINT{ std::size(DefaultLevels) } : featureLevelCount);
		const LayerDiagnostics& diagnostics = Diagnostics();
		// One such level refuses the whole list. With the control on, { 12_0, 11_0 } fails; with
		// it off, the search below skips 12_0 and takes 11_0.
		if (diagnostics.rejectLevels12)
		{
			for (UINT i = 0; i < levelCount; ++i)
			{
				if (levels[i] >= D3D_FEATURE_LEVEL_12_0)
				{
					return E_INVALIDARG;
				}
			}
		}
		// The cast relies on every adapter passed in being a GLAdapter.
		if (adapter && !static_cast<const GLAdapter*>(adapter)->canCreateDevice())
		{
			return DXGI_ERROR_UNSUPPORTED;
		}
		const D3D_FEATURE_LEVEL* found = nullptr;
		for (UINT i = 0; i < levelCount; ++i)
		{
			// The caller's order decides, not the highest level: { 10_0, 11_0 } gives 10_0.
			if (levels[i] <= HighestLevel)
			{
				found = &levels[i];
				break;
			}
		}
		if (!found)
		{
			return E_INVALIDARG;
		}
		D3D_FEATURE_LEVEL level = *found;
		// Applied after the search, so even an adapter with a level of its own needs a list that
		// names 11_0 or below.
		if (adapter && static_cast<const GLAdapter*>(adapter)->answeredLevel() != 0)
		{
			level = static_cast<const GLAdapter*>(adapter)->answeredLevel();
		}
		if (featureLevel)
		{
			*featureLevel = level;
		}
		// With a null device the call is a probe: it reports the level and makes nothing.
		if (device)
		{
			GLDevice* created = new GLDevice{ level };
			*device = created;
			if (context)
			{
				*context = new GLDeviceContext{ created };
			}
		}
		return S_OK;
	}
}
