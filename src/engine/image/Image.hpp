#pragma once
// Image, the engine's picture in main memory: what the decoders give, the encoders and textures take, and the
// painting, filter and outline functions work on. Its methods live by family in the Image*.cpp files (storage in
// Image.cpp, the OpenCV filters in ImageFilters.cpp, ...). Plain memory used from the caller's thread: nothing locks,
// nothing touches the GPU, and every side is kept within MaxSide so that a size never overflows its arithmetic.
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/ImageFormat.hpp"
#include "engine/image/ImageProcessing.hpp"
#include "engine/image/detail/PixelAllocator.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	struct Mat3x2;
	struct Quad;
	struct Rect;
	class Polygon;

	/// The engine's in-memory picture: width × height RGBA8 pixels, row-major, top row first, rows contiguous.
	/// A side above MaxSide (read as unsigned) gives the empty image, 0 × 0.
	class Image
	{
	public:
		using base_type = Array<Color, detail::PixelAllocator<Color>>;
		using iterator = base_type::iterator;
		using const_iterator = base_type::const_iterator;
		using value_type = Color;

		static constexpr uint32 MaxSide = 16384;

		Image() = default;

		/// The pixels copied in one block.
		Image(const Image& other);

		/// The source keeps no pixels and becomes 0 × 0.
		Image(Image&& other) noexcept;

		/// n × n transparent black pixels.
		explicit Image(std::size_t size);

		Image(std::size_t size, Color color);

		Image(std::size_t width, std::size_t height);

		Image(std::size_t width, std::size_t height, Color color);

		/// width × height pixels left unset, for a writer that sets every one before the image is seen; one that can
		/// stop halfway must drop the image and return a new, empty one.
		Image(std::size_t width, std::size_t height, detail::UnsetPixels);

		explicit Image(Point size);

		Image(Point size, Color color);

		/// Decoded from a file or embedded resource; the empty image when it cannot be opened or decoded.
		explicit Image(StringView path, ImageFormat format = ImageFormat::Unspecified);

		/// The alpha file decoded; every pixel's alpha becomes its red value and its colour rgb's r, g, b.
		Image(Color rgb, StringView alphaPath);

		/// The colour file decoded; over the area both images cover, alpha becomes the alpha file's red value.
		Image(StringView rgbPath, StringView alphaPath);

		Image& operator=(const Image& other);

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
		/// format is Unspecified. False for an empty image, when no encoder fits, or when writing fails (logged with
		/// its reason); the file is replaced through a synced temporary, so a failure leaves the old one whole.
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

		// Colour operations: R, G and B change, alpha is kept. Each in-place form returns the image, each copy form
		// leaves the source as it is.

		/// 255 - value.
		Image& negate();

		[[nodiscard]] Image negated() const;

		/// trunc(0.299 r + 0.587 g + 0.114 b) in all three.
		Image& grayscale();

		[[nodiscard]] Image grayscaled() const;

		Image& sepia();

		[[nodiscard]] Image sepiaed() const;

		/// levels clamped to 2..256.
		Image& posterize(int32 levels);

		[[nodiscard]] Image posterized(int32 levels) const;

		/// value + level, clamped to 0..255.
		Image& brighten(int32 level);

		[[nodiscard]] Image brightened(int32 level) const;

		/// (value / 255)^(1 / gamma); a gamma of 0 or below, or NaN, gives black.
		Image& gammaCorrect(double gamma);

		[[nodiscard]] Image gammaCorrected(double gamma) const;

		/// White where the grey value is above t / 255, else black (swapped with invertColor).
		Image& threshold(uint8 t, InvertColor invertColor = InvertColor::No);

		[[nodiscard]] Image thresholded(uint8 t, InvertColor invertColor = InvertColor::No) const;

		/// Red and blue exchanged.
		Image& RGBAtoBGRA();

		// Orientation: rotations are clockwise.

		/// Left-right.
		Image& mirror();

		[[nodiscard]] Image mirrored() const;

		/// Top-bottom.
		Image& flip();

		[[nodiscard]] Image flipped() const;

		Image& rotate90();

		[[nodiscard]] Image rotated90() const;

		Image& rotate180();

		[[nodiscard]] Image rotated180() const;

		Image& rotate270();

		[[nodiscard]] Image rotated270() const;

		// Cut-outs: the area outside this image is transparent black; a side above MaxSide gives the empty image.

		[[nodiscard]] Image clipped(const Rect& rect) const;

		[[nodiscard]] Image clipped(int32 x, int32 y, int32 w, int32 h) const;

		[[nodiscard]] Image clipped(Point pos, int32 w, int32 h) const;

		[[nodiscard]] Image clipped(int32 x, int32 y, Point size) const;

		[[nodiscard]] Image clipped(Point pos, Point size) const;

		/// The centred square of side min(width, height).
		[[nodiscard]] Image squareClipped() const;

		/// A frame of the colour around the image; negative sides count as 0, a result above MaxSide is empty.
		Image& border(int32 thickness, Color color = Color{ 255, 255, 255, 255 });

		Image& border(int32 top, int32 right, int32 bottom, int32 left, Color color = Color{ 255, 255, 255, 255 });

		[[nodiscard]] Image bordered(int32 thickness, Color color = Color{ 255, 255, 255, 255 }) const;

		[[nodiscard]] Image bordered(
			int32 top, int32 right, int32 bottom, int32 left, Color color = Color{ 255, 255, 255, 255 }) const;

		// Effects.

		/// Each block (and the leftover strips) filled with its mean colour, alpha included.
		Image& mosaic(int32 size);

		Image& mosaic(int32 horizontal, int32 vertical);

		[[nodiscard]] Image mosaiced(int32 size) const;

		[[nodiscard]] Image mosaiced(int32 horizontal, int32 vertical) const;

		/// Each pixel taken from a random neighbour within the ranges; the same on every call.
		Image& spread(int32 size);

		Image& spread(int32 horizontal, int32 vertical);

		[[nodiscard]] Image spreaded(int32 size) const;

		[[nodiscard]] Image spreaded(int32 horizontal, int32 vertical) const;

		// Filters through OpenCV: kernel radii give a (2k + 1)-wide kernel.

		Image& blur(int32 size, BorderType borderType = BorderType::Reflect_101);

		Image& blur(int32 horizontal, int32 vertical, BorderType borderType = BorderType::Reflect_101);

		[[nodiscard]] Image blurred(int32 size, BorderType borderType = BorderType::Reflect_101) const;

		[[nodiscard]] Image blurred(
			int32 horizontal, int32 vertical, BorderType borderType = BorderType::Reflect_101) const;

		Image& gaussianBlur(int32 size, BorderType borderType = BorderType::Reflect_101);

		Image& gaussianBlur(int32 horizontal, int32 vertical, BorderType borderType = BorderType::Reflect_101);

		[[nodiscard]] Image gaussianBlurred(int32 size, BorderType borderType = BorderType::Reflect_101) const;

		[[nodiscard]] Image gaussianBlurred(
			int32 horizontal, int32 vertical, BorderType borderType = BorderType::Reflect_101) const;

		/// An even aperture is made odd by adding one.
		Image& medianBlur(int32 apertureSize);

		[[nodiscard]] Image medianBlurred(int32 apertureSize) const;

		/// On R, G and B; alpha is kept.
		Image& bilateralFilter(
			int32 d, double sigmaColor, double sigmaSpace, BorderType borderType = BorderType::Reflect_101);

		[[nodiscard]] Image bilateralFiltered(
			int32 d, double sigmaColor, double sigmaSpace, BorderType borderType = BorderType::Reflect_101) const;

		/// 3 × 3 maximum, all four channels.
		Image& dilate(int32 iterations = 1);

		[[nodiscard]] Image dilated(int32 iterations = 1) const;

		/// 3 × 3 minimum, all four channels.
		Image& erode(int32 iterations = 1);

		[[nodiscard]] Image eroded(int32 iterations = 1) const;

		/// Black and white at Otsu's threshold of the grey values; alpha is kept.
		Image& threshold_Otsu(InvertColor invertColor = InvertColor::No);

		[[nodiscard]] Image thresholded_Otsu(InvertColor invertColor = InvertColor::No) const;

		/// Black and white against the weighted mean of each block minus c; alpha is kept. An even block size is made
		/// odd by adding one; OpenCV refuses a block of 1 (cv::Exception).
		Image& adaptiveThreshold(
			AdaptiveThresholdMethod method, int32 blockSize, double c, InvertColor invertColor = InvertColor::No);

		[[nodiscard]] Image adaptiveThresholded(
			AdaptiveThresholdMethod method, int32 blockSize, double c, InvertColor invertColor = InvertColor::No) const;

		/// The area connected to pos within the differences from the seed colour takes the colour; alpha is kept.
		Image& floodFill(Point pos, Color color, FloodFillConnectivity connectivity = FloodFillConnectivity::Value4,
			double lowerDifference = 0.0, double upperDifference = 0.0);

		[[nodiscard]] Image floodFilled(Point pos, Color color,
			FloodFillConnectivity connectivity = FloodFillConnectivity::Value4, double lowerDifference = 0.0,
			double upperDifference = 0.0) const;

		// Resampling: sides are clamped to 1..MaxSide.

		Image& scale(int32 width, int32 height, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto);

		Image& scale(Point size, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto);

		/// Both sides times the factor, truncated; NaN changes nothing.
		Image& scale(double scaling, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto);

		[[nodiscard]] Image scaled(
			int32 width, int32 height, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const;

		[[nodiscard]] Image scaled(
			Point size, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const;

		[[nodiscard]] Image scaled(
			double scaling, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const;

		/// The largest size of the same aspect within width × height.
		Image& fit(int32 width, int32 height, AllowScaleUp allowScaleUp = AllowScaleUp::Yes,
			InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto);

		Image& fit(Point size, AllowScaleUp allowScaleUp = AllowScaleUp::Yes,
			InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto);

		[[nodiscard]] Image fitted(int32 width, int32 height, AllowScaleUp allowScaleUp = AllowScaleUp::Yes,
			InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const;

		[[nodiscard]] Image fitted(Point size, AllowScaleUp allowScaleUp = AllowScaleUp::Yes,
			InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const;

		// Warps: the result is the bounding box of the transformed image, the rest filled with the colour. A
		// non-finite transform or a result above MaxSide gives the empty image.

		/// Clockwise by the angle in radians about the image centre.
		[[nodiscard]] Image rotated(double angle, Color color = Color{ 0, 0 }) const;

		[[nodiscard]] Image warpAffine(const Mat3x2& mat, Color color = Color{ 0, 0 }) const;

		/// The corners (0, 0), (W, 0), (W, H), (0, H) go to the quad's p0 .. p3.
		[[nodiscard]] Image warpPerspective(const Quad& quad, Color color = Color{ 0, 0 }) const;

		// Outline polygons, in pixel units: the largest area where the channel is above the threshold.

		[[nodiscard]] Polygon alphaToPolygon(uint32 threshold = 160, AllowHoles allowHoles = AllowHoles::Yes) const;

		/// As alphaToPolygon, moved so that the image centre is the origin.
		[[nodiscard]] Polygon alphaToPolygonCentered(
			uint32 threshold = 160, AllowHoles allowHoles = AllowHoles::Yes) const;

		/// Reads the red channel (the image taken as grey).
		[[nodiscard]] Polygon grayscaleToPolygon(uint32 threshold = 160, AllowHoles allowHoles = AllowHoles::Yes) const;

		[[nodiscard]] Polygon grayscaleToPolygonCentered(
			uint32 threshold = 160, AllowHoles allowHoles = AllowHoles::Yes) const;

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
