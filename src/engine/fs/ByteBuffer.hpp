#pragma once
#include <cstddef>
#include <span>
#include <vector>
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class IReader;

	/// An owning, growable array of bytes: whole file contents and encoder output travel in it.
	class ByteBuffer
	{
	public:
		using value_type = uint8;
		using iterator = std::vector<uint8>::iterator;
		using const_iterator = std::vector<uint8>::const_iterator;

		ByteBuffer() = default;

		/// `size` zero bytes.
		explicit ByteBuffer(std::size_t size);

		/// A copy of `size` bytes.
		ByteBuffer(const void* data, std::size_t size);

		/// reader.size() bytes, filled by one read from the reader's position (bytes not delivered stay zero).
		explicit ByteBuffer(IReader& reader);

		/// The whole file or embedded resource; empty when it does not open (the reader logs why).
		explicit ByteBuffer(StringView path);

		[[nodiscard]] uint8* data() noexcept { return m_bytes.data(); }
		[[nodiscard]] const uint8* data() const noexcept { return m_bytes.data(); }
		[[nodiscard]] std::size_t size() const noexcept { return m_bytes.size(); }
		[[nodiscard]] std::size_t capacity() const noexcept { return m_bytes.capacity(); }
		[[nodiscard]] bool empty() const noexcept { return m_bytes.empty(); }
		[[nodiscard]] bool isEmpty() const noexcept { return m_bytes.empty(); }

		[[nodiscard]] uint8& operator[](std::size_t index) noexcept { return m_bytes[index]; }
		[[nodiscard]] const uint8& operator[](std::size_t index) const noexcept { return m_bytes[index]; }

		[[nodiscard]] iterator begin() noexcept { return m_bytes.begin(); }
		[[nodiscard]] iterator end() noexcept { return m_bytes.end(); }
		[[nodiscard]] const_iterator begin() const noexcept { return m_bytes.begin(); }
		[[nodiscard]] const_iterator end() const noexcept { return m_bytes.end(); }

		[[nodiscard]] std::span<uint8> span() noexcept { return m_bytes; }
		[[nodiscard]] std::span<const uint8> span() const noexcept { return m_bytes; }

		void append(const void* data, std::size_t size);
		/// New bytes are zero.
		void resize(std::size_t size) { m_bytes.resize(size); }
		void reserve(std::size_t size) { m_bytes.reserve(size); }
		void clear() noexcept { m_bytes.clear(); }

		[[nodiscard]] friend bool operator==(const ByteBuffer&, const ByteBuffer&) = default;

	private:
		std::vector<uint8> m_bytes;
	};
}
