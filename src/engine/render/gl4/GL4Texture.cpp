// How each kind of OpenGL texture is made, filled, cleared, read back and resolved. Creation and uploads bind on the
// scratch unit, so that the executors' unit cache stays true, and a deleted name is forgotten by that cache first.
// Every fill checks its rectangle and stride against the texture, so that no upload reads past the caller's data; an
// unsupported format or a framebuffer the device cannot complete leaves the object uninitialised (the component
// then gives ID 0).
#include "engine/render/gl4/GL4Texture.hpp"
#include <GL/glew.h>
#include <algorithm>
#include <cstring>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/core/Grid.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/DepthStencilState.hpp"
#include "engine/render/texture/FilledPixelData.hpp"
#include "engine/render/gl4/GL4DepthStencilState.hpp"
#include "engine/render/gl/GLFunctions.hpp"
#include "engine/render/gl/GLPixelFormat.hpp"
#include "engine/render/gl4/GL4TextureUnits.hpp"

namespace vlk
{
	namespace
	{
		// Both formats store the same four bytes per pixel; sRGB changes how they are read, not
		// how they are laid out.
		[[nodiscard]] bool IsRGBA8(const TextureFormat& format) noexcept
		{
			return ((format == TextureFormat::R8G8B8A8_Unorm) || (format == TextureFormat::R8G8B8A8_Unorm_SRGB));
		}

		/// Sets the mip range of the bound texture: the level count rule when mipped (then the chain is generated),
		/// level 0 only otherwise.
		void ApplyMipLevels(const bool mipped, const Point& size)
		{
			if (mipped)
			{
				// The parameter is the index of the last level, hence the minus 1, and it is set
				// first because the generation stops at that level. A 256 x 64 texture has 7
				// levels, so the value is 6.
				detail::GL().TexParameteri(
					GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, int32(GL4Texture::LevelCount(size) - 1));
				detail::GL().GenerateMipmap(GL_TEXTURE_2D);
			}
			else
			{
				// The default maximum is far above 0, and a mipmapping filter would then find the
				// texture incomplete for want of the other levels.
				detail::GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
			}
		}

		/// Runs an upload of rows `stride` bytes apart from `src`: a packed or whole-pixel stride goes through
		/// GL_UNPACK_ROW_LENGTH, any other is packed here first.
		template <class UploadFunction>
		void WithRows(const void* src, const uint32 stride, const int32 width, const int32 height,
			const uint32 pixelSize, UploadFunction&& upload)
		{
			const uint32 packed = (uint32(width) * pixelSize);
			// A null source asks for storage without content, so it is passed on as it is,
			// whatever the stride.
			if ((!src) || (stride == packed))
			{
				upload(src);
				return;
			}

			// Row length is counted in pixels. For 3 RGBA8 pixels the packed row is 12 bytes: a
			// stride of 16 gives row length 4, while a stride of 14 is no whole number of pixels
			// and is copied below.
			if ((stride % pixelSize) == 0)
			{
				detail::GL().PixelStorei(GL_UNPACK_ROW_LENGTH, int32(stride / pixelSize));
				upload(src);
				// The row length is context state and would skew later uploads if it were left
				// set.
				detail::GL().PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
				return;
			}

			Array<uint8> rows(std::size_t(packed) * std::size_t(height));
			const auto* source = static_cast<const uint8*>(src);
			for (int32 y = 0; y < height; ++y)
			{
				// Copies the pixels of a row and not its padding, so the last source row need not
				// be a full stride long.
				std::memcpy(rows.data() + (std::size_t(y) * packed), source + (std::size_t(y) * stride), packed);
			}
			upload(rows.data());
		}

		/// Non-empty and inside a texture of that size.
		[[nodiscard]] bool IsInside(const Rect& rect, const Point& size) noexcept
		{
			// The sums are made in 64 bits: x = 2147483647 with w = 1 would overflow an int32 and
			// might pass as inside.
			return ((0 <= rect.x) && (0 <= rect.y) && (0 < rect.w) && (0 < rect.h) &&
				(int64{ rect.x } + rect.w <= size.x) && (int64{ rect.y } + rect.h <= size.y));
		}

