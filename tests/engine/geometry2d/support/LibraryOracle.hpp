#pragma once
// Boost.Geometry as an independent oracle for the geometry tests. The library is compiled in LibraryOracle.cpp
// alone, so that no test source parses it; shapes cross this header as the engine's own point arrays.
#include <functional>
#include <initializer_list>
#include <memory>
#include <gtest/gtest.h>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::test
{
	/// One polygonised form as the library holds it: an area (polygons with holes) or a set of lines. Built once,
	/// shared by copies, never changed.
	class LibraryShape
	{
	public:
		struct Model;

		/// An area of one polygon per ring, each oriented and closed by the library.
		[[nodiscard]] static LibraryShape Area(std::initializer_list<Array<Vec2>> rings);

		/// An area of one polygon with holes, oriented and closed by the library.
		[[nodiscard]] static LibraryShape Polygon(const Array<Vec2>& outer, const Array<Array<Vec2>>& inners);

		/// One line through the points.
		[[nodiscard]] static LibraryShape Lines(const Array<Vec2>& points);

		[[nodiscard]] const Model& model() const { return *m_model; }

	private:
		std::shared_ptr<const Model> m_model;
	};

	/// The library's intersects.
	[[nodiscard]] bool LibraryIntersects(const LibraryShape& a, const LibraryShape& b);

	/// Whether the shapes grown by the distance meet: they meet ungrown, or lie at most that far apart (the boxes
	/// first, so that the distance is measured only for near pairs).
	[[nodiscard]] bool LibraryIntersectsGrown(const LibraryShape& a, const LibraryShape& b, double grow);

	/// The library's within; only areas hold anything.
	[[nodiscard]] bool LibraryWithin(const LibraryShape& inner, const LibraryShape& container);

	/// Whether the call throws the library's invalid-input exception: what EXPECT_THROW with that type checks, with
	/// its messages.
	[[nodiscard]] ::testing::AssertionResult ThrowsLibraryInvalidInput(const std::function<void()>& call);
}
