/*
 * Traces the areas of an image's alpha or red channel into polygons and returns the largest.
 * Image's methods pick the channel and call LargestOutline, which has OutlinePolygons build a
 * mask, trace it with OpenCV and pass the rings through Collect for correction. Coordinates stay
 * in mask units, two to a pixel, until LargestOutline halves them. The centred forms move the
 * finished polygon afterwards, by half the image's size in pixels.
 */
#include <opencv2/imgproc.hpp>
#include <unordered_set>
#include <vector>
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonRepair.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/OpenCVBridge.hpp"

namespace vlk
{
	namespace
	{
		constexpr std::size_t RedChannel = 0;
		constexpr std::size_t AlphaChannel = 3;

		using Contour = std::vector<cv::Point>;

		// Turns OpenCV's point order round, so ring[i] comes from contour[n - 1 - i];
		// SeparateRepeatedPoints relies on this pairing.
		[[nodiscard]] Array<Vec2> Reversed(const Contour& contour)
		{
			Array<Vec2> ring;
			ring.reserve(contour.size());
			for (auto it = contour.rbegin(); it != contour.rend(); ++it)
			{
				ring.push_back(Vec2{ double(it->x), double(it->y) });
			}
			return ring;
		}

		/// A ring that passes through one point twice (two areas touching at a corner) is not simple: each repeat
		/// moves half a unit to the left of the segment from its predecessor, which opens the pinch.
		void SeparateRepeatedPoints(const Contour& contour, Array<Vec2>& ring)
		{
			std::unordered_set<uint64> seen;
			seen.reserve(contour.size());
			const std::size_t n = contour.size();
			for (std::size_t i = 0; i < n; ++i)
			{
				const cv::Point& p = contour[n - 1 - i];
				// The cast to uint32 keeps a negative y from spreading its sign bits over x in the
				// upper half.
				const uint64 key = ((uint64{ static_cast<uint32>(p.x) } << 32) | static_cast<uint32>(p.y));
				if (seen.insert(key).second || (i == 0))
				{
					continue;
				}
				// The ring's previous point, ring[i - 1]; the index is in range because i is at
				// least 1 here.
				const cv::Point& predecessor = contour[n - i];
				Vec2 d{ double(predecessor.x - p.x), double(predecessor.y - p.y) };
				const double length = d.length();
				if (length != 0.0)
				{
					d /= length;
				}
				// From (0, 0) to a repeated (4, 0), d is (-1, 0), so the point moves to (4, -0.5):
				// left of the direction of travel with y pointing down.
				ring[i] += Vec2{ -d.y, d.x } * 0.5;
			}
		}

		void Collect(Array<Polygon>& polygons, const Array<Vec2>& ring, const Array<Array<Vec2>>& holes)
		{
			// Correction may split one ring into several polygons, so each is added on its own.
			for (Polygon& polygon : ShapeMath::BuildCorrectedPolygons(ring, holes))
			{
				if (!polygon.isEmpty())
				{
					polygons.push_back(std::move(polygon));
				}
			}
		}

		[[nodiscard]] Array<Polygon> OutlinePolygons(
			const Image& image, const std::size_t channel, const uint32 threshold, const AllowHoles allowHoles)
		{
			cv::Mat_<uint8> mask = detail::ToContourMask(image, channel, threshold);
			std::vector<Contour> contours;
			Array<Polygon> polygons;
			if (allowHoles)
			{
				std::vector<cv::Vec4i> hierarchy;
				cv::findContours(mask, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE, cv::Point(0, 0));
				// Top-level contours through their next links, each with its holes as its children.
				for (int i = (contours.empty() ? -1 : 0); i >= 0; i = hierarchy[i][0])
				{
					// Fewer than three points enclose no area; the contour's holes are skipped
					// along with it.
					if (contours[i].size() < 3)
					{
						continue;
					}
					Array<Vec2> ring = Reversed(contours[i]);
					SeparateRepeatedPoints(contours[i], ring);
					Array<Array<Vec2>> holes;
					for (int child = hierarchy[i][2]; child >= 0; child = hierarchy[child][0])
					{
						holes.push_back(Reversed(contours[child]));
					}
					Collect(polygons, ring, holes);
				}
			}
			else
			{
				cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, cv::Point(0, 0));
				for (const Contour& contour : contours)
				{
					if (contour.size() >= 3)
					{
						Collect(polygons, Reversed(contour), {});
					}
				}
			}
			return polygons;
		}

		/// The largest outline (the first of equal areas), back in pixel units; the empty polygon when there is none
		/// or OpenCV fails.
		[[nodiscard]] Polygon LargestOutline(
			const Image& image, const std::size_t channel, const uint32 threshold, const AllowHoles allowHoles)
		{
			if (image.isEmpty())
			{
				return {};
			}
			Array<Polygon> polygons;
			try
			{
				polygons = OutlinePolygons(image, channel, threshold, allowHoles);
			}
			catch (const cv::Exception&)
			{
				return {};
			}
			Polygon* largest = nullptr;
			double largestArea = 0.0;
			for (Polygon& polygon : polygons)
			{
				// Halved before measuring, so areas compare in square pixels and the winner needs
				// no further scaling.
				polygon.scale(0.5);
				const double area = polygon.area();
				// The null test admits the first polygon even when its area is 0.
				if (!largest || (area > largestArea))
				{
					largest = &polygon;
					largestArea = area;
				}
			}
			return (largest ? std::move(*largest) : Polygon{});
		}

		[[nodiscard]] Polygon Centered(Polygon polygon, const Image& image)
		{
			// Puts the image's centre at the origin: a 64 x 32 image shifts its outline by (-32,
			// -16).
			polygon.moveBy(image.width() * -0.5, image.height() * -0.5);
			return polygon;
		}
	}

	Polygon Image::alphaToPolygon(const uint32 threshold, const AllowHoles allowHoles) const
	{
		return LargestOutline(*this, AlphaChannel, threshold, allowHoles);
	}

	Polygon Image::alphaToPolygonCentered(const uint32 threshold, const AllowHoles allowHoles) const
	{
		return Centered(alphaToPolygon(threshold, allowHoles), *this);
	}

	Polygon Image::grayscaleToPolygon(const uint32 threshold, const AllowHoles allowHoles) const
	{
		return LargestOutline(*this, RedChannel, threshold, allowHoles);
	}

	Polygon Image::grayscaleToPolygonCentered(const uint32 threshold, const AllowHoles allowHoles) const
	{
		return Centered(grayscaleToPolygon(threshold, allowHoles), *this);
	}
}