		// Asks about the framebuffer bound at the moment, so the caller binds and attaches first.
		[[nodiscard]] bool IsComplete()
		{
			return (detail::GL().CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE);
		}

		// Name 0 is skipped and a deleted name becomes 0, which lets the destructor run over an
		// object that was only partly built. The cache forgets the name first, since OpenGL may
		// reuse it.
		void DeleteTexture(uint32& name)
		{
			if (name)
			{
				detail::TextureUnits().forget(name);
				detail::GL().DeleteTextures(1, &name);
				name = 0;
			}
		}

		void DeleteFramebuffer(uint32& name)
		{
			if (name)
			{
				detail::GL().DeleteFramebuffers(1, &name);
				name = 0;
			}
		}
	}

	uint32 GL4Texture::LevelCount(const Point& size) noexcept
	{
		uint32 levels = 1;
		int32 w = size.x;
		int32 h = size.y;
		// Stops as soon as one side is 1, so 4 x 4 gives 3 levels, 4 x 1 gives 1, and 256 x 64
		// ends at 4 x 1 with 7.
		while ((w > 1) && (h > 1))
		{
			w = std::max(1, (w / 2));
			h = std::max(1, (h / 2));
			++levels;
		}
		return levels;
	}

	GL4Texture::GL4Texture(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
		: m_size{ image.size() },
		  m_format{ detail::IsSRGB(desc) ? TextureFormat::R8G8B8A8_Unorm_SRGB : TextureFormat::R8G8B8A8_Unorm },
		  m_desc{ desc },
		  m_kind{ Kind::Default },
		  m_mipped{ true }
	{
		auto& gl = detail::GL();
		// Leaves the new texture bound on the scratch unit; the uploads and the parameter below
		// rely on that binding.
		createLevel0(image.data());
		const detail::GLPixelFormat pixels = detail::GLPixelFormatOf(m_format);
		for (std::size_t i = 0; i < mipmaps.size(); ++i)
		{
			const Image& mip = mipmaps[i];
			// Level 0 is the image itself, so mipmaps[0] becomes level 1. The sizes are taken from
			// the images and are not compared with the halved sizes OpenGL expects.
			gl.TexImage2D(GL_TEXTURE_2D, int32(i + 1), pixels.internalFormat, mip.width(), mip.height(), 0,
				pixels.format, pixels.type, mip.data());
		}
		// With 3 mipmaps the levels run from 0 to 3, so the count is also the last index; with
		// none, level 0 stands alone.
		gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, int32(mipmaps.size()));
		m_initialized = true;
	}

	GL4Texture::GL4Texture(const Image& image, const TextureDesc desc)
		: m_size{ image.size() },
		  m_format{ detail::IsSRGB(desc) ? TextureFormat::R8G8B8A8_Unorm_SRGB : TextureFormat::R8G8B8A8_Unorm },
		  m_desc{ desc },
		  m_kind{ Kind::Default },
		  m_mipped{ detail::IsMipped(desc) }
	{
		createLevel0(image.data());
		ApplyMipLevels(m_mipped, m_size);
		m_initialized = true;
	}

	GL4Texture::GL4Texture(
		const Point& size, const void* data, const uint32 stride, const TextureFormat& format, const TextureDesc desc)
		: m_size{ size },
		  m_format{ format },
		  m_desc{ desc },
		  m_kind{ Kind::Dynamic },
		  m_mipped{ detail::IsMipped(desc) }
	{
		// Null data allocates the texture with undefined content, to be filled later.
		WithRows(data, stride, size.x, size.y, format.pixelSize(), [this](const void* rows) { createLevel0(rows); });
		ApplyMipLevels(m_mipped, m_size);
		m_initialized = true;
	}

