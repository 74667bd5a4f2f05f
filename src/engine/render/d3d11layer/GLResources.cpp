// The GL side of textures and buffers. Rows are kept top row first, as Direct3D numbers them; the picture is flipped
// once, at present. A clear or resolve into a texture waits until the texture is next read or written, and
// `settleWaiting` then does it with the scratch framebuffers. The binds and deletions here change the layer's binding
// epoch and the waiting work its state epoch, so that each context binds and applies its own again.
#include "engine/render/d3d11layer/GLResources.hpp"
#include <GL/glew.h>
#include <algorithm>
#include <cstring>
#include "engine/render/d3d11layer/LayerContext.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		[[nodiscard]] uint32 MipCount(const D3D11_TEXTURE2D_DESC& desc) noexcept
		{
			if (desc.MipLevels != 0)
			{
				return desc.MipLevels;
			}
			uint32 count = 1;
			for (uint32 size = std::max(desc.Width, desc.Height); size > 1; size /= 2)
			{
				++count;
			}
			return count;
		}
	}

	GLTexture2D::GLTexture2D(const D3D11_TEXTURE2D_DESC& desc, const LayerTextureFormat& format)
		: m_desc{ desc }
		, m_format{ format }
	{
		m_desc.MipLevels = MipCount(desc);
	}

	uint32 GLTexture2D::mipWidth(const uint32 mip) const noexcept
	{
		return std::max(1u, m_desc.Width >> mip);
	}

	uint32 GLTexture2D::mipHeight(const uint32 mip) const noexcept
	{
		return std::max(1u, m_desc.Height >> mip);
	}

	// A staging texture has no GL texture: its CPU copy and the pixel-buffer object that copies read into serve Map. A
	// multisample texture gets its storage only (Direct3D gives it no initial data). Any other gets one TexImage2D per
	// level, from the caller's rows where their pitch is a whole number of pixels (GL counts a row length in pixels),
	// else from a repacked copy.
	HRESULT GLTexture2D::create(const D3D11_SUBRESOURCE_DATA* initialData)
	{
		auto& gl = detail::GL();
		const uint32 rowBytes = m_desc.Width * m_format.pixelSize;
		if (staging())
		{
			m_cpuCopy.assign(static_cast<size_t>(rowBytes) * m_desc.Height, 0);
			gl.GenBuffers(1, &m_pixelBuffer);
			gl.BindBuffer(GL_PIXEL_PACK_BUFFER, m_pixelBuffer);
			gl.BufferData(GL_PIXEL_PACK_BUFFER, static_cast<std::ptrdiff_t>(m_cpuCopy.size()), nullptr, GL_STREAM_READ);
			gl.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
			if (initialData && initialData->pSysMem)
			{
				for (uint32 y = 0; y < m_desc.Height; ++y)
				{
					std::memcpy(m_cpuCopy.data() + static_cast<size_t>(y) * rowBytes,
						static_cast<const uint8*>(initialData->pSysMem) + static_cast<size_t>(y) * initialData->SysMemPitch,
						rowBytes);
				}
			}
			return S_OK;
		}
		gl.GenTextures(1, &m_name);
		// Bound below on the active unit, where a context may hold one of its own.
		LayerContext::Get().bumpBindingEpoch();
		if (m_desc.SampleDesc.Count > 1)
		{
			m_target = GL_TEXTURE_2D_MULTISAMPLE;
			gl.BindTexture(m_target, m_name);
			gl.TexImage2DMultisample(m_target, static_cast<int32>(m_desc.SampleDesc.Count),
				static_cast<uint32>(m_format.glInternalFormat), static_cast<int32>(m_desc.Width),
				static_cast<int32>(m_desc.Height), GL_TRUE);
			gl.BindTexture(m_target, 0);
			return S_OK;
		}
		if (dynamic())
		{
			m_cpuCopy.assign(static_cast<size_t>(rowBytes) * m_desc.Height, 0);
		}
		m_target = GL_TEXTURE_2D;
		gl.BindTexture(m_target, m_name);
		gl.TexParameteri(m_target, GL_TEXTURE_BASE_LEVEL, 0);
		gl.TexParameteri(m_target, GL_TEXTURE_MAX_LEVEL, static_cast<int32>(m_desc.MipLevels - 1));
		std::vector<uint8> repacked;
		for (uint32 mip = 0; mip < m_desc.MipLevels; ++mip)
		{
			const uint32 width = mipWidth(mip);
			const uint32 height = mipHeight(mip);
			const void* pixels = nullptr;
			int32 rowLength = 0;
			if (initialData && initialData[mip].pSysMem)
			{
				const D3D11_SUBRESOURCE_DATA& data = initialData[mip];
				const uint32 mipRowBytes = width * m_format.pixelSize;
				if (data.SysMemPitch % m_format.pixelSize == 0)
				{
					rowLength = static_cast<int32>(data.SysMemPitch / m_format.pixelSize);
					pixels = data.pSysMem;
				}
				else
				{
					// GL counts rows in pixels: repack, reading no further than height × pitch.
					repacked.assign(static_cast<size_t>(mipRowBytes) * height, 0);
					for (uint32 y = 0; y < height; ++y)
					{
						std::memcpy(repacked.data() + static_cast<size_t>(y) * mipRowBytes,
							static_cast<const uint8*>(data.pSysMem) + static_cast<size_t>(y) * data.SysMemPitch,
							std::min(mipRowBytes, data.SysMemPitch));
					}
					pixels = repacked.data();
				}
			}
			gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
			gl.TexImage2D(m_target, static_cast<int32>(mip), m_format.glInternalFormat, static_cast<int32>(width),
				static_cast<int32>(height), 0, static_cast<uint32>(m_format.glFormat),
				static_cast<uint32>(m_format.glType), pixels);
		}
		gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
		gl.BindTexture(m_target, 0);
		return S_OK;
	}

	void GLTexture2D::uploadCPUCopy()
	{
		auto& gl = detail::GL();
		LayerContext::Get().bumpBindingEpoch();
		gl.BindTexture(GL_TEXTURE_2D, m_name);
		gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
		gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<int32>(m_desc.Width), static_cast<int32>(m_desc.Height),
			static_cast<uint32>(m_format.glFormat), static_cast<uint32>(m_format.glType), m_cpuCopy.data());
		gl.BindTexture(GL_TEXTURE_2D, 0);
	}

	namespace
	{
		/// Mip 0 of `texture` as the only colour attachment of `framebuffer`, bound to `target`.
		void AttachColour(const uint32 target, const uint32 framebuffer, const GLTexture2D& texture)
		{
			auto& gl = detail::GL();
			gl.BindFramebuffer(target, framebuffer);
			gl.FramebufferTexture2D(target, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
			gl.FramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, texture.target(), texture.name(), 0);
		}
	}

	void GLTexture2D::deferClear(const std::array<float, 4>& colour)
	{
		prepareWrite(true);
		m_pendingClear = colour;
	}

	void GLTexture2D::deferResolve(GLTexture2D& source)
	{
		prepareWrite(true);
		source.settle();
		if (source.m_resolveDependent && (source.m_resolveDependent != this))
		{
			source.m_resolveDependent->settle();
		}
		source.m_resolveDependent = this;
		m_pendingResolve = &source;
	}

	void GLTexture2D::discardDeferred() noexcept
	{
		m_pendingClear.reset();
		if (m_pendingResolve)
		{
			m_pendingResolve->m_resolveDependent = nullptr;
			m_pendingResolve.Reset();
		}
	}

	void GLTexture2D::prepareWrite(const bool whole)
	{
		if (m_resolveDependent)
		{
			m_resolveDependent->settle();
		}
		if (whole)
		{
			discardDeferred();
		}
		else
		{
			settle();
		}
	}

	std::optional<std::array<float, 4>> GLTexture2D::takeClearForDraw()
	{
		if (m_resolveDependent)
		{
			m_resolveDependent->settle();
		}
		if (m_pendingResolve)
		{
			settleWaiting();
			return std::nullopt;
		}
		std::optional<std::array<float, 4>> colour = m_pendingClear;
		m_pendingClear.reset();
		return colour;
	}

	void GLTexture2D::settleWaiting()
	{
		auto& gl = detail::GL();
		LayerContext& layer = LayerContext::Get();
		// The state the contexts applied is changed here: they apply theirs afresh.
		layer.bumpStateEpoch();
		gl.Disable(GL_FRAMEBUFFER_SRGB);
		gl.Disable(GL_SCISSOR_TEST);
		AttachColour(GL_DRAW_FRAMEBUFFER, layer.drawScratch(), *this);
		if (ComPtr<GLTexture2D> source = m_pendingResolve)
		{
			source->settle();
			discardDeferred();
			AttachColour(GL_READ_FRAMEBUFFER, layer.readScratch(), *source.Get());
			// Bound again: settling the source may have used the scratch framebuffers.
			AttachColour(GL_DRAW_FRAMEBUFFER, layer.drawScratch(), *this);
			const auto width = static_cast<int32>(m_desc.Width);
			const auto height = static_cast<int32>(m_desc.Height);
			gl.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
		}
		else
		{
			const std::array<float, 4> colour = *m_pendingClear;
			m_pendingClear.reset();
			gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
			// Direct3D clears an sRGB target with the colour converted, as GL does only with the conversion on.
			detail::GLSetEnabled(GL_FRAMEBUFFER_SRGB, m_format.srgb);
			gl.ClearBufferfv(GL_COLOR, 0, colour.data());
			gl.Disable(GL_FRAMEBUFFER_SRGB);
		}
		gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
	}

	void GLTexture2D::setFence(__GLsync* fence) noexcept
	{
		if (m_fence)
		{
			detail::GL().DeleteSync(m_fence);
		}
		m_fence = fence;
	}

	GLTexture2D::~GLTexture2D()
	{
		discardDeferred();
		// A queued creation holds a reference until it has run, so the names are final here.
		LayerContext::Get().runOrQueue([name = m_name, pixelBuffer = m_pixelBuffer, fence = m_fence] {
			auto& gl = detail::GL();
			// A deleted name may come back for a new object that a context would take as bound.
			LayerContext::Get().bumpBindingEpoch();
			if (fence)
			{
				gl.DeleteSync(fence);
			}
			if (name)
			{
				gl.DeleteTextures(1, &name);
			}
			if (pixelBuffer)
			{
				gl.DeleteBuffers(1, &pixelBuffer);
			}
		});
	}

	HRESULT GLBuffer::create(const D3D11_SUBRESOURCE_DATA* initialData)
	{
		auto& gl = detail::GL();
		gl.GenBuffers(1, &m_name);
		// A binding point that no vertex array holds.
		LayerContext::Get().bindCopyWriteBuffer(m_name);
		const uint32 usage = (m_desc.Usage == D3D11_USAGE_DYNAMIC ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
		gl.BufferData(GL_COPY_WRITE_BUFFER, m_desc.ByteWidth,
			(initialData ? initialData->pSysMem : nullptr), usage);
		return S_OK;
	}

	GLBuffer::~GLBuffer()
	{
		LayerContext::Get().runOrQueue([name = m_name] {
			if (name)
			{
				detail::GL().DeleteBuffers(1, &name);
				LayerContext::Get().bumpBindingEpoch();
				LayerContext::Get().forgetCopyWriteBuffer(name);
			}
		});
	}
}
