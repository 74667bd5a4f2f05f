/*
 * Wraps one std::vector, m_data, and hands its calls on to it, so iterator invalidation and
 * reallocation follow the vector's rules. Calls that take an element count and may grow the array
 * first pass checkLength, which judges a total, or checkGrowth, which judges an addition to the
 * current size; both end in the throws of detail. Single-element and range insertions rely on the
 * vector's own limit. The pop functions clamp their count or test for an empty array, so asking
 * for too much removes what is there, while operator[], front and back leave the bounds to the
 * caller.
 */
#pragma once
// Array, the sequence type of the engine's interfaces and of the script host's lists: a std::vector whose growth is
// checked before it happens, with the conveniences those interfaces use (push_front, pop_back_N, operator<<).
// Array.cpp holds its two throws, which Grid's size check shares.
#include <compare>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace vlk
{
	namespace detail
	{
		[[noreturn]] void ThrowVectorSubscript();
		[[noreturn]] void ThrowVectorTooLong();
	}

	/// The engine's owning sequence: a std::vector with checked growth and a few conveniences.
	/// `at` throws std::out_of_range "invalid vector subscript"; growth past max_size() throws
	/// std::length_error "vector too long" and leaves the array unchanged.
	template <class Type, class Allocator = std::allocator<Type>>
	class Array
	{
	public:
		using container_type = std::vector<Type, Allocator>;
		using value_type = typename container_type::value_type;
		using allocator_type = typename container_type::allocator_type;
		using size_type = typename container_type::size_type;
		using difference_type = typename container_type::difference_type;
		using reference = typename container_type::reference;
		using const_reference = typename container_type::const_reference;
		using pointer = typename container_type::pointer;
		using const_pointer = typename container_type::const_pointer;
		using iterator = typename container_type::iterator;
		using const_iterator = typename container_type::const_iterator;
		using reverse_iterator = typename container_type::reverse_iterator;
		using const_reverse_iterator = typename container_type::const_reverse_iterator;

		Array() = default;
		Array(const Array&) = default;
		// Moving hands over the vector's buffer: the source ends up empty, and iterators into it
		// now refer to the new array's elements.
		Array(Array&&) noexcept = default;
		Array& operator=(const Array&) = default;
		Array& operator=(Array&&) noexcept = default;

		// The inner parentheses make this one argument built with the comma operator: the check
		// runs first, then count is passed on. Without them the constructor would receive two
		// arguments.
		explicit Array(size_type count)
			: m_data((checkLength(count), count))
		{}

		Array(size_type count, const value_type& value)
			: m_data((checkLength(count), count), value)
		{}

		// The unnamed parameter removes this overload for types that are not iterators. In
		// Array<int>(3, 7) int has no iterator_category, so the count constructor is chosen and
		// gives three sevens; Array<int>{ 3, 7 } takes the list and holds two elements.
		template <class Iterator, class = typename std::iterator_traits<Iterator>::iterator_category>
		Array(Iterator first, Iterator last)
			: m_data(first, last)
		{}

		Array(std::initializer_list<value_type> list)
			: m_data(list)
		{}

		explicit Array(const container_type& other)
			: m_data(other)
		{}

		// Takes over the vector's buffer without copying elements; explicit, so a vector does not
		// turn into an Array unasked.
		explicit Array(container_type&& other) noexcept
			: m_data(std::move(other))
		{}

		Array& operator=(std::initializer_list<value_type> list)
		{
			m_data = list;
			return *this;
		}

		void assign(size_type count, const value_type& value)
		{
			// Comes before the old elements are touched, so a refused count leaves them as they
			// were.
			checkLength(count);
			m_data.assign(count, value);
		}

		template <class Iterator, class = typename std::iterator_traits<Iterator>::iterator_category>
		void assign(Iterator first, Iterator last)
		{
			// The range must not point into this array, because its elements are overwritten while
			// the range is read.
			m_data.assign(first, last);
		}

		void assign(std::initializer_list<value_type> list) { m_data.assign(list); }

		[[nodiscard]] allocator_type get_allocator() const noexcept { return m_data.get_allocator(); }

		// Element access
		[[nodiscard]] reference at(size_type index)
		{
			// size_type is unsigned, so a negative index arrives as a huge value and fails this
			// same test. On an empty array even index 0 throws.
			if (index >= m_data.size())
			{
				detail::ThrowVectorSubscript();
			}
			return m_data[index];
		}

		[[nodiscard]] const_reference at(size_type index) const
		{
			if (index >= m_data.size())
			{
				detail::ThrowVectorSubscript();
			}
			return m_data[index];
		}

		// There is no bounds check here: index must be below size(), and at is the checked form.
		[[nodiscard]] reference operator[](size_type index) noexcept { return m_data[index]; }
		[[nodiscard]] const_reference operator[](size_type index) const noexcept { return m_data[index]; }
		// The array must not be empty for front or back; unlike pop_back, they do not test for it.
		[[nodiscard]] reference front() noexcept { return m_data.front(); }
		[[nodiscard]] const_reference front() const noexcept { return m_data.front(); }
		[[nodiscard]] reference back() noexcept { return m_data.back(); }
		[[nodiscard]] const_reference back() const noexcept { return m_data.back(); }
		// The pointer holds until the storage is reallocated or released, and must not be
		// dereferenced while the array is empty.
		[[nodiscard]] pointer data() noexcept { return m_data.data(); }
		[[nodiscard]] const_pointer data() const noexcept { return m_data.data(); }

		// Iterators
		[[nodiscard]] iterator begin() noexcept { return m_data.begin(); }
		[[nodiscard]] const_iterator begin() const noexcept { return m_data.begin(); }
		[[nodiscard]] const_iterator cbegin() const noexcept { return m_data.cbegin(); }
		[[nodiscard]] iterator end() noexcept { return m_data.end(); }
		[[nodiscard]] const_iterator end() const noexcept { return m_data.end(); }
		[[nodiscard]] const_iterator cend() const noexcept { return m_data.cend(); }
		[[nodiscard]] reverse_iterator rbegin() noexcept { return m_data.rbegin(); }
		[[nodiscard]] const_reverse_iterator rbegin() const noexcept { return m_data.rbegin(); }
		[[nodiscard]] const_reverse_iterator crbegin() const noexcept { return m_data.crbegin(); }
		[[nodiscard]] reverse_iterator rend() noexcept { return m_data.rend(); }
		[[nodiscard]] const_reverse_iterator rend() const noexcept { return m_data.rend(); }
		[[nodiscard]] const_reverse_iterator crend() const noexcept { return m_data.crend(); }

		// Capacity
		[[nodiscard]] bool empty() const noexcept { return m_data.empty(); }
		[[nodiscard]] bool isEmpty() const noexcept { return m_data.empty(); }
		/// True when the array has at least one element.
		[[nodiscard]] explicit operator bool() const noexcept { return !m_data.empty(); }
		[[nodiscard]] size_type size() const noexcept { return m_data.size(); }
		[[nodiscard]] size_type max_size() const noexcept { return m_data.max_size(); }
		[[nodiscard]] size_type capacity() const noexcept { return m_data.capacity(); }

		// count is the total capacity, not extra room: after reserve(10), an array of 8 can take 2
		// more elements without reallocating. A count at or below the current capacity changes
		// nothing.
		void reserve(size_type count)
		{
			checkLength(count);
			m_data.reserve(count);
		}

		// This is a request the vector may ignore; release swaps the storage away instead.
		void shrink_to_fit() { m_data.shrink_to_fit(); }

		// Modifiers
		/// Removes every element and keeps the capacity.
		void clear() noexcept { m_data.clear(); }

		/// Removes every element and frees the storage.
		void release() noexcept { container_type{}.swap(m_data); }

		iterator insert(const_iterator pos, const value_type& value) { return m_data.insert(pos, value); }
		iterator insert(const_iterator pos, value_type&& value) { return m_data.insert(pos, std::move(value)); }

		iterator insert(const_iterator pos, size_type count, const value_type& value)
		{
			// count comes on top of the present elements, so the room left is tested rather than
			// the bare count.
			checkGrowth(count);
			return m_data.insert(pos, count, value);
		}

		template <class Iterator, class = typename std::iterator_traits<Iterator>::iterator_category>
		iterator insert(const_iterator pos, Iterator first, Iterator last)
		{
			return m_data.insert(pos, first, last);
		}

		iterator insert(const_iterator pos, std::initializer_list<value_type> list) { return m_data.insert(pos, list); }

		template <class... Args>
		iterator emplace(const_iterator pos, Args&&... args)
		{
			return m_data.emplace(pos, std::forward<Args>(args)...);
		}

		// Later elements move down one place, so iterators from pos onward become invalid;
		// continue a loop from the returned iterator. pos must not be end().
		iterator erase(const_iterator pos) { return m_data.erase(pos); }
		iterator erase(const_iterator first, const_iterator last) { return m_data.erase(first, last); }

		void push_back(const value_type& value) { m_data.push_back(value); }
		void push_back(value_type&& value) { m_data.push_back(std::move(value)); }

		template <class... Args>
		reference emplace_back(Args&&... args)
		{
			return m_data.emplace_back(std::forward<Args>(args)...);
		}

		/// Removes the last element; does nothing on an empty array.
		void pop_back() noexcept
		{
			if (!m_data.empty())
			{
				m_data.pop_back();
			}
		}

		/// Removes the last min(count, size()) elements.
		void pop_back_N(size_type count) noexcept
		{
			// Clamping keeps the start from falling before begin(): with 5 elements, a count of 2
			// starts at end() - 2 and a count of 8 at end() - 5. The erased range reaches the end,
			// so no element has to be moved.
			m_data.erase(m_data.end() - static_cast<difference_type>(count < m_data.size() ? count : m_data.size()),
				m_data.end());
		}

		// Shifts the present elements up by one, so the cost grows with the size. value may be an
		// element of this array, which the vector's insert allows for.
		void push_front(const value_type& value) { m_data.insert(m_data.begin(), value); }
		void push_front(value_type&& value) { m_data.insert(m_data.begin(), std::move(value)); }

		/// Removes the first element, moving the others down; does nothing on an empty array.
		void pop_front()
		{
			if (!m_data.empty())
			{
				m_data.erase(m_data.begin());
			}
		}

		/// Removes the first min(count, size()) elements.
		void pop_front_N(size_type count)
		{
			// One erase moves the remaining elements down a single time, where repeated pop_front
			// calls would shift them once per removed element.
			m_data.erase(m_data.begin(),
				m_data.begin() + static_cast<difference_type>(count < m_data.size() ? count : m_data.size()));
		}

		void resize(size_type count)
		{
			checkLength(count);
			m_data.resize(count);
		}

		// Existing elements keep their values and only new places receive value: { 1, 2 } resized
		// to 4 with 9 becomes { 1, 2, 9, 9 }. A smaller count drops elements from the end.
		void resize(size_type count, const value_type& value)
		{
			checkLength(count);
			m_data.resize(count, value);
		}

		// Exchanges the buffers without moving elements, so iterators and references stay valid
		// but belong to the other array afterwards.
		void swap(Array& other) noexcept { m_data.swap(other.m_data); }

		/// Appends one element; returns the array.
		Array& operator<<(const value_type& value)
		{
			// Returning the array lets appends be chained: a << 1 << 2 adds 1, then 2.
			m_data.push_back(value);
			return *this;
		}

		Array& operator<<(value_type&& value)
		{
			m_data.push_back(std::move(value));
			return *this;
		}

		[[nodiscard]] const container_type& asVector() const& noexcept { return m_data; }
		// Called on an expiring array, this moves the vector out by value, so the caller does not
		// keep a reference into a destroyed object. A named array gets the reference overload
		// above, without a copy.
		[[nodiscard]] container_type asVector() && noexcept { return std::move(m_data); }

		[[nodiscard]] friend bool operator==(const Array& a, const Array& b) { return a.m_data == b.m_data; }
		// Compares element by element, then by length: { 1, 2 } is less than { 1, 3 } and also
		// less than { 1, 2, 0 }.
		[[nodiscard]] friend auto operator<=>(const Array& a, const Array& b) { return a.m_data <=> b.m_data; }

		friend void swap(Array& a, Array& b) noexcept { a.swap(b); }

	private:
		container_type m_data;

		// Static, with an empty temporary to ask for the limit, because constructors call it
		// before m_data exists.
		static void checkLength(size_type count)
		{
			if (count > container_type{}.max_size())
			{
				detail::ThrowVectorTooLong();
			}
		}

		void checkGrowth(size_type count) const
		{
			// Subtracting cannot wrap, since size() is at most max_size(). Adding could: 3
			// elements plus the largest size_type value would give 2 and pass.
			if (count > m_data.max_size() - m_data.size())
			{
				detail::ThrowVectorTooLong();
			}
		}
	};

	// Type cannot be deduced from the iterators alone, so this guide reads it from their
	// value_type: a pair of std::vector<int> iterators gives Array<int>.
	template <class Iterator, class = typename std::iterator_traits<Iterator>::iterator_category>
	Array(Iterator, Iterator) -> Array<typename std::iterator_traits<Iterator>::value_type>;
}