	GL4Texture::GL4Texture(const RenderSource source, const Point& size, const void* data, const TextureFormat& format,
		const TextureDesc desc, const bool hasDepth)
		: m_size{ size },
		  m_format{ format },
		  m_desc{ desc },
		  m_kind{ Kind::Render },
		  m_mipped{ detail::IsMipped(desc) }
	{
		// Data from a grid or an image has a fixed pixel layout, so one exact format (or the RGBA8
		// pair for images) fits it; without such data any known format will do.
		const bool supported = [&] {
			switch (source)
			{
			case RenderSource::GridFloat:
				return (format == TextureFormat::R32_Float);
			case RenderSource::GridFloat2:
				return (format == TextureFormat::R32G32_Float);
			case RenderSource::GridFloat4:
				return (format == TextureFormat::R32G32B32A32_Float);
			case RenderSource::Image:
				return IsRGBA8(format);
			default:
				return (format != TextureFormat::Unknown);
			}
		}();
		if (!supported)
		{
			constexpr const char32* Messages[] = {
				U"TextureFormat `{}` is not supported in RenderTexture",
				U"TextureFormat `{}` is not supported in RenderTexture(const Grid<float>&)",
				U"TextureFormat `{}` is not supported in RenderTexture(const Grid<Float2>&)",
				U"TextureFormat `{}` is not supported in RenderTexture(const Grid<Float4>&)",
				U"TextureFormat `{}` is not supported in RenderTexture(const Image&)",
			};
			// The source's numeric value picks the message, so the table must keep the order of
			// the RenderSource values. No OpenGL object exists yet at this point.
			WriteEngineLog(LogSeverity::Fail, Messages[static_cast<uint8>(source)], format.name());
			return;
		}

		// There is no stride here: the rows of `data` must be tightly packed.
		createLevel0(data);
		ApplyMipLevels(m_mipped, m_size);

		auto& gl = detail::GL();
		gl.GenFramebuffers(1, &m_framebuffer);
		gl.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
		gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
		// The object stays uninitialised and its names are kept; the destructor deletes them.
		if (!IsComplete())
		{
			gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
			return;
		}
		gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
		// Depth comes last because it is attached to the framebuffer made above. If it fails, the
		// whole texture counts as uninitialised.
		m_initialized = ((!hasDepth) || createDepthAttachment());
	}

