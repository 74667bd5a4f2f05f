// Image's storage: construction, copies, checked pixel access and the resizes. The pixel array's allocator leaves
// new pixels unset, so each path here says how its pixels start (zeroed, filled, or unset for a writer that sets
// them all); a refused size is logged and leaves the empty image rather than a partial one.
#include "engine/image/Image.hpp"
#include <cstring>
#include <utility>
#include "engine/core/log/EngineLogFormat.hpp"

namespace vlk
{
	namespace
	{
		/// Transparent black from index `first` to the end.
		void ZeroFrom(Image::base_type& pixels, const std::size_t first) noexcept
		{
			if (first < pixels.size())
			{
				std::memset(static_cast<void*>(pixels.data() + first), 0, (pixels.size() - first) * sizeof(Color));
			}
		}

		/// The sizes that give the empty image say so, as the decoders' size refusals do.
		void LogRefusedSize(const StringView operation, const std::size_t width, const std::size_t height)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Image size {}x{} is not supported", operation,
				static_cast<uint64>(width), static_cast<uint64>(height));
		}
	}

	Image::Image(const Image& other)
		: m_pixels(other.m_pixels.size()),
		  m_width{ other.m_width },
		  m_height{ other.m_height }
	{
		if (!m_pixels.isEmpty())
		{
			std::memcpy(static_cast<void*>(m_pixels.data()), other.m_pixels.data(), m_pixels.size() * sizeof(Color));
		}
	}

	Image::Image(Image&& other) noexcept
		: m_pixels{ std::move(other.m_pixels) },
		  m_width{ std::exchange(other.m_width, 0) },
		  m_height{ std::exchange(other.m_height, 0) }
	{
		other.m_pixels.clear();
	}

	Image::Image(const std::size_t size)
		: Image{ size, size }
	{}

	Image::Image(const std::size_t size, const Color color)
		: Image{ size, size, color }
	{}

	Image::Image(const std::size_t width, const std::size_t height)
		: Image{ width, height, detail::UnsetPixels{} }
	{
		ZeroFrom(m_pixels, 0);
	}

	Image::Image(const std::size_t width, const std::size_t height, detail::UnsetPixels)
	{
		if (!IsValidSize(width, height))
		{
			LogRefusedSize(U"Image::Image", width, height);
			return;
		}
		m_pixels.resize(width * height);
		m_width = static_cast<uint32>(width);
		m_height = static_cast<uint32>(height);
	}

	Image::Image(const std::size_t width, const std::size_t height, const Color color)
	{
		if (!IsValidSize(width, height))
		{
			LogRefusedSize(U"Image::Image", width, height);
			return;
		}
		m_pixels.assign(width * height, color);
		m_width = static_cast<uint32>(width);
		m_height = static_cast<uint32>(height);
	}

	// A negative int32 side becomes a huge size_t side and so fails the limit, as an unsigned 32-bit compare would.
	Image::Image(const Point size)
		: Image{ static_cast<std::size_t>(static_cast<uint32>(size.x)),
			  static_cast<std::size_t>(static_cast<uint32>(size.y)) }
	{}

	Image::Image(const Point size, const Color color)
		: Image{ static_cast<std::size_t>(static_cast<uint32>(size.x)),
			  static_cast<std::size_t>(static_cast<uint32>(size.y)), color }
	{}

	Image& Image::operator=(const Image& other)
	{
		if (this != &other)
		{
			// The old pixels are all overwritten: new storage needs no copy of them, and is had before anything
			// changes, so that a failed allocation leaves this image as it was.
			const std::size_t count = other.m_pixels.size();
			if (m_pixels.capacity() < count)
			{
				base_type pixels(count);
				m_pixels.swap(pixels);
			}
			else
			{
				m_pixels.resize(count);
			}
			if (count != 0)
			{
				std::memcpy(static_cast<void*>(m_pixels.data()), other.m_pixels.data(), count * sizeof(Color));
			}
			m_width = other.m_width;
			m_height = other.m_height;
		}
		return *this;
	}

	Image& Image::operator=(Image&& other) noexcept
	{
		if (this != &other)
		{
			m_pixels = std::move(other.m_pixels);
			other.m_pixels.clear();
			m_width = std::exchange(other.m_width, 0);
			m_height = std::exchange(other.m_height, 0);
		}
		return *this;
	}

	Color* Image::checkedPixel(const std::size_t x, const std::size_t y) noexcept
	{
		return const_cast<Color*>(std::as_const(*this).checkedPixel(x, y));
	}

	const Color* Image::checkedPixel(const std::size_t x, const std::size_t y) const noexcept
	{
		// Wrapping 64-bit arithmetic, as the index is defined; a wrapped index is simply out of range.
		const uint64 index = uint64{ x } + uint64{ y } * m_width;
		if (index < num_pixels())
		{
			return (m_pixels.data() + index);
		}
		return nullptr;
	}

	Color* Image::checkedPixel(const Point p) noexcept
	{
		return const_cast<Color*>(std::as_const(*this).checkedPixel(p));
	}

	const Color* Image::checkedPixel(const Point p) const noexcept
	{
		const int32 index = static_cast<int32>(m_width * static_cast<uint32>(p.y) + static_cast<uint32>(p.x));
		if ((index >= 0) && (static_cast<uint32>(index) < num_pixels()))
		{
			return (m_pixels.data() + index);
		}
		return nullptr;
	}

	void Image::swap(Image& other) noexcept
	{
		m_pixels.swap(other.m_pixels);
		std::swap(m_width, other.m_width);
		std::swap(m_height, other.m_height);
	}

	void Image::fill(const Color color) noexcept
	{
		for (Color& pixel : m_pixels)
		{
			pixel = color;
		}
	}

	void Image::clear() noexcept
	{
		m_pixels.clear();
		m_width = m_height = 0;
	}

	void Image::release() noexcept
	{
		clear();
		m_pixels.release();
	}

	void Image::shrink_to_fit()
	{
		if (m_pixels.isEmpty())
		{
			m_pixels.release();
		}
		else
		{
			m_pixels.shrink_to_fit();
		}
	}

	void Image::resize(const std::size_t width, const std::size_t height)
	{
		if (!IsValidSize(width, height))
		{
			clear();
			return;
		}
		if ((width == m_width) && (height == m_height))
		{
			return;
		}
		const std::size_t kept = m_pixels.size();
		m_pixels.resize(width * height);
		ZeroFrom(m_pixels, kept);
		m_width = static_cast<uint32>(width);
		m_height = static_cast<uint32>(height);
	}

	void Image::resize(const Point size)
	{
		resize(static_cast<std::size_t>(static_cast<uint32>(size.x)),
			static_cast<std::size_t>(static_cast<uint32>(size.y)));
	}

	void Image::resize(const std::size_t width, const std::size_t height, const Color color)
	{
		if (!IsValidSize(width, height))
		{
			clear();
			return;
		}
		if ((width == m_width) && (height == m_height))
		{
			return;
		}
		m_pixels.assign(width * height, color);
		m_width = static_cast<uint32>(width);
		m_height = static_cast<uint32>(height);
	}

	void Image::resize(const Point size, const Color color)
	{
		resize(static_cast<std::size_t>(static_cast<uint32>(size.x)),
			static_cast<std::size_t>(static_cast<uint32>(size.y)), color);
	}

	void Image::resizeRows(const std::size_t rows, const Color color)
	{
		if (rows == m_height)
		{
			return;
		}
		if (!IsValidSize(m_width, rows))
		{
			clear();
			return;
		}
		if (rows < m_height)
		{
			m_pixels.resize(rows * m_width);
		}
		else if (m_width != 0)
		{
			// Room for all new rows first (at least doubling, so a growing atlas is copied a bounded number of
			// times), then whole-row copies of one filled row: a pixel-by-pixel fill costs several times more.
			const std::size_t count = rows * m_width;
			const std::size_t doubled = 2 * m_pixels.size();
			m_pixels.reserve((count > doubled) ? count : doubled);
			const base_type row(m_width, color);
			for (std::size_t y = m_height; y < rows; ++y)
			{
				m_pixels.insert(m_pixels.end(), row.begin(), row.end());
			}
		}
		m_height = static_cast<uint32>(rows);
	}
}
