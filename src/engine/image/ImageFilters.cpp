// Image's filters and resampling over OpenCV: the blurs, median, bilateral, morphology, the Otsu and adaptive
// thresholds, flood fill, scale and fit. The four-channel filters run on a matrix view of the image's own pixels, in
// place or into an unset copy; the colour-only and grey ones go through a BGR or grey copy and write back with alpha
// kept. Every radius, size and count is capped to MaxSide before it becomes OpenCV's int; OpenCV's own refusals
// reach the caller as cv::Exception.
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <utility>
#include "engine/image/Image.hpp"
#include "engine/image/OpenCVBridge.hpp"

namespace vlk
{
	namespace
	{
		/// No image side is larger, and OpenCV takes an int: radii, apertures and counts above it act as it.
		constexpr int64 LargestCount = Image::MaxSide;

		// Caps the upper end only; zero and negative values pass through, so callers must reject
		// them or let OpenCV deal with them.
		[[nodiscard]] int64 Capped(const int64 value) noexcept
		{
			return std::min(value, LargestCount);
		}

		/// 2k + 1, formed in 64 bit.
		[[nodiscard]] int KernelSide(const int32 radius) noexcept
		{
			// Radius 1 gives 3 and radius 2 gives 5. The side is odd by construction, which
			// centres the kernel on a pixel and is what GaussianBlur requires.
			return static_cast<int>(Capped(radius) * 2 + 1);
		}

		/// An even size made odd by adding one, formed in 64 bit.
		[[nodiscard]] int OddSize(const int32 size) noexcept
		{
			// 4 becomes 5, 5 stays 5 and 0 becomes 1. A negative size stays negative, so it is not
			// turned into a usable one here.
			const int64 value = Capped(size);
			return static_cast<int>((value % 2) ? value : (value + 1));
		}

		// Reflect repeats the edge pixel (cba|abc) while the default does not (dcb|abcd). A value
		// outside the named cases also takes the default.
		[[nodiscard]] int ToCVBorder(const BorderType borderType) noexcept
		{
			switch (borderType)
			{
			case BorderType::Replicate:
				return cv::BORDER_REPLICATE;
			case BorderType::Reflect:
				return cv::BORDER_REFLECT;
			default:
				return cv::BORDER_REFLECT_101;
			}
		}

		// The result is a plain mode, so that threshold_Otsu can add its flag to it and
		// adaptiveThreshold can pass it as it is.
		[[nodiscard]] int ThresholdType(const InvertColor invertColor) noexcept
		{
			return (invertColor ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY);
		}

		/// A side after scaling: 1 .. MaxSide, clamped before any integer conversion.
		[[nodiscard]] int32 ClampedSide(const double side) noexcept
		{
			// Converting a double outside the int32 range is undefined, hence the clamp first. NaN
			// passes through std::clamp, so callers have to exclude it.
			return static_cast<int32>(std::clamp(side, 1.0, double(Image::MaxSide)));
		}

		// Zero and negative sides become 1, so a resize never asks for an empty target.
		[[nodiscard]] int32 ClampedSide(const int32 side) noexcept
		{
			return std::clamp<int32>(side, 1, int32(Image::MaxSide));
		}

		/// A filter that reads an RGBA matrix and writes another of the same size; in place when both are one.
		template <class Filter>
		void FilterInPlace(Image& image, Filter filter)
		{
			// The view is a header over the image's own pixels, so writing to it changes the
			// image. Source and destination are the same matrix, which means the filter must
			// support working in place and keep size and type.
			cv::Mat view = detail::ToMatView(image);
			filter(view, view);
		}

		template <class Filter>
		[[nodiscard]] Image FilterToCopy(const Image& source, Filter filter)
		{
			// Unset: the filter writes every pixel of its output, or throws and the image is dropped.
			Image result{ static_cast<std::size_t>(source.width()), static_cast<std::size_t>(source.height()),
				detail::UnsetPixels{} };
			// With size and type already right, OpenCV writes into this buffer instead of
			// allocating. If it did allocate, result would keep its unset pixels, which is why dst
			// is checked against result after the filter.
			cv::Mat dst = detail::ToMatView(result);
			filter(detail::ToMatView(source), dst);
			detail::ExpectWrittenInto(dst, result);
			return result;
		}