	GL4Texture::GL4Texture(const Point& size, const TextureFormat& format, const TextureDesc desc, const bool hasDepth)
		: m_size{ size },
		  m_format{ format },
		  m_desc{ desc },
		  m_kind{ Kind::MSRender },
		  m_mipped{ detail::IsMipped(desc) }
	{
		constexpr const char32* Unsupported = U"TextureFormat `{}` is not supported in MSRenderTexture";
		if (format == TextureFormat::Unknown)
		{
			WriteEngineLog(LogSeverity::Fail, Unsupported, format.name());
			return;
		}

		auto& gl = detail::GL();
		// Two textures with a framebuffer each: drawing goes to the 4-sample one, while sampling
		// and read-back use the ordinary one, which resolveMSRT fills from the first.
		gl.GenTextures(1, &m_msTexture);
		detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D_MULTISAMPLE, m_msTexture);
		gl.TexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, 4, uint32(detail::GLPixelFormatOf(format).internalFormat),
			size.x, size.y, GL_FALSE);
		gl.GenFramebuffers(1, &m_framebuffer);
		gl.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
		gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, m_msTexture, 0);
		if (!IsComplete())
		{
			gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
			// A format the device cannot render to with 4 samples is reported like an unknown one.
			WriteEngineLog(LogSeverity::Fail, Unsupported, format.name());
			return;
		}
		gl.BindFramebuffer(GL_FRAMEBUFFER, 0);

		// No pixels yet: the content is undefined until the first resolve.
		createLevel0(nullptr);
		ApplyMipLevels(m_mipped, m_size);
		gl.GenFramebuffers(1, &m_resolveFramebuffer);
		gl.BindFramebuffer(GL_FRAMEBUFFER, m_resolveFramebuffer);
		gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
		const bool complete = IsComplete();
		gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
		if (complete)
		{
			m_initialized = ((!hasDepth) || createDepthAttachment());
		}
	}

	// The fence goes into the command stream here and is signalled once the device has finished
	// the commands issued before it.
	GL4Fence::GL4Fence()
		: m_sync{ detail::GL().FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) }
	{}

	GL4Fence::~GL4Fence()
	{
		if (m_sync)
		{
			detail::GL().DeleteSync(m_sync);
		}
	}

	bool GL4Fence::signalled()
	{
		// Without a sync object there is nothing to wait for, and a fence once passed stays
		// passed, so the driver is not asked again.
		if ((!m_sync) || m_signalled)
		{
			return true;
		}
		// A poll: no flush, no wait.
		const uint32 status = detail::GL().ClientWaitSync(m_sync, 0, 0);
		// A failed query counts as signalled too, so an error cannot keep a texture busy for good.
		m_signalled = (status != GL_TIMEOUT_EXPIRED);
		return m_signalled;
	}

	bool GL4Fence::wait(const uint64 timeoutNanoseconds)
	{
		if ((!m_sync) || m_signalled)
		{
			return true;
		}
		// The flush bit matters: a fence still sitting in the unsent command queue would never be
		// reached, and the wait would run to its timeout.
		const uint32 status = detail::GL().ClientWaitSync(m_sync, GL_SYNC_FLUSH_COMMANDS_BIT, timeoutNanoseconds);
		// Unlike the poll, a failed wait gives false here, which sends waitIdle on to Finish.
		m_signalled = ((status == GL_ALREADY_SIGNALED) || (status == GL_CONDITION_SATISFIED));
		return m_signalled;
	}

	// A dynamic texture is busy from the flush that sampled it until the device passes that flush's fence: a fill
	// before then would change what the queued draws read. The test polls (no flush, no wait) so that a caller
	// that asked not to wait is answered at once; `waitIdle` waits up to a second, then finishes the whole queue.
	bool GL4Texture::isBusy()
	{
		// The held flag overrides the fence; waitIdle does not look at it or clear it.
		if (m_heldBusy)
		{
			return true;
		}
		if (m_drawFence && m_drawFence->signalled())
		{
			// Dropping a passed fence frees its sync object and makes the next test a plain null
			// check.
			m_drawFence.reset();
		}
		return (m_drawFence != nullptr);
	}

	void GL4Texture::waitIdle()
	{
		if (!m_drawFence)
		{
			return;
		}
		constexpr uint64 OneSecond = 1'000'000'000;
		if (!m_drawFence->wait(OneSecond))
		{
			detail::GL().Finish();
		}
		m_drawFence.reset();
	}

	GL4Texture::~GL4Texture()
	{
		DeleteTexture(m_depthTexture);
		DeleteFramebuffer(m_resolveFramebuffer);
		DeleteTexture(m_msTexture);
		DeleteFramebuffer(m_framebuffer);
		DeleteTexture(m_texture);
	}

	// Uses m_size and m_format, so the constructors set both in their initialiser lists. The
	// texture remains bound on the scratch unit for the mip settings that follow.
	void GL4Texture::createLevel0(const void* pixels)
	{
		auto& gl = detail::GL();
		gl.GenTextures(1, &m_texture);
		detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D, m_texture);
		const detail::GLPixelFormat upload = detail::GLPixelFormatOf(m_format);
		gl.TexImage2D(
			GL_TEXTURE_2D, 0, upload.internalFormat, m_size.x, m_size.y, 0, upload.format, upload.type, pixels);
	}

	bool GL4Texture::createDepthAttachment()
	{
		auto& gl = detail::GL();
		gl.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
		gl.GenTextures(1, &m_depthTexture);
		// The depth texture must match the colour texture's kind: single-sample for Render, 4
		// samples with the same fixed-locations flag otherwise. A mismatch makes the framebuffer
		// incomplete.
		if (m_kind == Kind::Render)
		{
			detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D, m_depthTexture);
			gl.TexImage2D(
				GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, m_size.x, m_size.y, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
			gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
			gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depthTexture, 0);
		}
		else
		{
			detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D_MULTISAMPLE, m_depthTexture);
			gl.TexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, 4, GL_DEPTH_COMPONENT32, m_size.x, m_size.y, GL_FALSE);
			gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D_MULTISAMPLE, m_depthTexture, 0);
		}

		if (!IsComplete())
		{
			gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
			WriteEngineLog(LogSeverity::Fail, U"glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE");
			return false;
		}
		gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
		// Set on success only; clearRT clears depth by this flag.
		m_hasDepth = true;
		return true;
	}

	bool GL4Texture::fill(const ColorF& color)
	{
		if (m_kind != Kind::Dynamic)
		{
			return false;
		}
		const Array<uint8> data = detail::MakeFilledPixelData(m_size, color, m_format);
		// No pixel data was made for this size and format: the texture keeps its content and the
		// caller gets false.
		if (data.isEmpty())
		{
			return false;
		}
		const detail::GLPixelFormat pixels = detail::GLPixelFormatOf(m_format);
		detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D, m_texture);
		// Writes level 0 alone; on a mipped texture the smaller levels keep their old content
		// until generateMips runs.
		detail::GL().TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_size.x, m_size.y, pixels.format, pixels.type, data.data());
		return true;
	}

	bool GL4Texture::fillRegion(const ColorF& color, const Rect& rect)
	{
		if ((m_kind != Kind::Dynamic) || (!IsInside(rect, m_size)))
		{
			return false;
		}
		const Array<uint8> data = detail::MakeFilledPixelData(Point{ rect.w, rect.h }, color, m_format);
		if (data.isEmpty())
		{
			return false;
		}
		const detail::GLPixelFormat pixels = detail::GLPixelFormatOf(m_format);
		detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D, m_texture);
		detail::GL().TexSubImage2D(
			GL_TEXTURE_2D, 0, rect.x, rect.y, rect.w, rect.h, pixels.format, pixels.type, data.data());
		return true;
	}

	bool GL4Texture::fill(const void* src, const uint32 stride)
	{
		return fillRegion(src, stride, Rect{ 0, 0, m_size.x, m_size.y });
	}

	bool GL4Texture::fillRegion(const void* src, const uint32 stride, const Rect& rect)
	{
		if (m_kind != Kind::Dynamic)
		{
			return false;
		}
		// Image data is uploaded as four bytes per pixel, which other formats would misread.
		if (!IsRGBA8(m_format))
		{
			WriteEngineLog(
				LogSeverity::Fail, U"DynamicTexture image fill for {0} is not yet implemented", m_format.name());
			return false;
		}
		return uploadRegion(src, stride, rect, GL_RGBA, GL_UNSIGNED_BYTE, 4);
	}

	bool GL4Texture::uploadRegion(const void* src, const uint32 stride, const Rect& rect, const uint32 format,
		const uint32 type, const uint32 pixelSize)
	{
		// The source is a whole texture-sized picture: a short stride or an outside rectangle would read past it.
		if ((!src) || (!IsInside(rect, m_size)) || (stride < (uint32(m_size.x) * pixelSize)))
		{
			return false;
		}
		// Steps to the rectangle's first pixel. With stride 400 and 4-byte pixels, a rectangle at
		// (2, 3) starts at 3 * 400 + 2 * 4 = 1208 bytes.
		const auto* first =
			(static_cast<const uint8*>(src) + (std::size_t(rect.y) * stride) + (std::size_t(rect.x) * pixelSize));
		detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D, m_texture);
		// The stride stays that of the whole picture, so for a narrower rectangle WithRows skips
		// the rest of each source row.
		WithRows(first, stride, rect.w, rect.h, pixelSize, [&](const void* rows) {
			detail::GL().TexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.w, rect.h, format, type, rows);
		});
		return true;
	}

	// Other kinds are left alone without a message. The framebuffer stays bound afterwards, and
	// sRGB encoding stays off.
	void GL4Texture::clearRT(const ColorF& color, GL4DepthStencilState& depthState)
	{
		if ((m_kind != Kind::Render) && (m_kind != Kind::MSRender))
		{
			return;
		}

		auto& gl = detail::GL();
		gl.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);

		// The colour is encoded here, so the framebuffer must not encode it once more.
		const ColorF c = (m_format.isSRGB() ? color.applySRGBCurve() : color);
		gl.Disable(GL_FRAMEBUFFER_SRGB);
		gl.ClearColor(float(c.r), float(c.g), float(c.b), float(c.a));
		if (m_hasDepth)
		{
			// A depth clear obeys the depth mask, so the state is set through the state object,
			// which keeps its record true. The earlier depth state is not put back.
			depthState.apply(DepthStencilState::Default3D);
			gl.ClearDepth(0.0);
			gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		}
		else
		{
			gl.Clear(GL_COLOR_BUFFER_BIT);
		}
	}

	void GL4Texture::generateMips()
	{
		// Default textures got their levels at construction. For the other kinds the chain is
		// rebuilt from level 0 of m_texture, so a multisampled target must be resolved first.
		if ((m_kind != Kind::Default) && m_mipped)
		{
			detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D, m_texture);
			detail::GL().GenerateMipmap(GL_TEXTURE_2D);
		}
	}

	bool GL4Texture::readableAs(const RenderSource source) const noexcept
	{
		if ((m_kind != Kind::Render) && (m_kind != Kind::MSRender))
		{
			return false;
		}

		constexpr const char32* Messages[] = {
			U"",
			U"GL4Texture::readRT(): Grid<float> is not supported in this format",
			U"GL4Texture::readRT(): Grid<Float2> is not supported in this format",
			U"GL4Texture::readRT(): Grid<Float4> is not supported in this format",
			U"GL4Texture::readRT(): Image is not supported in this format",
		};
		const bool readable = [&] {
			switch (source)
			{
			case RenderSource::GridFloat:
				return (m_format == TextureFormat::R32_Float);
			case RenderSource::GridFloat2:
				return (m_format == TextureFormat::R32G32_Float);
			case RenderSource::GridFloat4:
				return (m_format == TextureFormat::R32G32B32A32_Float);
			default:
				return IsRGBA8(m_format);
			}
		}();
		if (!readable)
		{
			// Indexed by the source's numeric value, like the constructor's messages; the two
			// tables share that order.
			WriteEngineLog(LogSeverity::Fail, Messages[static_cast<uint8>(source)]);
		}
		return readable;
	}

	// The destination must hold width x height pixels of m_format; the readRT overloads resize
	// theirs just before the call.
	void GL4Texture::readPixels(void* destination)
	{
		auto& gl = detail::GL();
		// ReadPixels cannot read a multisampled framebuffer, so the resolved copy is read, and it
		// shows the picture as of the last resolveMSRT.
		gl.BindFramebuffer(GL_FRAMEBUFFER, ((m_kind == Kind::MSRender) ? m_resolveFramebuffer : m_framebuffer));
		const detail::GLPixelFormat pixels = detail::GLPixelFormatOf(m_format);
		gl.ReadPixels(0, 0, m_size.x, m_size.y, pixels.format, pixels.type, destination);
		gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
	}

	void GL4Texture::readRT(Grid<Float4>& image)
	{
		// The exact format match lets the pixels go straight into the grid, 16 bytes to a Float4.
		// On a mismatch the grid keeps its size and content.
		if (readableAs(RenderSource::GridFloat4))
		{
			image.resize(std::size_t(m_size.x), std::size_t(m_size.y));
			readPixels(image.data());
		}
	}

	void GL4Texture::readRT(Grid<Float2>& image)
	{
		if (readableAs(RenderSource::GridFloat2))
		{
			image.resize(std::size_t(m_size.x), std::size_t(m_size.y));
			readPixels(image.data());
		}
	}

	void GL4Texture::readRT(Grid<float>& image)
	{
		if (readableAs(RenderSource::GridFloat))
		{
			image.resize(std::size_t(m_size.x), std::size_t(m_size.y));
			readPixels(image.data());
		}
	}

	void GL4Texture::readRT(Image& image)
	{
		if (readableAs(RenderSource::Image))
		{
			image.resize(std::size_t(m_size.x), std::size_t(m_size.y));
			readPixels(image.data());
		}
	}

	void GL4Texture::resolveMSRT()
	{
		if (m_kind != Kind::MSRender)
		{
			return;
		}
		auto& gl = detail::GL();
		gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
		gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
		// The two rectangles are equal because a multisample resolve cannot scale. Depth is not
		// copied and mip levels are not rebuilt. The scissor test also cuts blits, so it must be
		// off for the whole picture to arrive.
		gl.BlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, m_size.x, m_size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
		// Both bindings go back to 0, so later drawing or reading does not land on this texture's
		// framebuffers.
		gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
		gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
	}
}
