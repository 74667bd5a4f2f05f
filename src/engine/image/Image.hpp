#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/ImageFormat.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// The engine's in-memory picture: width × height RGBA8 pixels, row-major, top row first, rows contiguous.
	/// A side above MaxSide (read as unsigned) gives the empty image, 0 × 0.
	class Image
	{
	public:
		using base_type = Array<Color>;
		using iterator = base_type::iterator;
		using const_iterator = base_type::const_iterator;
		using value_type = Color;

		static constexpr uint32 MaxSide = 16384;

		Image() = default;

		Image(const Image&) = default;

		/// The source keeps no pixels and becomes 0 × 0.
		Image(Image&& other) noexcept;

		/// n × n transparent black pixels.
		explicit Image(std::size_t size);

		Image(std::size_t size, Color color);

		Image(std::size_t width, std::size_t height);

		Image(std::size_t width, std::size_t height, Color color);

		explicit Image(Point size);

		Image(Point size, Color color);

		/// Decoded from a file or embedded resource; the empty image when it cannot be opened or decoded.
		explicit Image(StringView path, ImageFormat format = ImageFormat::Unspecified);

		/// The alpha file decoded; every pixel's alpha becomes its red value and its colour rgb's r, g, b.
		Image(Color rgb, StringView alphaPath);

		/// The colour file decoded; over the area both images cover, alpha becomes the alpha file's red value.
		Image(StringView rgbPath, StringView alphaPath);

		Image& operator=(const Image&) = default;

		/// The source keeps no pixels and becomes 0 × 0.
		Image& operator=(Image&& other) noexcept;

		[[nodiscard]] int32 width() const noexcept { return static_cast<int32>(m_width); }

		[[nodiscard]] int32 height() const noexcept { return static_cast<int32>(m_height); }

		[[nodiscard]] Point size() const noexcept { return { width(), height() }; }

		/// Bytes per row: width × 4.
		[[nodiscard]] uint32 stride() const noexcept { return (m_width * 4); }

		[[nodiscard]] uint32 num_pixels() const noexcept { return (m_width * m_height); }

		[[nodiscard]] uint64 size_bytes() const noexcept { return (uint64{ stride() } * m_height); }

		/// True when there are no pixels (an image of width 0 and height 5 is empty).
		[[nodiscard]] bool isEmpty() const noexcept { return m_pixels.isEmpty(); }

		[[nodiscard]] explicit operator bool() const noexcept { return !m_pixels.isEmpty(); }

		/// Row y, so that image[y][x] is pixel (x, y). Unchecked.
		[[nodiscard]] Color* operator[](std::size_t y) noexcept { return (m_pixels.data() + y * m_width); }

		[[nodiscard]] const Color* operator[](std::size_t y) const noexcept { return (m_pixels.data() + y * m_width); }

		/// Pixel p. Unchecked.
		[[nodiscard]] Color& operator[](Point p) noexcept
		{
			return m_pixels[std::size_t(p.y) * m_width + std::size_t(p.x)];
		}

		[[nodiscard]] const Color& operator[](Point p) const noexcept
		{
			return m_pixels[std::size_t(p.y) * m_width + std::size_t(p.x)];
		}

		/// The pixel at the linear index x + y × width, or null when that index lies outside the pixel array.
		/// Only the linear index is tested, so (width, 0) is pixel (0, 1) of an image with two rows.
		[[nodiscard]] Color* checkedPixel(std::size_t x, std::size_t y) noexcept;

		[[nodiscard]] const Color* checkedPixel(std::size_t x, std::size_t y) const noexcept;

		/// As above with the index width × p.y + p.x in wrapping 32-bit arithmetic; a negative index gives null.
		[[nodiscard]] Color* checkedPixel(Point p) noexcept;

		[[nodiscard]] const Color* checkedPixel(Point p) const noexcept;

		[[nodiscard]] Color* data() noexcept { return m_pixels.data(); }

		[[nodiscard]] const Color* data() const noexcept { return m_pixels.data(); }

		[[nodiscard]] uint8* dataAsUint8() noexcept { return reinterpret_cast<uint8*>(m_pixels.data()); }

		[[nodiscard]] const uint8* dataAsUint8() const noexcept
		{
			return reinterpret_cast<const uint8*>(m_pixels.data());
		}

		[[nodiscard]] const base_type& asArray() const noexcept { return m_pixels; }

		[[nodiscard]] iterator begin() noexcept { return m_pixels.begin(); }

		[[nodiscard]] iterator end() noexcept { return m_pixels.end(); }

		[[nodiscard]] const_iterator begin() const noexcept { return m_pixels.begin(); }

		[[nodiscard]] const_iterator end() const noexcept { return m_pixels.end(); }

		[[nodiscard]] Image cloned() const { return *this; }

		void swap(Image& other) noexcept;

		/// Every pixel the colour.
		void fill(Color color) noexcept;

		/// No pixels (the storage is kept), 0 × 0.
		void clear() noexcept;

		/// clear(), then the storage freed.
		void release() noexcept;

		void shrink_to_fit();

		/// The pixel array resized to width × height, the leading pixels kept in their linear order (rows are not
		/// laid out again), new ones transparent black. Over the limit: 0 × 0.
		void resize(std::size_t width, std::size_t height);

		void resize(Point size);

		/// At a new size every pixel becomes the colour; at the same size nothing changes. Over the limit: 0 × 0.
		void resize(std::size_t width, std::size_t height, Color color);

		void resize(Point size, Color color);

		/// Keeps the width; drops rows at the bottom or appends rows of the colour. Over the limit: 0 × 0.
		void resizeRows(std::size_t rows, Color color);

		/// Saves through the image encoder component: by the format's name, or by the path's extension when the
		/// format is Unspecified. False for an empty image, when no encoder fits, or when writing fails.
		bool save(StringView path, ImageFormat format = ImageFormat::Unspecified) const;

		/// Asks for a file name with the image save dialog and saves there. False when cancelled.
		bool saveWithDialog() const;

		/// Blends this image into dst with its top-left corner at pos; dst's alpha is kept.
		void paint(Image& dst, Point pos, Color color = Color{ 255, 255, 255, 255 }) const;

		void paint(Image& dst, int32 x, int32 y, Color color = Color{ 255, 255, 255, 255 }) const;

		/// As paint, centred at pos.
		void paintAt(Image& dst, Point pos, Color color = Color{ 255, 255, 255, 255 }) const;

		void paintAt(Image& dst, int32 x, int32 y, Color color = Color{ 255, 255, 255, 255 }) const;

		/// Blends this image into dst and builds up dst's alpha, so it stays visible on a transparent dst.
		void stamp(Image& dst, Point pos, Color color = Color{ 255, 255, 255, 255 }) const;

		void stamp(Image& dst, int32 x, int32 y, Color color = Color{ 255, 255, 255, 255 }) const;

		void stampAt(Image& dst, Point pos, Color color = Color{ 255, 255, 255, 255 }) const;

		void stampAt(Image& dst, int32 x, int32 y, Color color = Color{ 255, 255, 255, 255 }) const;

		/// Copies this image into dst, all four channels replaced.
		void overwrite(Image& dst, Point pos) const;

		void overwrite(Image& dst, int32 x, int32 y) const;

		void overwriteAt(Image& dst, Point pos) const;

		void overwriteAt(Image& dst, int32 x, int32 y) const;

		[[nodiscard]] friend bool operator==(const Image& a, const Image& b)
		{
			return (a.m_width == b.m_width) && (a.m_height == b.m_height) && (a.m_pixels == b.m_pixels);
		}

		friend void swap(Image& a, Image& b) noexcept { a.swap(b); }

	private:
		base_type m_pixels;

		uint32 m_width = 0;

		uint32 m_height = 0;

		[[nodiscard]] static constexpr bool IsValidSize(std::size_t width, std::size_t height) noexcept
		{
			return (width <= MaxSide) && (height <= MaxSide);
		}
	};
}