		/// Auto is Lanczos, except when either side shrinks to half or less: there OpenCV's area resampling, which
		/// averages every source pixel under a target pixel, where Lanczos's fixed taps would skip some and alias.
		[[nodiscard]] InterpolationAlgorithm ResolveInterpolation(
			const InterpolationAlgorithm interpolation, const Point from, const int32 w, const int32 h) noexcept
		{
			if (interpolation != InterpolationAlgorithm::Auto)
			{
				return interpolation;
			}
			// From a width of 100, a target of 51 still takes Lanczos and 50 takes Area. One side
			// at or below half is enough for Area, even if the other grows.
			return (((w > (from.x / 2)) && (h > (from.y / 2))) ? InterpolationAlgorithm::Lanczos
															   : InterpolationAlgorithm::Area);
		}

		/// The size fit gives, or the current size when nothing is to change.
		[[nodiscard]] Point FitSize(const Point from, int32 w, int32 h, const AllowScaleUp allowScaleUp) noexcept
		{
			// Shrinking the box to the image first holds both ratios at 1 or below.
			if (!allowScaleUp)
			{
				w = std::min(w, from.x);
				h = std::min(h, from.y);
			}
			// The smaller ratio decides, so that both sides stay inside the box: 400 × 300 into
			// 200 × 200 gives ratios 0.5 and 0.667, hence 200 × 150. The image must not be empty,
			// or these divisions would be by zero.
			const double rw = (static_cast<double>(w) / from.x);
			const double rh = (static_cast<double>(h) / from.y);
			if (rh > rw)
			{
				return { w, ClampedSide(std::trunc(from.y * rw)) };
			}
			// The height is the tighter side here, or both ratios are equal. The side taken
			// straight from the box is not clamped yet; scale and scaled do that.
			return { ClampedSide(std::trunc(from.x * rh)), h };
		}
	}

	Image& Image::blur(const int32 size, const BorderType borderType)
	{
		return blur(size, size, borderType);
	}

	Image& Image::blur(const int32 horizontal, const int32 vertical, const BorderType borderType)
	{
		// Both radii must be positive: a zero on one axis does not blur along the other alone, it
		// leaves the image unchanged.
		if (isEmpty() || (horizontal <= 0) || (vertical <= 0))
		{
			return *this;
		}
		FilterInPlace(*this, [&](const cv::Mat& src, cv::Mat& dst) {
			// The sizes are radii, so a radius of 2 averages 5 pixels along that axis. The point
			// (-1, -1) places the anchor at the kernel's centre. Alpha is blurred with the
			// colours.
			cv::blur(src, dst, cv::Size(KernelSide(horizontal), KernelSide(vertical)), cv::Point(-1, -1),
				ToCVBorder(borderType));
		});
		return *this;
	}

	Image Image::blurred(const int32 size, const BorderType borderType) const
	{
		return blurred(size, size, borderType);
	}

	Image Image::blurred(const int32 horizontal, const int32 vertical, const BorderType borderType) const
	{
		// Checked before FilterToCopy, so that a call with nothing to do returns a plain copy.
		if (isEmpty() || (horizontal <= 0) || (vertical <= 0))
		{
			return *this;
		}
		// Filters straight into a new image, which saves copying pixels that would be overwritten
		// at once.
		return FilterToCopy(*this, [&](const cv::Mat& src, cv::Mat& dst) {
			cv::blur(src, dst, cv::Size(KernelSide(horizontal), KernelSide(vertical)), cv::Point(-1, -1),
				ToCVBorder(borderType));
		});
	}

	Image& Image::gaussianBlur(const int32 size, const BorderType borderType)
	{
		return gaussianBlur(size, size, borderType);
	}

	Image& Image::gaussianBlur(const int32 horizontal, const int32 vertical, const BorderType borderType)
	{
		if (isEmpty() || (horizontal <= 0) || (vertical <= 0))
		{
			return *this;
		}
		FilterInPlace(*this, [&](const cv::Mat& src, cv::Mat& dst) {
			// With both sigmas at 0, OpenCV derives them from the kernel size, so the radius alone
			// sets the strength.
			cv::GaussianBlur(
				src, dst, cv::Size(KernelSide(horizontal), KernelSide(vertical)), 0.0, 0.0, ToCVBorder(borderType));
		});
		return *this;
	}

