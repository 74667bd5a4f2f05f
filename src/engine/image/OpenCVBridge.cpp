/*
 * Moves pixels between the engine's RGBA Image and OpenCV matrices, either by laying a matrix over
 * the image's own memory or by copying value by value. A view owns nothing, so the image must
 * outlive it and keep its storage while the view is in use. Copies go row by row through each
 * side's own row pointers where the two may be laid out differently. The functions that write back
 * size the image first and stop if it is empty.
 */
#include "engine/image/OpenCVBridge.hpp"
#include <cstring>
#include <opencv2/imgproc.hpp>

namespace vlk::detail
{
	cv::Mat ToMatView(Image& image)
	{
		if (image.isEmpty())
		{
			return cv::Mat(0, 0, CV_8UC4);
		}
		return cv::Mat(image.height(), image.width(), CV_8UC4, image.data(), image.stride());
	}

	cv::Mat ToMatView(const Image& image)
	{
		// OpenCV has no read-only matrix; the callers only pass this one as an input.
		return ToMatView(const_cast<Image&>(image));
	}

	void ExpectWrittenInto(const cv::Mat& output, const Image& image)
	{
		// The address shows whether OpenCV allocated a new buffer; size and type also rule out a
		// matrix that starts at the same pixel but covers less or reads it differently.
		CV_Assert((output.data == image.dataAsUint8()) && (output.rows == image.height()) &&
			(output.cols == image.width()) && (output.type() == CV_8UC4));
	}

	cv::Mat_<uint8> ToGrayScaleMat(const Image& image)
	{
		cv::Mat_<uint8> mat(image.height(), image.width());
		for (int32 y = 0; y < image.height(); ++y)
		{
			const Color* const src = image[y];
			uint8* const dst = mat[y];
			for (int32 x = 0; x < image.width(); ++x)
			{
				dst[x] = src[x].grayscale0_255();
			}
		}
		return mat;
	}

	cv::Mat_<cv::Vec3b> ToBGRMat(const Image& image)
	{
		cv::Mat_<cv::Vec3b> mat(image.height(), image.width());
		for (int32 y = 0; y < image.height(); ++y)
		{
			const Color* const src = image[y];
			cv::Vec3b* const dst = mat[y];
			for (int32 x = 0; x < image.width(); ++x)
			{
				dst[x] = cv::Vec3b{ src[x].b, src[x].g, src[x].r };
			}
		}
		return mat;
	}

	cv::Mat_<uint8> ToContourMask(const Image& image, const std::size_t channel, const uint32 threshold)
	{
		cv::Mat_<uint8> mask(image.height() * 2, image.width() * 2);
		for (int32 y = 0; y < image.height(); ++y)
		{
			// Starting the row at the channel's offset lets a step of four stay on that channel:
			// for channel 3, pixel 2 is byte 11 of the row.
			const uint8* const src = (reinterpret_cast<const uint8*>(image[y]) + channel);
			uint8* const top = mask[y * 2];
			uint8* const bottom = mask[y * 2 + 1];
			for (int32 x = 0; x < image.width(); ++x)
			{
				// The comparison is strict, so a value equal to the threshold gives 0, and a
				// threshold of 255 or more gives an all-zero mask.
				const uint8 value = ((src[x * 4] > threshold) ? 255 : 0);
				// Pixel (3, 1) fills columns 6 and 7 of rows 2 and 3.
				top[x * 2] = top[x * 2 + 1] = bottom[x * 2] = bottom[x * 2 + 1] = value;
			}
		}
		return mask;
	}

	void FromGrayScaleMat(const cv::Mat_<uint8>& mat, Image& image, const OverwriteAlpha overwriteAlpha)
	{
		image.resize(static_cast<std::size_t>(mat.cols), static_cast<std::size_t>(mat.rows));
		if (image.isEmpty())
		{
			return;
		}
		for (int32 y = 0; y < mat.rows; ++y)
		{
			const uint8* const src = mat[y];
			Color* const dst = image[y];
			for (int32 x = 0; x < mat.cols; ++x)
			{
				dst[x].r = dst[x].g = dst[x].b = src[x];
				if (overwriteAlpha)
				{
					dst[x].a = 255;
				}
			}
		}
	}

	void FromBGRMat(const cv::Mat_<cv::Vec3b>& mat, Image& image, const OverwriteAlpha overwriteAlpha)
	{
		image.resize(static_cast<std::size_t>(mat.cols), static_cast<std::size_t>(mat.rows));
		// An empty matrix must stop here, as cvtColor throws on empty input.
		if (image.isEmpty())
		{
			return;
		}
		if (overwriteAlpha)
		{
			// OpenCV's vectorised conversion, written straight into the image's pixels (a video frame each time).
			cv::Mat pixels = ToMatView(image);
			// The view already has the size and type this conversion produces, so OpenCV keeps its
			// buffer; the added alpha is 255.
			cv::cvtColor(mat, pixels, cv::COLOR_BGR2RGBA);
			return;
		}
		for (int32 y = 0; y < mat.rows; ++y)
		{
			const cv::Vec3b* const src = mat[y];
			Color* const dst = image[y];
			for (int32 x = 0; x < mat.cols; ++x)
			{
				dst[x].r = src[x][2];
				dst[x].g = src[x][1];
				dst[x].b = src[x][0];
			}
		}
	}

	void FromRGBAMat(const cv::Mat_<cv::Vec4b>& mat, Image& image)
	{
		image.resize(static_cast<std::size_t>(mat.cols), static_cast<std::size_t>(mat.rows));
		if (image.isEmpty())
		{
			return;
		}
		// Only a matrix without gaps between rows can go in one copy; a region of a wider one goes
		// row by row. Both ways take their byte counts from the image, so its rows must be packed
		// at four bytes a pixel.
		if (mat.isContinuous())
		{
			std::memcpy(image.data(), mat.data, image.size_bytes());
			return;
		}
		for (int32 y = 0; y < mat.rows; ++y)
		{
			std::memcpy(image[y], mat[y], image.stride());
		}
	}
}
