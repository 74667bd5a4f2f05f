/*
 * Keeps a two-dimensional table in one contiguous Array, with the element at column x of row y
 * stored at index y * width + x. The constructors and resize() pass the requested size through
 * CheckedGridSize before the array is built. Row access and resize() compute their indices from
 * the stored width, so the array and both dimensions have to change together. Iteration, data()
 * and fill() see the same elements as one flat sequence.
 */
#pragma once
#include <cstddef>
#include <span>
#include <utility>
#include "engine/core/Array.hpp"

namespace vlk
{
	namespace detail
	{
		/// width × height, or "vector too long" when the product overflows or exceeds `maxSize`.
		std::size_t CheckedGridSize(std::size_t width, std::size_t height, std::size_t maxSize);
	}

	/// A two-dimensional array: width × height elements in row-major order without padding.
	template <class Type>
	class Grid
	{
	public:
		using value_type = Type;
		using size_type = std::size_t;
		using iterator = typename Array<Type>::iterator;
		using const_iterator = typename Array<Type>::const_iterator;

		Grid() = default;

		/// width × height value-initialised elements.
		Grid(size_type width, size_type height)
			: m_data(detail::CheckedGridSize(width, height, Array<Type>{}.max_size())),
			  m_width{ width },
			  m_height{ height }
		{}

		// Every element starts as a copy of value. The size limit is asked of a temporary empty
		// array because m_data is not constructed yet at that point.
		Grid(size_type width, size_type height, const Type& value)
			: m_data(detail::CheckedGridSize(width, height, Array<Type>{}.max_size()), value),
			  m_width{ width },
			  m_height{ height }
		{}

		[[nodiscard]] size_type width() const noexcept { return m_width; }
		[[nodiscard]] size_type height() const noexcept { return m_height; }
		[[nodiscard]] size_type num_elements() const noexcept { return m_data.size(); }
		// A grid with one zero dimension is empty too: a 5 × 0 grid has no elements although
		// width() still returns 5.
		[[nodiscard]] bool isEmpty() const noexcept { return m_data.isEmpty(); }
		[[nodiscard]] explicit operator bool() const noexcept { return !m_data.isEmpty(); }

		/// Row `y` (unchecked), so that grid[y][x] is the element at column x.
		[[nodiscard]] std::span<Type> operator[](size_type y) noexcept
		{
			// With width 4, row 2 covers the indices 8 to 11. The span points into the current
			// storage, so it must not be used after a resize() that changes the dimensions.
			return { m_data.data() + y * m_width, m_width };
		}
		[[nodiscard]] std::span<const Type> operator[](size_type y) const noexcept
		{
			return { m_data.data() + y * m_width, m_width };
		}

		[[nodiscard]] Type* data() noexcept { return m_data.data(); }
		[[nodiscard]] const Type* data() const noexcept { return m_data.data(); }
		[[nodiscard]] iterator begin() noexcept { return m_data.begin(); }
		[[nodiscard]] const_iterator begin() const noexcept { return m_data.begin(); }
		[[nodiscard]] iterator end() noexcept { return m_data.end(); }
		[[nodiscard]] const_iterator end() const noexcept { return m_data.end(); }

		/// The elements in row-major order.
		[[nodiscard]] const Array<Type>& asArray() const noexcept { return m_data; }

		void fill(const Type& value)
		{
			for (auto& element : m_data)
			{
				element = value;
			}
		}

		/// Makes the grid width × height, keeping the overlapping top-left part; new elements are value-initialised.
		void resize(size_type width, size_type height)
		{
			// An unchanged size leaves the storage and the elements untouched.
			if (width == m_width && height == m_height)
			{
				return;
			}
			// The new array is built before any member changes, so a size error or a failed
			// allocation here leaves the grid as it was.
			Array<Type> resized(detail::CheckedGridSize(width, height, m_data.max_size()));
			const size_type rows = (height < m_height) ? height : m_height;
			const size_type columns = (width < m_width) ? width : m_width;
			for (size_type y = 0; y < rows; ++y)
			{
				for (size_type x = 0; x < columns; ++x)
				{
					// The two indices use different widths: when the width grows from 3 to 5, the
					// element at x = 1, y = 2 moves from index 7 to index 11.
					resized[y * width + x] = std::move(m_data[y * m_width + x]);
				}
			}
			// The old width is needed until the last element has moved, so the dimensions are
			// replaced only after the loop.
			m_data = std::move(resized);
			m_width = width;
			m_height = height;
		}

		void clear() noexcept
		{
			m_data.clear();
			m_width = m_height = 0;
		}

		// Differs from clear() only in calling release() on the array.
		void release() noexcept
		{
			m_data.release();
			m_width = m_height = 0;
		}

		void swap(Grid& other) noexcept
		{
			m_data.swap(other.m_data);
			std::swap(m_width, other.m_width);
			std::swap(m_height, other.m_height);
		}

		// The dimensions are compared as well as the elements, because a 2 × 3 and a 3 × 2 grid
		// can hold the same sequence.
		[[nodiscard]] friend bool operator==(const Grid& a, const Grid& b)
		{
			return (a.m_width == b.m_width) && (a.m_height == b.m_height) && (a.m_data == b.m_data);
		}

	private:
		// Its size must stay equal to m_width * m_height; the unchecked row access depends on it.
		Array<Type> m_data;
		size_type m_width = 0;
		size_type m_height = 0;
	};
}