	Image Image::gaussianBlurred(const int32 size, const BorderType borderType) const
	{
		return gaussianBlurred(size, size, borderType);
	}

	Image Image::gaussianBlurred(const int32 horizontal, const int32 vertical, const BorderType borderType) const
	{
		if (isEmpty() || (horizontal <= 0) || (vertical <= 0))
		{
			return *this;
		}
		// The kernel and border must stay the same as in gaussianBlur, or the two forms would give
		// different pictures.
		return FilterToCopy(*this, [&](const cv::Mat& src, cv::Mat& dst) {
			cv::GaussianBlur(
				src, dst, cv::Size(KernelSide(horizontal), KernelSide(vertical)), 0.0, 0.0, ToCVBorder(borderType));
		});
	}

	Image& Image::medianBlur(const int32 apertureSize)
	{
		if (isEmpty() || (apertureSize <= 0))
		{
			return *this;
		}
		// The aperture is the full side of the window, not a radius as in blur. medianBlur takes
		// odd sides, so 4 acts as 5.
		FilterInPlace(
			*this, [&](const cv::Mat& src, cv::Mat& dst) { cv::medianBlur(src, dst, OddSize(apertureSize)); });
		return *this;
	}

	Image Image::medianBlurred(const int32 apertureSize) const
	{
		if (isEmpty() || (apertureSize <= 0))
		{
			return *this;
		}
		return FilterToCopy(
			*this, [&](const cv::Mat& src, cv::Mat& dst) { cv::medianBlur(src, dst, OddSize(apertureSize)); });
	}

	Image& Image::bilateralFilter(
		const int32 d, const double sigmaColor, const double sigmaSpace, const BorderType borderType)
	{
		if (isEmpty())
		{
			return *this;
		}
		// cv::bilateralFilter takes one or three channels and does not work in place, so the
		// colours go through a BGR copy and a separate destination.
		const cv::Mat_<cv::Vec3b> src = detail::ToBGRMat(*this);
		cv::Mat_<cv::Vec3b> dst(src.rows, src.cols);
		// A d of zero or below passes through Capped, and OpenCV then works the diameter out from
		// sigmaSpace.
		cv::bilateralFilter(src, dst, static_cast<int>(Capped(d)), sigmaColor, sigmaSpace, ToCVBorder(borderType));
		detail::FromBGRMat(dst, *this, detail::OverwriteAlpha::No);
		return *this;
	}

	Image Image::bilateralFiltered(
		const int32 d, const double sigmaColor, const double sigmaSpace, const BorderType borderType) const
	{
		// Starts from a full copy because the filter produces colours alone and the alpha has to
		// come from the source.
		Image result{ *this };
		result.bilateralFilter(d, sigmaColor, sigmaSpace, borderType);
		return result;
	}

