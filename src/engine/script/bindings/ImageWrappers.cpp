// The image value type of scripts: construction from sizes, colours, files, emoji and icons, the storage queries,
// checked pixel access, filling, resizing, clipping, the channel swap and saving; the processing methods (tone and
// orientation, filters and morphology, flood fill, rescaling, borders, warps, the tracing of outlines as polygons);
// images onto images; and the shapes' and DrawableText's painters onto images. Almost every method is the engine's
// member; wrappers stand where the script passes by reference what the member takes by value, and where a
// thickness the drawing library refuses must end the script call instead.
#include <angelscript.h>
#include <exception>
#include <new>
#include <string>
#include "engine/font/DrawableText.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/ImageFormat.hpp"
#include "engine/image/ImageProcessing.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/GenericThunk.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Sizes arrive as 64-bit script values; the image keeps their low 32 bits, and the engine's size rule
		// then empties anything above its limit.
		[[nodiscard]] std::size_t Low32(const uint64 value) noexcept { return static_cast<uint32>(value); }

		void ConstructSquare(const uint64 size, Image* self) { new (self) Image(Low32(size)); }

		void ConstructSquareFilled(const uint64 size, const Color& color, Image* self)
		{
			new (self) Image(Low32(size), color);
		}

		void ConstructPoint(const Point& size, Image* self) { new (self) Image(size); }

		void ConstructPointFilled(const Point& size, const Color& color, Image* self) { new (self) Image(size, color); }

		void ConstructSized(const uint64 w, const uint64 h, Image* self) { new (self) Image(Low32(w), Low32(h)); }

		void ConstructSizedFilled(const uint64 w, const uint64 h, const Color& color, Image* self)
		{
			new (self) Image(Low32(w), Low32(h), color);
		}

		void ConstructPath(const String& path, Image* self) { new (self) Image(path.view(), ImageFormat::Unspecified); }

		void ConstructPathAlphaPath(const String& rgbPath, const String& alphaPath, Image* self)
		{
			new (self) Image(rgbPath.view(), alphaPath.view());
		}

		void ConstructColorAlphaPath(const Color& rgb, const String& alphaPath, Image* self)
		{
			new (self) Image(rgb, alphaPath.view());
		}

		void ConstructEmoji(const Emoji& emoji, Image* self) { new (self) Image(Emoji::CreateImage(emoji.codePoints)); }

		void ConstructIcon(const Icon& icon, const int32 size, Image* self)
		{
			new (self) Image(Icon::CreateImage(icon.code, size));
		}

		bool IsNotEmpty(const Image& self) noexcept { return !self.isEmpty(); }

		// Only the linear index is tested, so x past the width reaches a later row, as it does natively.
		Color* PixelAt(const uint64 index, Image& self) noexcept
		{
			if (index < uint64{ self.num_pixels() })
			{
				return (self.data() + index);
			}

			SetScriptException("Image::operator[]: Index out of bounds");
			return nullptr;
		}

		Color* IndexXY(const uint32 x, const uint32 y, Image& self) noexcept
		{
			return PixelAt(uint64{ x } + uint64{ y } * static_cast<uint32>(self.width()), self);
		}

		Color* IndexPoint(const Point& p, Image& self) noexcept
		{
			// Wrapping 32-bit arithmetic without signed overflow, then widened with its sign: a negative sum is
			// rejected as a huge unsigned index.
			const uint32 linear = static_cast<uint32>(self.width()) * static_cast<uint32>(p.y) + static_cast<uint32>(p.x);
			return PixelAt(static_cast<uint64>(static_cast<int64>(static_cast<int32>(linear))), self);
		}

		void ResizeXY(const uint64 x, const uint64 y, Image& self) { self.resize(x, y); }

		void ResizeXYFilled(const uint64 x, const uint64 y, const Color& color, Image& self) { self.resize(x, y, color); }

		void ResizeRows(const uint64 rows, const Color color, Image& self) { self.resizeRows(rows, color); }

		// The script passes these points by reference; the members take them by value.
		Image ClippedPosSize(const Point& pos, const int32 w, const int32 h, const Image& self)
		{
			return self.clipped(pos, w, h);
		}

		Image ClippedXYSize(const int32 x, const int32 y, const Point& size, const Image& self)
		{
			return self.clipped(x, y, size);
		}

		Image ClippedPointPoint(const Point& pos, const Point& size, const Image& self)
		{
			return self.clipped(pos, size);
		}

		bool Save(const String& path, const int format, const Image& self)
		{
			return self.save(path.view(), static_cast<ImageFormat>(static_cast<uint8>(format)));
		}

		// OpenCV refuses some arguments (a block size of 1) by throwing before it changes anything; the script
		// sees that as its own exception.
		Image* AdaptiveThreshold(const AdaptiveThresholdMethod method, const int32 blockSize, const double c,
			const bool invert, Image& self) noexcept
		{
			try
			{
				return &self.adaptiveThreshold(method, blockSize, c, InvertColor{ invert });
			}
			catch (const std::exception& e)
			{
				SetScriptException(e.what());
				return &self;
			}
		}

		Image AdaptiveThresholded(const AdaptiveThresholdMethod method, const int32 blockSize, const double c,
			const bool invert, const Image& self)
		{
			Image copy{ self };
			(void)AdaptiveThreshold(method, blockSize, c, invert, copy);
			return copy;
		}

		Image& FloodFill(const Point& pos, const Color& color, const FloodFillConnectivity connectivity,
			const int32 lower, const int32 upper, Image& self)
		{
			return self.floodFill(pos, color, connectivity, lower, upper);
		}

		Image FloodFilled(const Point& pos, const Color& color, const FloodFillConnectivity connectivity,
			const int32 lower, const int32 upper, const Image& self)
		{
			return self.floodFilled(pos, color, connectivity, lower, upper);
		}

		Image& ScalePoint(const Point& size, const InterpolationAlgorithm interpolation, Image& self)
		{
			return self.scale(size, interpolation);
		}

		Image ScaledPoint(const Point& size, const InterpolationAlgorithm interpolation, const Image& self)
		{
			return self.scaled(size, interpolation);
		}

		Image& FitPoint(const Point& size, const bool allowScaleUp, const InterpolationAlgorithm interpolation,
			Image& self)
		{
			return self.fit(size, AllowScaleUp{ allowScaleUp }, interpolation);
		}

		Image FittedPoint(const Point& size, const bool allowScaleUp, const InterpolationAlgorithm interpolation,
			const Image& self)
		{
			return self.fitted(size, AllowScaleUp{ allowScaleUp }, interpolation);
		}

		Image& Border(const int32 thickness, const Color& color, Image& self) { return self.border(thickness, color); }

		Image Bordered(const int32 thickness, const Color& color, const Image& self)
		{
			return self.bordered(thickness, color);
		}

		Image& Border4(const int32 top, const int32 right, const int32 bottom, const int32 left, const Color& color,
			Image& self)
		{
			return self.border(top, right, bottom, left, color);
		}

		Image Bordered4(const int32 top, const int32 right, const int32 bottom, const int32 left, const Color& color,
			const Image& self)
		{
			return self.bordered(top, right, bottom, left, color);
		}

		Image WarpAffine(const Mat3x2& mat, const Color& color, const Image& self)
		{
			return self.warpAffine(mat, color);
		}

		Image Rotated(const double angle, const Color& color, const Image& self) { return self.rotated(angle, color); }

		Image WarpPerspective(const Quad& quad, const Color& color, const Image& self)
		{
			return self.warpPerspective(quad, color);
		}

		using ImageAtXY = void (Image::*)(Image&, int32, int32, Color) const;
		using ImageAtPoint = void (Image::*)(Image&, Point, Color) const;

		template <ImageAtXY Operation>
		void AtXY(Image& dst, const int32 x, const int32 y, const Color& color, const Image& self)
		{
			(self.*Operation)(dst, x, y, color);
		}

		template <ImageAtPoint Operation>
		void AtPoint(Image& dst, const Point& pos, const Color& color, const Image& self)
		{
			(self.*Operation)(dst, pos, color);
		}

		// OpenCV's line and polyline drawing refuse thicknesses above this (and polylines negative ones); the
		// engine would only log that, so the wrappers end the script call instead and leave the image alone.
		constexpr int32 MaxDrawingThickness = 32767;

		[[nodiscard]] bool RefusedThickness(
			const Image& image, const int64 thickness, const bool negativeRefused, const char* operation)
		{
			if (image.isEmpty() || ((thickness <= MaxDrawingThickness) && (!negativeRefused || (thickness >= 0))))
			{
				return false;
			}
			SetScriptException((std::string{ operation } + "(): thickness out of range (0 to 32767)").c_str());
			return true;
		}

		const Line& LineOverwrite(
			Image& image, const int32 thickness, const Color& color, const bool antialiased, const Line& self)
		{
			// A thickness of 0 or less draws nothing before it reaches the library.
			return RefusedThickness(image, thickness, false, "Line::overwrite")
				? self
				: self.overwrite(image, thickness, color, Antialiased{ antialiased });
		}

		using LineStringOverwrite = const LineString& (LineString::*)(Image&, int32, const Color&, Antialiased) const;

		template <LineStringOverwrite Operation, const char* Name>
		const LineString& OverwriteLineString(
			Image& image, const int32 thickness, const Color& color, const bool antialiased, const LineString& self)
		{
			return RefusedThickness(image, thickness, true, Name)
				? self
				: (self.*Operation)(image, thickness, color, Antialiased{ antialiased });
		}

		constexpr char LineStringOverwriteOpen[] = "LineString::overwrite";
		constexpr char LineStringOverwriteClosed[] = "LineString::overwriteClosed";
		constexpr char TriangleOverwriteFrame[] = "Triangle::overwriteFrame";
		constexpr char QuadOverwriteFrame[] = "Quad::overwriteFrame";

		template <class Shape, const char* Operation>
		const Shape& OverwriteFrame(
			Image& image, const int32 thickness, const Color& color, const bool antialiased, const Shape& self)
		{
			return RefusedThickness(image, thickness, true, Operation)
				? self
				: self.overwriteFrame(image, thickness, color, Antialiased{ antialiased });
		}

		const RoundRect& RoundRectOverwriteFrame(Image& image, const int32 inner, const int32 outer, const Color& color,
			const bool antialiased, const RoundRect& self)
		{
			// The frame is drawn with the sum of both thicknesses.
			return RefusedThickness(image, (int64{ inner } + outer), true, "RoundRect::overwriteFrame")
				? self
				: self.overwriteFrame(image, inner, outer, color, Antialiased{ antialiased });
		}

		// Scripts give rectangle frames no thickness: one pixel just inside the rectangle.
		template <class R>
		const R& PaintFrameOnePixel(Image& image, const Color& color, const R& self)
		{
			return self.paintFrame(image, 1, 0, color);
		}

		template <class R>
		const R& OverwriteFrameOnePixel(Image& image, const Color& color, const R& self)
		{
			return self.overwriteFrame(image, 1, 0, color);
		}
	}
}

#include "image.inc"
