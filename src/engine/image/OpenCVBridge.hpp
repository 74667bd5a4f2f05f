// velkor: internal
#pragma once
#include <opencv2/core.hpp>
#include "engine/core/Types.hpp"
#include "engine/core/YesNo.hpp"
#include "engine/image/Image.hpp"

namespace vlk::detail
{
	/// Whether a matrix written back into an image sets alpha to 255 or keeps it.
	using OverwriteAlpha = YesNo<struct OverwriteAlpha_tag>;

	/// A CV_8UC4 matrix over the image's own pixels (R, G, B, A), no copy; empty for an empty image.
	[[nodiscard]] cv::Mat ToMatView(Image& image);

	/// As above over pixels that OpenCV only reads.
	[[nodiscard]] cv::Mat ToMatView(const Image& image);

	/// Throws cv::Exception unless the matrix, an OpenCV call's output, still lies over all of the image's pixels.
	/// OpenCV keeps an output matrix of the size and type it makes; one it had replaced would leave the image as it
	/// was, so an image made with its pixels unset for the call must then be dropped.
	void ExpectWrittenInto(const cv::Mat& output, const Image& image);

	/// A CV_8UC1 copy of trunc((0.587 g + 0.299 r) + 0.114 b).
	[[nodiscard]] cv::Mat_<uint8> ToGrayScaleMat(const Image& image);

	/// A CV_8UC3 copy, B, G, R; alpha dropped.
	[[nodiscard]] cv::Mat_<cv::Vec3b> ToBGRMat(const Image& image);

	/// A CV_8UC1 matrix of 2H × 2W: each pixel a 2 × 2 block of 255 where the channel (0 red .. 3 alpha) is above
	/// the threshold, else 0.
	[[nodiscard]] cv::Mat_<uint8> ToContourMask(const Image& image, std::size_t channel, uint32 threshold);

	// The ways back: the image first takes the matrix's size with Image::resize (the pixels stay when the size is
	// unchanged), then receives the values.

	/// R = G = B = value.
	void FromGrayScaleMat(const cv::Mat_<uint8>& mat, Image& image, OverwriteAlpha overwriteAlpha);

	/// R, G, B from the B, G, R channels.
	void FromBGRMat(const cv::Mat_<cv::Vec3b>& mat, Image& image, OverwriteAlpha overwriteAlpha);

	/// The four bytes as they are.
	void FromRGBAMat(const cv::Mat_<cv::Vec4b>& mat, Image& image);
}