	Image& Image::dilate(const int32 iterations)
	{
		if (isEmpty() || (iterations <= 0))
		{
			return *this;
		}
		FilterInPlace(*this, [&](const cv::Mat& src, cv::Mat& dst) {
			// An empty kernel stands for OpenCV's 3 × 3 square, so each round takes the maximum
			// over the neighbours and n rounds reach n pixels. The default border value keeps
			// pixels outside the image from affecting the result. Channels are treated separately,
			// alpha included.
			cv::dilate(src, dst, cv::Mat(), cv::Point(-1, -1), static_cast<int>(Capped(iterations)),
				cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
		});
		return *this;
	}

	Image Image::dilated(const int32 iterations) const
	{
		if (isEmpty() || (iterations <= 0))
		{
			return *this;
		}
		return FilterToCopy(*this, [&](const cv::Mat& src, cv::Mat& dst) {
			// The arguments mirror those in dilate and have to change together with them.
			cv::dilate(src, dst, cv::Mat(), cv::Point(-1, -1), static_cast<int>(Capped(iterations)),
				cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
		});
	}

	Image& Image::erode(const int32 iterations)
	{
		if (isEmpty() || (iterations <= 0))
		{
			return *this;
		}
		FilterInPlace(*this, [&](const cv::Mat& src, cv::Mat& dst) {
			// The counterpart of dilate: each round takes the minimum per channel. The default
			// border value matters here, since an ordinary black border would eat into the image
			// from its edges.
			cv::erode(src, dst, cv::Mat(), cv::Point(-1, -1), static_cast<int>(Capped(iterations)), cv::BORDER_CONSTANT,
				cv::morphologyDefaultBorderValue());
		});
		return *this;
	}

	Image Image::eroded(const int32 iterations) const
	{
		if (isEmpty() || (iterations <= 0))
		{
			return *this;
		}
		return FilterToCopy(*this, [&](const cv::Mat& src, cv::Mat& dst) {
			cv::erode(src, dst, cv::Mat(), cv::Point(-1, -1), static_cast<int>(Capped(iterations)), cv::BORDER_CONSTANT,
				cv::morphologyDefaultBorderValue());
		});
	}

	Image& Image::threshold_Otsu(const InvertColor invertColor)
	{
		if (isEmpty())
		{
			return *this;
		}
		cv::Mat_<uint8> grey = detail::ToGrayScaleMat(*this);
		// With THRESH_OTSU, OpenCV picks the threshold from the histogram and ignores the 0.0
		// passed in. Otsu needs a single channel, hence the grey copy, which can serve as both
		// source and destination.
		cv::threshold(grey, grey, 0.0, 255.0, ThresholdType(invertColor) | cv::THRESH_OTSU);
		detail::FromGrayScaleMat(grey, *this, detail::OverwriteAlpha::No);
		return *this;
	}

	Image Image::thresholded_Otsu(const InvertColor invertColor) const
	{
		Image result{ *this };
		result.threshold_Otsu(invertColor);
		return result;
	}

	Image& Image::adaptiveThreshold(
		const AdaptiveThresholdMethod method, const int32 blockSize, const double c, const InvertColor invertColor)
	{
		if (isEmpty())
		{
			return *this;
		}
		cv::Mat_<uint8> grey = detail::ToGrayScaleMat(*this);
		// Each pixel is compared with its neighbourhood's mean or weighted mean less c. The method
		// is passed as its number, so its enumerators must equal OpenCV's. A block size of 2
		// becomes 3, but one that is still 1 or less after OddSize is refused by OpenCV.
		cv::adaptiveThreshold(
			grey, grey, 255.0, static_cast<int>(method), ThresholdType(invertColor), OddSize(blockSize), c);
		detail::FromGrayScaleMat(grey, *this, detail::OverwriteAlpha::No);
		return *this;
	}

	Image Image::adaptiveThresholded(const AdaptiveThresholdMethod method, const int32 blockSize, const double c,
		const InvertColor invertColor) const
	{
		Image result{ *this };
		result.adaptiveThreshold(method, blockSize, c, invertColor);
		return result;
	}

	Image& Image::floodFill(const Point pos, const Color color, const FloodFillConnectivity connectivity,
		const double lowerDifference, const double upperDifference)
	{
		// OpenCV throws for a seed outside the image, so such a position is turned into a call
		// that changes nothing.
		if (isEmpty() || (pos.x < 0) || (pos.y < 0) || (pos.x >= width()) || (pos.y >= height()))
		{
			return *this;
		}
		cv::Mat_<cv::Vec3b> bgr = detail::ToBGRMat(*this);
		// The colour is given in BGR order to match the matrix, and its alpha is not used.
		// FLOODFILL_FIXED_RANGE compares each pixel with the seed instead of its neighbour, so the
		// fill cannot creep along a gradient. The low bits carry the connectivity, which must
		// therefore be OpenCV's 4 or 8; the next byte is the fill value for the mask.
		cv::floodFill(bgr, cv::Point(pos.x, pos.y), cv::Scalar(color.b, color.g, color.r, 0), nullptr,
			cv::Scalar::all(lowerDifference), cv::Scalar::all(upperDifference),
			static_cast<int>(connectivity) | cv::FLOODFILL_FIXED_RANGE | (255 << 8));
		detail::FromBGRMat(bgr, *this, detail::OverwriteAlpha::No);
		return *this;
	}

	Image Image::floodFilled(const Point pos, const Color color, const FloodFillConnectivity connectivity,
		const double lowerDifference, const double upperDifference) const
	{
		Image result{ *this };
		result.floodFill(pos, color, connectivity, lowerDifference, upperDifference);
		return result;
	}

	Image& Image::scale(const int32 w, const int32 h, const InterpolationAlgorithm interpolation)
	{
		// Compares the clamped sides, since those are what scaled would produce: asking a 1 × 1
		// image for 0 × 0 changes nothing.
		if (isEmpty() || ((ClampedSide(w) == width()) && (ClampedSide(h) == height())))
		{
			return *this;
		}
		*this = scaled(w, h, interpolation);
		return *this;
	}

	Image& Image::scale(const Point size, const InterpolationAlgorithm interpolation)
	{
		return scale(size.x, size.y, interpolation);
	}

	Image& Image::scale(const double scaling, const InterpolationAlgorithm interpolation)
	{
		// NaN has to be stopped here because ClampedSide cannot handle it. Infinity is clamped to
		// MaxSide, and a zero or negative factor to a side of 1.
		if (isEmpty() || std::isnan(scaling))
		{
			return *this;
		}
		// Truncates each side on its own: 101 × 51 at 0.5 becomes 50 × 25.
		return scale(
			ClampedSide(std::trunc(width() * scaling)), ClampedSide(std::trunc(height() * scaling)), interpolation);
	}

	Image Image::scaled(const int32 w, const int32 h, const InterpolationAlgorithm interpolation) const
	{
		const int32 tw = ClampedSide(w);
		const int32 th = ClampedSide(h);
		if (isEmpty() || ((tw == width()) && (th == height())))
		{
			return *this;
		}
		// Resolved against the clamped target, so Auto judges the size that is actually made.
		const InterpolationAlgorithm resolved = ResolveInterpolation(interpolation, size(), tw, th);
		// Unset: the resampling writes every pixel of its output, or throws and the image is dropped.
		Image result{ static_cast<std::size_t>(tw), static_cast<std::size_t>(th), detail::UnsetPixels{} };
		cv::Mat dst = detail::ToMatView(result);
		// The factors are 0 because the explicit size decides. The algorithm is passed as its
		// number, so its enumerators must equal OpenCV's, and Auto must already have been
		// resolved.
		cv::resize(detail::ToMatView(*this), dst, cv::Size(tw, th), 0.0, 0.0, static_cast<int>(resolved));
		detail::ExpectWrittenInto(dst, result);
		return result;
	}

	Image Image::scaled(const Point size, const InterpolationAlgorithm interpolation) const
	{
		return scaled(size.x, size.y, interpolation);
	}

	Image Image::scaled(const double scaling, const InterpolationAlgorithm interpolation) const
	{
		if (isEmpty() || std::isnan(scaling))
		{
			return *this;
		}
		return scaled(
			ClampedSide(std::trunc(width() * scaling)), ClampedSide(std::trunc(height() * scaling)), interpolation);
	}

	Image& Image::fit(
		const int32 w, const int32 h, const AllowScaleUp allowScaleUp, const InterpolationAlgorithm interpolation)
	{
		// This test also protects FitSize, which divides by the image's sides.
		if (isEmpty())
		{
			return *this;
		}
		// If FitSize returns the current size, scale sees that and leaves the pixels alone.
		return scale(FitSize(size(), w, h, allowScaleUp), interpolation);
	}

	Image& Image::fit(const Point size, const AllowScaleUp allowScaleUp, const InterpolationAlgorithm interpolation)
	{
		return fit(size.x, size.y, allowScaleUp, interpolation);
	}

	Image Image::fitted(
		const int32 w, const int32 h, const AllowScaleUp allowScaleUp, const InterpolationAlgorithm interpolation) const
	{
		if (isEmpty())
		{
			return *this;
		}
		// Shares FitSize with fit, so both forms arrive at the same dimensions.
		return scaled(FitSize(size(), w, h, allowScaleUp), interpolation);
	}

	Image Image::fitted(
		const Point size, const AllowScaleUp allowScaleUp, const InterpolationAlgorithm interpolation) const
	{
		return fitted(size.x, size.y, allowScaleUp, interpolation);
	}
}
